#pragma once
// A banded report layout: a page, up to five bands and named elements.
// All positions and sizes are millimetres; an element's position is
// relative to the top-left corner of its band inside the page margins.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brindler::report {

enum class BandKind { PageHeader, ColumnHeader, Detail, Summary, PageFooter };

enum class ElementKind {
    Text,           // static text (code may fill it by name)
    Field,          // a column of the current row, through `picture`
    Computed,       // `expression` over the current row, through `picture`
    Total,          // sum of `expression` over the rows printed so far
    RunningNumber,  // 1, 2, 3 ... per detail row
    PageNumber,     // `text` with {page} and {pages} filled in
    PrintDateTime,  // the time the report was run, in `format`
    Rule,           // a line across the element, vertically centred
    DoubleRule,     // two lines across the element
    ShortRule,      // a line along the bottom edge: signature or tick line
    Barcode,        // the code in column `field` as bars with its digits under them
};

enum class Align { Left, Center, Right };

struct FontStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle &) const = default;
};

struct Element {
    QString name;  // unique in the layout; what code and the designer address
    ElementKind kind = ElementKind::Text;
    QString text;
    QString field;
    QString expression;
    QString picture;
    QString format;
    double x = 0, y = 0, width = 20, height = 5;
    FontStyle font;
    Align align = Align::Left;
    bool visible = true;
    bool operator==(const Element &) const = default;
};

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 5;
    std::vector<Element> elements;
    bool operator==(const Band &) const = default;
};

struct PageSetup {
    QString size = QStringLiteral("A4");  // A3, A4, A5, Letter, Legal
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    bool operator==(const PageSetup &) const = default;
    // Paper size in millimetres with the orientation applied.
    double paperWidth() const;
    double paperHeight() const;
    double contentWidth() const { return paperWidth() - marginLeft - marginRight; }
};

// A sheet of labels: each detail row is one label of the detail band,
// placed left to right, top to bottom from the top-left corner inside the
// page margins (below the page header, if any); a full sheet starts a new
// page. The label's size, not the detail band's height, sets the grid.
struct LabelSheet {
    double labelWidth = 70, labelHeight = 37;
    int columns = 3, rows = 8;
    double horizontalGap = 0, verticalGap = 0;
    bool operator==(const LabelSheet &) const = default;
    int labelsPerPage() const { return columns * rows; }
    double gridWidth() const { return columns * labelWidth + (columns - 1) * horizontalGap; }
    double gridHeight() const { return rows * labelHeight + (rows - 1) * verticalGap; }
};

class ReportLayout {
public:
    QString title;  // shown in window captions, not printed
    PageSetup page;
    std::optional<LabelSheet> labels;  // a label sheet; none for a banded list

    // The band of a kind; nullptr when the layout has none.
    const Band *band(BandKind kind) const;
    Band &addBand(BandKind kind, double height);
    const std::vector<Band> &bands() const { return m_bands; }
    std::vector<Band> &bands() { return m_bands; }

    // Element by name (exact); nullptr when absent.
    Element *element(const QString &name);
    const Element *element(const QString &name) const;
    QStringList elementNames() const;

    // What code does to named elements. Absent names are ignored, so a
    // layout the users edited keeps working when they deleted an element.
    void setText(const QString &name, const QString &text);
    void setVisible(const QString &name, bool visible);
    void setVisible(const QStringList &names, bool visible);
    void setPicture(const QString &name, const QString &picture);

    bool operator==(const ReportLayout &) const = default;

private:
    std::vector<Band> m_bands;  // in print order
};

QString bandKindName(BandKind kind);
QString elementKindName(ElementKind kind);

} // namespace brindler::report
