#pragma once
// The values of price rows as journals keep them (PriceRunJournal.h): the
// stored columns of MAS_STOCK_PRICE with how each is read and written, and
// the journal form of the columns price presetting writes.

#include "PriceRunJournal.h"
#include "PriceTask.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace brindler::pricing
{

enum class ValueKind {
    Number, // floating point and integers: a JSON number
    Text,   // CHAR and VARCHAR
    AsText, // dates, times, time stamps and scaled numbers, through their text form, exactly
};

struct PriceColumn {
    QString name; // as stored, upper case
    ValueKind kind = ValueKind::Text;
    QString ownType; // the column's type in PSQL ("Double Precision", "VarChar(56)", "Timestamp")
    // The type of a parameter that carries the column's value.
    QString parameterType() const;
    // How a select reads the column, and how a statement writes `parameter` to it.
    QString readExpression() const;
    QString writeExpression(const QString &parameter) const;
};

// The stored columns of MAS_STOCK_PRICE on the site, in defined order
// (computed and BLOB columns left out). Throws DatabaseError.
std::vector<PriceColumn> priceColumns(const QSqlDatabase &app);

// Reads every price row of `level` with `columns`, in key order, and
// hands each to `visit` with its key. Throws DatabaseError.
void readLevelRows(const QSqlDatabase &app, const QString &level, const std::vector<PriceColumn> &columns,
                   const std::function<void(const JournalKey &, ColumnValues &&)> &visit);

// A value read through readExpression(), as the journal keeps it.
QJsonValue journalValue(const QVariant &value, ValueKind kind);
// A journal value for binding to a parameter of parameterType().
QVariant boundValue(const QJsonValue &value, ValueKind kind);

// The text forms the database gives dates, times and time stamps.
QString dateText(const QDate &date);
QString timeText(const QTime &time);
QString stampText(const QDateTime &when);

// The task columns of price presetting as the journal keeps them, in the
// order the writer sets them.
ColumnValues taskColumnValues(PriceTask task, const PriceValues &values);

// The stamp columns of a logged price change (PriceLog.h).
inline const QStringList UnitStampColumns{QStringLiteral("M_USER"), QStringLiteral("M_UPDATE_PRICE"),
                                          QStringLiteral("M_PRICE_OLD"), QStringLiteral("M_PRICE_FROM")};
inline const QStringList OfferStampColumns{QStringLiteral("M_USER_DISCPRICE"), QStringLiteral("M_UPDATE_DISCPRICE"),
                                           QStringLiteral("M_DISCPRICE_OLD"), QStringLiteral("M_DISCPRICE_FROM")};

// A journal value as listings show it: null as "null", numbers to their
// last digit, texts as they are.
QString valueText(const QJsonValue &value);

// Whether two journal values are the same value (a number read from a
// file and one worked out compare by value; a missing value is null).
bool sameValue(const QJsonValue &a, const QJsonValue &b);

// Keeps in `before` and `after` only the columns whose values differ.
void keepChangedColumns(ColumnValues &before, ColumnValues &after);

} // namespace brindler::pricing
