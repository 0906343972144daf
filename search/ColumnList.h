#pragma once
// Column lists of the search grid. Each line describes one grid column in
// three parts separated by a tab: field name, display width in characters,
// title. A title of "-" keeps the column in the grid but out of the
// search-by list.

#include <QList>
#include <QString>
#include <QStringList>

namespace brindler {

class LookupDataset;

struct ColumnDef {
    QString field;
    int width = 0;      // characters; 0 when the line gave none
    QString title;

    // The column can be chosen in the search-by list.
    bool searchable() const { return title.trimmed() != QLatin1String("-"); }
};

// One column line: "M_CODE\t6\tCode". A missing or unreadable width is 0.
ColumnDef parseColumnLine(const QString &line);
QList<ColumnDef> parseColumnList(const QStringList &lines);

// The line of one column: field, tab, width, tab, title.
QString columnLine(const QString &field, int width, const QString &title);

// The column list made from the dataset's visible fields when a caller
// gives none: per field its name, the smaller of 40 and its display width
// + 2, and its display label with "_" as blanks, in title case.
QStringList defaultColumnList(const LookupDataset &dataset);

// A line as the lookup combo keeps it: every "#9" and tab becomes a comma,
// the line is split as a comma-separated list (blanks separate too, unless
// the part is in double quotes), and the trimmed parts are joined with tabs.
QString normaliseColumnLine(const QString &line);

} // namespace brindler
