#include "TempSite.h"

#include "Databases.h"
#include "SiteBuilder.h"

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
