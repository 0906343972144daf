// report-layout: tells, for each printed report, which layout it prints
// with (the file in the report folder or the built-in one) and whether the
// file is sound; --write puts the built-in layouts into the report folder
// as files to start editing from.

#include "BatchCommand.h"
#include "BuiltInLayouts.h"
#include "LayoutFile.h"
#include "Settings.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace brindler::batch {

// Walks every built-in layout and handles each one on its own. A LayoutError from one layout is
// printed and sets ExitJobError, but the walk goes on to the rest. The result is ExitJobError if
// any layout failed and ExitOk otherwise.
int runReportLayout(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Checks the report layout files in the site's report folder (Register.ini, REPORT, MISC). "
                 "With --write, writes the built-in layout of each report whose file is missing."));
    parser.addOption({QStringLiteral("write"),
                      QCoreApplication::translate("Batch", "Write the built-in layouts of missing files.")});
    parser.addOption(
        {QStringLiteral("force"), QCoreApplication::translate("Batch", "With --write, replace existing files too.")});
    // parseArguments hands back a value only after printing the --help text. This command then
    // returns at once.
    if (auto done = parseArguments(parser, context, QStringLiteral("report-layout [--write [--force]]")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "report-layout takes no arguments."));

    Settings settings;
    // Fills settings.MiscReportFolder, which layoutFilePath uses below to place each layout file.
    readRegisterReport(context.site, settings);
    const bool write = parser.isSet(QStringLiteral("write"));
    const bool force = parser.isSet(QStringLiteral("force"));
    UserPort &port = context.userPort();
    int status = ExitOk;
    for (const report::BuiltInLayout &layout : report::builtInLayouts()) {
        const QString path = report::layoutFilePath(context.site, settings.MiscReportFolder, layout.fileName);
        const QString shown = QDir::toNativeSeparators(path);
        try {
            // With --write but no --force, an existing file skips this branch and also the next
            // one, so it gets the check in the last branch. Only missing files are written.
            if (write && (force || !QFileInfo::exists(path))) {
                // Creates the report folder, and any folder above it, so the new file has
                // somewhere to go.
                QDir().mkpath(QFileInfo(path).absolutePath());
                report::writeLayoutFile(path, layout.make());
                port.message(MessageKind::Information,
                             QCoreApplication::translate("Batch", "Built-in layout written to ") + shown);
            } else if (!QFileInfo::exists(path)) {
                port.message(MessageKind::Information,
                             shown + QCoreApplication::translate("Batch", ": no file, the built-in layout is used"));
            } else {
                // Reading only checks the file, and its result is dropped. A file that does not
                // read throws LayoutError, which the catch below reports.
                report::readLayoutFile(path);
                port.message(MessageKind::Information,
                             shown + QCoreApplication::translate("Batch", ": layout file in use"));
            }
        } catch (const report::LayoutError &error) {
            port.message(MessageKind::Error, QString::fromStdString(error.what()));
            status = ExitJobError;
        }
    }
    return status;
}

} // namespace brindler::batch
