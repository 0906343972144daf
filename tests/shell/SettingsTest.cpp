/*
 * Checks how the settings readers fill a Settings object from Register.ini and Setup.ini, and how
 * SiteConfig::load turns Site.ini sections into per-database connection parameters. Each test
 * makes its own QTemporaryDir, writes the files it needs with writeText, and calls the readers
 * directly on that folder. The expectations pin several behaviours: the defaults when no file
 * exists, the upper-casing of text values, and decimal counts derived from picture strings. They
 * also pin the partial state left when a conversion throws, and the error texts that name the
 * offending file.
 */
#include "Conversion.h"
#include "IniFile.h"
#include "Settings.h"
#include "SiteConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// Writes content to path, replacing any existing file; the QFile closes and flushes when it leaves
// scope, so readers called afterwards see all of it. An ASSERT inside a void helper returns only
// from the helper, so a failed open leaves the test running against a missing file.
void writeText(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(Settings, DefaultsWithoutAnyFile)
{
    // The folder stays empty, so none of the ini files exist and every value checked below is the
    // reader's built-in default.
    QTemporaryDir dir;
    Settings s;
    readRegisterStore(dir.path(), s);
    readRegisterReport(dir.path(), s);
    readSetupIni(dir.path(), s);
    EXPECT_EQ(s.DefaultStore, "");
    // The default printer is a single space, not an empty string.
    EXPECT_EQ(s.DefaultPrinter, " ");
    EXPECT_EQ(s.CostPicture, "0.00");
    EXPECT_EQ(s.QuantityPicture, "0");
    EXPECT_EQ(s.DefaultSearchMatch, "B");
    EXPECT_EQ(s.ShowPassword, "T");
    EXPECT_FALSE(s.GeneralRounding);
    EXPECT_EQ(s.PriceRoundingMethod, 0);
    EXPECT_EQ(s.AmountDecimals, 2);
    EXPECT_EQ(s.ProgramVersion, "1.22b");
}

TEST(Settings, RegistrationNumberOnlyWithTitleOne)
{
    // Each case pairs a TITLE line with the registration number expected: only TITLE=1 exposes
    // LICENSEE_REG, while 0, 2 or no TITLE key leave it empty.
    const std::pair<const char *, const char *> cases[] = {
        {"TITLE=0\n", ""}, {"", ""}, {"TITLE=2\n", ""}, {"TITLE=1\n", "REG-42"},
    };
    for (const auto &[titleLine, expectedReg] : cases) {
        QTemporaryDir dir;
        // The TITLE line is spliced in just before the [PRINTER] header, so it falls inside
        // [REPORT] and every other key stays the same in each case.
        writeText(dir.filePath("Register.ini"),
                  QByteArray("[STORE]\nDEFAULT_STORE=S001\n[LICENSEE]\nLICENSEE_NAME=Corner Shop\n"
                             "LICENSEE_REG=REG-42\n[REPORT]\nMISC=  Reports  \nCACHE_PAGE=T\n") +
                      titleLine + "[PRINTER]\nDEFAULT_PRINTER=Back Office\n");
        Settings s;
        readRegisterStore(dir.path(), s);
        readRegisterReport(dir.path(), s);
        EXPECT_EQ(s.LicenseeReg, QString::fromLatin1(expectedReg)) << titleLine;
        EXPECT_EQ(s.DefaultStore, "S001");
        EXPECT_EQ(s.ReportCachePages, "T");
        // MISC is written with spaces around it; the reader trims them.
        EXPECT_EQ(s.MiscReportFolder, "Reports");
        EXPECT_EQ(s.DefaultPrinter, "Back Office");
        // companyLine joins the name and number with one space, so an empty number still leaves a
        // trailing space, as in "Corner Shop ".
        EXPECT_EQ(companyLine(s), "Corner Shop " + QString::fromLatin1(expectedReg));
    }
}

TEST(Settings, SetupTextsAreUpperCasedAndDecimalsDerived)
{
    QTemporaryDir dir;
    // Section and key names are in mixed case ([general], cos_picture) and still match. Decimals
    // are counted from each picture: "#,##0.000" gives 3 and "0.0" gives 1. Text values such as e
    // and f come back upper-cased.
    writeText(dir.filePath("Setup.ini"), "[general]\ncos_picture=#,##0.000\nAMT_PICTURE=0.0\nQTY_PICTURE=0.00\n"
                                         "RAT_PICTURE=0\nDEFAULT_TRIMING_SEARCH_RECORD=e\n"
                                         "GENERAL_ROUNDING_CALCULATION=1\nGENERAL_ROUNDING_METHOD=2\n"
                                         "PRICE_ROUNDING_CALCULATION=0x0\nPRICE_ROUNDING_METHOD= 1 \n"
                                         "SHOW_PASSWORD=f\n");
    Settings s;
    readSetupIni(dir.path(), s);
    EXPECT_EQ(s.CostDecimals, 3);
    EXPECT_EQ(s.AmountDecimals, 1);
    EXPECT_EQ(s.RateDecimals, 0);
    EXPECT_EQ(s.QuantityPicture, "0.00");
    EXPECT_EQ(s.DefaultSearchMatch, "E");
    EXPECT_TRUE(s.GeneralRounding);
    EXPECT_EQ(s.GeneralRoundingMethod, 2);
    // The value 0x0 yields false.
    EXPECT_FALSE(s.PriceRounding);
    // Spaces around the method number are accepted: " 1 " gives 1.
    EXPECT_EQ(s.PriceRoundingMethod, 1);
    EXPECT_EQ(s.ShowPassword, "F");
}

TEST(Settings, RoundingMethodThatIsNotAWholeNumberFails)
{
    QTemporaryDir dir;
    // The expectations below show the reader handles COS_PICTURE before GENERAL_ROUNDING_METHOD
    // and SHOW_PASSWORD after it, and stops at the first conversion that throws.
    writeText(dir.filePath("Setup.ini"), "[GENERAL]\nCOS_PICTURE=0.000\nGENERAL_ROUNDING_METHOD=abc\nSHOW_PASSWORD=F\n");
    Settings s;
    try {
        readSetupIni(dir.path(), s);
        FAIL() << "expected a ConversionError";
    } catch (const ConversionError &e) {
        // The message quotes the value after upper-casing, ABC, not the abc in the file.
        EXPECT_STREQ(e.what(), "'ABC' is not a valid integer value");
    }
    EXPECT_EQ(s.CostPicture, "0.000") << "what was read before the failure stays";
    // SHOW_PASSWORD=F was in the file, yet the default T remains because reading stopped at the
    // exception.
    EXPECT_EQ(s.ShowPassword, "T") << "nothing after the failure is read";
}

TEST(SiteConfig, ReadsConnectionsAndResolvesPaths)
{
    QTemporaryDir dir;
    writeText(dir.filePath("Site.ini"),
              "[TavoApp]\nDATABASE=TavoApp.fdb\nUSER=KVTDBA\nPASSWORD=pw\n"
              "[TavoStk]\nDATABASE=dbhost:/srv/pos/stk.fdb\nUSER=KVTDBA\nPASSWORD=pw\n"
              "[TavoHis]\nDATABASE=dbhost/3051:/srv/pos/his.fdb\nUSER=SYSDBA\nPASSWORD=pw2\nCHARSET=WIN1252\n"
              "[TavoSys]\nDATABASE=/abs/sys.fdb\nUSER=KVTDBA\n"
              "[TavoTmp]\nUSER=KVTDBA\nSERVER=localhost\n");
    const SiteConfig config = SiteConfig::load(dir.path());
    // A bare file name is resolved against the site folder.
    EXPECT_EQ(config.params(LogicalDb::App).database, QDir(dir.path()).filePath("TavoApp.fdb"));
    // A host:path value, with or without a /port after the host, is kept exactly as written.
    EXPECT_EQ(config.params(LogicalDb::Stk).database, "dbhost:/srv/pos/stk.fdb");
    EXPECT_EQ(config.params(LogicalDb::His).database, "dbhost/3051:/srv/pos/his.fdb");
    EXPECT_EQ(config.params(LogicalDb::His).user, "SYSDBA");
    EXPECT_EQ(config.params(LogicalDb::His).charset, "WIN1252");
    // Without a CHARSET key the charset is UTF8.
    EXPECT_EQ(config.params(LogicalDb::App).charset, "UTF8");
    EXPECT_EQ(config.params(LogicalDb::Sys).database, "/abs/sys.fdb");
    // The Tmp section, unlike App in the next test, may omit DATABASE. The database is then
    // TavoTmp.gdb in the site folder, prefixed by SERVER and a colon.
    EXPECT_EQ(config.params(LogicalDb::Tmp).database, "localhost:" + QDir(dir.path()).filePath("TavoTmp.gdb"));
}

TEST(SiteConfig, MissingFileOrDatabaseNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Site.ini");
    try {
        SiteConfig::load(dir.path());
        FAIL();
    } catch (const SiteConfigError &e) {
        // First with no Site.ini at all: the error gives the full path of the file looked for.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Site settings file not found: " + path);
    }
    // Then a file whose App section has no DATABASE; the message starts with the path and names
    // the section.
    writeText(path, "[TavoApp]\nUSER=KVTDBA\n");
    try {
        SiteConfig::load(dir.path());
        FAIL();
    } catch (const SiteConfigError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), path + ": section [TavoApp] has no DATABASE");
    }
}
