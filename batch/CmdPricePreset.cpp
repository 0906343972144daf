// price-preset: one price presetting task on the single-unit price rows of
// a price level for a selection of items, as the Price Presetting window
// does it. --preview lists the selected items with their current and new
// prices and changes nothing; otherwise the run asks its question (--yes)
// and works in one App transaction.

#include "BatchCommand.h"
#include "Databases.h"
#include "NumberFormat.h"
#include "PriceLog.h"
#include "PresetRanges.h"
#include "PricePreset.h"
#include "PricePresetTexts.h"
#include "Settings.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

namespace brindler::batch {

namespace {

// Each name is an option that takes a FROM and a TO. runPricePreset registers it as name-from and
// name-to, and splitRanges rewrites the two-value form into those options.
const char *const RangeNames[] = {"plu", "brand", "category", "group", "department"};

// "--plu FROM TO" takes two values, which QCommandLineParser does not know:
// it becomes "--plu-from FROM --plu-to TO".
QStringList splitRanges(const QStringList &arguments)
{
    // Only an exact "--name" is rewritten, so "--plu=5" passes through untouched. The two
    // following arguments are taken as they are, even when they look like options. Example:
    // {"--plu", "100", "200", "--yes"} becomes {"--plu-from", "100", "--plu-to", "200", "--yes"}.
    QStringList out;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        bool range = false;
        for (const char *name : RangeNames) {
            if (argument == QStringLiteral("--") + QLatin1String(name)) {
                // Two more arguments are needed after the option. "--plu 100" as the last two
                // arguments has i = 0 and size 2, so 2 >= 2 throws.
                if (i + 2 >= arguments.size())
                    throw UsageError(
                        QCoreApplication::translate("Batch", "%1 needs a FROM and a TO code.").arg(argument));
                out << argument + QStringLiteral("-from") << arguments.at(i + 1) << argument + QStringLiteral("-to")
                    << arguments.at(i + 2);
                i += 2;
                range = true;
                break;
            }
        }
        if (!range)
            out << argument;
    }
    return out;
}

// A number in range is tried first and a caption second, so a task's position in priceTaskCaptions
// must match its number. Example: "3" gives task 3, while "-1" and "6" fail the range, are not
// captions, and throw.
pricing::PriceTask taskOption(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number >= 0 && number < pricing::PriceTaskCount)
        return pricing::PriceTask(number);
    const int index = pricing::priceTaskCaptions().indexOf(text);
    if (index >= 0)
        return pricing::PriceTask(index);
    throw UsageError(
        QCoreApplication::translate("Batch", "--task needs 0 to 5 or a task's name, not \"%1\".").arg(text));
}

double numberOption(const QString &name, const QString &text)
{
    bool ok = false;
    // The C locale makes '.' the decimal point on every system, so "12.5" is read and "12,5" is a
    // usage error. Surrounding spaces are trimmed first.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw UsageError(QCoreApplication::translate("Batch", "--%1 needs a number, not \"%2\".").arg(name, text));
    return value;
}

// An offer date: today when left out, as the window's pickers start.
QDate offerDate(const QCommandLineParser &parser, const QString &name)
{
    return parser.isSet(name) ? dateOption(parser, name) : QDate::currentDate();
}

QTime timeOption(const QCommandLineParser &parser, const QString &name, QTime fallback)
{
    // An option that is not set gives the fallback unchecked. A set value must parse as HH:mm and
    // be a valid time, so "24:00" is rejected.
    if (!parser.isSet(name))
        return fallback;
    const QTime time = QTime::fromString(parser.value(name), QStringLiteral("HH:mm"));
    if (!time.isValid())
        throw UsageError(QCoreApplication::translate("Batch", "--%1 needs a time as HH:MM, not \"%2\".")
                             .arg(name, parser.value(name)));
    return time;
}

// Ranges normally come as -from and -to pairs from splitRanges. When no -from is given, the range
// runs from an empty code to the highest code in App. An empty table name means PLU codes and uses
// highestPluCode.
pricing::CodeRange range(const QCommandLineParser &parser, const QString &name, const QSqlDatabase &app,
                         const QString &table)
{
    if (parser.isSet(name + QStringLiteral("-from")))
        return {parser.value(name + QStringLiteral("-from")), parser.value(name + QStringLiteral("-to"))};
    return {QString(), table.isEmpty() ? pricing::highestPluCode(app) : pricing::highestCode(app, table)};
}

QString priceText(const Settings &settings, const std::optional<double> &value)
{
    // A missing price prints as "-". Any other price is formatted with the site's AmountPicture in
    // the C locale.
    return value ? FormatFloat(settings.AmountPicture, *value, QLocale::c()) : QStringLiteral("-");
}

// Only reads through previewChanges and always returns ExitOk. An item without a price row prints
// four dashes for the price columns, and the last line holds the item count.
int printPreview(const pricing::PricePreset &job, const pricing::PresetRequest &request, const Settings &settings)
{
    QTextStream out(stdout);
    out << "PLU\tDescription\tAttribute\tSize\tUnit price\tNew unit price\tOffer price\tNew offer price\n";
    const auto items = job.previewChanges(request);
    for (const auto &item : items) {
        out << item.pluCode << '\t' << item.desc << '\t' << item.color << '\t' << item.size;
        if (item.hasPriceRow)
            out << '\t' << priceText(settings, item.before.price) << '\t' << priceText(settings, item.after.price)
                << '\t' << priceText(settings, item.before.discPrice) << '\t'
                << priceText(settings, item.after.discPrice);
        else
            out << "\t-\t-\t-\t-";
        out << '\n';
    }
    out << pricing::texts::totalRecords() << items.size() << '\n';
    return ExitOk;
}

} // namespace

// The steps run in order: split the range options, parse, check that the required options are
// present and the selection is consistent, fill the request, and read Setup.ini and the preset ini
// values. It then opens the databases, which the default ranges need, checks the level and either
// previews or runs.
int runPricePreset(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch",
        "Changes the unit price or the offer price of one price level for a selection of items, as the "
        "Price Presetting window does: only the single-unit rows (1 for 1: M_Qty 1, M_OfQty 1) change, zero unit "
        "prices "
        "only by tasks 1 and 2, and task 1 skips items without a unit cost. Every selected item is marked "
        "as updated. One transaction on App; with STOCK_LOG=T in Setup.ini each change is logged.\n"
        "Tasks: 0 Set Unit Price By %, 1 Set Mark-Up Margin %, 2 Set Fixed Unit Price, 3 Set Offer Price By %, "
        "4 Set Offer Price By -, 5 Set Fixed Offer Price.\n"
        "Without --plu or --all the items are chosen by --brand, --category, --group and --department "
        "FROM TO; a range left out reaches from the lowest to the highest code."));
    parser.addOptions({
        {QStringLiteral("level"), QCoreApplication::translate("Batch", "Price level code."), QStringLiteral("L")},
        {QStringLiteral("task"), QCoreApplication::translate("Batch", "Task: 0 to 5, or its name."),
         QStringLiteral("N")},
        {QStringLiteral("value"), QCoreApplication::translate("Batch", "The task's value (percentage or amount)."),
         QStringLiteral("V")},
        {QStringLiteral("all"), QCoreApplication::translate("Batch", "Every item (no filter).")},
        {QStringLiteral("date-from"),
         QCoreApplication::translate("Batch", "First day of the offer (YYYY-MM-DD, default today)."),
         QStringLiteral("D")},
        {QStringLiteral("date-to"), QCoreApplication::translate("Batch", "Last day of the offer (default today)."),
         QStringLiteral("D")},
        {QStringLiteral("date-active"),
         QCoreApplication::translate("Batch", "The offer applies between the dates only.")},
        {QStringLiteral("time-from"),
         QCoreApplication::translate("Batch", "Daily start of the offer (HH:MM, default 00:00)."),
         QStringLiteral("HH:MM")},
        {QStringLiteral("time-to"), QCoreApplication::translate("Batch", "Daily end of the offer (default 23:59)."),
         QStringLiteral("HH:MM")},
        {QStringLiteral("time-active"),
         QCoreApplication::translate("Batch", "The offer applies between the times only.")},
        {QStringLiteral("preview"),
         QCoreApplication::translate("Batch", "List the selected items with current and new prices; change nothing.")},
    });
    for (const char *name : RangeNames) {
        const QString option = QLatin1String(name);
        parser.addOption({option + QStringLiteral("-from"),
                          QCoreApplication::translate("Batch", "(--%1 FROM TO)").arg(option), QStringLiteral("FROM")});
        parser.addOption({option + QStringLiteral("-to"),
                          QCoreApplication::translate("Batch", "(--%1 FROM TO)").arg(option), QStringLiteral("TO")});
    }
    // Must happen before parsing, because the parser only knows the -from and -to forms.
    context.arguments = splitRanges(context.arguments);
    if (auto done = parseArguments(
            parser, context,
            QCoreApplication::translate("Batch", "price-preset --level L --task N --value V [--plu FROM TO | "
                                                 "--brand FROM TO --category FROM TO --group FROM TO "
                                                 "--department FROM TO | --all] [--date-from D --date-to D "
                                                 "--date-active] [--time-from HH:MM --time-to HH:MM "
                                                 "--time-active] [--preview] [--yes]")))
        return *done;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("Batch", "price-preset takes no arguments besides its options."));
    // The parser has no notion of a required option, so these three are checked after parsing.
    for (const char *required : {"level", "task", "value"})
        if (!parser.isSet(QLatin1String(required)))
            throw UsageError(
                QCoreApplication::translate("Batch", "price-preset needs --%1.").arg(QLatin1String(required)));
    // Only the -from options are tested, because splitRanges always adds -from and -to together.
    // Using none of --plu, the code ranges or --all is allowed and falls to the filtered branch
    // below.
    const bool byCodes = parser.isSet(QStringLiteral("brand-from")) || parser.isSet(QStringLiteral("category-from")) ||
                         parser.isSet(QStringLiteral("group-from")) || parser.isSet(QStringLiteral("department-from"));
    const bool byPlu = parser.isSet(QStringLiteral("plu-from"));
    if (int(byCodes) + int(byPlu) + int(parser.isSet(QStringLiteral("all"))) > 1)
        throw UsageError(QCoreApplication::translate(
            "Batch", "Choose the items by --plu, by the code ranges or by --all, not by several."));

    pricing::PresetRequest request;
    request.level = parser.value(QStringLiteral("level"));
    request.task = taskOption(parser.value(QStringLiteral("task")));
    request.value = numberOption(QStringLiteral("value"), parser.value(QStringLiteral("value")));
    pricing::OfferWindow &window = request.window;
    // The dates and times are filled even when their active flags are off. Dates default to today
    // and times to 00:00 and 23:59.
    window.dateActive = parser.isSet(QStringLiteral("date-active"));
    window.dateFrom = offerDate(parser, QStringLiteral("date-from"));
    window.dateTo = offerDate(parser, QStringLiteral("date-to"));
    window.timeActive = parser.isSet(QStringLiteral("time-active"));
    window.timeFrom = timeOption(parser, QStringLiteral("time-from"), QTime(0, 0));
    window.timeTo = timeOption(parser, QStringLiteral("time-to"), QTime(23, 59));

    Settings settings;
    settings.ProgramFolder = context.site;
    readSetupIni(context.site, settings);
    const pricing::PresetIniValues ini = pricing::PresetIniValues::read(context.site);

    Databases databases(SiteConfig::load(context.site));
    databases.openAliases();
    const QSqlDatabase app = databases.db(LogicalDb::App);
    pricing::PresetSelection &selection = request.selection;
    // With --all the filter is off and no range is set. Otherwise, when neither --plu nor any code
    // range is given, all four code ranges span from the lowest to the highest code.
    selection.filter = !parser.isSet(QStringLiteral("all"));
    selection.pluCode = byPlu;
    if (byPlu)
        selection.plu = range(parser, QStringLiteral("plu"), app, QString());
    else if (selection.filter) {
        selection.brand = range(parser, QStringLiteral("brand"), app, QStringLiteral("Mas_Brand"));
        selection.category = range(parser, QStringLiteral("category"), app, QStringLiteral("Mas_Category"));
        selection.group = range(parser, QStringLiteral("group"), app, QStringLiteral("Mas_Group"));
        selection.department = range(parser, QStringLiteral("department"), app, QStringLiteral("Mas_Department"));
    }

    // A level that fails checkLevel ends the command before the preview too, so --preview also
    // needs a valid level.
    pricing::PricePreset job(databases, settings, context.userPort(), ini.stockLog);
    if (!job.checkLevel(request))
        return ExitJobError;
    // The preview returns before run, so it opens no transaction and changes nothing.
    if (parser.isSet(QStringLiteral("preview")))
        return printPreview(job, request, settings);

    const pricing::PresetRunResult result = job.run(request);
    // Any result that is not done, including a failed run, ends with ExitJobError, and the counts
    // are not printed.
    if (!result.done())
        return ExitJobError;
    QTextStream(stdout) << QCoreApplication::translate("Batch", "updated %1 price rows of %2 items; %3 log entries")
                               .arg(result.priceRows)
                               .arg(result.selected)
                               .arg(result.logEntries)
                        << "\n";
    return ExitOk;
}

} // namespace brindler::batch
