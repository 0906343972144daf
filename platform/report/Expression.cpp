/*
 * Parses arithmetic text into a tree of Nodes by recursive descent, then evaluates that tree once
 * per data row. Parser walks the text once with a position index: sum handles + and -, product
 * handles * and /, and unary handles minus, parentheses, numbers and column names. That layering
 * makes * bind tighter than +. parse builds the tree once, so evaluate can run for every row
 * without parsing again; an Expression with no tree evaluates to 0.
 */
#include "Expression.h"

#include <vector>

namespace brindler::report {

// Binary kinds use left and right, Negate uses only left, and Number and Column are leaves holding
// number or column.
struct Expression::Node {
    enum Kind { Number, Column, Add, Subtract, Multiply, Divide, Negate } kind = Number;
    double number = 0;
    QString column;
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = Expression::Node;

class Parser {
public:
    explicit Parser(const QString &text) : m_text(text) {}

    std::unique_ptr<Node> parseAll()
    {
        auto node = sum();
        skipBlanks();
        // Anything left after a complete sum is rejected rather than ignored, e.g. "A B" stops
        // after A and fails on " B".
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_text.mid(m_pos)));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw ExpressionError(QStringLiteral("expression \"%1\": %2").arg(m_text, why).toStdString());
    }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(l);
        node->right = std::move(r);
        return node;
    }
    std::unique_ptr<Node> sum()
    {
        auto node = product();
        // Looping instead of recursing groups equal operators from the left: "10 - 3 - 2" builds
        // ((10 - 3) - 2) = 5, not 10 - (3 - 2) = 9.
        for (;;) {
            if (take(QLatin1Char('+')))
                node = join(Node::Add, std::move(node), product());
            else if (take(QLatin1Char('-')))
                node = join(Node::Subtract, std::move(node), product());
            else
                return node;
        }
    }
    std::unique_ptr<Node> product()
    {
        auto node = unary();
        for (;;) {
            if (take(QLatin1Char('*')))
                node = join(Node::Multiply, std::move(node), unary());
            else if (take(QLatin1Char('/')))
                node = join(Node::Divide, std::move(node), unary());
            else
                return node;
        }
    }
    std::unique_ptr<Node> unary()
    {
        // Recursing into unary lets minus repeat, so "--5" is 5, and makes it bind tighter than *,
        // so "-a*b" is (-a)*b.
        if (take(QLatin1Char('-')))
            return join(Node::Negate, unary(), nullptr);
        if (take(QLatin1Char('('))) {
            auto node = sum();
            if (!take(QLatin1Char(')')))
                fail(QStringLiteral("missing \")\""));
            return node;
        }
        skipBlanks();
        const int start = m_pos;
        auto node = std::make_unique<Node>();
        if (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.'))) {
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            node->number = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number \"%1\"").arg(m_text.mid(start, m_pos - start)));
            return node;
        }
        // A column name is a run of letters, digits and underscores; an empty run means the next
        // character cannot start an operand.
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        if (m_pos == start)
            fail(m_pos < m_text.size() ? QStringLiteral("unexpected \"%1\"").arg(m_text.mid(m_pos))
                                       : QStringLiteral("a column name or number is missing at the end"));
        node->kind = Node::Column;
        node->column = m_text.mid(start, m_pos - start);
        return node;
    }

    // m_text is a reference, so a Parser must not outlive its text, as with the temporary Parser
    // in parse.
    const QString &m_text;
    int m_pos = 0;
};

double eval(const Node &node, const ReportData &data, int row)
{
    switch (node.kind) {
    case Node::Number: return node.number;
    case Node::Column: return numberOf(data.value(row, node.column));
    case Node::Add: return eval(*node.left, data, row) + eval(*node.right, data, row);
    case Node::Subtract: return eval(*node.left, data, row) - eval(*node.right, data, row);
    case Node::Multiply: return eval(*node.left, data, row) * eval(*node.right, data, row);
    case Node::Divide: {
        const double divisor = eval(*node.right, data, row);
        // The divisor is evaluated first, and a zero divisor returns 0 without evaluating the left
        // side.
        return divisor == 0 ? 0 : eval(*node.left, data, row) / divisor;
    }
    case Node::Negate: return -eval(*node.left, data, row);
    }
    return 0;
}

} // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

Expression Expression::parse(const QString &text)
{
    // Blank text is turned away before parsing with a direct message; the parser would otherwise
    // report a missing column name or number.
    if (text.trimmed().isEmpty())
        throw ExpressionError("the expression is empty");
    Expression expression;
    expression.m_root = Parser(text).parseAll();
    return expression;
}

double Expression::evaluate(const ReportData &data, int row) const
{
    return m_root ? eval(*m_root, data, row) : 0;
}

} // namespace brindler::report
