/*
 * Text helpers for the record search. AddWhereAndOrder upper-cases the SQL text, splits it at the
 * first UNION and sends each half through spliceBoth, which applies InsertWhereCondition and then
 * InsertOrderBy. Keywords are found with a plain indexOf on that upper-cased text.
 * TextToFieldValue picks a parser by field type; the local parsers report bad input through
 * notValid, which throws ConversionError. SplitCommaText is a hand-written scanner for comma lists
 * with double-quoted parts.
 */
#include "Utils.h"

#include "Conversion.h"

#include <QDateTime>
#include <QLocale>

namespace brindler {

namespace {

// Upper-case keywords, matched against text already upper-cased by AddWhereAndOrder.
const QString Where = QStringLiteral("WHERE");
const QString GroupBy = QStringLiteral("GROUP BY");
const QString OrderBy = QStringLiteral("ORDER BY");
const QString Union = QStringLiteral("UNION");

// Each step is skipped when its argument is empty; with both empty the part comes back unchanged.
QString spliceBoth(QString part, const QString &condition, const QString &sortField)
{
    if (!condition.isEmpty())
        part = InsertWhereCondition(part, condition);
    if (!sortField.isEmpty())
        part = InsertOrderBy(part, sortField);
    return part;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

[[noreturn]] void notValid(const QString &text, const char *what)
{
    throw ConversionError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

double toNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The user's locale is tried first, and the C locale only if it rejects the text. Example: in
    // an English locale "1,234.5" reads as 1234.5.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        notValid(text, "floating point value");
    return value;
}

// A date in the user's short date format. A four-digit year is accepted
// where the format has two digits; a two-digit year lands within 50 years
// of today, as shops type it.
QDate toShortDate(const QString &text)
{
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Widening "yy" to "yyyy" lets a typed four-digit year through. A result below year 100 is
    // refused, so a two-digit entry falls through to the short format.
    if (!format.contains(QLatin1String("yyyy"))) {
        QString longYear = format;
        longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        if (const QDate date = locale.toDate(text, longYear); date.isValid() && date.year() >= 100)
            return date;
    }
    QDate date = locale.toDate(text, format);
    if (date.isValid() && !format.contains(QLatin1String("yyyy"))) {
        const int thisYear = QDate::currentDate().year();
        // Each pass adds a century until the year is less than 50 years back, so a year read 70
        // years ago moves 100 forward, to 30 years ahead.
        while (date.year() <= thisYear - 50)
            date = date.addYears(100);
    }
    return date;
}

qlonglong toWhole(const QString &text)
{
    bool ok = false;
    // Base 0 follows C prefixes: "0x1F" is 31 and "010" is 8.
    const qlonglong value = text.trimmed().toLongLong(&ok, 0);
    if (!ok)
        notValid(text, "integer value");
    return value;
}

} // namespace

QString AddWhereAndOrder(const QString &sql, const QString &condition, const QString &sortField)
{
    const QString upper = sql.toUpper();
    const qsizetype at = upper.indexOf(Union);
    if (at < 0)
        return spliceBoth(upper, condition, sortField);
    // Only the first UNION splits the text. The right half starts right after the keyword, so "
    // ALL SELECT …" keeps its ALL.
    return spliceBoth(upper.left(at), condition, sortField) + QStringLiteral(" UNION ")
        + spliceBoth(upper.mid(at + Union.size()), condition, sortField);
}

QString InsertWhereCondition(const QString &text, const QString &condition)
{
    // Example: "SELECT * FROM T WHERE A=1" with "B=2" gives "SELECT * FROM T WHERE B=2 AND  A=1".
    if (const qsizetype at = text.indexOf(Where); at >= 0)
        return text.left(at + Where.size() + 1) + condition + QStringLiteral(" AND ") + text.mid(at + Where.size());
    qsizetype at = text.indexOf(GroupBy);
    // GROUP BY is looked for before ORDER BY because WHERE must precede both. Example: "SELECT A
    // FROM T ORDER BY A" with "B=2" gives "SELECT A FROM T  WHERE B=2 ORDER BY A".
    if (at < 0)
        at = text.indexOf(OrderBy);
    if (at >= 0)
        return text.left(at) + QStringLiteral(" WHERE ") + condition + QLatin1Char(' ') + text.mid(at);
    return text + QStringLiteral(" WHERE ") + condition;
}

QString InsertOrderBy(const QString &text, const QString &field)
{
    if (const qsizetype at = text.indexOf(OrderBy); at >= 0)
        return text.left(at + OrderBy.size() + 1) + field + QLatin1Char(',') + text.mid(at + OrderBy.size());
    return text + QStringLiteral(" ORDER BY ") + field;
}

QString ReplaceAll(const QString &text, const QString &oldPart, const QString &newPart)
{
    // QString::replace with an empty search text would insert newPart between every pair of
    // characters; the guard stops that.
    if (oldPart.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldPart, newPart);
}

QString TitleCaseWords(const QString &text)
{
    static const QString separators = QStringLiteral(" ,.;:-!?/{([<");
    QString result = text.toLower();
    for (qsizetype i = 0; i < result.size(); ++i) {
        // The test looks at the original text, so "o'neil-smith" gives "O'neil-Smith": the
        // apostrophe is no separator, the hyphen is.
        if (i == 0 || separators.contains(text.at(i - 1)))
            result[i] = text.at(i).toUpper();
    }
    return result;
}

QVariant TextToFieldValue(const QString &text, FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::WideString:
        return text;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
        // Blank text is 0 before any parsing, so "   " never throws.
        return isBlank(text) ? 0 : toInteger(text);
    case FieldType::LargeInt:
        return isBlank(text) ? qlonglong(0) : toWhole(text);
    case FieldType::Boolean:
        // Only the first character counts and the text is not trimmed: "yes" and "True" are true,
        // " y" is false.
        return !text.isEmpty() && QStringLiteral("TYty").contains(text.at(0));
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return isBlank(text) ? 0.0 : toNumber(text);
    case FieldType::Date: {
        const QDate date = toShortDate(text.trimmed());
        if (!date.isValid())
            notValid(text, "date");
        return date;
    }
    case FieldType::Time: {
        const QTime time = QLocale().toTime(text.trimmed(), QLocale::ShortFormat);
        if (!time.isValid())
            notValid(text, "time");
        return time;
    }
    case FieldType::DateTime: {
        const QString trimmed = text.trimmed();
        // The short date-time format is tried first; only when it fails is the text read as a date
        // alone.
        QDateTime stamp = QLocale().toDateTime(trimmed, QLocale::ShortFormat);
        if (!stamp.isValid()) {
            // A date alone is a date-time at midnight.
            const QDate date = toShortDate(trimmed);
            if (date.isValid())
                stamp = date.startOfDay();
        }
        if (!stamp.isValid())
            notValid(text, "date and time");
        return stamp;
    }
    default:
        return {};
    }
}

QString LeftStr(const QString &text, int n)
{
    return n <= 0 ? QString() : text.left(n);
}

QString RightStr(const QString &text, int n)
{
    return n <= 0 ? QString() : text.right(n);
}

QString RestStr(const QString &text, int n)
{
    // Positions below 1 count as 1, so RestStr("ABCDE", 0) is the whole text and RestStr("ABCDE",
    // 3) is "CDE".
    return text.mid(qMax(n, 1) - 1);
}

int MinOf(int a, int b)
{
    return a < b ? a : b;
}

QString IfThen(bool condition, const QString &whenTrue, const QString &whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

QStringList SplitCommaText(const QString &text)
{
    QStringList parts;
    const qsizetype n = text.size();
    // Bounds-checked, so the skipping loops stop at the end of the text.
    auto isGap = [&](qsizetype i) { return i < n && text.at(i).unicode() <= ' '; };
    qsizetype i = 0;
    while (isGap(i))
        ++i;
    while (i < n) {
        QString part;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            // An unclosed quote takes the rest of the text as its part. Text right after a closing
            // quote, as in "ab"cd, starts a new part.
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        part += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            // An unquoted part ends at the first blank or comma.
            while (i < n && text.at(i).unicode() > ' ' && text.at(i) != QLatin1Char(','))
                ++i;
            part = text.mid(start, i - start);
        }
        parts << part;
        while (isGap(i))
            ++i;
        // One comma is consumed together with the gaps around it. A second comma right after it
        // then yields an empty part, so "a, ,b" gives "a", "" and "b".
        if (i < n && text.at(i) == QLatin1Char(',')) {
            if (i + 1 == n)
                parts << QString();
            do
                ++i;
            while (isGap(i));
        }
    }
    return parts;
}

} // namespace brindler
