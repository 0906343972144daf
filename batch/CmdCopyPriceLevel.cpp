// copy-price-level SOURCE TARGET: copies every price row of one price level
// to a level that no item uses yet; delete-price-level LEVEL --yes deletes
// every price row of a level. Both levels must be defined in Mas_PriceLevel,
// as the dialog's level boxes offer nothing else.

#include "BatchCommand.h"
#include "CopyPriceLevel.h"
#include "Databases.h"
#include "PriceLevelList.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QTextStream>

namespace brindler::batch {

namespace {

// A typed code the level boxes would not offer ends the command here. An
// empty one is left to the job, which asks for a level as the dialog does.
bool definedLevels(CommandContext &context, const QSqlDatabase &app, const QStringList &codes)
{
    // Stops at the first unknown code, so for "copy-price-level A B" with neither defined only A
    // is reported; false makes both callers return status 1 before any price row is touched.
    for (const QString &code : codes) {
        if (!code.isEmpty() && !pricing::isPriceLevel(app, code)) {
            context.userPort().message(MessageKind::Error,
                                       QStringLiteral("Price level \"%1\" is not in Mas_PriceLevel.").arg(code));
            return false;
        }
    }
    return true;
}

} // namespace

// Checks for exactly two levels, opens the databases, rejects undefined levels, then lets
// CopyPriceLevel copy; the row count is printed on stdout only when the result is done.
int runCopyPriceLevel(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Copies every price row of the SOURCE price level to the TARGET level, which no item may use yet, "
                 "and marks the items of the TARGET level as updated. One transaction on App: an error or a kill "
                 "leaves App as before, and the same command then does the whole copy."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QCoreApplication::translate("Batch", "Price level to copy from."));
    parser.addPositionalArgument(QStringLiteral("TARGET"),
                                 QCoreApplication::translate("Batch", "Price level to copy to."));
    if (auto done = parseArguments(parser, context, QStringLiteral("copy-price-level SOURCE TARGET")))
        return *done;
    const QStringList levels = parser.positionalArguments();
    // One level or three both throw UsageError, giving status 2 before the site's databases are
    // opened.
    if (levels.size() != 2)
        throw UsageError(
            QCoreApplication::translate("Batch", "copy-price-level needs a SOURCE and a TARGET price level."));

    Databases databases(SiteConfig::load(context.site));
    databases.openAll();
    // The check comes after openAll because isPriceLevel reads Mas_PriceLevel through the App
    // connection.
    if (!definedLevels(context, databases.db(LogicalDb::App), levels))
        return ExitJobError;

    const pricing::LevelRunResult result =
        pricing::CopyPriceLevel(databases, context.userPort()).copy(levels.at(0), levels.at(1));
    // A run that is not done prints no count line and gives status 1.
    if (!result.done())
        return ExitJobError;
    // The first arg fills %1 with the row count, the second fills %2 and %3 with SOURCE and
    // TARGET, e.g. "copied 120 price rows from A to B".
    QTextStream(stdout) << QCoreApplication::translate("Batch", "copied %1 price rows from %2 to %3")
                               .arg(result.rows)
                               .arg(levels.at(0), levels.at(1))
                        << "\n";
    return ExitOk;
}

// Checks for exactly one level, opens the aliased databases, rejects an undefined level, asks for
// confirmation, then removes the level's price rows.
int runDeletePriceLevel(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Deletes every price row of a price level and marks the items that had one as updated. The level "
                 "itself stays in Mas_PriceLevel. Needs --yes: a deleted level cannot be recovered."));
    parser.addPositionalArgument(QStringLiteral("LEVEL"),
                                 QCoreApplication::translate("Batch", "Price level to delete."));
    if (auto done = parseArguments(parser, context, QStringLiteral("delete-price-level LEVEL --yes")))
        return *done;
    const QStringList levels = parser.positionalArguments();
    if (levels.size() != 1)
        throw UsageError(QCoreApplication::translate("Batch", "delete-price-level needs exactly one price level."));

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    if (!definedLevels(context, databases.db(LogicalDb::App), levels))
        return ExitJobError;
    // The question goes through the user port; a refusal returns status 1 without remove ever
    // being called.
    if (!context.userPort().confirm(
            QCoreApplication::translate(
                "Batch", "Delete every price row of price level %1? Once the selected price level is deleted, "
                         "it cannot be recovered.")
                .arg(levels.at(0))))
        return ExitJobError;

    const pricing::LevelRunResult result = pricing::CopyPriceLevel(databases, context.userPort()).remove(levels.at(0));
    if (!result.done())
        return ExitJobError;
    // %1 takes the row count and %2 the level, e.g. "deleted 40 price rows of B".
    QTextStream(stdout)
        << QCoreApplication::translate("Batch", "deleted %1 price rows of %2").arg(result.rows).arg(levels.at(0))
        << "\n";
    return ExitOk;
}

} // namespace brindler::batch
