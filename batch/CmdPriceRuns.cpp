// price-runs list|show|undo|labels: the journals of price presetting, price level
// copy and delete and of undo under Log/Brindler/price-runs, and taking a
// committed run back, and the shelf labels of what a run changed. Listings are tab-separated for scripts.

#include "BatchCommand.h"
#include "Databases.h"
#include "PriceLog.h"
#include "PriceRowValues.h"
#include "PriceRunLabels.h"
#include "PriceRunUndo.h"
#include "Settings.h"
#include "ShelfLabelOutput.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

namespace brindler::batch
{

namespace
{

// A value on one line of a listing: tabs and line ends would break it.
QString valueText(const QJsonValue &value)
{
    // Example: "a\tb" becomes "a b", so the value stays in one tab-separated field.
    QString text = pricing::valueText(value);
    for (const QChar breaking : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')})
        text.replace(breaking, QLatin1Char(' '));
    return text;
}

QString keyText(const pricing::JournalKey &key)
{
    // The key becomes four tab-separated fields. The quantities use the shortest exact text, so
    // 1.0 prints as "1" and 0.5 as "0.5".
    return key.pluLinkId + QLatin1Char('\t') + key.level + QLatin1Char('\t') +
           QString::number(key.qty, 'g', QLocale::FloatingPointShortest) + QLatin1Char('\t') +
           QString::number(key.ofQty, 'g', QLocale::FloatingPointShortest);
}

QString requiredRun(const QCommandLineParser &parser, const QString &command)
{
    const QStringList positional = parser.positionalArguments();
    // Exactly one RUN is needed. No RUN, or two of them, is a usage error.
    if (positional.size() != 1)
        throw UsageError(QCoreApplication::translate("Batch", "price-runs %1 needs one RUN.").arg(command));
    return positional.at(0);
}

struct Site {
    // The databases are built from the site configuration in the initializer list. The body runs
    // after every member exists, then fills the settings from Setup.ini, reads STOCK_LOG and opens
    // the aliases last.
    explicit Site(const CommandContext &context) : databases(SiteConfig::load(context.site))
    {
        settings.ProgramFolder = context.site;
        readSetupIni(context.site, settings);
        stockLog = pricing::PresetIniValues::read(context.site).stockLog;
        databases.openAliases();
    }
    Settings settings;
    QString stockLog;
    Databases databases;
};

// Reads the runs through PriceRunUndo, so listing also opens the site's databases. Parameters are
// printed as compact JSON to keep each run on one line.
int runList(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Lists the price runs of the site, newest first: run, job, start, user, host, rows, outcome "
                 "(committed, rolled-back, interrupted, or open/complete while a run is under way) and the "
                 "run's parameters."));
    if (auto done = parseArguments(parser, context, QStringLiteral("price-runs list")))
        return *done;
    Site site(context);
    pricing::PriceRunUndo undo(site.databases, site.settings, context.userPort(), site.stockLog);
    QTextStream out(stdout);
    out << "Run\tJob\tStarted\tUser\tHost\tRows\tOutcome\tParameters\n";
    for (const pricing::RunSummary &run : undo.runs()) {
        const pricing::RunHeader &h = run.header;
        out << h.id << '\t' << h.job << '\t' << h.started << '\t' << h.user << '\t' << h.host << '\t' << run.rows
            << '\t' << pricing::runOutcomeName(run.outcome) << '\t'
            << QString::fromUtf8(QJsonDocument(h.parameters).toJson(QJsonDocument::Compact)) << '\n';
    }
    return ExitOk;
}

// Reads the run's journal file straight from the journal folder and opens no database.
int runShow(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Shows the rows of a price run: one line per changed column with its value before and after "
                 "the run (an inserted or deleted row with every column)."));
    parser.addPositionalArgument(QStringLiteral("RUN"), QCoreApplication::translate("Batch", "The run, as listed."));
    if (auto done = parseArguments(parser, context, QStringLiteral("price-runs show RUN")))
        return *done;
    const QString id = requiredRun(parser, QStringLiteral("show"));
    const pricing::Journal journal =
        pricing::readJournal(pricing::journalPath(pricing::journalFolder(context.site), id));
    QTextStream out(stdout);
    out << "Change\tM_PluLinkID\tM_Level\tM_Qty\tM_OfQty\tColumn\tBefore\tAfter\n";
    for (const pricing::JournalRow &row : journal.rows) {
        // An inserted row takes its columns from the after values and every other row from the
        // before values. Each line looks up both sides by column name and leaves a missing side
        // empty.
        const pricing::ColumnValues &named = row.change == pricing::RowChange::Insert ? row.after : row.before;
        for (const auto &[column, value] : named) {
            const QJsonValue *before = pricing::findColumn(row.before, column);
            const QJsonValue *after = pricing::findColumn(row.after, column);
            out << pricing::rowChangeName(row.change) << '\t' << keyText(row.key) << '\t' << column << '\t'
                << (before ? valueText(*before) : QString()) << '\t' << (after ? valueText(*after) : QString()) << '\n';
        }
    }
    out << QCoreApplication::translate("Batch", "%1 rows, %2")
               .arg(journal.rows.size())
               .arg(pricing::runOutcomeName(journal.summary.outcome))
        << '\n';
    return ExitOk;
}

// With every row: what undo does with it. Without: the rows left alone,
// each changed column with its current and journal value.
void printPlan(const pricing::UndoPlan &plan, bool everyRow)
{
    QTextStream out(stdout);
    out << "Action\tM_PluLinkID\tM_Level\tM_Qty\tM_OfQty\tColumn\tCurrent\tJournal\tReason\n";
    // With everyRow false, only LeaveAlone rows are printed.
    for (const pricing::UndoRow &row : plan.rows) {
        if (!everyRow && row.action != pricing::UndoAction::LeaveAlone)
            continue;
        // Updated and inserted rows show their after values as the journal side, and deleted rows
        // their before values. Each journal column is then paired with the row's current value of
        // that column.
        const pricing::ColumnValues &journal =
            row.row->change == pricing::RowChange::Update
                ? row.row->after
                : (row.row->change == pricing::RowChange::Insert ? row.row->after : row.row->before);
        for (const auto &[column, value] : journal) {
            const QJsonValue *current = pricing::findColumn(row.current, column);
            // For a row to remove, the journal value is shown as the current one. For other rows,
            // "-" is shown when the row no longer exists or lacks the column.
            const QString currentText = row.action == pricing::UndoAction::Remove
                                            ? valueText(value)
                                            : (row.exists && current ? valueText(*current) : QStringLiteral("-"));
            out << pricing::undoActionName(row.action) << '\t' << keyText(row.row->key) << '\t' << column << '\t'
                << currentText << '\t' << valueText(value) << '\t' << row.reason << '\n';
        }
    }
    // The counts cover the whole plan, even when only the left-alone rows were printed.
    out << QCoreApplication::translate("Batch", "%1 rows put back, %2 deleted, %3 inserted again, %4 left alone")
               .arg(plan.putBack)
               .arg(plan.removed)
               .arg(plan.reinserted)
               .arg(plan.leftAlone)
        << '\n';
}

int runUndo(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Takes back a committed price run: puts back the values before the run of every row that still "
                 "holds the run's values, deletes the rows it inserted and inserts again the rows it deleted "
                 "where their key is free, and stamps the items. Rows changed since the run are left alone and "
                 "listed. The undo is a run of its own, with its journal, in one transaction on App; with "
                 "STOCK_LOG=T in Setup.ini each changed price is logged."));
    parser.addPositionalArgument(QStringLiteral("RUN"), QCoreApplication::translate("Batch", "The run, as listed."));
    parser.addOption({QStringLiteral("preview"),
                      QCoreApplication::translate("Batch", "List what undo would do with each row; change nothing.")});
    if (auto done = parseArguments(parser, context, QStringLiteral("price-runs undo RUN [--preview] [--yes]")))
        return *done;
    const QString id = requiredRun(parser, QStringLiteral("undo"));
    Site site(context);
    pricing::PriceRunUndo undo(site.databases, site.settings, context.userPort(), site.stockLog);
    // The preview lists every row's action and returns ExitOk without changing anything.
    if (parser.isSet(QStringLiteral("preview"))) {
        printPlan(undo.preview(id), true);
        return ExitOk;
    }
    const pricing::UndoResult result = undo.undo(id);
    // A failed undo prints the left-alone rows only when it was refused and some rows were left
    // alone. Either way it exits with ExitJobError.
    if (!result.done()) {
        if (result.status == pricing::UndoStatus::Refused && result.plan.leftAlone > 0)
            printPlan(result.plan, false);
        return ExitJobError;
    }
    // After a successful undo, the rows it left alone are listed, followed by the id of the new
    // run that did the undo.
    printPlan(result.plan, false);
    QTextStream(stdout) << QCoreApplication::translate("Batch", "undone by price run %1").arg(result.runId) << '\n';
    return ExitOk;
}

int runLabels(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Writes the shelf labels of the items whose prices a run changed or inserted, with their prices "
                 "as they stand now, like the labels command."));
    parser.addPositionalArgument(QStringLiteral("RUN"), QCoreApplication::translate("Batch", "The run, as listed."));
    parser.addOption({QStringLiteral("level"),
                      QCoreApplication::translate("Batch", "The price level, when the run changed several."),
                      QStringLiteral("L")});
    addLabelOutputOptions(parser);
    if (auto done = parseArguments(parser, context,
                                   QStringLiteral("price-runs labels RUN [--level L] (--pdf FILE | --png FILE)")))
        return *done;
    const QString id = requiredRun(parser, QStringLiteral("labels"));
    // The output options are checked before the journal is read, so a bad --pdf or --png fails
    // first. Without --level, an empty level goes to runLabelSelection.
    const LabelOutput output = labelOutput(parser, QStringLiteral("price-runs labels"));
    const pricing::Journal journal =
        pricing::readJournal(pricing::journalPath(pricing::journalFolder(context.site), id));
    return writeShelfLabels(context, pricing::runLabelSelection(journal, parser.value(QStringLiteral("level"))),
                            output);
}

// runSubcommand dispatches by these names.
const std::vector<Subcommand> Subcommands = {
    {"list", runList},
    {"show", runShow},
    {"undo", runUndo},
    {"labels", runLabels},
};

} // namespace

// A journal that cannot be read ends the command as any error does (main.cpp).
int runPriceRuns(CommandContext &context)
{
    return runSubcommand(context, QStringLiteral("price-runs"), Subcommands);
}

} // namespace brindler::batch
