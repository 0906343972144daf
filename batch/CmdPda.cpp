// pda new | list | print: the handheld data files from the command line.
//   pda new --store S --shelf SH       a new stock-take file from Template.dbf
//   pda list --store S [--type T]      the store's files of a document type
//   pda print FILE --format F -o OUT   the file's count sheet as PDF, HTML, CSV, XLSX or PNG
// Further handheld commands join the table of subcommands below.

#include "BatchCommand.h"
#include "CodeType.h"
#include "Databases.h"
#include "DbfTable.h"
#include "HandheldFiles.h"
#include "HandheldListing.h"
#include "PdaPalmSettings.h"
#include "ReportExport.h"
#include "Settings.h"
#include "StoreRecord.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace brindler::batch {

// In CmdPdaSync.cpp.
int runPdaSync(CommandContext &context);
// Defined in CmdPdaSync.cpp beside runPdaSync; both are declared here only so the subcommand table
// can name them.
int runPdaImport(CommandContext &context);

namespace {

using namespace brindler::handheld;

// The value is trimmed first, so "--store ' '" counts as missing and throws "--store is required."
// with status 2.
QString requiredOption(const QCommandLineParser &parser, const QString &name)
{
    const QString value = parser.value(name).trimmed();
    if (value.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "--%1 is required.").arg(name));
    return value;
}

// Makes the stock-take file from both required options and prints its path; a file that already
// exists is reported and gives status 1.
int runNew(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Creates the stock-take file STORE#SHELF.#dt in the destination directory of PdaPalm.ini as a copy of "
        "its Template.dbf, emptied of records, and prints its path. An existing file is left alone (exit 1)."));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code (required)."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("shelf"), QCoreApplication::translate("Batch", "Shelf code (required)."),
                      QStringLiteral("SH")});
    if (auto done = parseArguments(parser, context, QStringLiteral("pda new --store S --shelf SH")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "pda new takes no arguments besides its options."));
    const QString store = requiredOption(parser, QStringLiteral("store"));
    const QString shelf = requiredOption(parser, QStringLiteral("shelf"));

    const PdaPalmSettings settings = PdaPalmSettings::load(context.site);
    const NewFile made = createHandheldFile(settings.destinationDir, store, shelf);
    // Any outcome other than Created is reported with the NewFile's own message and ends with
    // status 1.
    if (made.outcome != NewFileOutcome::Created) {
        context.userPort().message(MessageKind::Error, made.message());
        return ExitJobError;
    }
    // Emptying runs only after a successful create, so the records of a file that was already
    // there are never touched.
    DbfTable::empty(made.path);
    // The path is printed in native separators, one line, so a script can take it from stdout.
    QTextStream(stdout) << QDir::toNativeSeparators(made.path) << '\n';
    return ExitOk;
}

// "#dt", "dt" or a document's name ("Stock Take").
QString typeOption(const QString &text)
{
    // Each document is tried in AllDocuments order and the first match wins; "DT" matches through
    // the second test, because "#" plus its lower case gives "dt" prefixed with "#", and "#DT"
    // matches through the case-insensitive first test.
    for (Document document : AllDocuments) {
        const QString type = documentType(document);
        if (text.compare(type, Qt::CaseInsensitive) == 0 || QLatin1Char('#') + text.toLower() == type ||
            text.compare(documentName(document), Qt::CaseInsensitive) == 0)
            return type;
    }
    // With no match, the error lists every known type so the user can pick one.
    QStringList known;
    for (Document document : AllDocuments)
        known << documentType(document);
    throw UsageError(QCoreApplication::translate("Batch", "Unknown --type \"%1\"; known types: %2.")
                         .arg(text, known.join(QStringLiteral(", "))));
}

// Lists the store's files of one document type, one name per line on stdout; the type defaults to
// StockTakeType when --type is absent.
int runList(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Lists the handheld files of a store in the destination directory of PdaPalm.ini, one name a line, as "
                 "the file list shows them: every name that begins with the store code and has the type's extension "
                 "(so store 01 also lists the files of store 010)."));
    parser.addOption(
        {QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code (required)."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("type"),
                      QCoreApplication::translate(
                          "Batch", "Document type: #dt (default), #dr, #ds, #do, #de, #dd, or a document name."),
                      QStringLiteral("T"), StockTakeType});
    if (auto done = parseArguments(parser, context, QStringLiteral("pda list --store S [--type T]")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "pda list takes no arguments besides its options."));
    const QString store = requiredOption(parser, QStringLiteral("store"));
    // typeOption throws UsageError for an unknown type, so PdaPalm.ini is read only for a valid
    // type.
    const QString type = typeOption(parser.value(QStringLiteral("type")));

    const PdaPalmSettings settings = PdaPalmSettings::load(context.site);
    QTextStream out(stdout);
    for (const QString &name : listHandheldFiles(settings.destinationDir, store, type))
        out << name << '\n';
    return ExitOk;
}

// Resolves FILE and the store, loads the site settings, builds the count sheet listing from the
// DBF file and exports it, printing each written path.
int runPrint(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Writes the count sheet \"Pda Palm Data Report By Shelf\" of a handheld file, as the Data Edit "
                 "dialog prints it, to a file. FILE is a path, or a name in the destination directory of PdaPalm.ini. "
                 "The store is the part of the name before \"#\" unless --store names it."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("Batch", "The handheld file."));
    parser.addOption({QStringLiteral("format"),
                      QCoreApplication::translate("Batch", "pdf, html, csv, xlsx or png (default: from OUT)."),
                      QStringLiteral("F")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QCoreApplication::translate("Batch", "The file to write."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("store"), QCoreApplication::translate("Batch", "Store code of the file."),
                      QStringLiteral("S")});
    parser.addOption(
        {QStringLiteral("without-price"), QCoreApplication::translate("Batch", "Leave out the unit prices.")});
    parser.addOption(
        {QStringLiteral("without-cost"), QCoreApplication::translate("Batch", "Leave out the unit costs.")});
    parser.addOption(
        {QStringLiteral("without-certify-line"), QCoreApplication::translate("Batch", "Leave out the certify lines.")});
    if (auto done = parseArguments(parser, context,
                                   QCoreApplication::translate("Batch",
                                                               "pda print FILE [--format pdf|html|csv|xlsx|png] -o OUT "
                                                               "[--store S]")))
        return *done;
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QCoreApplication::translate("Batch", "pda print needs exactly one FILE."));
    const QString output = requiredOption(parser, QStringLiteral("output"));
    // With no --format, the format is taken from OUT, as the option's help says.
    const report::ExportFormat format = report::exportFormatFor(parser.value(QStringLiteral("format")), output);

    const PdaPalmSettings pda = PdaPalmSettings::load(context.site);
    QString path = parser.positionalArguments().at(0);
    // A FILE that exists as given or is absolute is used unchanged; otherwise it is looked up by
    // name in the destination directory, e.g. "01#A1.#dt" becomes that name inside destinationDir.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isAbsolute())
        path = joinPath(pda.destinationDir, path);
    const QString name = QFileInfo(path).fileName();
    QString store = parser.value(QStringLiteral("store"));
    if (store.isEmpty())
        store = name.section(QLatin1Char('#'), 0, 0);

    // The listing reads its settings from the site's Register and Setup files, with the site as
    // program folder, not from the running program's folder.
    Settings settings;
    settings.ProgramFolder = context.site;
    readRegisterStore(context.site, settings);
    readRegisterReport(context.site, settings);
    readSetupIni(context.site, settings);
    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();

    const DbfTable file(path, DbfTable::Access::ReadOnly);
    // A SOURCE_ITEMS_OUTPUT value that gives no code type falls back to the PLU code heading.
    const auto codeType = codeTypeFromSetting(pda.sourceItemsOutput);
    const ListingHeading heading{store, readStoreRecord(databases.db(LogicalDb::Sys), store).description,
                                 QFileInfo(path).absoluteFilePath(),
                                 codeHeading(codeType.value_or(CodeType::PluCode))};
    const ListingSwitches switches{!parser.isSet(QStringLiteral("without-price")),
                                   !parser.isSet(QStringLiteral("without-cost")),
                                   !parser.isSet(QStringLiteral("without-certify-line"))};
    // A problem found while building is only shown as information; the sheet is still exported and
    // the status stays 0.
    QString problem;
    const report::Report sheet = buildListing(settings, file, heading, switches, &problem);
    if (!problem.isEmpty())
        context.userPort().message(MessageKind::Information, problem);
    QTextStream out(stdout);
    // Every path exportReport returns is printed, one per line.
    for (const QString &written : report::exportReport(sheet, format, output))
        out << QDir::toNativeSeparators(written) << '\n';
    return ExitOk;
}

// runSubcommand dispatches on these names, so a new handheld command is one more entry here.
const std::vector<Subcommand> Subcommands = {
    {"new", runNew},
    {"list", runList},
    {"print", runPrint},
    {"sync", runPdaSync},
    {"import", runPdaImport},
};

} // namespace

// The name "pda" makes the subcommands' help read "pda new", "pda list" and so on.
int runPda(CommandContext &context)
{
    return runSubcommand(context, QStringLiteral("pda"), Subcommands);
}

} // namespace brindler::batch
