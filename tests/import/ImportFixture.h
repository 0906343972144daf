#pragma once
// Files and read-backs for the stock import tests: import files written
// byte for byte into the site folder, and the App rows the import writes
// read back as text so that whole rows compare at once.

#include "TempSite.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brindler::test {

// Writes `bytes` to `name` in the site folder; returns the full path.
QString writeSiteFile(const TempSite &site, const QString &name, const QByteArray &bytes);

// Runs statements on a connection, committing each.
void execAll(const QSqlDatabase &db, const QStringList &statements);

// "COLUMN=value" for every column of the first row of `select`, in
// column order; NULL shows as "COLUMN=<null>". Empty when there is no row.
QStringList rowText(const QSqlDatabase &db, const QString &select);

// Column 0 of every row of `select`, trailing blanks removed.
QStringList columnValues(const QSqlDatabase &db, const QString &select);

// Mas_Stock codes, Mas_Category / Mas_Department codes, and the codes with
// a supplier link or a price row, each sorted.
QStringList stockCodes(const QSqlDatabase &app);
QStringList categoryCodes(const QSqlDatabase &app);
QStringList departmentCodes(const QSqlDatabase &app);
QStringList supplierLinkCodes(const QSqlDatabase &app);
QStringList priceRowCodes(const QSqlDatabase &app);

// A ready item, with only the required columns and its code as key.
void addStockItem(const QSqlDatabase &app, const QString &code, const QString &pluLinkId = {});

} // namespace brindler::test
