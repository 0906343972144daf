/*
 * Fills the shared Settings from two ini files in the program folder. The two Register.ini readers
 * and the Setup.ini reader are separate so that each can run at its own start-up step, and each
 * opens its file anew through IniFile. Setup.ini values are upper-cased as they are read, and the
 * decimal counts are then worked out from the pictures just read.
 */
#include "Settings.h"

#include "Conversion.h"
#include "IniFile.h"
#include "uni_Message.h"

#include <QDir>

namespace brindler {

namespace {

QString iniPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

QString companyLine(const Settings &settings)
{
    // With an empty LicenseeReg (TITLE not "1") the line ends in the blank: a name N gives "N ".
    return settings.LicenseeName + QLatin1Char(' ') + settings.LicenseeReg;
}

void readRegisterStore(const QString &programFolder, Settings &settings)
{
    const IniFile ini(iniPath(programFolder, QStringLiteral("Register.ini")));
    settings.DefaultStore = ini.readString(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"));
    settings.ReportCachePages = ini.readString(QStringLiteral("REPORT"), QStringLiteral("CACHE_PAGE"));
}

void readRegisterReport(const QString &programFolder, Settings &settings)
{
    const IniFile ini(iniPath(programFolder, QStringLiteral("Register.ini")));
    settings.MiscReportFolder = ini.readString(QStringLiteral("REPORT"), QStringLiteral("MISC")).trimmed();
    settings.LicenseeName = ini.readString(QStringLiteral("LICENSEE"), QStringLiteral("LICENSEE_NAME"));
    // TITLE defaults to "0". Only the exact text "1" reads LICENSEE_REG, and any other value
    // clears it.
    const QString title = ini.readString(QStringLiteral("REPORT"), QStringLiteral("TITLE"), QStringLiteral("0"));
    settings.LicenseeReg = title == QLatin1String("1")
                               ? ini.readString(QStringLiteral("LICENSEE"), QStringLiteral("LICENSEE_REG"))
                               : QString();
    // With no DEFAULT_PRINTER the value is a single blank, the same as the struct's default.
    settings.DefaultPrinter = ini.readString(QStringLiteral("PRINTER"), QStringLiteral("DEFAULT_PRINTER"),
                                             QStringLiteral(" "));
}

void readSetupIni(const QString &programFolder, Settings &settings)
{
    const IniFile ini(iniPath(programFolder, QStringLiteral("Setup.ini")));
    const QString general = QStringLiteral("GENERAL");
    auto text = [&](const char *key, const char *defaultValue) {
        return ini.readString(general, QString::fromLatin1(key), QString::fromLatin1(defaultValue)).toUpper();
    };
    settings.CostPicture = text("COS_PICTURE", "0.00");
    settings.AmountPicture = text("AMT_PICTURE", "0.00");
    settings.QuantityPicture = text("QTY_PICTURE", "0");
    settings.RatePicture = text("RAT_PICTURE", "0.00");
    settings.DefaultSearchMatch = text("DEFAULT_TRIMING_SEARCH_RECORD", "B");
    settings.GeneralRounding = ini.readBool(general, QStringLiteral("GENERAL_ROUNDING_CALCULATION"), false);
    // toInteger throws on a value that is not a whole number. The fields assigned above keep their
    // new values, while the decimals and ShowPassword below keep their old ones.
    settings.GeneralRoundingMethod = toInteger(text("GENERAL_ROUNDING_METHOD", "0"));
    settings.PriceRounding = ini.readBool(general, QStringLiteral("PRICE_ROUNDING_CALCULATION"), false);
    settings.PriceRoundingMethod = toInteger(text("PRICE_ROUNDING_METHOD", "0"));

    // This runs after the pictures are read, so the counts follow this file and not the struct
    // defaults. The quantity picture gets no count.
    settings.CostDecimals = PictureDecimals(settings.CostPicture);
    settings.AmountDecimals = PictureDecimals(settings.AmountPicture);
    settings.RateDecimals = PictureDecimals(settings.RatePicture);

    settings.ShowPassword = text("SHOW_PASSWORD", "T");
}

} // namespace brindler
