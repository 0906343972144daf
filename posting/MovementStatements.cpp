/*
 * Reads the text widths of Stk_Movement's key columns and builds the SQL of the receive phase. The
 * statements come in two kinds: prepared ones with bound parameters (look-up, insert, update, and
 * an EXECUTE BLOCK for a batch of lines), and matching literal texts with the file's own numbers,
 * which are used only in a log memo. InsertColumns and counterUpdates are shared by every
 * statement, so the column order and the nine counters stay the same in all of them.
 */
#include "MovementStatements.h"

#include "Sql.h"

namespace brindler::posting {

// Queries the system tables for each column of STK_MOVEMENT that has a character length; only the
// four named columns are taken, and any column not found keeps the width MovementWidths starts
// with.
MovementWidths MovementWidths::read(const QSqlDatabase &stk)
{
    MovementWidths widths;
    SqlQuery query(stk);
    query.setForwardOnly(true);
    query.exec(QStringLiteral(
        "Select Trim(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH From RDB$RELATION_FIELDS rf "
        "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "Where rf.RDB$RELATION_NAME = 'STK_MOVEMENT' And f.RDB$CHARACTER_LENGTH Is Not Null"));
    while (query.next()) {
        const QString name = query.value(0).toString();
        const int length = query.value(1).toInt();
        // A null or non-positive length would make an unusable width, so such a column is skipped.
        if (length <= 0)
            continue;
        if (name == QLatin1String("S_STORE"))
            widths.store = length;
        else if (name == QLatin1String("S_PLUCODE"))
            widths.pluCode = length;
        else if (name == QLatin1String("S_LINKCODE"))
            widths.linkCode = length;
        else if (name == QLatin1String("S_PLULINKID"))
            widths.linkId = length;
    }
    return widths;
}

// A value longer than its width fits only when everything past the width is blanks, and it is then
// cut to the width: with width 4, "AB12  " gives "AB12", while "AB123" gives nullopt.
std::optional<QString> fitted(const QString &value, int width)
{
    if (value.size() <= width)
        return value;
    for (qsizetype i = width; i < value.size(); ++i)
        if (value.at(i) != QLatin1Char(' '))
            return std::nullopt;
    return value.left(width);
}

namespace movement_sql {

namespace {

// Separates the WHERE and AND clauses of the update texts, both the prepared one and the one
// written to a log memo.
const QString Lf = QStringLiteral("\n\r");
// Fifteen columns; the texts end at "VALUES (" so that each caller appends fifteen values in this
// order.
const QString InsertColumns = QStringLiteral(
    "Insert Into Stk_Movement (S_STORE,S_PLUCODE,S_LINKCODE,S_PLULINKID,S_SALE,S_SALE_DISC,S_SALE_AMT,"
    "S_SALE_COST,S_BALANCE,S_YSALE,S_YSALE_DISC,S_YSALE_AMT,S_YSALE_COST,S_LSDATE,S_UPDATE) VALUES (");
// Each text parameter is bound as a VARCHAR(1024) rather than as the column's own width.
const QString WideText = QStringLiteral("CAST(? AS VARCHAR(1024))");

// A number of the file as a statement shows it; negative ones in
// parentheses so that "S_BALANCE-(-2.00)" stays one expression.
QString numberText(const QString &text)
{
    // "-2.00" becomes "(-2.00)", which keeps "S_BALANCE-(-2.00)" and "(-2.00)*(-1)" valid single
    // expressions; other text is left as it stands.
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// "S_SALE=S_SALE+x,..." with x, y, z, w the quantity, discount, amount and
// cost pieces.
QString counterUpdates(const QString &x, const QString &y, const QString &z, const QString &w)
{
    // x is used three times: it is added to S_SALE and S_YSALE and subtracted from S_BALANCE. That
    // gives nine assignments, and the update binds its numbers in this same order.
    return QStringLiteral("S_SALE=S_SALE+") + x + QStringLiteral(",S_SALE_DISC=S_SALE_DISC+") + y +
           QStringLiteral(",S_SALE_AMT=S_SALE_AMT+") + z + QStringLiteral(",S_SALE_COSt=S_SALE_COST+") + w +
           QStringLiteral(",S_BALANCE=S_BALANCE-") + x + QStringLiteral(",S_YSALE=S_YSALE+") + x +
           QStringLiteral(",S_YSALE_DISC=S_YSALE_DISC+") + y + QStringLiteral(",S_YSALE_AMT=S_YSALE_AMT+") + z +
           QStringLiteral(",S_YSALE_COST=S_YSALE_COST+") + w;
}

} // namespace

QString lookup()
{
    // The caller only asks whether a row exists for the two keys; the selected value is not read.
    return QStringLiteral("Select S_PluLinkId From Stk_Movement Where S_Store=? And S_PluLinkId=?");
}

// Binds four texts and then nine doubles (qty, disc, amount, cost, -qty, qty, disc, amount, cost),
// matching InsertColumns; the date and 'now' are written in as literals.
QString insert(const QDate &closingDate)
{
    const QString d = QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    return InsertColumns + WideText + QLatin1Char(',') + WideText + QLatin1Char(',') + WideText + QLatin1Char(',') +
           WideText + QLatin1Char(',') + d + QLatin1Char(',') + d + QLatin1Char(',') + d + QLatin1Char(',') + d +
           QLatin1Char(',') + d + QLatin1Char(',') + d + QLatin1Char(',') + d + QLatin1Char(',') + d +
           QLatin1Char(',') + d + QLatin1Char(',') + qDate(closingDate) + QLatin1Char(',') +
           q(QStringLiteral("now")) + QLatin1Char(')');
}

QString update(const QDate &closingDate)
{
    // The nine counters take parameters 0 to 8, and the store and link id keys take 9 and 10.
    const QString p = QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    // Nine counters bound in this order: qty, disc, amount, cost, qty, qty, disc, amount, cost.
    return QStringLiteral("Update Stk_Movement Set ") + counterUpdates(p, p, p, p) + QStringLiteral(",S_LSDATE=") +
           qDate(closingDate) + QStringLiteral(",S_UPDATE=") + q(QStringLiteral("now")) + Lf +
           QStringLiteral("WHERE S_Store=?") + Lf + QStringLiteral("AND S_PluLinkId=?");
}

// The balance value is written as the quantity times -1, so a quantity of "-3" shows as
// "(-3)*(-1)".
QString insertText(const MovementLine &line, const QDate &closingDate)
{
    const QString x = line.numberText[0];
    return InsertColumns + q(line.store) + QLatin1Char(',') + q(line.pluCode) + QLatin1Char(',') +
           q(line.linkCode) + QLatin1Char(',') + q(line.linkId) + QLatin1Char(',') + x + QLatin1Char(',') +
           line.numberText[1] + QLatin1Char(',') + line.numberText[2] + QLatin1Char(',') + line.numberText[3] +
           QLatin1Char(',') + numberText(x) + QStringLiteral("*(-1),") + x + QLatin1Char(',') + line.numberText[1] +
           QLatin1Char(',') + line.numberText[2] + QLatin1Char(',') + line.numberText[3] + QLatin1Char(',') +
           qDate(closingDate) + QLatin1Char(',') + q(QStringLiteral("now")) + QLatin1Char(')');
}

QString updateText(const MovementLine &line, const QDate &closingDate)
{
    // The keys are shown trimmed, as the look-up and the bound update use them.
    return QStringLiteral("Update Stk_Movement Set ") +
           counterUpdates(numberText(line.numberText[0]), numberText(line.numberText[1]),
                          numberText(line.numberText[2]), numberText(line.numberText[3])) +
           QStringLiteral(",S_LSDATE=") + qDate(closingDate) + QStringLiteral(",S_UPDATE=") +
           q(QStringLiteral("now")) + Lf + QStringLiteral("WHERE S_Store=") + q(line.storeKey) + Lf +
           QStringLiteral("AND S_PluLinkId=") + q(line.linkIdKey);
}

// Each line i gets eight parameters: s, p, c, l, q, d, a and k followed by i, in the order Batch
// binds them. For two lines that is s0 to k0 and then s1 to k1, sixteen in all. The text
// parameters carry the column widths.
QString block(int lines, const MovementWidths &widths, const QDate &closingDate)
{
    const QString text = QStringLiteral(" VARCHAR(%1) = ?");
    const QString number = QStringLiteral(" DOUBLE PRECISION = ?");
    QString sql = QStringLiteral("EXECUTE BLOCK (");
    for (int i = 0; i < lines; ++i) {
        const QString n = QString::number(i);
        if (i > 0)
            sql += QLatin1Char(',');
        sql += QLatin1Char('s') + n + text.arg(widths.store) + QStringLiteral(",p") + n + text.arg(widths.pluCode) +
               QStringLiteral(",c") + n + text.arg(widths.linkCode) + QStringLiteral(",l") + n +
               text.arg(widths.linkId) + QStringLiteral(",q") + n + number + QStringLiteral(",d") + n + number +
               QStringLiteral(",a") + n + number + QStringLiteral(",k") + n + number;
    }
    // The same date literal is used by the update and by the insert.
    const QString date = qDate(closingDate);
    sql += QStringLiteral(")\nAS\n"
                          "DECLARE PROCEDURE post_line (s VARCHAR(%1), p VARCHAR(%2), c VARCHAR(%3), l VARCHAR(%4), "
                          "q DOUBLE PRECISION, d DOUBLE PRECISION, a DOUBLE PRECISION, k DOUBLE PRECISION)\n"
                          "AS\nBEGIN\n  UPDATE Stk_Movement SET ")
               .arg(widths.store)
               .arg(widths.pluCode)
               .arg(widths.linkCode)
               .arg(widths.linkId);
    // post_line updates the row matching store and link id, and inserts one only when no row was
    // updated; the insert sets the balance to 0 minus the quantity.
    sql += counterUpdates(QStringLiteral(":q"), QStringLiteral(":d"), QStringLiteral(":a"), QStringLiteral(":k")) +
           QStringLiteral(",S_LSDATE=") + date + QStringLiteral(",S_UPDATE='now'\n"
                                                                "  WHERE S_STORE=:s AND S_PLULINKID=:l;\n"
                                                                "  IF (ROW_COUNT = 0) THEN\n    ") +
           InsertColumns + QStringLiteral(":s,:p,:c,:l,:q,:d,:a,:k,0-:q,:q,:d,:a,:k,") + date +
           QStringLiteral(",'now');\nEND\nBEGIN\n");
    // Lines are posted in file order within one statement, so a later line with the same key
    // updates the row an earlier line created, and any failing line fails the whole block.
    for (int i = 0; i < lines; ++i) {
        const QString n = QString::number(i);
        sql += QStringLiteral("  EXECUTE PROCEDURE post_line(:s%1,:p%1,:c%1,:l%1,:q%1,:d%1,:a%1,:k%1);\n").arg(n);
    }
    sql += QStringLiteral("END");
    return sql;
}

} // namespace movement_sql

} // namespace brindler::posting
