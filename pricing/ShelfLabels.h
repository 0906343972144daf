#pragma once
// Shelf labels: one label per stock item with its price at a price level,
// printed after a price run. The labels print with "Shelf Labels.rtm" in
// the report folder, or the built-in layout when that file is missing or
// unreadable (ShelfLabelLayout.h).

#include "PricePresetFilter.h"
#include "Report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace brindler
{
class Databases;
struct Settings;
} // namespace brindler

namespace brindler::pricing
{

// Which items get a label. Ranges are inclusive; an empty From or To
// leaves that end open. Only items with a single-unit price row (M_Qty 1,
// M_OfQty 1) at the level get one, ordered by PLU code.
struct ShelfLabelSelection {
    QString level; // required
    // The items by M_PluLinkID, as a price run lists those it changed (any
    // number); nullopt for every item. The ranges apply as well.
    std::optional<QStringList> items;
    CodeRange plu;
    CodeRange brand;
    CodeRange category;
    CodeRange group;
    CodeRange department;
    // The day the labels are for: an offer that ended before it is left off.
    QDate day = QDate::currentDate();
};

// The rows of the labels, in the columns of ShelfLabelLayout.h. An offer
// prints where the row's offer price is above 0 and below the unit price;
// with M_DateActive "T" it holds between M_DateFrom and M_DateTo only, so
// it prints with those dates and not once M_DateTo is before
// `selection.day`. The barcode is the item's M_Barcode, else its first
// further barcode, else its PLU code.
// Runs in a transaction of its own on `app`. Throws DatabaseError, and
// std::invalid_argument without a level.
report::ReportData shelfLabelRows(const QSqlDatabase &app, const ShelfLabelSelection &selection);

// Where the layout file lies for these settings.
QString shelfLabelLayoutPath(const Settings &settings);
// The layout as printed (file or built-in), with the amount picture of the
// settings. `problem` receives a message when a layout file exists but
// cannot be used.
report::ReportLayout shelfLabelReportLayout(const Settings &settings, QString *problem = nullptr);

// The labels of a selection, ready to preview, print or export.
report::Report shelfLabelReport(Databases &databases, const Settings &settings, const ShelfLabelSelection &selection,
                                QString *problem = nullptr);

} // namespace brindler::pricing
