/*
 * Turns one handheld file into its printable listing. The file's records become report rows, and
 * the layout comes from a layout file in the report folder or from the built-in one. Heading text,
 * number pictures and column visibility are then set on the layout by element name. buildListing()
 * runs these steps in order (layout, heading, switches, then data) and hands both to the report.
 */
#include "HandheldListing.h"

#include "DbfTable.h"
#include "HandheldLayouts.h"
#include "HandheldFiles.h"
#include "LayoutFile.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace brindler::handheld {

namespace pd = report::pdadata;

report::ReportData listingData(const DbfTable &file)
{
    const QStringList text{QStringLiteral("CODE"), QStringLiteral("DESCRIP")};
    const QStringList numbers{QStringLiteral("COST"), QStringLiteral("PRICE"), QStringLiteral("QUANTITY")};
    // Column names are text fields then number fields, the same order in which each row's values
    // are added: CODE, DESCRIP, COST, PRICE, QUANTITY.
    report::ReportData data(text + numbers);
    for (int r = 0; r < file.recordCount(); ++r) {
        QVariantList row;
        for (const QString &field : text)
            row << file.readString(r, field);
        for (const QString &field : numbers)
            row << file.readDouble(r, field);
        data.addRow(row);
    }
    return data;
}

QString listingLayoutPath(const Settings &settings)
{
    return report::layoutFilePath(settings.ProgramFolder, settings.MiscReportFolder, pd::FileName);
}

report::ReportLayout listingLayout(const Settings &settings, QString *problem)
{
    report::ReportLayout layout =
        report::loadLayoutOrDefault(listingLayoutPath(settings), report::pdaPalmDataLayout(), problem);
    layout.setText(pd::Company, companyLine(settings));
    // The pictures from the settings replace the layout's own, including the "0" the built-in
    // quantity total starts with.
    layout.setPicture(pd::Quantity, settings.QuantityPicture);
    layout.setPicture(pd::UnitPrice, settings.AmountPicture);
    layout.setPicture(pd::UnitCost, settings.CostPicture);
    layout.setPicture(pd::TotalQuantity, settings.QuantityPicture);
    return layout;
}

void fillHeading(report::ReportLayout &layout, const ListingHeading &heading)
{
    // For store 001 described as Main, this shows "001 (Main)".
    layout.setText(pd::Store, heading.store + QStringLiteral(" (") + heading.storeDescription +
                                  QLatin1Char(')'));
    layout.setText(pd::File, QDir::toNativeSeparators(heading.filePath));
    // The shelf comes from the file name alone, so it is empty for a name not of the store#shelf
    // form.
    layout.setText(pd::Shelf, shelfOfFileName(heading.store, QFileInfo(heading.filePath).fileName()));
    layout.setText(pd::CodeType, heading.codeHeading);
}

void applySwitches(report::ReportLayout &layout, const ListingSwitches &switches)
{
    layout.setVisible(pd::UnitPriceSwitch, switches.unitPrice);
    layout.setVisible(pd::UnitCostSwitch, switches.unitCost);
    layout.setVisible(pd::CertifyLineSwitch, switches.certifyLine);
}

report::Report buildListing(const Settings &settings, const DbfTable &file, const ListingHeading &heading,
                            const ListingSwitches &switches, QString *problem)
{
    report::ReportLayout layout = listingLayout(settings, problem);
    fillHeading(layout, heading);
    applySwitches(layout, switches);
    report::Report result(std::move(layout), listingData(file));
    // Only the exact setting "T" turns page caching on.
    result.setCachePages(settings.ReportCachePages == QLatin1String("T"));
    return result;
}

} // namespace brindler::handheld
