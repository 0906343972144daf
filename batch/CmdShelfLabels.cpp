// labels: the shelf labels of a price level for a selection of items,
// written as a PDF or as PNG pages (one file per page of several).
//   labels --level L [--plu-from X --plu-to Y] [--brand-from X --brand-to Y]
//          [--category-from ...] [--group-from ...] [--department-from ...]
//          (--pdf FILE | --png FILE)

#include "BatchCommand.h"
#include "Databases.h"
#include "ReportExport.h"
#include "Settings.h"
#include "ShelfLabelOutput.h"
#include "ShelfLabelTexts.h"
#include "ShelfLabels.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace brindler::batch
{

namespace
{

// Bars of a few tenths of a millimetre need the resolution of a label
// printer to scan from an image.
constexpr int PngDotsPerInch = 300;

// Pairs an option prefix with the ShelfLabelSelection member it fills. Declaring the options and
// reading them walk the same table.
struct RangeOption {
    const char *name;
    pricing::CodeRange pricing::ShelfLabelSelection::*range;
};
// Each entry gives two options; for example, "plu" gives --plu-from and --plu-to. The five entries
// give ten options.
constexpr RangeOption RangeOptions[] = {
    {"plu", &pricing::ShelfLabelSelection::plu},
    {"brand", &pricing::ShelfLabelSelection::brand},
    {"category", &pricing::ShelfLabelSelection::category},
    {"group", &pricing::ShelfLabelSelection::group},
    {"department", &pricing::ShelfLabelSelection::department},
};

} // namespace

// Reads the level, the ranges and the output target, and only then hands over to writeShelfLabels.
// Usage errors are therefore thrown before any database is opened.
int runShelfLabels(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Writes the shelf labels of a price level: one label per stock item with a single-unit price row "
                 "(M_Qty 1, M_OfQty 1) at the level, in PLU code order, with its description, unit price, offer "
                 "price and dates where an offer applies, PLU code and barcode. The ranges are inclusive; a range "
                 "end left out is open. The layout is \"Shelf Labels.rtm\" in the report folder, else the "
                 "built-in one (A4, 3 x 8 labels of 70 x 37 mm)."));
    parser.addOption(
        {QStringLiteral("level"), QCoreApplication::translate("Batch", "Price level code."), QStringLiteral("L")});
    for (const RangeOption &option : RangeOptions) {
        const QString name = QLatin1String(option.name);
        parser.addOption({name + QStringLiteral("-from"),
                          QCoreApplication::translate("Batch", "Lowest %1 code.").arg(name), QStringLiteral("X")});
        parser.addOption({name + QStringLiteral("-to"),
                          QCoreApplication::translate("Batch", "Highest %1 code.").arg(name), QStringLiteral("Y")});
    }
    addLabelOutputOptions(parser);
    if (auto done =
            parseArguments(parser, context,
                           QStringLiteral("labels --level L [--plu-from X --plu-to Y] [--brand-from X --brand-to Y] "
                                          "[--category-from X --category-to Y] [--group-from X --group-to Y] "
                                          "[--department-from X --department-to Y] (--pdf FILE | --png FILE)")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "labels takes no arguments besides its options."));
    pricing::ShelfLabelSelection selection;
    // Trimmed, so a level given as blanks counts as missing.
    selection.level = parser.value(QStringLiteral("level")).trimmed();
    if (selection.level.isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "--level is required."));
    for (const RangeOption &option : RangeOptions) {
        const QString name = QLatin1String(option.name);
        // parser.value gives an empty string for an option that was not set, and per the help text
        // an empty end is open. For example, --plu-from 100 alone gives {"100", ""}.
        selection.*
            option.range = {parser.value(name + QStringLiteral("-from")), parser.value(name + QStringLiteral("-to"))};
    }
    return writeShelfLabels(context, selection, labelOutput(parser, QStringLiteral("labels")));
}

// Declared outside the anonymous namespace, like labelOutput and writeShelfLabels, so other files
// can reach it.
void addLabelOutputOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("pdf"), QCoreApplication::translate("Batch", "Write the labels to this PDF file."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("png"),
                      QCoreApplication::translate("Batch", "Write the labels as PNG images (FILE-01.png, ... for "
                                                           "several pages)."),
                      QStringLiteral("FILE")});
}

LabelOutput labelOutput(const QCommandLineParser &parser, const QString &command)
{
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    // Exactly one of --pdf and --png must be set. If both are set or neither is, the two flags are
    // equal and a UsageError is thrown.
    if (pdf == parser.isSet(QStringLiteral("png")))
        throw UsageError(
            QCoreApplication::translate("Batch", "%1 needs either --pdf FILE or --png FILE.").arg(command));
    const QString output = parser.value(pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
    // Refuses a name made only of blanks, such as --pdf " ".
    if (output.trimmed().isEmpty())
        throw UsageError(
            QCoreApplication::translate("Batch", "--%1 needs a file name.").arg(QLatin1String(pdf ? "pdf" : "png")));
    // pdf picks the writer in writeShelfLabels: true means one PDF, false means PNG pages.
    return {pdf, output};
}

// Fills settings, with ProgramFolder set to the site before the ini files are read, and opens the
// aliases. It then builds the label report and writes it. Each written path is printed on its own
// line.
int writeShelfLabels(CommandContext &context, const pricing::ShelfLabelSelection &selection, const LabelOutput &output)
{
    Settings settings;
    settings.ProgramFolder = context.site;
    readRegisterReport(context.site, settings);
    readSetupIni(context.site, settings);
    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();

    QString problem;
    const report::Report labels = pricing::shelfLabelReport(databases, settings, selection, &problem);
    // A problem text is only shown as information. The labels are still written if the report has
    // rows.
    if (!problem.isEmpty())
        context.userPort().message(MessageKind::Information, problem);
    // An empty selection ends with ExitJobError, and no file is written.
    if (labels.data().rowCount() == 0) {
        context.userPort().message(MessageKind::Error, pricing::texts::noShelfLabels(selection.level));
        return ExitJobError;
    }
    QTextStream out(stdout);
    if (output.pdf) {
        report::writePdf(labels, output.path);
        out << QDir::toNativeSeparators(output.path) << '\n';
        return ExitOk;
    }
    // writePng returns the paths of the files it wrote, one per page (FILE-01.png and so on, per
    // the option help). Each path is printed.
    for (const QString &written : report::writePng(labels, output.path, {}, PngDotsPerInch))
        out << QDir::toNativeSeparators(written) << '\n';
    return ExitOk;
}

} // namespace brindler::batch
