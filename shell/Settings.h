#pragma once
// The global settings: read once at start-up from Register.ini (when the
// main window is created) and Setup.ini (when it is shown), read-only after.

#include <QString>

namespace brindler {

inline const QString ProgramVersion = QStringLiteral("1.22b");

struct Settings {
    QString ProgramFolder;
    QString ProgramVersion = brindler::ProgramVersion;

    // Register.ini
    QString DefaultStore;
    QString ReportCachePages;
    QString MiscReportFolder;
    QString LicenseeName;
    QString LicenseeReg;
    QString DefaultPrinter = QStringLiteral(" ");

    // Setup.ini, upper-cased
    QString CostPicture = QStringLiteral("0.00");
    QString AmountPicture = QStringLiteral("0.00");
    QString QuantityPicture = QStringLiteral("0");
    QString RatePicture = QStringLiteral("0.00");
    QString DefaultSearchMatch = QStringLiteral("B");
    bool GeneralRounding = false;
    int GeneralRoundingMethod = 0;
    bool PriceRounding = false;
    int PriceRoundingMethod = 0;
    QString ShowPassword = QStringLiteral("T");

    // Derived from the pictures
    int CostDecimals = 2;
    int AmountDecimals = 2;
    int RateDecimals = 2;
};

// The company line of the printed reports: LicenseeName, a blank, LicenseeReg.
QString companyLine(const Settings &settings);


// Register.ini, first part (creation step, before the Tmp connection):
// DEFAULT_STORE, CACHE_PAGE.
void readRegisterStore(const QString &programFolder, Settings &settings);
// Register.ini, report part (after the Tmp connection): MISC, LICENSEE_NAME,
// TITLE and, when TITLE is "1", LICENSEE_REG, then DEFAULT_PRINTER.
void readRegisterReport(const QString &programFolder, Settings &settings);
// Setup.ini, section GENERAL, in the show step. A rounding method that is
// not a whole number throws ConversionError (Conversion.h); the settings read before it
// keep their new values.
void readSetupIni(const QString &programFolder, Settings &settings);

} // namespace brindler
