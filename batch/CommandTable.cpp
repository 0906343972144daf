#include "BatchCommand.h"

#include "TerminalUserPort.h"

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
int runSalesLog(CommandContext &context);
int runReportLayout(CommandContext &context);
int runImportStock(CommandContext &context);
int runPda(CommandContext &context);
int runStockBalance(CommandContext &context);

const std::vector<Command> &commandTable()
{
    static const std::vector<Command> table{
        {"create-site", "Create a site folder with empty databases or demo data", runCreateSite},
        {"closing", "Delete a not-completed closing or move a closing to another date", runClosing},
        {"repair-sales", "List and repair sales that were marked as sent but not posted to stock movement", runRepairSales},
        {"set-access-code", "Replace access code 1 or 2 of the site (stored as a hash)", runSetAccessCode},
        {"post-sales", "Post a closing date's sales to stock movement (normal PLU sales update)", runPostSales},
        {"sales-log", "Print a day's sales-update log rows", runSalesLog},
        {"copy-price-level", "Copy every price row of a price level to a new level", runCopyPriceLevel},
        {"delete-price-level", "Delete every price row of a price level", runDeletePriceLevel},
        {"price-preset", "Change the unit or offer price of a price level for a selection of items", runPricePreset},
        {"trim-barcodes", "Trim blanks and control characters around every stored barcode", runTrimBarcodes},
        {"import-stock", "Create stock items from a customer's delimited file, or check the file first", runImportStock},
        {"pda", "Handheld data files: new stock-take file, list a store's files, print a count sheet", runPda},
        {"stock-balance", "Stock balance comparison of a store: load the PC balances, write the variance report", runStockBalance},
        {"report-layout", "Check the report layout files, or write the built-in layouts", runReportLayout},
    };
    return table;
}

UserPort &CommandContext::userPort() const
{
    return *port;
}

std::optional<int> parseArguments(QCommandLineParser &parser, CommandContext &context, const QString &usage)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Answer Yes to every question."));
    parser.addOption(help);
    parser.addOption(yes);
    if (!parser.parse(context.arguments))
        throw UsageError(parser.errorText());
    if (parser.isSet(help)) {
        // Qt's usage line names the program only: put the command in.
        QString text = parser.helpText();
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        QTextStream(stdout) << "Usage: brindler-batch [--site DIR] " << usage << "\n" << text;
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
    const QString sub = context.arguments.value(1);
    for (const Subcommand &entry : subcommands) {
        if (sub == QLatin1String(entry.name)) {
            CommandContext subContext = context;
            subContext.arguments = context.arguments.mid(1);
            subContext.arguments[0] = context.arguments[0] + QLatin1Char(' ') + sub;
            return entry.run(subContext);
        }
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        QTextStream(stdout) << "Usage: brindler-batch [--site DIR] " << command << " SUBCOMMAND [OPTIONS]\n"
                            << "Subcommands: " << names.join(QStringLiteral(", ")) << " (each with --help).\n";
        return ExitOk;
    }
    throw UsageError(sub.isEmpty() ? QStringLiteral("%1 needs a subcommand: %2.").arg(command, names.join(QStringLiteral(", ")))
                                   : QStringLiteral("Unknown %1 subcommand \"%2\".").arg(command, sub));
}

QDate dateOption(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        throw UsageError(QStringLiteral("--%1 YYYY-MM-DD is required.").arg(name));
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1 needs a date as YYYY-MM-DD, not \"%2\".").arg(name, parser.value(name)));
    return date;
}

int intOption(const QCommandLineParser &parser, const QString &name, int fallback, int minimum)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < minimum)
        throw UsageError(QStringLiteral("--%1 needs a whole number of at least %2, not \"%3\".")
                             .arg(name).arg(minimum).arg(parser.value(name)));
    return value;
}

} // namespace brindler::batch
