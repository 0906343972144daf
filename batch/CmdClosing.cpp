// closing delete|move: repairs a terminal's closing from the command line,
// with the same checks and messages as the closing repair dialog.

#include "BatchCommand.h"
#include "ClosingRepair.h"
#include "Databases.h"
#include "TerminalUserPort.h"
#include <QCoreApplication>

namespace brindler::batch {

// Builds the parser, checks the action and the required options itself, then runs ClosingRepair on
// the opened databases; a malformed command line leaves as a UsageError to the caller, and every
// finished run returns 0 or 1.
int runClosing(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "delete: deletes a terminal's closing that left its closing or audit record but no transaction data.\n"
                 "move: moves every row of a terminal's closing from --date to --to."));
    parser.addPositionalArgument(QStringLiteral("ACTION"), QCoreApplication::translate("Batch", "delete or move"));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code."), QStringLiteral("S")});
    parser.addOption(
        {QStringLiteral("terminal"), QCoreApplication::translate("Batch", "Terminal code."), QStringLiteral("T")});
    parser.addOption({QStringLiteral("date"), QCoreApplication::translate("Batch", "Closing date (YYYY-MM-DD)."),
                      QStringLiteral("D")});
    parser.addOption({QStringLiteral("to"),
                      QCoreApplication::translate("Batch", "New closing date for move (YYYY-MM-DD)."),
                      QStringLiteral("D2")});
    if (auto done = parseArguments(parser, context,
                                   QStringLiteral("closing delete|move --store S --terminal T --date D [--to D2]")))
        return *done;

    const QStringList positional = parser.positionalArguments();
    // The action must be the only positional word, so both a missing action and "closing delete
    // extra" end here with status 2.
    if (positional.size() != 1 ||
        (positional.first() != QLatin1String("delete") && positional.first() != QLatin1String("move")))
        throw UsageError(QCoreApplication::translate("Batch", "closing needs the action: delete or move."));
    const ClosingMode mode = positional.first() == QLatin1String("delete") ? ClosingMode::Delete : ClosingMode::Move;
    // QCommandLineParser has no required options, so each one is checked here in the order store,
    // terminal, date; only the first missing one is named, e.g. "closing move needs --terminal."
    // when both --terminal and --date are absent.
    for (const char *required : {"store", "terminal", "date"})
        if (!parser.isSet(QString::fromLatin1(required)))
            throw UsageError(QCoreApplication::translate("Batch", "closing %1 needs --%2.")
                                 .arg(positional.first(), QString::fromLatin1(required)));
    // --to matters only for move; with delete it is accepted and ignored, and changeTo stays a
    // null QDate.
    if (mode == ClosingMode::Move && !parser.isSet(QStringLiteral("to")))
        throw UsageError(QCoreApplication::translate("Batch", "closing move needs --to."));

    // dateOption throws UsageError on a malformed date, so a bad --date or --to stops the command
    // before any database is opened.
    const ClosingKey key{parser.value(QStringLiteral("store")), parser.value(QStringLiteral("terminal")),
                         dateOption(parser, QStringLiteral("date"))};
    const QDate changeTo = mode == ClosingMode::Move ? dateOption(parser, QStringLiteral("to")) : QDate();

    Databases databases(SiteConfig::load(context.site));
    databases.openAll();
    ClosingRepair repair(databases, context.userPort());
    const auto outcome = repair.run(mode, key, changeTo);
    // Transaction data that blocks a delete is reported as information, as
    // the dialog does; every other refusal is an error.
    using Outcome = ClosingRepair::Outcome;
    // A delete refused because transaction data was found ends with 0, while a move that gives
    // DataFound ends with 1.
    const bool normalEnd =
        outcome == Outcome::Completed || (outcome == Outcome::DataFound && mode == ClosingMode::Delete);
    return normalEnd ? ExitOk : ExitJobError;
}

} // namespace brindler::batch
