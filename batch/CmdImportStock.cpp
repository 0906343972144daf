// import-stock FILE --customer MERLE [--separator SEP] [--price-level L]
// [--supplier S] [--check]: creates stock items from a customer's delimited
// file as the import dialog does, or, with --check, tells line by line what
// an import would do without changing anything.

#include "BatchCommand.h"
#include "Databases.h"
#include "ImportTexts.h"
#include "ItemDefaults.h"
#include "Sql.h"
#include "StockImport.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QTextStream>

namespace brindler::batch {

namespace {

// A supplier or level the dialog's boxes would not list is imported all the
// same, as the dialog does; the note lets a script's author see a typo.
void noteUnlisted(UserPort &port, const QSqlDatabase &app, const QString &table, const QString &code)
{
    // An empty code means the option was not given, so there is nothing to look up.
    if (code.isEmpty())
        return;
    SqlQuery query(app);
    // The table name goes into the statement text because only values can be bound; it only ever
    // receives the two literal table names passed from runImportStock.
    query.prepare(QStringLiteral("Select Count(*) From %1 Where M_Code = ?").arg(table));
    query.bind(0, code).exec();
    // Only a count of zero gives a note; a query that returns no row gives none, and neither case
    // stops the import.
    if (query.next() && query.value(0).toInt() == 0)
        port.message(MessageKind::Information,
                     QCoreApplication::translate("Batch", "\"%1\" is not in %2.").arg(code, table));
}

} // namespace

// Parses FILE and the layout options into an ImportRequest, notes unlisted supplier and level
// codes, then runs StockImport in Import or Check mode and maps its result to an exit status.
int runImportStock(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Creates stock items from a customer's delimited text file, one item per line, as the Import Stock "
        "Data dialog does: codes already in Mas_Stock, lines without a code and lines without a description "
        "are skipped; new categories and departments are added once; with --supplier and --price-level each "
        "new item gets a supplier link and a zero unit price. Item defaults come from the site's Setup.ini. "
        "Rows take effect as the import goes, each line's rows all or none; a line the database refuses ends "
        "it there, nothing of that line kept and the lines before it kept (exit status 1). With --check "
        "nothing is changed: every line is tried with the import's own statements and rolled back, listed with "
        "what an import would do, and the exit status is 1 when a line would be refused."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("Batch", "The customer's import file."));
    const QCommandLineOption customer(
        QStringLiteral("customer"),
        QCoreApplication::translate("Batch", "Customer layout of the file (only MERLE is known)."),
        QStringLiteral("C"));
    const QCommandLineOption separator(
        QStringLiteral("separator"),
        QCoreApplication::translate("Batch", "Field separator, trimmed of blanks (default \",\")."),
        QStringLiteral("SEP"), QStringLiteral(","));
    const QCommandLineOption level(
        QStringLiteral("price-level"),
        QCoreApplication::translate("Batch", "Give each new item a zero unit price at this level."),
        QStringLiteral("L"));
    const QCommandLineOption supplier(QStringLiteral("supplier"),
                                      QCoreApplication::translate("Batch", "Link each new item to this supplier."),
                                      QStringLiteral("S"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QCoreApplication::translate("Batch", "List what an import would do, line by line; change nothing."));
    parser.addOptions({customer, separator, level, supplier, check});
    if (auto done =
            parseArguments(parser, context,
                           QCoreApplication::translate(
                               "Batch", "import-stock FILE --customer MERLE [--separator SEP] [--price-level L] "
                                        "[--supplier S] [--check]")))
        return *done;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        throw UsageError(QCoreApplication::translate("Batch", "import-stock needs exactly one FILE."));

    // An absent --supplier or --price-level gives an empty string here, which noteUnlisted skips.
    const import::ImportRequest request{parser.value(customer), files.at(0), parser.value(supplier),
                                        parser.value(level), parser.value(separator)};
    const bool checking = parser.isSet(check);
    UserPort &port = context.userPort();

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    const import::ItemDefaults defaults = import::ItemDefaults::load(context.site);
    noteUnlisted(port, databases.db(LogicalDb::App), QStringLiteral("Mas_Supplier"), request.supplier);
    noteUnlisted(port, databases.db(LogicalDb::App), QStringLiteral("Mas_PriceLevel"), request.priceLevel);

    import::StockImport job(databases, port, defaults);
    // A check lists its lines on stdout; a status line beside them would
    // only break them up.
    Progress silent;
    // Only a check replaces the job's progress, with the silent Progress declared above; a plain
    // import keeps the job's own.
    if (checking)
        job.setProgress(silent);
    QTextStream out(stdout);
    // The lambda holds out by reference; out outlives run, so the line reports and the result line
    // below reach stdout in order through one stream.
    if (checking)
        job.setLineReported([&](const import::LineReport &report) { out << import::describe(report) << "\n"; });
    const import::ImportResult result =
        job.run(request, checking ? import::ImportMode::Check : import::ImportMode::Import);
    // These three stops return status 1 without a result line; every other stop still prints the
    // summary below.
    if (result.stop == import::ImportStop::FileNotFound || result.stop == import::ImportStop::CustomerCode ||
        result.stop == import::ImportStop::Busy)
        return ExitJobError;
    out << import::resultLine(result, checking ? import::ImportMode::Check : import::ImportMode::Import) << '\n';
    out.flush();
    // Example: a check in which one line would be refused prints its lines and summary, then ends
    // with status 1.
    if (result.failed() || result.refused > 0)
        return ExitJobError;
    return ExitOk;
}

} // namespace brindler::batch
