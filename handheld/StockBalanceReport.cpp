/*
 * Prepares the stock balance comparison report of one store. The query text selects the store's
 * Tmp_Stock_Pda rows, optionally skipping zero balances; the data adds three derived columns per
 * row; the layout comes from the layout file, or from a built-in layout narrowed to make room for
 * a valued variance column. buildStockBalanceReport ties them together: it loads the layout, fills
 * the company, pictures and store, then pairs it with the data. The added valued elements start
 * hidden and are shown by it only when forceValued is set.
 */
#include "StockBalanceReport.h"

#include "Databases.h"
#include "HandheldLayouts.h"
#include "LayoutFile.h"
#include "ReportData.h"
#include "Settings.h"
#include "Sql.h"

#include <QSqlRecord>

namespace brindler::handheld {

namespace sb = report::stockbalance;
using report::Element;
using report::ElementKind;

namespace {

// An element the layout lacks is left alone, with no error.
void place(report::ReportLayout &layout, const QString &name, double x, double width)
{
    if (Element *e = layout.element(name)) {
        e->x = x;
        e->width = width;
    }
}

// The first band of that kind, or nullptr when the layout has none.
report::Band *bandOf(report::ReportLayout &layout, report::BandKind kind)
{
    for (auto &band : layout.bands())
        if (band.kind == kind)
            return &band;
    return nullptr;
}

// An element shaped like `model` (font, height, line), under a new name.
void addLike(report::ReportLayout &layout, report::BandKind kind, const QString &model, Element element)
{
    // Without a band of that kind the element is dropped.
    report::Band *band = bandOf(layout, kind);
    if (!band)
        return;
    // Only font, y, height and alignment come from the model; name, kind, x and width stay as
    // given, and a missing model leaves the element's defaults.
    if (const Element *m = layout.element(model)) {
        element.font = m->font;
        element.y = m->y;
        element.height = m->height;
        element.align = m->align;
    }
    // Hidden by default; buildStockBalanceReport shows these elements only with forceValued.
    element.visible = false;
    band->elements.push_back(element);
}

// A null column counts as 0, so rows with missing balances still get a variance.
double numberOrZero(const QVariant &value)
{
    return value.isNull() ? 0 : value.toDouble();
}

} // namespace

// The skips test ">0", so a negative balance or count is skipped as well as a zero one; with both
// skips a row needs both values above 0.
QString stockBalanceQueryText(const QString &store, const StockBalanceSkips &skips)
{
    QString filter;
    if (skips.zeroBalance && skips.zeroPda)
        filter = QStringLiteral("And (S_Balance>0 and P_Balance>0) ");
    else if (skips.zeroBalance)
        filter = QStringLiteral("And (S_Balance>0) ");
    else if (skips.zeroPda)
        filter = QStringLiteral("And (P_Balance>0) ");
    // The quoted code and the filter or ORDER BY need no blank between
    // them: the server reads them apart all the same.
    return QStringLiteral("Select * From Tmp_Stock_Pda Where S_Store = ") + q(store) + filter +
           QStringLiteral("Order By M_PluLinkID");
}

report::ReportData stockBalanceData(Databases &databases, const QString &store, const StockBalanceSkips &skips)
{
    SqlQuery query(databases.db(LogicalDb::Tmp));
    query.setForwardOnly(true);
    query.exec(stockBalanceQueryText(store, skips));
    // Column names come from the query's record before the first row and are upper-cased, so the
    // lookups below match whatever case the driver reports.
    const QSqlRecord record = query.raw().record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i).toUpper();
    const int pcBalance = columns.indexOf(QStringLiteral("S_BALANCE"));
    const int pdaBalance = columns.indexOf(QStringLiteral("P_BALANCE"));
    const int averageCost = columns.indexOf(QStringLiteral("S_AVGCOST"));
    const int unitCost = columns.indexOf(QStringLiteral("M_UNITCOST"));
    const int tableColumns = int(columns.size());
    // The three derived columns follow the table's columns, in the same order the row values are
    // appended below.
    report::ReportData data(columns + QStringList{VarianceColumn, ValuationCostColumn, ValuedVarianceColumn});
    while (query.next()) {
        QVariantList row;
        row.reserve(tableColumns + 3);
        for (int i = 0; i < tableColumns; ++i)
            row << query.value(i);
        // For example P_BALANCE 8 and S_BALANCE 10 give variance -2; with S_AVGCOST 0 and
        // M_UNITCOST 3.5 the cost is 3.5 and the valued variance -7.
        const double variance = numberOrZero(query.value(pdaBalance)) - numberOrZero(query.value(pcBalance));
        double cost = numberOrZero(query.value(averageCost));
        // An average cost of zero, or null, falls back to the item's unit cost.
        if (cost == 0)
            cost = numberOrZero(query.value(unitCost));
        row << variance << cost << variance * cost;
        data.addRow(row);
    }
    return data;
}

QString stockBalanceLayoutPath(const Settings &settings)
{
    return report::layoutFilePath(settings.ProgramFolder, settings.MiscReportFolder, sb::FileName);
}

report::ReportLayout stockBalanceBuiltInLayout()
{
    using report::BandKind;
    // Only the built-in layout is adjusted here; a layout file replaces it whole.
    report::ReportLayout layout = report::pdaPalmStockBalanceLayout();
    // Narrower text and number columns leave 20 mm on the right; the
    // description keeps the most room, since it is the longest text.
    place(layout, QStringLiteral("Plu Code Heading"), 13, 25);
    place(layout, QStringLiteral("Plu Code"), 13, 25);
    place(layout, QStringLiteral("Description Heading"), 40, 70);
    place(layout, QStringLiteral("Description"), 40, 46);
    place(layout, QStringLiteral("Colour"), 87, 13);
    place(layout, QStringLiteral("Size"), 101, 9);
    const struct {
        QString heading, detail, total;
        double x, width;
    } numbers[] = {
        {QStringLiteral("PC Qty Heading"), QStringLiteral("PC Qty"), QStringLiteral("Total PC Qty"), 111, 18},
        {QStringLiteral("PDA Qty Heading"), QStringLiteral("PDA Qty"), QStringLiteral("Total PDA Qty"), 130, 18},
        {QStringLiteral("Variance Heading"), QStringLiteral("Variance"), QStringLiteral("Total Variance"), 149, 19},
    };
    for (const auto &n : numbers) {
        place(layout, n.heading, n.x, n.width);
        place(layout, n.detail, n.x, n.width);
        place(layout, n.total, n.x, n.width);
    }
    place(layout, QStringLiteral("Total Label"), 48, 62);
    place(layout, QStringLiteral("Total Rule"), 111, 58);
    place(layout, QStringLiteral("Total Double Rule"), 111, 58);

    // The Variance column ends at 149 + 19 = 168 mm, so the value column runs from 170 to 190 mm.
    constexpr double X = 170, W = 20;
    Element heading;
    heading.name = ValuedVarianceHeading;
    heading.kind = ElementKind::Text;
    heading.text = QStringLiteral("VALUE");
    heading.x = X;
    heading.width = W;
    // The heading is shaped like the Variance heading in the column header band.
    addLike(layout, BandKind::ColumnHeader, QStringLiteral("Variance Heading"), heading);

    Element detail;
    detail.name = ValuedVariance;
    detail.kind = ElementKind::Field;
    detail.field = ValuedVarianceColumn;
    detail.picture = QStringLiteral("0.00");
    detail.x = X;
    detail.width = W;
    // The detail value is shaped like the PC Qty field.
    addLike(layout, BandKind::Detail, QStringLiteral("PC Qty"), detail);

    Element total;
    total.name = TotalValuedVariance;
    total.kind = ElementKind::Total;
    total.expression = ValuedVarianceColumn;
    total.picture = QStringLiteral("0.00");
    total.x = X;
    total.width = W;
    addLike(layout, BandKind::Summary, QStringLiteral("Total Variance"), total);

    Element rule;
    rule.name = ValuedVarianceRule;
    rule.kind = ElementKind::Rule;
    rule.x = X;
    rule.width = W;
    // The element is passed by value, so the same rule is reused for the double rule with only its
    // name and kind changed.
    addLike(layout, BandKind::Summary, QStringLiteral("Total Rule"), rule);
    rule.name = ValuedVarianceDoubleRule;
    rule.kind = ElementKind::DoubleRule;
    addLike(layout, BandKind::Summary, QStringLiteral("Total Double Rule"), rule);
    return layout;
}

report::ReportLayout stockBalanceLayout(const Settings &settings, QString *problem)
{
    // The built-in layout is built on every call, even when the file is used; problem receives the
    // message when the file exists but cannot be used.
    report::ReportLayout layout =
        report::loadLayoutOrDefault(stockBalanceLayoutPath(settings), stockBalanceBuiltInLayout(), problem);
    layout.setText(sb::Company, companyLine(settings));
    // The settings' pictures override those of the layout, including the "0.00" of the built-in
    // valued elements.
    for (const QString &name : sb::QuantityElements)
        layout.setPicture(name, settings.QuantityPicture);
    layout.setPicture(ValuedVariance, settings.AmountPicture);
    layout.setPicture(TotalValuedVariance, settings.AmountPicture);
    return layout;
}

// True for the built-in layout; a layout file may lack the element.
bool hasValuedVariance(const report::ReportLayout &layout)
{
    return layout.element(ValuedVariance) != nullptr;
}

report::Report buildStockBalanceReport(const Settings &settings, Databases &databases, const QString &store,
                                       const StockBalanceReportOptions &options, QString *problem)
{
    report::ReportLayout layout = stockBalanceLayout(settings, problem);
    layout.setText(sb::Store, store);
    if (options.forceValued)
        layout.setVisible(ValuedVarianceElements, true);
    report::Report result(std::move(layout), stockBalanceData(databases, store, options.skips));
    // Page caching is on only when the setting is exactly "T".
    result.setCachePages(settings.ReportCachePages == QLatin1String("T"));
    return result;
}

} // namespace brindler::handheld
