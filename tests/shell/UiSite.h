#pragma once
// A site folder for the window tests: the five databases created empty
// through the embedded engine and a Site.ini naming them. Settings files
// are written per test.

#include "Connection.h"
#include "IniFile.h"
#include "SiteConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace brindler::test {

class UiSite {
public:
    UiSite()
    {
        IniFile site(path(SiteIniName));
        for (LogicalDb db : AllLogicalDbs) {
            ConnectionSpec spec;
            spec.database = db == LogicalDb::Tmp ? path(TmpDatabaseFile) : path(aliasOf(db) + QStringLiteral(".fdb"));
            spec.user = QStringLiteral("KVTDBA");
            spec.password = QStringLiteral("test");
            createDatabase(spec);
            site.writeString(aliasOf(db), QStringLiteral("DATABASE"), spec.database);
            site.writeString(aliasOf(db), QStringLiteral("USER"), spec.user);
            site.writeString(aliasOf(db), QStringLiteral("PASSWORD"), spec.password);
        }
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Replaces a settings file of the site with the given text.
    void writeFile(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }
    void removeFile(const QString &name) const { QFile::remove(path(name)); }

private:
    QTemporaryDir m_dir;
};

} // namespace brindler::test
