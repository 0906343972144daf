// sales-log --date YYYY-MM-DD: the sales-update log rows of one day with
// the description of their status, as the log viewer lists them.

#include "BatchCommand.h"
#include "Databases.h"
#include "SalesUpdateLog.h"
#include "SalesUpdateRun.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace brindler::batch {

// A date option in the form YYYY-MM-DD, or UsageError.
int runSalesLog(CommandContext &context)
{
    using namespace brindler::posting;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Prints the rows of Stk_SalesUpdate written on one day, oldest first, one a line: time, store, "
                 "message, status, description and memo, separated by tabs (line breaks of a memo shown as \" | \")."));
    parser.addOption({QStringLiteral("date"), QCoreApplication::translate("Batch", "The day (required)."),
                      QStringLiteral("YYYY-MM-DD")});
    if (auto done = parseArguments(parser, context, QStringLiteral("sales-log --date YYYY-MM-DD")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "sales-log takes no arguments besides its options."));
    const QDate day = dateOption(parser, QStringLiteral("date"));

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    // Rows of a commit cut short would stop the reading.
    posting::settleInterruptedCommitsWhenIdle(databases, context.site);
    QTextStream out(stdout);
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    for (const LogRow &row : readDayLog(databases.db(LogicalDb::His), day)) {
        QString memo = row.memo;
        memo.replace(lineBreaks, QStringLiteral(" | "));
        out << row.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) << '\t' << row.store << '\t'
            << row.message << '\t' << row.status << '\t' << statusDescription(row.status) << '\t' << memo << '\n';
    }
    return ExitOk;
}

} // namespace brindler::batch
