/*
 * Picks the items that get shelf labels after price work. runLabelSelection collects the levels of
 * a run's updated and inserted rows in journal order, takes the requested level or the single one
 * there is, and lists that level's items once each in first-seen order. presetLabelSelection
 * copies a presetting's level and, when it filters, either its one item or its item ranges.
 */
#include "PriceRunLabels.h"

#include <QCoreApplication>
#include <QSet>

namespace brindler::pricing
{

ShelfLabelSelection runLabelSelection(const Journal &journal, const QString &level)
{
    QStringList levels;
    for (const JournalRow &row : journal.rows)
        if (row.change != RowChange::Delete && !levels.contains(row.key.level))
            levels << row.key.level;
    const QString id = journal.summary.header.id;
    if (levels.isEmpty())
        throw JournalError(QCoreApplication::translate("PriceRuns", "Price run %1 left no price to label.").arg(id));
    // With rows on several levels and no level given the run is refused; a given level is used as
    // it is, even one no row has, which leaves the item list empty.
    if (level.isEmpty() && levels.size() > 1)
        throw JournalError(QCoreApplication::translate("PriceRuns", "Price run %1 changed prices of the levels %2: "
                                                                    "choose one.")
                               .arg(id, levels.join(QStringLiteral(", "))));
    ShelfLabelSelection selection;
    selection.level = level.isEmpty() ? levels.front() : level;
    QStringList items;
    QSet<QString> seen;
    for (const JournalRow &row : journal.rows)
        if (row.change != RowChange::Delete && row.key.level == selection.level && !seen.contains(row.key.pluLinkId)) {
            seen.insert(row.key.pluLinkId);
            items << row.key.pluLinkId;
        }
    selection.items = items;
    return selection;
}

ShelfLabelSelection presetLabelSelection(const PresetRequest &request)
{
    ShelfLabelSelection labels;
    labels.level = request.level;
    const PresetSelection &selection = request.selection;
    // Without a filter only the level is set and every item range stays empty.
    if (!selection.filter)
        return labels;
    // A single item takes the place of the ranges, which stay empty.
    if (selection.pluCode) {
        labels.plu = selection.plu;
        return labels;
    }
    labels.brand = selection.brand;
    labels.category = selection.category;
    labels.group = selection.group;
    labels.department = selection.department;
    return labels;
}

} // namespace brindler::pricing
