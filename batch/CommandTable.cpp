/*
 * Maps each batch command name to a translatable description and its run function, and holds
 * helpers the commands share. A run function gets a CommandContext whose first argument is the
 * command name. Most commands shown call parseArguments first, which adds --help and --yes. If
 * --help was given, it prints help and yields ExitOk for the command to return; otherwise it
 * returns nothing and the command goes on. runSubcommand passes a shortened argument list on to
 * the matching subcommand's function. Bad input is thrown as UsageError, not returned.
 */
#include "BatchCommand.h"

#include "CommandLineOptions.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QTextStream>

namespace brindler::batch {

// One function per command, each in its own Cmd*.cpp.
int runCreateSite(CommandContext &context);
int runSetAccessCode(CommandContext &context);
int runClosing(CommandContext &context);
int runRepairSales(CommandContext &context);
int runPostSales(CommandContext &context);
int runCopyPriceLevel(CommandContext &context);
int runDeletePriceLevel(CommandContext &context);
int runTrimBarcodes(CommandContext &context);
int runPricePreset(CommandContext &context);
int runPriceRuns(CommandContext &context);
int runSalesLog(CommandContext &context);
int runReportLayout(CommandContext &context);
int runImportStock(CommandContext &context);
int runPda(CommandContext &context);
int runStockBalance(CommandContext &context);
int runShelfLabels(CommandContext &context);

// Built once, on the first call, as a function-local static. QT_TRANSLATE_NOOP only marks the
// descriptions, so they are translated where they are shown.
const std::vector<Command> &commandTable()
{
    static const std::vector<Command> table{
        {"create-site", QT_TRANSLATE_NOOP("Batch", "Create a site folder with empty databases or demo data"),
         runCreateSite},
        {"closing", QT_TRANSLATE_NOOP("Batch", "Delete a not-completed closing or move a closing to another date"),
         runClosing},
        {"repair-sales",
         QT_TRANSLATE_NOOP("Batch", "List and repair sales that were marked as sent but not posted to stock movement"),
         runRepairSales},
        {"set-access-code", QT_TRANSLATE_NOOP("Batch", "Replace access code 1 or 2 of the site (stored as a hash)"),
         runSetAccessCode},
        {"post-sales",
         QT_TRANSLATE_NOOP("Batch", "Post a closing date's sales to stock movement (normal PLU sales update)"),
         runPostSales},
        {"sales-log", QT_TRANSLATE_NOOP("Batch", "Print a day's sales-update log rows"), runSalesLog},
        {"copy-price-level", QT_TRANSLATE_NOOP("Batch", "Copy every price row of a price level to a new level"),
         runCopyPriceLevel},
        {"delete-price-level", QT_TRANSLATE_NOOP("Batch", "Delete every price row of a price level"),
         runDeletePriceLevel},
        {"price-preset",
         QT_TRANSLATE_NOOP("Batch", "Change the unit or offer price of a price level for a selection of items"),
         runPricePreset},
        {"price-runs",
         QT_TRANSLATE_NOOP("Batch",
                           "The journals of the price runs: list them, show one, undo one, print its shelf labels"),
         runPriceRuns},
        {"trim-barcodes", QT_TRANSLATE_NOOP("Batch", "Trim blanks and control characters around every stored barcode"),
         runTrimBarcodes},
        {"import-stock",
         QT_TRANSLATE_NOOP("Batch", "Create stock items from a customer's delimited file, or check the file first"),
         runImportStock},
        {"pda",
         QT_TRANSLATE_NOOP("Batch",
                           "Handheld data files: new stock-take file, list a store's files, print a count sheet"),
         runPda},
        {"stock-balance",
         QT_TRANSLATE_NOOP("Batch",
                           "Stock balance comparison of a store: load the PC balances, write the variance report"),
         runStockBalance},
        {"labels",
         QT_TRANSLATE_NOOP("Batch", "Write the shelf labels of a price level for a selection of items (PDF or PNG)"),
         runShelfLabels},
        {"report-layout", QT_TRANSLATE_NOOP("Batch", "Check the report layout files, or write the built-in layouts"),
         runReportLayout},
    };
    return table;
}

UserPort &CommandContext::userPort() const
{
    // Copies of a context point to the same port, so --yes set through a subcommand's copy is seen
    // by the original context as well.
    return *port;
}

std::optional<int> parseArguments(QCommandLineParser &parser, CommandContext &context, const QString &usage)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("Batch", "Show this help."));
    const QCommandLineOption yes(QStringLiteral("yes"),
                                 QCoreApplication::translate("Batch", "Answer Yes to every question."));
    // Added here, so every command gets --help and --yes without declaring them.
    parser.addOption(help);
    parser.addOption(yes);
    // An unknown option or a missing option value makes parse fail, and Qt's error text becomes
    // the UsageError.
    if (!parser.parse(context.arguments))
        throw UsageError(parser.errorText());
    if (parser.isSet(help)) {
        // Qt's usage line names the program only: put the command in.
        QString text = parser.helpText();
        // Drops Qt's first line, which names only the program, up to the first newline. It is
        // replaced by a line that names the command.
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        QTextStream(stdout) << QCoreApplication::translate("Batch", "Usage: brindler-batch [--site DIR] %1").arg(usage)
                            << "\n"
                            << text;
        return ExitOk;
    }
    if (parser.isSet(yes))
        context.port->setAssumeYes(true);
    return std::nullopt;
}

int runSubcommand(CommandContext &context, const QString &command, const std::vector<Subcommand> &subcommands)
{
    QStringList names;
    for (const Subcommand &entry : subcommands)
        names << QString::fromLatin1(entry.name);
    // value(1) gives an empty string when no second argument exists, which leads to the "needs a
    // subcommand" error below.
    const QString sub = context.arguments.value(1);
    for (const Subcommand &entry : subcommands) {
        if (sub == QLatin1String(entry.name)) {
            CommandContext subContext = context;
            // Drops the command word and merges it with the subcommand into index 0, which
            // QCommandLineParser skips as the program name. For example, stock-balance load
            // --store S becomes "stock-balance load", --store, S.
            subContext.arguments = context.arguments.mid(1);
            subContext.arguments[0] = context.arguments[0] + QLatin1Char(' ') + sub;
            return entry.run(subContext);
        }
    }
    // Tested after the subcommand names, so help is printed only when it stands where the
    // subcommand goes.
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        QTextStream(stdout) << QCoreApplication::translate("Batch",
                                                           "Usage: brindler-batch [--site DIR] %1 SUBCOMMAND [OPTIONS]")
                                   .arg(command)
                            << "\n"
                            << QCoreApplication::translate("Batch", "Subcommands: %1 (each with --help).")
                                   .arg(names.join(QStringLiteral(", ")))
                            << "\n";
        return ExitOk;
    }
    throw UsageError(sub.isEmpty()
                         ? QCoreApplication::translate("Batch", "%1 needs a subcommand: %2.")
                               .arg(command, names.join(QStringLiteral(", ")))
                         : QCoreApplication::translate("Batch", "Unknown %1 subcommand \"%2\".").arg(command, sub));
}

QDate dateOption(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        throw UsageError(QCoreApplication::translate("Batch", "--%1 YYYY-MM-DD is required.").arg(name));
    // Qt::ISODate takes YYYY-MM-DD. A day that does not exist, such as month 13, gives an invalid
    // date.
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        throw UsageError(QCoreApplication::translate("Batch", "--%1 needs a date as YYYY-MM-DD, not \"%2\".")
                             .arg(name, parser.value(name)));
    return date;
}

int intOption(const QCommandLineParser &parser, const QString &name, int fallback, int minimum)
{
    // An empty result from intOptionValue becomes a UsageError that names the minimum and the text
    // given.
    const std::optional<int> value = intOptionValue(parser, name, fallback, minimum);
    if (!value)
        throw UsageError(QCoreApplication::translate("Batch", "--%1 needs a whole number of at least %2, not \"%3\".")
                             .arg(name)
                             .arg(minimum)
                             .arg(parser.value(name)));
    return *value;
}

} // namespace brindler::batch
