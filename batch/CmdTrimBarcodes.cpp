// trim-barcodes --yes: posts every row of Mas_Stock_Barcode with its barcode
// stripped of leading and trailing blanks and control characters.

#include "BatchCommand.h"
#include "Databases.h"
#include "TerminalUserPort.h"
#include "TrimBarcode.h"

#include <QCoreApplication>
#include <QTextStream>

namespace brindler::batch {

// Opens the aliases and asks TrimBarcode's question, which --yes answers. It then runs the trim
// and prints the counts, and only after that reports a failure.
int runTrimBarcodes(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Walks Mas_Stock_Barcode in key order and posts every row with its barcode stripped of leading and "
                 "trailing characters of code 32 or lower (trim multiple barcode). Posts take effect as the walk "
                 "goes; a row the database refuses ends the walk, the rows before it stay trimmed. Needs --yes."));
    if (auto done = parseArguments(parser, context, QStringLiteral("trim-barcodes --yes")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "trim-barcodes takes no arguments besides its options."));

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    // A refused question returns ExitJobError before any row is posted.
    if (!context.userPort().confirm(pricing::TrimBarcode::question()))
        return ExitJobError;

    const pricing::TrimResult result = pricing::TrimBarcode(databases, context.userPort()).run();
    // Printed before the failure check, so the rows already posted are counted even when the walk
    // stopped early.
    QTextStream(stdout) << QCoreApplication::translate("Batch", "posted %1 barcode rows, %2 of them trimmed")
                               .arg(result.posted)
                               .arg(result.changed)
                        << "\n";
    if (result.failed()) {
        context.userPort().message(MessageKind::Error, result.error);
        return ExitJobError;
    }
    return ExitOk;
}

} // namespace brindler::batch
