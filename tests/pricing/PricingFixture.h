#pragma once
// Rows for the pricing tests, written straight into a site's App database:
// price levels, stock items with a known last-update stamp, price rows with
// every kind of column filled, and further barcodes.

#include "TempSite.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace brindler::test {

// The M_Update every fixture item starts with.
inline const QDateTime OldStamp{QDate(2001, 2, 3), QTime(4, 5, 6)};

void addLevel(const QSqlDatabase &app, const QString &code);
void addItem(const QSqlDatabase &app, const QString &pluLinkId);
// A price row; `n` varies the values so rows differ in every column.
void addPrice(const QSqlDatabase &app, const QString &pluLinkId, const QString &level, double qty, int n);
void addBarcode(const QSqlDatabase &app, const QString &pluLinkId, const QString &barcode);

// Every column of the level's price rows (M_LEVEL left out), ordered by key.
std::vector<QVariantList> priceRows(const QSqlDatabase &app, const QString &level);
int priceCount(const QSqlDatabase &app, const QString &level);
// Items whose M_Update is no longer the fixture's stamp, in key order.
QStringList stampedItems(const QSqlDatabase &app);
// "key|barcode" of every barcode row, in key order; the barcode in brackets
// so blanks show.
QStringList barcodeRows(const QSqlDatabase &app);

// Runs statements on a connection, committing each.
void execAll(const QSqlDatabase &db, const QStringList &statements);

} // namespace brindler::test
