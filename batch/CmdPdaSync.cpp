// pda sync and pda import: the synchronise and import of handheld files.
//   pda sync --store S [--level L] FILE...   refresh DESCRIP, COST and PRICE from the stock master
//   pda import --store S FILE...             add QUANTITY to the store's stock balance comparison
// A FILE is a path, or a name in the destination directory of PdaPalm.ini.

#include "BatchCommand.h"
#include "Databases.h"
#include "HandheldFiles.h"
#include "HandheldSync.h"
#include "PdaPalmSettings.h"
#include "StoreRecord.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextStream>

namespace brindler::batch {

namespace {

using namespace brindler::handheld;

// Shared by sync and import: the mode picks the description, whether --level exists, whether Tmp
// is opened and the summary's wording.
int runHandheldFiles(CommandContext &context, HandheldRunMode mode)
{
    const bool sync = mode == HandheldRunMode::Synchronise;
    const QString name = sync ? QStringLiteral("pda sync") : QStringLiteral("pda import");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        sync ? QCoreApplication::translate(
                   "Batch", "Refreshes every record of the handheld files from the stock master, as \"A. "
                            "Synchronize\" does: DESCRIP and COST from the item the CODE names, PRICE from the "
                            "item's single-unit price at the level (kept when the item has none). CODE is "
                            "matched as SOURCE_ITEMS_OUTPUT of PdaPalm.ini says.")
             : QCoreApplication::translate(
                   "Batch", "Adds each record's QUANTITY to the handheld count of the store's stock balance "
                            "comparison rows whose code matches, as \"B. Import Pda Stock Balance\" does. Run "
                            "stock-balance load first: only the rows it made are counted. The run counts its "
                            "files in one transaction, each file whole or not at all: a file that fails "
                            "counts nothing and the run stops there (exit 1), the files before it counted and "
                            "listed as done; a run cut short (killed, connection lost) counts none, so the "
                            "same command again counts each file once."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("Batch", "Handheld files, in order."),
                                 QStringLiteral("FILE..."));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code (required)."), QStringLiteral("S")});
    // --level is added only for sync, so "pda import --level L" is an unknown option and ends as a
    // usage error.
    if (sync)
        parser.addOption(
            {QStringLiteral("level"),
             QCoreApplication::translate("Batch", "Price level (default: the store's default price level)."),
             QStringLiteral("L")});
    if (auto done = parseArguments(parser, context,
                                   sync ? QStringLiteral("pda sync --store S [--level L] FILE...")
                                        : QStringLiteral("pda import --store S FILE...")))
        return *done;
    // --store is checked by hand and trimmed, so a blank value counts as missing.
    const QString store = parser.value(QStringLiteral("store")).trimmed();
    if (store.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "--store is required."));
    if (parser.positionalArguments().isEmpty())
        throw UsageError(name + QCoreApplication::translate("Batch", " needs at least one FILE."));

    const PdaPalmSettings pda = PdaPalmSettings::load(context.site);
    std::vector<HandheldRunEntry> entries;
    // path is taken by value so a bare name can be rewritten to the destination directory.
    for (QString path : parser.positionalArguments()) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isAbsolute())
            path = joinPath(pda.destinationDir, path);
        // Every file is checked before any database is opened, so one missing file ends the whole
        // run with status 2 and no file processed.
        if (!QFileInfo::exists(path))
            throw UsageError(
                QCoreApplication::translate("Batch", "No such file: %1").arg(QDir::toNativeSeparators(path)));
        // Each entry starts checked; an entry whose flag is cleared during the run counts as
        // finished in the guard below.
        entries.push_back({path, true});
    }

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    // Only import opens the Tmp database; sync works without it.
    if (!sync)
        databases.openTmp();
    QString level;
    // An explicit --level wins; otherwise the level is the store's default price level read from
    // Sys.
    if (sync)
        level = parser.isSet(QStringLiteral("level")) ? parser.value(QStringLiteral("level"))
                                                        : readStoreRecord(databases.db(LogicalDb::Sys), store).defaultPriceLevel;

    UserPort &port = context.userPort();
    HandheldSync job(databases, port, mode, codeMatchFromSetting(pda.sourceItemsOutput), store, level);
    HandheldRunResult result;
    {
        // Each file the run finished, also when a later one stops it.
        const std::vector<HandheldRunEntry> listed = entries;
        // The guard runs when the block is left, also when run throws, so the "done:" lines for
        // finished files are printed before an exception reaches the caller.
        const auto listFinished = qScopeGuard([&] {
            QTextStream out(stdout);
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (listed[i].checked && !entries[i].checked)
                    out << QCoreApplication::translate("Batch", "done: %1")
                               .arg(QDir::toNativeSeparators(entries[i].path))
                        << '\n';
        });
        result = job.run(entries);
    }
    // Sync fills %1 to %3, e.g. "2 files, 340 records, 320 refreshed"; import also fills %4 with
    // the rows changed.
    QString summary = sync ? QCoreApplication::translate("Batch", "%1 files, %2 records, %3 refreshed")
                           : QCoreApplication::translate("Batch", "%1 files, %2 records, %3 counted into %4 rows");
    summary = summary.arg(result.files).arg(result.records).arg(result.matched);
    if (!sync)
        summary = summary.arg(result.rowsChanged);
    QTextStream(stdout) << summary << '\n';
    return ExitOk;
}

} // namespace

// Entry point named in the pda subcommand table; runs the shared code in Synchronise mode.
int runPdaSync(CommandContext &context)
{
    return runHandheldFiles(context, HandheldRunMode::Synchronise);
}

// Entry point named in the pda subcommand table; runs the shared code in Import mode.
int runPdaImport(CommandContext &context)
{
    return runHandheldFiles(context, HandheldRunMode::Import);
}

} // namespace brindler::batch
