/*
 * Picks the report folder: a trimmed MiscReportFolder resolved against the program folder, else
 * its Reports subfolder if that is a directory, else the program folder.
 */
#include "ReportFolder.h"

#include "Settings.h"
#include "SiteLayout.h"

#include <QDir>
#include <QFileInfo>

namespace brindler::handheld {

QString reportFolder(const Settings &settings)
{
    const QDir program(settings.ProgramFolder);
    if (!settings.MiscReportFolder.trimmed().isEmpty())
        return QDir::cleanPath(program.filePath(settings.MiscReportFolder.trimmed()));
    const QString reports = program.filePath(ReportsFolderName);
    return QFileInfo(reports).isDir() ? reports : QDir::cleanPath(program.absolutePath());
}

} // namespace brindler::handheld
