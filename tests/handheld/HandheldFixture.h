#pragma once
// A small stock-take world on a real site: stores 01, 010 and 02, two
// shelves, four items of which two are prepared for store 01 (one without
// a unit cost), price rows with a quantity break, and the handheld
// destination folder with its Template.dbf.

#include "TempSite.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brindler::test {

void execAll(const QSqlDatabase &db, const QStringList &statements);

// Replaces the master rows of the site by the small world above.
void seedStockTake(TempSite &site);

// The destination folder of the site's PdaPalm.ini.
QString handheldFolder(const TempSite &site);

// Creates an empty file (any content) of that name in the folder.
void touch(const QString &folder, const QString &name);

// Every record of a handheld file as "CODE|DESCRIP|QUANTITY|PRICE|COST".
QStringList recordsOf(const QString &path);

} // namespace brindler::test
