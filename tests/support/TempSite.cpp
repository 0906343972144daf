#include "TempSite.h"

#include "Databases.h"
#include "IniFile.h"
#include "SiteBuilder.h"
#include "SiteConfig.h"

#include <QDir>
#include <stdexcept>

namespace brindler::test {

DemoSizes smallDemo()
{
    DemoSizes sizes;
    sizes.stores = 2;
    sizes.items = 60;
    sizes.days = 5;
    sizes.linesPerDay = 24;
    return sizes;
}

TempSite::TempSite(SiteContent content, const DemoSizes &sizes)
    : m_dir(QDir::tempPath() + QStringLiteral("/brindler-site-XXXXXX"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("Cannot create a temporary site folder");
    SiteOptions options;
    if (content == SiteContent::Demo)
        options.demo = sizes;
    options.lastClosing = TestLastClosing;
    createSite(m_dir.path(), options);
    // BRINDLER_TEST_SERVER=host/port runs the suites through a Firebird
    // server instead of the embedded engine: the same files, reached over
    // TCP as a shop with a database server reaches them.
    const QString server = qEnvironmentVariable("BRINDLER_TEST_SERVER");
    if (!server.isEmpty())
        reachThrough(server);
}

void TempSite::reachThrough(const QString &server)
{
    m_databases.reset();
    IniFile ini(path(SiteIniName));
    for (LogicalDb db : {LogicalDb::App, LogicalDb::Stk, LogicalDb::His, LogicalDb::Sys}) {
        const QString section = aliasOf(db);
        QString file = ini.readString(section, QStringLiteral("DATABASE"));
        // A path already behind a server keeps only its file part.
        if (const qsizetype colon = file.indexOf(QStringLiteral(":/")); colon > 0)
            file = file.mid(colon + 1);
        ini.writeString(section, QStringLiteral("DATABASE"),
                        server + QLatin1Char(':') + QDir(folder()).absoluteFilePath(file));
    }
    ini.writeString(aliasOf(LogicalDb::Tmp), QStringLiteral("SERVER"), server);
}

TempSite::~TempSite() = default;

QString TempSite::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

Databases &TempSite::databases()
{
    if (!m_databases) {
        m_databases = std::make_unique<Databases>(SiteConfig::load(folder()));
        m_databases->openAll();
    }
    return *m_databases;
}

} // namespace brindler::test
