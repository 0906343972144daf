// stock-balance load | report: the stock balance comparison of a store.
//   stock-balance load --store S [--brand FROM TO] [--category FROM TO]
//                      [--group FROM TO] [--department FROM TO] --yes
//   stock-balance report --store S [--skip-zero-balance] [--skip-zero-pda]
//                      [--valued] [--format pdf|html|csv|xlsx|png] -o OUT

#include "BatchCommand.h"
#include "Databases.h"
#include "ReportExport.h"
#include "Settings.h"
#include "StockBalanceLoad.h"
#include "StockBalanceReport.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace brindler::batch {

namespace {

using namespace brindler::handheld;

// Trimmed, so a blank store code is refused with the same UsageError as a missing one.
QString requiredStore(const QCommandLineParser &parser)
{
    const QString store = parser.value(QStringLiteral("store")).trimmed();
    if (store.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "--store is required."));
    return store;
}

// A range option takes two values ("--brand B1 B9"), which the parser
// cannot: they are taken out of the arguments first.
struct RangeOption {
    const char *name;
    // The member of StockBalanceRanges that this option fills.
    CodeRange StockBalanceRanges::*range;
    // The master table whose whole code list stands in when the option is not given.
    const char *table;
};
constexpr RangeOption RangeOptions[] = {
    {"brand", &StockBalanceRanges::brand, "Mas_Brand"},
    {"category", &StockBalanceRanges::category, "Mas_Category"},
    {"group", &StockBalanceRanges::group, "Mas_Group"},
    {"department", &StockBalanceRanges::department, "Mas_Department"},
};

// QCommandLineParser cannot take an option with two values, so the range options are pulled out of
// the arguments by hand first. The rest then goes to the parser. Each absent range becomes the
// table's whole code list, and the load job runs with them.
int runLoad(CommandContext &context)
{
    std::map<QString, CodeRange> given;
    QStringList rest;
    // Index 0 holds the command name and never matches. For example, "stock-balance load" --store
    // S1 --brand B1 B9 --yes gives given["brand"] = {B1, B9}, and rest keeps the name, --store S1
    // and --yes.
    for (int i = 0; i < context.arguments.size(); ++i) {
        const QString &argument = context.arguments[i];
        bool taken = false;
        for (const RangeOption &option : RangeOptions) {
            if (argument != QStringLiteral("--") + QLatin1String(option.name))
                continue;
            // Both following arguments must exist, so "--brand B1" at the end throws. The two
            // values are taken as they stand, even when they look like options.
            if (i + 2 >= context.arguments.size())
                throw UsageError(
                    QCoreApplication::translate("Batch", "%1 needs two codes: FROM and TO.").arg(argument));
            // A repeated range option replaces the earlier range.
            given[QLatin1String(option.name)] = {context.arguments[i + 1], context.arguments[i + 2]};
            i += 2;
            taken = true;
        }
        if (!taken)
            rest << argument;
    }
    // The parser then sees only the single-value options.
    context.arguments = rest;

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Step A of the stock balance comparison, as \"A. Import PC Stock Balance\" does: clears the store's rows "
        "of TMP_STOCK_PDA (with their handheld counts), loads the stock items within the brand, category, group "
        "and department ranges (each FROM TO; the whole list when left out), and fills in each item's PC stock "
        "balance and average cost. Items without one of the four codes are not loaded. Asks first: needs --yes."));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code (required)."), QStringLiteral("S")});
    if (auto done = parseArguments(
            parser, context,
            QCoreApplication::translate("Batch", "stock-balance load --store S [--brand FROM TO] [--category FROM "
                                                 "TO] [--group FROM TO] [--department FROM TO] --yes")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(
            QCoreApplication::translate("Batch", "stock-balance load takes no arguments besides its options."));
    const QString store = requiredStore(parser);

    Databases databases(SiteConfig::load(context.site));
    databases.openAll();
    StockBalanceRanges ranges;
    for (const RangeOption &option : RangeOptions) {
        const auto found = given.find(QLatin1String(option.name));
        // A range the user left out becomes the full list of codes in its master table, read from
        // the App database.
        ranges.*(option.range) =
            found != given.end() ? found->second : wholeCodeList(databases.db(LogicalDb::App), QLatin1String(option.table));
    }

    UserPort &port = context.userPort();
    StockBalanceLoad job(databases, port);
    const LoadResult result = job.run(store, ranges);
    // Any outcome but Completed returns ExitJobError, and no counts are printed.
    if (result.outcome != LoadOutcome::Completed)
        return ExitJobError;
    QTextStream(stdout) << result.loaded << " items loaded, " << result.balances << " PC balances read\n";
    return ExitOk;
}

// Checks the options and the output, reads the settings and opens only the Tmp databases. It then
// builds the report and exports it, printing each written file.
int runReport(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Writes the \"Pda Palm Stock Balance Report\" of a store, as \"C. Pda Stock Balance Report\" prints it, "
        "to a file: each item's PC balance, handheld count and variance (count less balance) with their totals. "
        "The layout is \"Pda Palm Stock Balance.rtm\" in the report folder, or the built-in one."));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code (required)."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("skip-zero-balance"),
                      QCoreApplication::translate("Batch", "Only items with a PC balance above 0.")});
    parser.addOption({QStringLiteral("skip-zero-pda"),
                      QCoreApplication::translate("Batch", "Only items with a handheld count above 0.")});
    parser.addOption(
        {QStringLiteral("valued"),
         QCoreApplication::translate("Batch", "Show the variance valued at average cost (unit cost where the store has "
                                              "none), with its total.")});
    parser.addOption({QStringLiteral("format"),
                      QCoreApplication::translate("Batch", "pdf, html, csv, xlsx or png (default: from OUT)."),
                      QStringLiteral("F")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QCoreApplication::translate("Batch", "The file to write."),
                      QStringLiteral("OUT")});
    if (auto done = parseArguments(
            parser, context,
            QCoreApplication::translate("Batch", "stock-balance report --store S [--skip-zero-balance] "
                                                 "[--skip-zero-pda] [--valued] [--format pdf|html|csv|xlsx|png] "
                                                 "-o OUT")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(
            QCoreApplication::translate("Batch", "stock-balance report takes no arguments besides its options."));
    const QString store = requiredStore(parser);
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "-o OUT is required."));
    // An ExportError from an unknown --format, or from an output name it cannot place, becomes a
    // UsageError. Per the help text, the format comes from --format, else from the name of OUT.
    report::ExportFormat format;
    try {
        format = report::exportFormatFor(parser.value(QStringLiteral("format")), output);
    } catch (const report::ExportError &error) {
        throw UsageError(QString::fromLocal8Bit(error.what()));
    }

    Settings settings;
    settings.ProgramFolder = context.site;
    readRegisterStore(context.site, settings);
    readRegisterReport(context.site, settings);
    readSetupIni(context.site, settings);
    Databases databases(SiteConfig::load(context.site));
    databases.openTmp();

    StockBalanceReportOptions options;
    // The first flag skips zero PC balances and the second skips zero handheld counts. This order
    // matches the option help.
    options.skips = {parser.isSet(QStringLiteral("skip-zero-balance")), parser.isSet(QStringLiteral("skip-zero-pda"))};
    options.forceValued = parser.isSet(QStringLiteral("valued"));
    QString problem;
    const report::Report report = buildStockBalanceReport(settings, databases, store, options, &problem);
    if (!problem.isEmpty())
        context.userPort().message(MessageKind::Information, problem);
    // When --valued is asked for but the layout has no valued variance column, only a note is
    // given. The report is still written.
    if (options.forceValued && !hasValuedVariance(report.layout()))
        context.userPort().message(
            MessageKind::Information,
            QCoreApplication::translate("Batch", "The layout file has no valued variance column."));
    QTextStream out(stdout);
    // exportReport returns every file it wrote; for example, png can give several. Each is printed
    // with native separators.
    for (const QString &written : report::exportReport(report, format, output))
        out << QDir::toNativeSeparators(written) << '\n';
    return ExitOk;
}

// runSubcommand matches the argument after the command name against these names.
const std::vector<Subcommand> Subcommands = {
    {"load", runLoad},
    {"report", runReport},
};

} // namespace

int runStockBalance(CommandContext &context)
{
    return runSubcommand(context, QStringLiteral("stock-balance"), Subcommands);
}

} // namespace brindler::batch
