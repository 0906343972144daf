// post-sales --date YYYY-MM-DD [--store CODE ...]: the normal PLU sales
// update of one closing date, headless, for cron. All stores by default, in
// code order. Exit status 1 when a store logged code 9.

#include "BatchCommand.h"
#include "Databases.h"
#include "SalesUpdateRun.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace brindler::batch {

// Reads the options, opens the site's databases and ticks the chosen stores, then runs
// SalesUpdateRun over the selection and prints one tab-separated line per outcome. It returns
// ExitOk only when the run's summary reports no error.
int runPostSales(CommandContext &context)
{
    using namespace brindler::posting;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Posts the sales of one closing date: writes each store's sales text file below Data/Z, marks the "
                 "sales lines as sent and adds the file's lines to Stk_Movement, with a row per store and phase in "
                 "Stk_SalesUpdate. A store whose file already exists is skipped (code 1). A run cut short is finished "
                 "by running it again."));
    parser.addOption({QStringLiteral("date"), QCoreApplication::translate("Batch", "Closing date (required)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("store"),
                      QCoreApplication::translate("Batch", "A store to post (repeatable; default: every store)."),
                      QStringLiteral("CODE")});
    // When parseArguments yields a status, such as after printing help or a parse error, the
    // command ends with it before anything is opened.
    if (auto done = parseArguments(parser, context, QStringLiteral("post-sales --date YYYY-MM-DD [--store CODE ...]")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "post-sales takes no arguments besides its options."));
    const QDate date = dateOption(parser, QStringLiteral("date"));

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    const QString salesFolder = SalesUpdateRun::openSalesFolder(context.site);
    (void)salesFolder;

    std::vector<StoreRow> stores = loadStores(databases.db(LogicalDb::Sys));
    const QStringList chosen = parser.values(QStringLiteral("store"));
    // Every chosen code is checked before any tick changes, so a single unknown code ends the
    // command with ExitJobError and no store is posted. Without --store, the ticks stay as
    // loadStores set them. Example: stores 01, 02 and 03 with --store 01 --store 03 leave 01 and
    // 03 ticked and untick 02.
    if (!chosen.isEmpty()) {
        for (const QString &code : chosen) {
            const bool known = std::any_of(stores.begin(), stores.end(),
                                           [&](const StoreRow &row) { return row.code == code; });
            if (!known) {
                context.userPort().message(MessageKind::Error,
                                           QStringLiteral("Store \"%1\" is not in Mas_Store.").arg(code));
                return ExitJobError;
            }
        }
        for (StoreRow &row : stores)
            row.ticked = chosen.contains(row.code);
    }

    // The store rows are moved into the selection, so stores must not be read after this line.
    StoreVector selection(std::move(stores));
    // The window pauses before each log row so that it keeps painting; a
    // run from cron or ssh has no window to paint, and 30 stores would
    // wait 15 s for nothing.
    SalesUpdateRun run(databases, context.userPort(), context.site, noPause());
    const RunSummary summary = run.run(selection, date);

    // Lines are grouped by kind and not by store: all send outcomes first, then receive outcomes,
    // then stores resumed from an earlier run and interrupted stores, which both have "-" where a
    // status number would be.
    QTextStream out(stdout);
    for (const StoreOutcome &o : summary.sent)
        out << o.store << "\tsend\t" << int(o.status) << "\t" << statusDescription(int(o.status)) << "\n";
    for (const StoreOutcome &o : summary.received)
        out << o.store << "\treceive\t" << int(o.status) << "\t" << statusDescription(int(o.status)) << "\n";
    for (const QString &store : summary.resumed)
        out << store << "\tsend\t-\tSent by an earlier run\n";
    for (const StoreInterruption &i : summary.interrupted)
        out << i.store << "\tinterrupted\t-\t" << i.reason << "\n";
    out << QCoreApplication::translate("Batch", "lines written %1, lines posted %2")
               .arg(summary.linesWritten)
               .arg(summary.linesPosted)
        << "\n";
    // Flushed before the error goes to the user port, so the listing appears before the message.
    out.flush();
    // The message names the command to run again. The sales-log date is the day of this run, not
    // the closing date, so posting yesterday's closing points at today's log.
    if (summary.anyError()) {
        context.userPort().message(
            MessageKind::Error,
            summary.unfinishedMessage(date) +
                QCoreApplication::translate("Batch", " (post-sales --date %1; the log: sales-log --date %2)")
                    .arg(date.toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate)));
        return ExitJobError;
    }
    return ExitOk;
}

} // namespace brindler::batch
