/*
 * Runs one statement for many rows by packing them into EXECUTE BLOCK texts. The constructor sizes
 * a block from the parameter message bytes and the text each row adds; add() queues rows and sends
 * a block once it is full, finish() sends the rest, and SizedBlocks prepares a block for each row
 * count through blockText.
 */
#include "BatchedRows.h"

#include <QRegularExpression>
#include <algorithm>

namespace brindler
{

namespace
{

// The engine refuses statement texts over 64 KB and parameter messages of
// about that size; blocks stay under these.
constexpr int TextBudget = 60000;
constexpr int MessageBudget = 48000;

// Bytes a parameter takes in the message: four per character of a text
// (UTF8), eight for the rest.
int messageBytes(const QString &type)
{
    static const QRegularExpression text(QStringLiteral("^(?:Var)?Char\\((\\d+)\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(type);
    // For example "VarChar(56)" counts 56 × 4 + 2 = 226 bytes and "Double Precision" counts 8.
    return match.hasMatch() ? match.captured(1).toInt() * 4 + 2 : 8;
}

} // namespace

BatchedRows::BatchedRows(QSqlDatabase db, std::vector<Parameter> parameters, QString statement, int maxRows)
    : m_parameters(std::move(parameters)), m_statement(std::move(statement)),
      m_blocks(std::move(db), [this](int rows) { return blockText(rows); })
{
    int bytes = 0;
    for (const Parameter &parameter : m_parameters)
        bytes += messageBytes(parameter.type);
    // The difference between a two-row and a one-row text leaves out the block's fixed wrapper,
    // counting only what each row adds.
    const int textPerRow = int(blockText(2).size() - blockText(1).size());
    // With parameters of 226 and 8 bytes, 48000 / 234 gives 205 rows, which the default maxRows
    // caps at 100; the result is never below 1.
    m_rowsPerBlock = std::clamp(std::min(MessageBudget / std::max(bytes, 1), TextBudget / std::max(textPerRow, 1)), 1,
                                std::max(maxRows, 1));
}

QString BatchedRows::blockText(int rows) const
{
    QStringList declarations;
    QString body;
    for (int r = 0; r < rows; ++r) {
        const QString suffix = QStringLiteral("_%1").arg(r);
        for (const Parameter &parameter : m_parameters)
            declarations << parameter.name + suffix + QLatin1Char(' ') + parameter.type + QStringLiteral(" = ?");
        body += QStringLiteral("  ") + QString(m_statement).replace(RowTag, suffix) + QStringLiteral(";\r\n");
    }
    return executeBlockText(declarations, body);
}

void BatchedRows::add(QVariantList values)
{
    m_pending.push_back(std::move(values));
    if (int(m_pending.size()) >= m_rowsPerBlock)
        flush();
}

void BatchedRows::finish()
{
    if (!m_pending.empty())
        flush();
}

void BatchedRows::flush()
{
    SqlQuery &block = m_blocks.forRows(int(m_pending.size()));
    int n = 0;
    for (const QVariantList &row : m_pending)
        for (const QVariant &value : row)
            block.bind(n++, value);
    m_pending.clear();
    block.exec();
}

} // namespace brindler
