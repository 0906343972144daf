#pragma once
// The statements of the receive phase: the look-up, insert and update of
// one line with bound values, the same three as the text a log memo shows,
// and the EXECUTE BLOCK that posts a batch of lines in one statement.

#include "MovementLine.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace brindler::posting {

// Character widths of the text columns of Stk_Movement that a line fills.
struct MovementWidths {
    int store = 4;
    int pluCode = 15;
    int linkCode = 40;
    int linkId = 56;

    // Read from the database's own catalogue; columns it does not describe
    // keep the widths above.
    static MovementWidths read(const QSqlDatabase &stk);
};

namespace movement_sql {

// "Select S_PluLinkId From Stk_Movement Where S_Store=? And S_PluLinkId=?".
QString lookup();
// Insert and update with bound values in the order of bindInsert/bindUpdate.
// Text values are cast from a wide parameter so that an over-long value
// fails with the database's own truncation error.
QString insert(const QDate &closingDate);
QString update(const QDate &closingDate);

// The insert and update as statement text with the line's values quoted,
// for the memo of a code-9 row.
QString insertText(const MovementLine &line, const QDate &closingDate);
QString updateText(const MovementLine &line, const QDate &closingDate);

// An EXECUTE BLOCK posting `lines` lines: each is the update of its row,
// or the insert when no row was updated. Eight parameters per line: store,
// PLU code, link code, link id (declared at the column widths), quantity,
// discount, net amount, cost.
QString block(int lines, const MovementWidths &widths, const QDate &closingDate);

} // namespace movement_sql

// The value a text column takes from `value`, as the database assigns it:
// blanks past the width are dropped. No value when other characters pass
// the width (the database would refuse it).
std::optional<QString> fitted(const QString &value, int width);

} // namespace brindler::posting
