#pragma once
// The count sheet of one handheld file, "Pda Palm Data Report By Shelf":
// every record with a running number, the store, file, shelf and code type
// in the heading, the quantity total, and lines for the counters' and
// checkers' signatures. Its layout is "Pda Palm Data.rtm" in the report
// folder, or the built-in one when that file is missing or unreadable.

#include "Report.h"

#include <QString>

namespace brindler {
class DbfTable;
struct Settings;
}

namespace brindler::handheld {

// What the "Unit Price", "Unit Cost" and "Certify Line" boxes show.
struct ListingSwitches {
    bool unitPrice = true;
    bool unitCost = true;
    bool certifyLine = true;
};

struct ListingHeading {
    QString store;
    QString storeDescription;
    QString filePath;     // the file's full path; its name gives the shelf
    QString codeHeading;  // "Plu Code", "Barcode" or "ALU"
};

// The records of the file in file order: CODE, DESCRIP, COST, PRICE, QUANTITY.
report::ReportData listingData(const DbfTable &file);

// Where the layout file lies for these settings.
QString listingLayoutPath(const Settings &settings);

// The layout as printed (file or built-in), with the company line and the
// pictures of the settings applied. `problem` receives a message when a
// layout file exists but cannot be used.
report::ReportLayout listingLayout(const Settings &settings, QString *problem = nullptr);

// Fills the heading values into a layout.
void fillHeading(report::ReportLayout &layout, const ListingHeading &heading);
// Shows or hides the switched elements.
void applySwitches(report::ReportLayout &layout, const ListingSwitches &switches);

// The whole report of a file, ready to preview, print or export.
report::Report buildListing(const Settings &settings, const DbfTable &file, const ListingHeading &heading,
                            const ListingSwitches &switches = {}, QString *problem = nullptr);

} // namespace brindler::handheld
