#pragma once
// A report ready to print: its layout, its rows and the moment it was run.
// Pages are laid out in millimetres (RenderedPage) and painted on any
// device afterwards, so preview, printer, PDF and PNG show the same pages.

#include "ReportData.h"
#include "ReportLayout.h"

#include <QDateTime>
#include <QRectF>
#include <optional>
#include <vector>

namespace brindler::report {

// How a text wider than its box is drawn: with a smaller font in either
// case; words that would need less than a readable size are cut with an
// ellipsis instead, figures (numbers, dates, page numbers) never are.
enum class TextFit { ShrinkThenCut, ShrinkOnly };

struct RenderedItem {
    enum Kind { Text, Line, Fill } kind = Text;  // Fill: `rect` painted black (a bar)
    QRectF rect;  // millimetres from the paper's top-left corner
    QString text;
    FontStyle font;
    Align align = Align::Left;
    TextFit fit = TextFit::ShrinkThenCut;
    // Lines run along the top edge of `rect` (height 0).
    double lineWidth = 0.25;
    QString element;  // name of the element that made it
    // The box of that element where it printed: one element may draw many
    // items (the bars of a barcode), the designer frames it once.
    QRectF frame;
};

struct RenderedPage {
    std::vector<RenderedItem> items;
};

// Pages first..last of a report, counted from 1; 0 leaves that end open.
struct PageRange {
    int first = 0;
    int last = 0;
    bool contains(int page) const { return (first <= 0 || page >= first) && (last <= 0 || page <= last); }
    bool isAll() const { return first <= 0 && last <= 0; }
    bool operator==(const PageRange &) const = default;
};

class Report {
public:
    Report() = default;
    Report(ReportLayout layout, ReportData data);

    const ReportLayout &layout() const { return m_layout; }
    // For changes (fill, show, hide, move); drops pages already laid out.
    ReportLayout &editLayout();
    void setLayout(ReportLayout layout);

    const ReportData &data() const { return m_data; }
    void setData(ReportData data);

    QDateTime printedAt() const { return m_printedAt; }
    void setPrintedAt(const QDateTime &when);

    // Page caching: when on, pages are laid out once and kept until the
    // layout or data change, so paging back and forth in the preview and
    // printing after previewing reuse them; when off they are laid out
    // anew for every output.
    bool cachePages() const { return m_cachePages; }
    void setCachePages(bool on);

    // Every page of the report. With a range, the pages outside it are
    // counted (for "{pages}") and their rows summed (for the totals), but
    // left without items: a window that shows one page of a long report,
    // or a print of a few pages, does not lay out the others. Only whole
    // reports are kept in the cache.
    std::vector<RenderedPage> pages(PageRange range = {}) const;
    bool hasCachedPages() const { return m_cache.has_value(); }

private:
    ReportLayout m_layout;
    ReportData m_data;
    QDateTime m_printedAt = QDateTime::currentDateTime();
    bool m_cachePages = false;
    mutable std::optional<std::vector<RenderedPage>> m_cache;
};

// Lays out every page: page header and column header at the top of each
// page, detail rows below them, the summary after the last row (on a new
// page when it does not fit), the page footer at the bottom of each page.
// On a label sheet the detail rows are labels in the sheet's grid.
// Pages outside `range` are counted but get no items.
std::vector<RenderedPage> layOutPages(const ReportLayout &layout, const ReportData &data, const QDateTime &printedAt,
                                      PageRange range = {});

// A value as an element prints it: numbers (and number texts) through the
// picture, dates in the short date format, texts without trailing blanks.
QString displayValue(const QVariant &value, const QString &picture);
// Whether displayValue shows the value as a figure (a number or a date)
// rather than as its text.
bool isFigure(const QVariant &value, const QString &picture);

} // namespace brindler::report
