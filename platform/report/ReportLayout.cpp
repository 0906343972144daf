/*
 * Implements the layout's page geometry and its band and element lookups. Paper sizes come from a
 * small name table matched case-insensitively, with A4 for any unknown name, and landscape swaps
 * width and height. Bands live in one vector kept sorted by BandKind, so lookups and printing meet
 * them in print order. Elements are found by a linear scan over every band, and the setters built
 * on that lookup do nothing when the name is absent.
 */
#include "ReportLayout.h"

#include <QPageSize>
#include <QSizeF>
#include <algorithm>

namespace brindler::report {

namespace {
// Gives the portrait size in millimetres of a named paper. An empty or unlisted name, such as
// "B5", falls back to A4 instead of failing.
QSizeF paperSize(const QString &name)
{
    static const std::pair<const char *, QPageSize::PageSizeId> sizes[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5},
        {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
    for (const auto &[text, id] : sizes)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return QPageSize(id).size(QPageSize::Millimeter);
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
}
} // namespace

double PageSetup::paperWidth() const
{
    const QSizeF size = paperSize(this->size);
    // Landscape swaps the sides. A4 is 210 x 297 mm, so a landscape A4 is 297 mm wide.
    return landscape ? size.height() : size.width();
}

double PageSetup::paperHeight() const
{
    const QSizeF size = paperSize(this->size);
    return landscape ? size.width() : size.height();
}

const Band *ReportLayout::band(BandKind kind) const
{
    // Returns the first band of the kind. addBand accepts a second band of the same kind and
    // places it after the first, so this lookup never reaches the later one.
    const auto it = std::find_if(m_bands.begin(), m_bands.end(), [&](const Band &b) { return b.kind == kind; });
    return it == m_bands.end() ? nullptr : &*it;
}

Band &ReportLayout::addBand(BandKind kind, double height)
{
    Band band;
    band.kind = kind;
    band.height = height;
    // Keep bands in print order whatever order they are added in.
    const auto it = std::find_if(m_bands.begin(), m_bands.end(), [&](const Band &b) { return b.kind > kind; });
    // The returned reference points into m_bands. The next addBand can shift or reallocate the
    // vector and invalidate it.
    return *m_bands.insert(it, std::move(band));
}

Element *ReportLayout::element(const QString &name)
{
    // Scans the bands in print order and each band's elements in order, and returns the first
    // match. With a duplicated name, only the first occurrence can be reached.
    for (Band &band : m_bands)
        for (Element &element : band.elements)
            if (element.name == name)
                return &element;
    return nullptr;
}

const Element *ReportLayout::element(const QString &name) const
{
    // Shares the one scan with the non-const overload. The result goes back out as const, so
    // nothing is changed through the cast.
    return const_cast<ReportLayout *>(this)->element(name);
}

QStringList ReportLayout::elementNames() const
{
    QStringList names;
    for (const Band &band : m_bands)
        for (const Element &element : band.elements)
            names << element.name;
    return names;
}

void ReportLayout::setText(const QString &name, const QString &text)
{
    if (Element *e = element(name))
        e->text = text;
}

void ReportLayout::setVisible(const QString &name, bool visible)
{
    if (Element *e = element(name))
        e->visible = visible;
}

void ReportLayout::setVisible(const QStringList &names, bool visible)
{
    for (const QString &name : names)
        setVisible(name, visible);
}

void ReportLayout::setPicture(const QString &name, const QString &picture)
{
    if (Element *e = element(name))
        e->picture = picture;
}

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader: return QStringLiteral("page-header");
    case BandKind::ColumnHeader: return QStringLiteral("column-header");
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::Summary: return QStringLiteral("summary");
    case BandKind::PageFooter: return QStringLiteral("page-footer");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, and
    // gives an empty name.
    return {};
}

QString elementKindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return QStringLiteral("text");
    case ElementKind::Field: return QStringLiteral("field");
    case ElementKind::Computed: return QStringLiteral("computed");
    case ElementKind::Total: return QStringLiteral("total");
    case ElementKind::RunningNumber: return QStringLiteral("running-number");
    case ElementKind::PageNumber: return QStringLiteral("page-number");
    case ElementKind::PrintDateTime: return QStringLiteral("print-date-time");
    case ElementKind::Rule: return QStringLiteral("rule");
    case ElementKind::DoubleRule: return QStringLiteral("double-rule");
    case ElementKind::ShortRule: return QStringLiteral("short-rule");
    case ElementKind::Barcode: return QStringLiteral("barcode");
    }
    return {};
}

} // namespace brindler::report
