#pragma once
// The arithmetic of computed and total elements: column names and numbers
// with + - * / and parentheses, e.g. "P_BALANCE - S_BALANCE". Nothing else
// (no functions, no SQL) so a layout file cannot do more than arithmetic.

#include "ReportData.h"

#include <QString>
#include <memory>
#include <stdexcept>

namespace brindler::report {

class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Expression {
public:
    struct Node;
    // Throws ExpressionError with the reason for a malformed text.
    static Expression parse(const QString &text);
    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    // Value for one row; an unknown column, null or non-number counts as 0,
    // division by zero gives 0.
    double evaluate(const ReportData &data, int row) const;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace brindler::report
