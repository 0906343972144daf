#pragma once
// Where price presetting's code ranges start: a From box empty (from the
// lowest code), a To box at the highest code of its list. The window and
// the command line start from the same values.

#include <QSqlDatabase>
#include <QString>

namespace brindler::pricing {

// The highest PLU code in the items' primary order (code, then link code).
QString highestPluCode(const QSqlDatabase &app);
// The highest M_Code of a code list (Mas_Brand, Mas_Category, ...).
QString highestCode(const QSqlDatabase &app, const QString &table);

} // namespace brindler::pricing
