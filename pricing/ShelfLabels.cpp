/*
 * Assembles the shelf-label report: it finds the layout path from the settings' folders, takes the
 * layout file or the built-in layout, and pairs it with the rows read from the App database.
 */
#include "ShelfLabels.h"

#include "Databases.h"
#include "LayoutFile.h"
#include "Settings.h"
#include "ShelfLabelLayout.h"

namespace brindler::pricing
{

QString shelfLabelLayoutPath(const Settings &settings)
{
    return report::layoutFilePath(settings.ProgramFolder, settings.MiscReportFolder, report::shelflabels::FileName);
}

report::ReportLayout shelfLabelReportLayout(const Settings &settings, QString *problem)
{
    report::ReportLayout layout =
        report::loadLayoutOrDefault(shelfLabelLayoutPath(settings), report::shelfLabelLayout(), problem);
    // Applied after loading, so the settings' amount picture overrides the file's as well as the
    // built-in layout's.
    for (const QString &name : report::shelflabels::AmountElements)
        layout.setPicture(name, settings.AmountPicture);
    return layout;
}

report::Report shelfLabelReport(Databases &databases, const Settings &settings, const ShelfLabelSelection &selection,
                                QString *problem)
{
    report::Report labels(shelfLabelReportLayout(settings, problem),
                          shelfLabelRows(databases.db(LogicalDb::App), selection));
    // Page caching is on only when the setting is exactly "T".
    labels.setCachePages(settings.ReportCachePages == QLatin1String("T"));
    return labels;
}

} // namespace brindler::pricing
