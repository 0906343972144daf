// repair-sales --from D --to D --store CODE ... [--update --yes]: lists the
// items whose marked sales never fully reached Stk_Movement and, with
// --update, adds the missing whole quantities, logging each correction in
// Log/Brindler like the repair dialog. An update holds the sales update's
// lock from before its list to the last correction.

#include "BatchCommand.h"
#include "Databases.h"
#include "SalesRepair.h"
#include "StoreList.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QTextStream>

namespace brindler::batch {

// Parses the dates and stores, builds the list, prints it with the store days still awaiting
// post-sales, and corrects the listed rows only with --update.
int runRepairSales(CommandContext &context)
{
    using namespace brindler::posting;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Lists, for the chosen stores and closing dates, every item (PLU link id) whose sales marked as sent, "
        "over all its item types, differ from S_Sale of its Stk_Movement row or have no such row. With --update "
        "(and --yes) the missing whole quantities are added (the row is created when missing) and each "
        "correction is appended to Log/Brindler/<today>.txt; the list is then read under the lock of the sales "
        "update, so it is refused while post-sales runs on the site."));
    parser.addOption({QStringLiteral("from"), QCoreApplication::translate("Batch", "First closing date (required)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"), QCoreApplication::translate("Batch", "Last closing date (required)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("store"),
                      QCoreApplication::translate("Batch", "A store to repair (repeatable, at least one)."),
                      QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("update"), QCoreApplication::translate("Batch", "Correct the listed rows.")});
    if (auto done = parseArguments(
            parser, context, QStringLiteral("repair-sales --from D --to D --store CODE ... [--update --yes]")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "repair-sales takes no arguments besides its options."));
    const QDate from = dateOption(parser, QStringLiteral("from"));
    const QDate to = dateOption(parser, QStringLiteral("to"));
    // At least one store is required. Unlike post-sales, the codes are not checked against
    // Mas_Store here but only turned into a store condition.
    const QStringList stores = parser.values(QStringLiteral("store"));
    if (stores.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "repair-sales needs at least one --store."));

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    SalesRepair repair(databases, context.userPort(), context.site, storeCondition(stores));
    const bool update = parser.isSet(QStringLiteral("update"));
    // An update lists under the sales update's lock and corrects what it listed.
    const auto &rows = repair.filter(from, to, update ? SalesRepair::Listing::ToUpdate : SalesRepair::Listing::ToShow);

    QTextStream out(stdout);
    // Quantities print with up to 15 significant digits. An empty last field means the row has no
    // updated quantity.
    for (const RepairRow &row : rows)
        out << row.store << '\t' << row.pluNo << '\t' << row.description << '\t'
            << QString::number(row.salesQty.toDouble(), 'g', 15) << '\t'
            << (row.updatedQty.isNull() ? QString() : QString::number(row.updatedQty.toDouble(), 'g', 15)) << '\n';
    out << QCoreApplication::translate("Batch", "Record : %1").arg(rows.size()) << '\n';
    // Store days that are sent but not yet posted are left out of the list. Each gets a line
    // saying post-sales posts it.
    for (const SalesUpdateLog::Pending &day : repair.pendingPostings())
        out << QCoreApplication::translate(
                   "Batch", "Not listed: store %1 on %2 is sent and not yet posted; post-sales --date %2 posts it.")
                   .arg(day.store, day.closingDate.toString(Qt::ISODate))
            << '\n';
    // Flushed before updateNow, so the listing is out before any question is asked through the
    // user port.
    out.flush();
    if (!update)
        return ExitOk;

    // Only StoppedByDatabase fails the command. A declined question, nothing to correct and a
    // completed update all exit with ExitOk.
    switch (repair.updateNow()) {
    case SalesRepair::Outcome::StoppedByDatabase:
        return ExitJobError;
    case SalesRepair::Outcome::NothingToDo:
    case SalesRepair::Outcome::Declined:
    case SalesRepair::Outcome::Completed:
        break;
    }
    return ExitOk;
}

} // namespace brindler::batch
