/*
 * Turns a report into the table that the CSV, HTML and XLSX writers read. Visible detail elements
 * that print text become the columns, ordered left to right. Column-header texts attach to the
 * column they overlap most, and a column left without a heading takes its element's name. Each
 * data row yields one cell per column; expressions are parsed once per element name and cached for
 * the whole call. The summary band is mapped onto the same columns, with totals summed over all
 * rows, and the header and footer bands become text lines grouped by their top edge.
 */
#include "TabularView.h"

#include "Expression.h"
#include "NumberPicture.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace brindler::report {

namespace {

bool printsText(ElementKind kind)
{
    return kind != ElementKind::Rule && kind != ElementKind::DoubleRule && kind != ElementKind::ShortRule;
}

std::vector<const Element *> visibleElements(const ReportLayout &layout, BandKind kind)
{
    std::vector<const Element *> list;
    if (const Band *band = layout.band(kind))
        for (const Element &e : band->elements)
            if (e.visible)
                list.push_back(&e);
    // stable_sort keeps the band's own order for elements that start at the same x.
    std::stable_sort(list.begin(), list.end(), [](const Element *a, const Element *b) { return a->x < b->x; });
    return list;
}

double overlap(const Element &e, double x, double width)
{
    // Positive when the spans share width, zero when they only touch, and negative by the gap
    // between them. An element at 10..30 against a column at 25..45 overlaps by 5.
    return std::min(e.x + e.width, x + width) - std::max(e.x, x);
}

// The column an element of another band stands over: the most overlap,
// else the nearest by centre.
int columnUnder(const Element &e, const std::vector<const Element *> &columns)
{
    int best = -1;
    double bestOverlap = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const double o = overlap(e, columns[i]->x, columns[i]->width);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = int(i);
        }
    }
    // With no positive overlap, the closest centre wins. The result is -1 only when there are no
    // columns.
    if (best >= 0 || columns.empty())
        return best;
    const double centre = e.x + e.width / 2;
    double bestDistance = 1e9;
    for (size_t i = 0; i < columns.size(); ++i) {
        const double d = std::abs(columns[i]->x + columns[i]->width / 2 - centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

// Text lines of a header or footer band: elements on the same line
// (same top) joined left to right; signature lines as underscores.
QStringList bandLines(const ReportLayout &layout, BandKind kind, const QDateTime &printedAt)
{
    std::map<int, std::vector<const Element *>> lines;
    for (const Element *e : visibleElements(layout, kind))
        if (e->kind == ElementKind::Text || e->kind == ElementKind::PrintDateTime || e->kind == ElementKind::ShortRule)
            lines[qRound(e->y * 2)].push_back(e);
    QStringList result;
    for (const auto &[top, elements] : lines) {
        QStringList parts;
        for (const Element *e : elements) {
            if (e->kind == ElementKind::ShortRule)
                parts << QString(std::max(4, int(e->width / 2)), QLatin1Char('_'));
            else if (e->kind == ElementKind::PrintDateTime)
                parts << (e->format.isEmpty() ? QLocale().toString(printedAt, QLocale::ShortFormat)
                                              : printedAt.toString(e->format));
            else if (!e->text.trimmed().isEmpty())
                parts << e->text.trimmed();
        }
        const QString line = parts.join(QLatin1Char(' '));
        if (!line.isEmpty())
            result << line;
    }
    return result;
}

TabularCell numberCell(double value, const QString &picture)
{
    // The printed text comes from the picture, while the raw value is kept for spreadsheets.
    return {formatPicture(value, picture), value};
}

} // namespace

TabularView tabularView(const Report &report)
{
    const ReportLayout &layout = report.layout();
    const ReportData &data = report.data();
    TabularView view;
    view.title = layout.title;
    view.headerLines = bandLines(layout, BandKind::PageHeader, report.printedAt());
    view.footerLines = bandLines(layout, BandKind::PageFooter, report.printedAt());

    std::vector<const Element *> columns;
    for (const Element *e : visibleElements(layout, BandKind::Detail))
        if (printsText(e->kind))
            columns.push_back(e);
    std::map<QString, Expression> expressions;
    for (const Element *e : columns)
        view.columns.push_back({QString(), e->picture, e->align, e->width});
    for (const Element *e : visibleElements(layout, BandKind::ColumnHeader)) {
        // Only text elements become headings. The overlap check discards columnUnder's
        // nearest-centre fallback, so a text that touches no column is dropped. Several texts over
        // one column are joined with a space.
        const int column = e->kind == ElementKind::Text ? columnUnder(*e, columns) : -1;
        if (column >= 0 && overlap(*e, columns[size_t(column)]->x, columns[size_t(column)]->width) > 0) {
            QString &heading = view.columns[size_t(column)].heading;
            heading = heading.isEmpty() ? e->text : heading + QLatin1Char(' ') + e->text;
        }
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (view.columns[i].heading.isEmpty())
            view.columns[i].heading = columns[i]->name;

    const auto expressionOf = [&](const Element &e) -> const Expression & {
        auto it = expressions.find(e.name);
        if (it == expressions.end()) {
            Expression parsed;
            try {
                // A parse failure is cached as a default-constructed Expression, so parsing is
                // tried once per element name, not once per row.
                parsed = Expression::parse(e.expression);
            } catch (const ExpressionError &) {
            }
            it = expressions.emplace(e.name, std::move(parsed)).first;
        }
        return it->second;
    };

    for (int row = 0; row < data.rowCount(); ++row) {
        std::vector<TabularCell> cells;
        for (const Element *e : columns) {
            switch (e->kind) {
            case ElementKind::Field: {
                const QVariant value = data.value(row, e->field);
                bool isNumber = false;
                const double number = numberOf(value, &isNumber);
                // A value counts as a number when it converts and is not stored as a string, or
                // when it is a numeric string in a column with a picture. So "00123" in a string
                // column stays text unless the column is formatted.
                const bool numericValue = isNumber && value.typeId() != QMetaType::QString;
                cells.push_back({displayValue(value, e->picture),
                                 numericValue || (isNumber && !e->picture.isEmpty()) ? QVariant(number) : QVariant()});
                break;
            }
            case ElementKind::Barcode: // the code as text: the table formats carry no bars
                cells.push_back({data.value(row, e->field).toString().trimmed(), QVariant()});
                break;
            case ElementKind::Computed:
                cells.push_back(numberCell(expressionOf(*e).evaluate(data, row), e->picture));
                break;
            case ElementKind::RunningNumber:
                // Numbered from 1 over every data row, with the number kept as the cell's value.
                cells.push_back({QString::number(row + 1), row + 1});
                break;
            default:
                cells.push_back({e->kind == ElementKind::Text ? e->text : QString(), QVariant()});
            }
        }
        view.rows.push_back(std::move(cells));
    }

    const auto summary = visibleElements(layout, BandKind::Summary);
    // A summary band with no visible elements still gives a row of empty cells, so the totals line
    // stays. Without the band, summary remains empty and the writers skip the line.
    if (layout.band(BandKind::Summary)) {
        view.summary.resize(columns.size());
        for (const Element *e : summary) {
            const int column = columnUnder(*e, columns);
            if (column < 0 || !printsText(e->kind))
                continue;
            TabularCell &cell = view.summary[size_t(column)];
            if (e->kind == ElementKind::Total) {
                double sum = 0;
                for (int row = 0; row < data.rowCount(); ++row)
                    sum += expressionOf(*e).evaluate(data, row);
                cell = numberCell(sum, e->picture);
            } else if (e->kind == ElementKind::Text) {
                cell.text = cell.text.isEmpty() ? e->text : cell.text + QLatin1Char(' ') + e->text;
            }
        }
    }
    return view;
}

} // namespace brindler::report
