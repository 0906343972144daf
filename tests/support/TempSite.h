#pragma once
// A site in a temporary folder for tests, built by the real site set-up:
// the five embedded databases (empty, or with small demo data), Site.ini
// and the other settings files. The folder is removed at the end.

#include "DemoData.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace brindler {
class Databases;
}

namespace brindler::test {

enum class SiteContent { Empty, Demo };

// Demo sizes small enough for a test: 2 stores, 60 items, 5 days, 24 lines.
DemoSizes smallDemo();
// The last closing day of test sites, fixed so that tests can name dates.
inline const QDate TestLastClosing{2009, 11, 30};

class TempSite {
public:
    explicit TempSite(SiteContent content = SiteContent::Empty, const DemoSizes &sizes = smallDemo());
    ~TempSite();
    TempSite(const TempSite &) = delete;
    TempSite &operator=(const TempSite &) = delete;

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const;

    // The site's five connections, opened on first use from its Site.ini.
    Databases &databases();

    // Points Site.ini at the Firebird server host/port for the same files.
    void reachThrough(const QString &server);

private:

    QTemporaryDir m_dir;
    std::unique_ptr<Databases> m_databases;
};

} // namespace brindler::test
