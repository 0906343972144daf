// create-site DIR: a new site folder with the program files, the five
// databases, the settings files and (unless --empty) demo data.

#include "BatchCommand.h"
#include "SiteBuilder.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>

namespace brindler::batch {

int runCreateSite(CommandContext &context)
{
    // One default DemoSizes gives both the defaults shown in the help and the fallbacks of
    // intOption, so the two always agree.
    const DemoSizes demo;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Creates a site in DIR (a missing or empty folder): the programs, the five databases, "
                 "Site.ini, Register.ini, Setup.ini, Brindle.ini, PdaPalm.ini and demo data."));
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QCoreApplication::translate("Batch", "Folder of the new site."));
    parser.addOption(
        {QStringLiteral("empty"), QCoreApplication::translate("Batch", "Leave the databases empty (no demo data).")});
    parser.addOption({QStringLiteral("stores"),
                      QCoreApplication::translate("Batch", "Demo stores (default %1).").arg(demo.stores),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("items"),
                      QCoreApplication::translate("Batch", "Demo stock items (default %1).").arg(demo.items),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("days"),
         QCoreApplication::translate("Batch", "Closed trading days up to today (default %1).").arg(demo.days),
         QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("lines"),
         QCoreApplication::translate("Batch", "Sales lines per store and day (default %1).").arg(demo.linesPerDay),
         QStringLiteral("N")});
    if (auto done = parseArguments(parser, context, QStringLiteral("create-site [options] DIR")))
        return *done;

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw UsageError(QCoreApplication::translate("Batch", "create-site needs exactly one folder."));

    SiteOptions options;
    options.programSource = context.programFolder;
    // With --empty, options.demo stays unset and any size options given beside it are ignored.
    if (!parser.isSet(QStringLiteral("empty"))) {
        DemoSizes sizes;
        sizes.stores = intOption(parser, QStringLiteral("stores"), demo.stores, 1);
        sizes.items = intOption(parser, QStringLiteral("items"), demo.items, 1);
        sizes.days = intOption(parser, QStringLiteral("days"), demo.days, 1);
        sizes.linesPerDay = intOption(parser, QStringLiteral("lines"), demo.linesPerDay, 0);
        options.demo = sizes;
    }
    // A relative DIR is resolved against the current working directory, so the final message names
    // the absolute folder.
    const QString folder = QDir(positional.first()).absolutePath();
    createSite(folder, options, &context.userPort());
    // The success message comes straight after createSite, so it appears only when createSite
    // returns normally.
    context.userPort().message(MessageKind::Information,
                               QCoreApplication::translate("Batch", "Site created in ") + folder);
    return ExitOk;
}

} // namespace brindler::batch
