#pragma once
// A report seen as a table, for the file formats that have no pages (CSV,
// HTML, XLSX): the page header as lines of text, one column per visible
// detail element (left to right) with the column heading above it, one
// row per data row, the summary under the columns, the page footer as
// lines. Hidden elements do not appear at all.

#include "Report.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace brindler::report {

struct TabularColumn {
    QString heading;
    QString picture;     // for spreadsheet number formats
    Align align = Align::Left;
    double width = 20;   // millimetres on the page
};

struct TabularCell {
    QString text;        // as printed
    QVariant number;     // the value when the cell is a number, else null
};

struct TabularView {
    QString title;
    QStringList headerLines;
    std::vector<TabularColumn> columns;
    std::vector<std::vector<TabularCell>> rows;
    std::vector<TabularCell> summary;  // one per column; empty when no summary
    QStringList footerLines;
};

TabularView tabularView(const Report &report);

} // namespace brindler::report
