#pragma once
// Text helpers of the record search: splicing a search condition and a
// sort field into an SQL text, and converting a typed search text to the
// value of a field. SQL keywords are found where they first occur, as
// plain text: the search works on the simple list queries that dialogs
// give it, not on arbitrary SQL.

#include "FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace brindler {

// The SQL text in upper case (string literals included), with `condition`
// spliced in by InsertWhereCondition (when not empty) and `sortField` by
// InsertOrderBy (when not empty). A text with "UNION" is split at its first
// occurrence and both halves get the condition and the sort field; the
// halves are joined with " UNION ".
QString AddWhereAndOrder(const QString &sql, const QString &condition, const QString &sortField);

// Splices `condition` at the first "WHERE" (before the existing condition,
// joined with " AND "; the character after the keyword appears twice),
// else before the first "GROUP BY", else before the first "ORDER BY", else
// at the end. Keywords are matched as written in upper case.
QString InsertWhereCondition(const QString &text, const QString &condition);

// Makes `field` the first key of the first "ORDER BY" (the old keys follow
// after a comma), or appends " ORDER BY " and the field.
QString InsertOrderBy(const QString &text, const QString &field);

// Every occurrence of `oldPart`, scanned left to right without overlap,
// replaced by `newPart`. An empty `oldPart` changes nothing.
QString ReplaceAll(const QString &text, const QString &oldPart, const QString &newPart);

// Upper case for the first character and for every character after one of
// the separators  ,.;:-!?/{([<  and lower case for all others.
QString TitleCaseWords(const QString &text);

// The value a search text stands for in a field of `type`:
//   String, WideString             the text itself
//   SmallInt, Integer, Word,
//   LargeInt                       a whole number; empty or blank text is 0
//   Boolean                        true when the text starts with T, Y, t or y
//   Float, Currency, Bcd           a number; empty or blank text is 0.00
//   Date, Time, DateTime           read in the user's short date/time format
//   any other type                 no value (an invalid QVariant)
// A text that is not a number or date of the type throws ConversionError.
QVariant TextToFieldValue(const QString &text, FieldType type);

// The first n characters (none for n <= 0).
QString LeftStr(const QString &text, int n);
// The last n characters (none for n <= 0).
QString RightStr(const QString &text, int n);
// From position n (counting from 1) to the end.
QString RestStr(const QString &text, int n);
// The smaller of two numbers.
int MinOf(int a, int b);
// `whenTrue` when the condition holds, else `whenFalse`.
QString IfThen(bool condition, const QString &whenTrue, const QString &whenFalse);

// Splits a comma-separated list: commas and blanks (any character of code
// 32 or lower) separate the parts; a part in double quotes keeps its
// blanks and commas ("" inside stands for one quote). "a,,b" gives an
// empty middle part; a trailing comma gives a trailing empty part.
QStringList SplitCommaText(const QString &text);

} // namespace brindler
