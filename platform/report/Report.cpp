/*
 * Holds a report's layout, rows and print time, and lays them out as pages in millimetres. Each
 * change of layout, data or print time drops the page cache, and pages() either returns the cached
 * whole report or runs a PageLayouter. The layouter parses the expressions of computed and total
 * elements once, then walks the rows: each detail row first adds to the running totals and then
 * places its band, and a page break places the footer and then the next page's headers.
 * Page-number texts are filled in only after the last page, once the count is known.
 */
#include "Report.h"

#include "BarcodeSymbol.h"
#include "Expression.h"
#include "NumberPicture.h"

#include <QLocale>
#include <map>

namespace brindler::report {

Report::Report(ReportLayout layout, ReportData data) : m_layout(std::move(layout)), m_data(std::move(data)) {}

ReportLayout &Report::editLayout()
{
    m_cache.reset();
    return m_layout;
}

void Report::setLayout(ReportLayout layout)
{
    m_cache.reset();
    m_layout = std::move(layout);
}

void Report::setData(ReportData data)
{
    m_cache.reset();
    m_data = std::move(data);
}

void Report::setPrintedAt(const QDateTime &when)
{
    m_cache.reset();
    m_printedAt = when;
}

void Report::setCachePages(bool on)
{
    m_cachePages = on;
    if (!on)
        m_cache.reset();
}

// A cached report is returned for any range. Without caching, or for a partial range, pages are
// laid out afresh and nothing is kept. Only a whole-report layout fills the cache, which stays
// until a setter or editLayout resets it.
std::vector<RenderedPage> Report::pages(PageRange range) const
{
    if (m_cache)
        return *m_cache;
    if (!m_cachePages || !range.isAll())
        return layOutPages(m_layout, m_data, m_printedAt, range);
    m_cache = layOutPages(m_layout, m_data, m_printedAt);
    return *m_cache;
}

// Text values lose trailing blanks, and they print through the picture only when they parse as a
// number and a picture is given, so "007" with no picture keeps its zeros. Other non-date values
// that convert to a double go through formatPicture even with an empty picture, which then gives
// the shortest decimal form.
QString displayValue(const QVariant &value, const QString &picture)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString text = value.toString();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        return ok && !picture.isEmpty() ? formatPicture(number, picture) : text;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? formatPicture(number, picture) : value.toString();
    }
    }
}

// Follows the same branches as displayValue and must change with it: place() lets figures only
// shrink, while everything else is elided when it is too wide.
bool isFigure(const QVariant &value, const QString &picture)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        value.toString().trimmed().toDouble(&ok);
        return ok && !picture.isEmpty();
    }
    default: {
        bool ok = false;
        value.toDouble(&ok);
        return ok;
    }
    }
}

namespace {

// Lays out one run of the report. It keeps references to the layout and the data, so it must not
// outlive them, and run() moves its pages out.
class PageLayouter {
public:
    PageLayouter(const ReportLayout &layout, const ReportData &data, const QDateTime &printedAt, PageRange range)
        : m_layout(layout), m_data(data), m_printedAt(printedAt), m_range(range)
    {
        // Expressions were checked when the layout was read; one typed in
        // code that does not parse prints as 0.
        for (const Band &band : layout.bands())
            for (const Element &e : band.elements)
                if (e.visible && (e.kind == ElementKind::Computed || e.kind == ElementKind::Total)) {
                    try {
                        // Keyed by element name; emplace keeps the first expression when two
                        // elements share a name.
                        m_expressions.emplace(e.name, Expression::parse(e.expression));
                    } catch (const ExpressionError &) {
                        m_expressions.emplace(e.name, Expression());
                    }
                    // Totals start at 0 and grow with each detail row in addToTotals. A total
                    // printed in a page footer therefore shows the sum up to that page's last row,
                    // and one in the summary shows the sum of all rows.
                    if (e.kind == ElementKind::Total)
                        m_totals[e.name] = 0;
                }
    }

    std::vector<RenderedPage> run()
    {
        if (m_layout.labels)
            layOutLabels(*m_layout.labels);
        else
            layOutBands();

        // Page numbers wait for the page count.
        const QString count = QString::number(m_pages.size());
        // Each entry is a page index and an item index recorded by place(). {page} counts from 1,
        // so the item on page index 2 reads page 3. Pages outside the range record no entries but
        // still count toward {pages}.
        for (const auto &[p, index] : m_pageNumbers) {
            RenderedItem &item = m_pages[size_t(p)].items[size_t(index)];
            item.text.replace(QStringLiteral("{page}"), QString::number(p + 1));
            item.text.replace(QStringLiteral("{pages}"), count);
        }
        return std::move(m_pages);
    }

private:
    // Example: paper 297 mm high, a bottom margin of 10 and a footer band of 15 give 272; body
    // bands must end above that.
    double footerTop() const
    {
        const PageSetup &page = m_layout.page;
        return page.paperHeight() - page.marginBottom - height(BandKind::PageFooter);
    }

    void layOutBands()
    {
        const PageSetup &page = m_layout.page;
        const double top = page.marginTop;
        const double footerTop = this->footerTop();
        const Band *detail = m_layout.band(BandKind::Detail);
        const Band *summary = m_layout.band(BandKind::Summary);

        double y = startPage(top);
        const int rows = m_data.rowCount();
        for (int row = 0; detail && row < rows; ++row) {
            // Breaks when the row would cross the footer, but only if the page already holds a
            // body band. Without that check, a band taller than the body would open empty pages
            // without end; instead it prints once on its own page. The 1e-6 absorbs rounding in
            // the summed heights.
            if (y + detail->height > footerTop + 1e-6 && y > m_bodyTop + 1e-6) {
                endPage(footerTop);
                y = startPage(top);
            }
            // Totals are summed before the band is placed, so a total in the detail band includes
            // its own row.
            addToTotals(row);
            place(*detail, y, row);
            y += detail->height;
        }
        if (summary) {
            if (y + summary->height > footerTop + 1e-6 && y > m_bodyTop + 1e-6) {
                endPage(footerTop);
                y = startPage(top);
            }
            // The summary reads the last row. That is -1 when there are no rows, which gives null
            // fields and empty computed values.
            place(*summary, y, rows - 1);
        }
        // Closes the last page; every earlier page got its footer at its break.
        endPage(footerTop);
    }

    // Labels fill each page's grid row by row; the summary goes under the
    // last row of labels, or on a page of its own when it does not fit.
    void layOutLabels(const LabelSheet &sheet)
    {
        const PageSetup &page = m_layout.page;
        const Band *detail = m_layout.band(BandKind::Detail);
        const Band *summary = m_layout.band(BandKind::Summary);
        // At least one label per page and one column, so the cell arithmetic never divides by zero
        // and a sheet reporting zero still makes progress.
        const int perPage = std::max(1, sheet.labelsPerPage());
        const int columns = std::max(1, sheet.columns);
        const double pitchX = sheet.labelWidth + sheet.horizontalGap;
        const double pitchY = sheet.labelHeight + sheet.verticalGap;

        double top = startPage(page.marginTop);
        int cell = 0;
        const int rows = m_data.rowCount();
        for (int row = 0; detail && row < rows; ++row) {
            if (cell == perPage) {
                endPage(footerTop());
                top = startPage(page.marginTop);
                cell = 0;
            }
            addToTotals(row);
            // Cells run row by row: with 3 columns, cell 4 is in grid row 1 (4 / 3) and column 1
            // (4 % 3), one pitchY down and one pitchX across from the first label.
            place(*detail, top + (cell / columns) * pitchY, row, page.marginLeft + (cell % columns) * pitchX);
            ++cell;
        }
        if (summary) {
            // Rounds the filled cells up to whole grid rows: 7 labels in 3 columns fill 3 rows, so
            // the summary starts 3 pitchY below the top. The cell > 0 test keeps a page with no
            // labels from being closed for a new one.
            double y = top + ((cell + columns - 1) / columns) * pitchY;
            if (y + summary->height > footerTop() + 1e-6 && cell > 0) {
                endPage(footerTop());
                y = startPage(page.marginTop);
            }
            place(*summary, y, rows - 1);
        }
        endPage(footerTop());
    }

    double height(BandKind kind) const
    {
        const Band *band = m_layout.band(kind);
        return band ? band->height : 0;
    }

    // Appends a page and places the page and column headers from `top` down. The returned y, also
    // kept as m_bodyTop, is where body bands start.
    double startPage(double top)
    {
        m_pages.emplace_back();
        double y = top;
        // With no rows at all, the header row index comes out as -1, so header fields print empty.
        for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader})
            if (const Band *band = m_layout.band(kind)) {
                // Fields in the headers show the first row of the page.
                place(*band, y, std::min(m_lastRow + 1, m_data.rowCount() - 1));
                y += band->height;
            }
        m_bodyTop = y;
        return y;
    }

    void endPage(double footerTop)
    {
        // The footer reads m_lastRow, the last detail row added so far, which is the final row of
        // the page being closed.
        if (const Band *band = m_layout.band(BandKind::PageFooter))
            place(*band, footerTop, m_lastRow);
    }

    void addToTotals(int row)
    {
        // Also advances the running number, so RunningNumber prints how many rows have been added
        // so far.
        m_lastRow = row;
        ++m_running;
        for (auto &[name, sum] : m_totals)
            sum += m_expressions.at(name).evaluate(m_data, row);
    }

    // The band's elements for a row; `left` is where the band starts across
    // the page (a label's column), the left margin unless given.
    void place(const Band &band, double bandTop, int row, std::optional<double> left = std::nullopt)
    {
        // m_pages.size() is the 1-based number of the current page. Pages outside the range stay
        // empty, but the callers still add rows to the totals and still open the pages.
        if (!m_range.contains(int(m_pages.size())))
            return;
        RenderedPage &page = m_pages.back();
        const double bandLeft = left.value_or(m_layout.page.marginLeft);
        for (const Element &e : band.elements) {
            if (!e.visible)
                continue;
            RenderedItem item;
            item.rect = QRectF(bandLeft + e.x, bandTop + e.y, e.width, e.height);
            item.frame = item.rect;
            item.font = e.font;
            item.align = e.align;
            item.element = e.name;
            // Each item starts as a figure that only shrinks; text elements, and field values that
            // are not figures, switch to shrink-then-cut below.
            item.fit = TextFit::ShrinkOnly;
            switch (e.kind) {
            case ElementKind::Rule:
                item.kind = RenderedItem::Line;
                // Lines are drawn along the top edge of a zero-height rect: a Rule runs across the
                // middle of the element's box, and a ShortRule runs along its bottom.
                item.rect = QRectF(item.rect.left(), item.rect.center().y(), e.width, 0);
                break;
            case ElementKind::ShortRule:
                item.kind = RenderedItem::Line;
                item.rect = QRectF(item.rect.left(), item.rect.bottom(), e.width, 0);
                break;
            case ElementKind::DoubleRule: {
                item.kind = RenderedItem::Line;
                const double middle = item.rect.center().y();
                item.rect = QRectF(item.rect.left(), middle - 0.4, e.width, 0);
                page.items.push_back(item);
                item.rect.moveTop(middle + 0.4);
                break;
            }
            case ElementKind::Text:
                item.text = e.text;
                item.fit = TextFit::ShrinkThenCut;
                break;
            case ElementKind::Field: {
                const QVariant value = row >= 0 ? m_data.value(row, e.field) : QVariant();
                item.text = displayValue(value, e.picture);
                if (!isFigure(value, e.picture))
                    item.fit = TextFit::ShrinkThenCut;
                break;
            }
            case ElementKind::Computed:
                item.text = row >= 0 ? formatPicture(m_expressions.at(e.name).evaluate(m_data, row), e.picture)
                                     : QString();
                break;
            case ElementKind::Total:
                item.text = formatPicture(m_totals.at(e.name), e.picture);
                break;
            case ElementKind::RunningNumber:
                item.text = QString::number(m_running);
                break;
            case ElementKind::PrintDateTime:
                item.text = e.format.isEmpty() ? QLocale().toString(m_printedAt, QLocale::ShortFormat)
                                               : m_printedAt.toString(e.format);
                break;
            case ElementKind::Barcode: {
                const QVariant value = row >= 0 ? m_data.value(row, e.field) : QVariant();
                // A barcode becomes several items, each carrying the element's box as its frame;
                // `continue` skips the common push of `item`.
                for (RenderedItem &drawn : barcodeItems(value.toString(), item.rect, e)) {
                    drawn.frame = item.frame;
                    page.items.push_back(std::move(drawn));
                }
                continue;
            }
            case ElementKind::PageNumber:
                item.text = e.text.isEmpty() ? QStringLiteral("Page : {page} of {pages}") : e.text;
                // Records the index this item will get when it is pushed below, so run() can fill
                // in {page} and {pages} afterwards.
                m_pageNumbers.emplace_back(int(m_pages.size()) - 1, int(page.items.size()));
                break;
            }
            page.items.push_back(std::move(item));
        }
    }

    const ReportLayout &m_layout;
    const ReportData &m_data;
    const QDateTime m_printedAt;
    const PageRange m_range;
    std::map<QString, Expression> m_expressions;
    std::map<QString, double> m_totals;
    std::vector<RenderedPage> m_pages;
    std::vector<std::pair<int, int>> m_pageNumbers;
    double m_bodyTop = 0;
    int m_running = 0;
    int m_lastRow = -1;
};

} // namespace

std::vector<RenderedPage> layOutPages(const ReportLayout &layout, const ReportData &data, const QDateTime &printedAt,
                                      PageRange range)
{
    return PageLayouter(layout, data, printedAt, range).run();
}

} // namespace brindler::report
