/*
 * Maps the five ImportSettings fields to the keys of section IMPORT_STOCK_DATA in Brindle.ini, in
 * the given program folder, for both reading and writing.
 */
#include "ImportSettings.h"

#include "IniFile.h"

#include <QDir>

namespace brindler::import {

namespace {

const QString Customer = QStringLiteral("CUSTOMER");
const QString FileName = QStringLiteral("FILENAME");
const QString Supplier = QStringLiteral("SUPPLIER");
const QString PriceLevel = QStringLiteral("PRICE_LEVEL");
const QString Separator = QStringLiteral("SEPARATOR");

QString brindleIni(const QString &programFolder)
{
    // QDir::filePath joins the folder and file name with "/".
    return QDir(programFolder).filePath(QStringLiteral("Brindle.ini"));
}

} // namespace

ImportSettings ImportSettings::load(const QString &programFolder)
{
    const IniFile ini(brindleIni(programFolder));
    ImportSettings settings;
    settings.customer = ini.readString(ImportSection, Customer);
    settings.fileName = ini.readString(ImportSection, FileName);
    settings.supplier = ini.readString(ImportSection, Supplier);
    settings.priceLevel = ini.readString(ImportSection, PriceLevel);
    // Only the separator passes a default, the struct's ",". The other keys rely on readString's
    // own default.
    settings.separator = ini.readString(ImportSection, Separator, settings.separator);
    return settings;
}

void ImportSettings::save(const QString &programFolder) const
{
    // Each writeString goes through the same IniFile object, one key after another, in the order
    // load reads them.
    IniFile ini(brindleIni(programFolder));
    ini.writeString(ImportSection, Customer, customer);
    ini.writeString(ImportSection, FileName, fileName);
    ini.writeString(ImportSection, Supplier, supplier);
    ini.writeString(ImportSection, PriceLevel, priceLevel);
    ini.writeString(ImportSection, Separator, separator);
}

} // namespace brindler::import
