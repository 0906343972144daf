// A new site: the five databases hold every table and column of the
// catalogue, Site.ini keeps its secrets, and the settings files are there.

#include "Catalogue.h"
#include "Databases.h"
#include "IniFile.h"
#include "SiteBuilder.h"
#include "SiteDefaults.h"
#include "TempSite.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

using namespace brindler;
using brindler::test::SiteContent;
using brindler::test::TempSite;

namespace {

// Creates one empty site for the suite and checks what the builder put in it. Each catalogue table
// must be there with its columns in the right database. Site.ini must be readable by its owner
// only and hold Argon2id hashes rather than the access codes, and its database entries must point
// at existing files. The settings files must hold their start values. The fixture builds the
// TempSite once and shares it through a static pointer, so the tests only read it; columnsOf()
// reads column names from the Firebird system tables. The last test runs createSite() on its own
// folder, outside the fixture.
class EmptySite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new TempSite(SiteContent::Empty); }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    static TempSite *site;
};
TempSite *EmptySite::site = nullptr;

QSet<QString> columnsOf(const QSqlDatabase &db, const QString &table)
{
    SqlQuery query(db);
    // Firebird pads system names to a fixed width, so Trim makes them compare equal to the
    // catalogue's; a table that does not exist yields an empty set.
    query.prepare(QStringLiteral("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ?"));
    query.bind(0, table);
    query.exec();
    QSet<QString> columns;
    while (query.next())
        columns << query.text(0);
    return columns;
}

TEST_F(EmptySite, EveryCatalogueTableHasItsColumnsInItsDatabase)
{
    Databases &databases = site->databases();
    for (const cat::TableInfo &table : cat::tables()) {
        const QSet<QString> actual = columnsOf(databases.db(table.database), table.name);
        // ASSERT here: an empty set means the table is missing, and checking its columns would
        // only repeat the failure.
        ASSERT_FALSE(actual.isEmpty()) << table.name.data() << " missing in " << logicalDbName(table.database).toStdString();
        // Columns the database has beyond the catalogue's are allowed; only missing ones fail.
        for (QLatin1String column : table.columns)
            EXPECT_TRUE(actual.contains(column)) << table.name.data() << "." << column.data();
        // An empty site has no rows in any catalogue table.
        EXPECT_EQ(SqlQuery::scalar(databases.db(table.database),
                                   QStringLiteral("Select Count(*) From ") + table.name).toInt(), 0)
            << table.name.data();
    }
}

TEST_F(EmptySite, DatabaseOfFollowsTheCatalogueWithoutRegardToCase)
{
    // The lookup ignores case: mixed, lower and upper case names all find their database, and an
    // unknown name gives none.
    EXPECT_EQ(cat::databaseOf(u"Pos_SalesDtl"), LogicalDb::Stk);
    EXPECT_EQ(cat::databaseOf(u"mas_store"), LogicalDb::Sys);
    EXPECT_EQ(cat::databaseOf(u"CTRAUDIT"), LogicalDb::His);
    EXPECT_EQ(cat::databaseOf(u"NO_SUCH_TABLE"), std::nullopt);
}

TEST_F(EmptySite, SiteIniIsPrivateAndHoldsOnlyHashesOfTheAccessCodes)
{
    const QString path = site->path(SiteIniName);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the owner may read or write: mode bits 0600 once the file type bits are masked off.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const SiteDefaults &defaults = SiteDefaults::get();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Upper-casing both the file and the codes finds a code in the file whatever its letter case.
    const QByteArray text = file.readAll().toUpper();
    ASSERT_FALSE(defaults.accessCode1.isEmpty());
    EXPECT_FALSE(text.contains(defaults.accessCode1.toUpper().toUtf8()));
    EXPECT_FALSE(text.contains(defaults.accessCode2.toUpper().toUtf8()));

    // libsodium must be initialised before crypto_pwhash_str_verify; sodium_init returns a
    // negative value on failure.
    ASSERT_EQ(sodium_init() < 0, false);
    const IniFile ini(path);
    struct Case {
        const char *key;
        QString code;
        bool verifies;
    } cases[] = {
        {"LEVEL_1", defaults.accessCode1, true},
        {"LEVEL_2", defaults.accessCode2, true},
        {"LEVEL_1", defaults.accessCode2, false},
        {"LEVEL_1", defaults.accessCode1.toLower(), false}, // stored for the upper-cased code
    };
    for (const Case &c : cases) {
        const QByteArray hash = ini.readString(QStringLiteral("ACCESS"), QLatin1String(c.key)).toLatin1();
        const QByteArray code = c.code.toUtf8();
        // $argon2id$ is the prefix of libsodium's Argon2id hash strings.
        EXPECT_TRUE(hash.startsWith("$argon2id$")) << c.key;
        // crypto_pwhash_str_verify returns 0 only when the code matches the hash; e.g. the second
        // code checked against LEVEL_1 must fail.
        EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), code.constData(), code.size()) == 0, c.verifies)
            << c.key << " " << c.code.toStdString();
    }
}

TEST_F(EmptySite, SiteIniNamesEachDatabaseWithItsUser)
{
    const SiteConfig config = SiteConfig::load(site->folder());
    for (LogicalDb db : AllLogicalDbs) {
        // Through a server the name is host/port:path; the file is the path.
        QString file = config.params(db).database;
        // Everything after the first colon is kept as the file path.
        if (isServerDatabase(file))
            file = file.mid(file.indexOf(QLatin1Char(':')) + 1);
        EXPECT_TRUE(QFile::exists(file)) << config.params(db).database.toStdString();
        EXPECT_EQ(config.params(db).user, SiteDefaults::get().database(db).user);
        EXPECT_EQ(config.params(db).charset, QStringLiteral("UTF8"));
    }
    // The temporary database lives in the file named by TmpDatabaseFile.
    EXPECT_TRUE(config.params(LogicalDb::Tmp).database.endsWith(TmpDatabaseFile));
}

TEST_F(EmptySite, SettingsFilesHoldTheStartValues)
{
    struct Case {
        const char *file, *section, *key, *value;
    } cases[] = {
        {"Brindle.ini", "LEVEL_2", "1.", "1"},
        {"Brindle.ini", "LEVEL_2", "92.", "1"},
        {"Setup.ini", "GENERAL", "DEFAULT_TRIMING_SEARCH_RECORD", "B"},
        {"Setup.ini", "GENERAL", "SHOW_PASSWORD", "T"},
        {"Setup.ini", "GENERAL", "STOCK_LOG", "T"},
        {"Setup.ini", "GENERAL", "PRICE_ROUNDING_METHOD", "0"},
        {"Setup.ini", "GENERAL", "DEFAULT_BRAND", "-"},
        {"PdaPalm.ini", "GENERAL", "SOURCE_ITEMS_OUTPUT", "P"},
        {"Register.ini", "REPORT", "TITLE", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IniFile(site->path(QLatin1String(c.file))).readString(QLatin1String(c.section), QLatin1String(c.key)),
                  QLatin1String(c.value))
            << c.file << " [" << c.section << "] " << c.key;

    // DEFAULT_TARGET names the section whose DESTINATION_DIR is the handheld folder; the template
    // must be there, inside the site folder.
    const IniFile pda(site->path(QStringLiteral("PdaPalm.ini")));
    const QString target = pda.readString(QStringLiteral("GENERAL"), QStringLiteral("DEFAULT_TARGET"));
    const QString destination = pda.readString(target, QStringLiteral("DESTINATION_DIR"));
    EXPECT_TRUE(QFile::exists(destination + QStringLiteral("/Template.dbf"))) << destination.toStdString();
    EXPECT_TRUE(destination.startsWith(site->folder()));
}

TEST(SiteBuilder, RefusesAFolderThatIsNotEmpty)
{
    QTemporaryDir dir;
    QFile stray(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    try {
        // Must throw before writing anything; the catch then checks that the message names the
        // reason and the folder.
        createSite(dir.path(), SiteOptions{});
        FAIL() << "a non-empty folder was accepted";
    } catch (const SiteBuildError &error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf(QStringLiteral("not empty")), -1) << error.what();
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf(dir.path()), -1) << error.what();
    }
    // No Site.ini means the refusal came before the builder wrote files.
    EXPECT_FALSE(QFile::exists(dir.filePath(SiteIniName)));
}

} // namespace
