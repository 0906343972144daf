/*
 * Creates a site in a fixed order. The folder is checked and made, program files are copied, the
 * empty databases are copied in, and the settings files are written. Demo data, when asked for, is
 * filled last, because fillDemoData receives the site read back by SiteConfig::load, which needs
 * the databases and Site.ini in place. With a UserPort, progress is one stage of 100 steps: 10
 * after the files, 100 at the end. Any failure throws and leaves behind what was already written.
 */
#include "SiteBuilder.h"

#include "EmptyDatabases.h"
#include "SiteConfig.h"
#include "SiteFiles.h"
#include "UserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace brindler {

namespace {

void prepareFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // An existing path that is a file cannot hold a site.
    if (info.exists() && !info.isDir())
        throw SiteBuildError(
            QCoreApplication::translate("SiteBuilder", "Cannot create a site in %1: it is a file.").arg(folder));
    // Hidden and system entries count, so a folder holding only a dot-file is refused too.
    if (info.exists() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw SiteBuildError(QCoreApplication::translate("SiteBuilder",
                                                         "Cannot create a site in %1: the folder is not empty. "
                                                         "Choose a new or empty folder.")
                                 .arg(folder));
    if (!QDir().mkpath(folder))
        throw SiteBuildError(QCoreApplication::translate("SiteBuilder", "Cannot create the folder %1.").arg(folder));
}

void copyFile(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw SiteBuildError(QCoreApplication::translate("SiteBuilder", "Cannot copy %1 to %2.").arg(from, to));
}

// The two programs and their translations, when the source has them.
void copyProgramFiles(const QString &source, const QString &folder)
{
    // Nothing is copied without a source, or when the site is the program's own folder, where each
    // file would be copied onto itself.
    if (source.isEmpty() || QFileInfo(source) == QFileInfo(folder))
        return;
    const QDir from(source);
    const QDir to(folder);
    // Each program is copied only if it is there; a missing one is skipped without error.
    for (const QString &name : {QStringLiteral("brindler"), QStringLiteral("brindler-batch")})
        if (QFileInfo(from.filePath(name)).isFile())
            copyFile(from.filePath(name), to.filePath(name));

    const QString language = from.filePath(QStringLiteral("Language"));
    if (!QFileInfo(language).isDir())
        return;
    // Copies the whole Language tree, keeping paths below the source, e.g. source/Language/de/x.qm
    // goes to folder/Language/de/x.qm.
    QDirIterator it(language, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to.filePath(from.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        copyFile(file, target);
    }
}

} // namespace

void createSite(const QString &folderName, const SiteOptions &options, UserPort *port)
{
    // Resolves a relative name against the current directory and drops . and .. parts, so every
    // path written and every message uses one absolute form.
    const QString folder = QDir::cleanPath(QDir(folderName).absolutePath());
    prepareFolder(folder);
    if (port)
        port->stageStarted({.caption = QCoreApplication::translate("SiteBuilder", "Creating site %1").arg(folder),
                            .total = 100,
                            .inParts = true});

    copyProgramFiles(options.programSource, folder);
    copyEmptyDatabases(folder);
    writeSiteIni(folder);
    // An empty site gets no default store; a demo site starts with the first demo store.
    writeRegisterIni(folder, {options.demo ? firstDemoStore() : QString(),
                              QStringLiteral("Brindler Demo Trading")});
    writeSetupIni(folder);
    writeBrindleIni(folder);
    writePdaPalmIni(folder);
    if (port)
        port->stepped(10, 100, QString());

    if (options.demo) {
        DemoPlan plan;
        plan.sizes = *options.demo;
        plan.lastClosing = options.lastClosing;
        plan.seed = options.seed;
        // Demo handheld files go into the same Pda folder that writePdaPalmIni created.
        plan.handheldFolder = QDir(folder).filePath(HandheldFolderName);
        fillDemoData(SiteConfig::load(folder), plan, port);
    }
    if (port) {
        port->stepped(100, 100, QString());
        port->partDone(100);
        port->stageEnded();
    }
}

} // namespace brindler
