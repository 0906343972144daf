// The layout file is one JSON object:
//   { "format": "brindler-report-layout", "version": 1, "title": "...",
//     "page": { "size": "A4", "orientation": "portrait",
//               "margins": { "left": 10, "top": 10, "right": 10, "bottom": 10 } },
//     "bands": [ { "kind": "page-header", "height": 30,
//                  "elements": [ { "name": "Title", "kind": "text", "text": "...",
//                                  "x": 0, "y": 6, "width": 190, "height": 6,
//                                  "font": { "family": "DejaVu Sans", "size": 12, "bold": true },
//                                  "align": "center", "visible": true } ] } ] }
// Element keys beyond the common ones: "text" (text, page-number),
// "field" (field, barcode), "expression" (computed, total), "picture"
// (field, computed, total), "format" (print-date-time). Lengths are
// millimetres. A label sheet adds, beside "page":
//   "labels": { "width": 70, "height": 37, "columns": 3, "rows": 8,
//               "gap": { "horizontal": 0, "vertical": 0 } }
// and its detail band is one label; a layout without "labels" is a list.

#include "LayoutFile.h"

#include "Expression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace brindler::report {

namespace {

// Both must match on reading: layoutFromJson refuses any other format name or version instead of
// reading part of the file.
const QString FormatName = QStringLiteral("brindler-report-layout");
constexpr int FormatVersion = 1;

// layoutFromJson accepts a band kind only by comparing its text with bandKindName of each entry
// here, so a kind left out of this list cannot be read back even though it can be written.
constexpr BandKind AllBandKinds[] = {BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail,
                                     BandKind::Summary, BandKind::PageFooter};
// Element kinds are matched the same way against elementKindName, so a new ElementKind needs an
// entry here before files using it will load.
constexpr ElementKind AllElementKinds[] = {
    ElementKind::Text, ElementKind::Field, ElementKind::Computed, ElementKind::Total,
    ElementKind::RunningNumber, ElementKind::PageNumber, ElementKind::PrintDateTime,
    ElementKind::Rule, ElementKind::DoubleRule, ElementKind::ShortRule, ElementKind::Barcode};

// Gives the names that elementFromJson parses back; a value outside the three cases gives an empty
// text, which reading rejects.
QString alignName(Align align)
{
    switch (align) {
    case Align::Left: return QStringLiteral("left");
    case Align::Center: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    }
    return {};
}

// Every check made while reading throws through here, so the first problem found stops reading;
// readLayoutFile adds the file name.
[[noreturn]] void fail(const QString &why)
{
    throw LayoutError(why.toStdString());
}

// Reads an optional number. An absent key gives the fallback unchecked, even if it is below
// minimum; a present key must be numeric and at least minimum. The default minimum of -1e6 lets
// positions be negative, e.g. x = -5.
double number(const QJsonObject &object, const QString &key, double fallback, const QString &where,
              double minimum = -1e6)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        fail(QStringLiteral("%1: \"%2\" must be a number").arg(where, key));
    if (value.toDouble() < minimum)
        fail(QStringLiteral("%1: \"%2\" must be at least %3").arg(where, key).arg(minimum));
    return value.toDouble();
}

// An absent key gives the fallback, but any non-string value, JSON null included, is an error
// rather than an empty text.
QString text(const QJsonObject &object, const QString &key, const QString &where, const QString &fallback = {})
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        fail(QStringLiteral("%1: \"%2\" must be a text").arg(where, key));
    return value.toString();
}

// Only true or false is accepted; 0, 1 or "true" fail.
bool flag(const QJsonObject &object, const QString &key, bool fallback, const QString &where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        fail(QStringLiteral("%1: \"%2\" must be true or false").arg(where, key));
    return value.toBool();
}

QJsonObject elementToJson(const Element &e)
{
    // Font and alignment are always written, so a file read back keeps these values instead of
    // taking the reader's defaults.
    QJsonObject o{{QStringLiteral("name"), e.name},
                  {QStringLiteral("kind"), elementKindName(e.kind)},
                  {QStringLiteral("x"), e.x},
                  {QStringLiteral("y"), e.y},
                  {QStringLiteral("width"), e.width},
                  {QStringLiteral("height"), e.height},
                  {QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), e.font.family},
                                                       {QStringLiteral("size"), e.font.size},
                                                       {QStringLiteral("bold"), e.font.bold},
                                                       {QStringLiteral("italic"), e.font.italic}}},
                  {QStringLiteral("align"), alignName(e.align)},
                  {QStringLiteral("visible"), e.visible}};
    // Optional texts are written only when non-empty; reading gives an empty text for an absent
    // key, so an empty value survives a save and reload.
    if (!e.text.isEmpty())
        o.insert(QStringLiteral("text"), e.text);
    if (!e.field.isEmpty())
        o.insert(QStringLiteral("field"), e.field);
    if (!e.expression.isEmpty())
        o.insert(QStringLiteral("expression"), e.expression);
    if (!e.picture.isEmpty())
        o.insert(QStringLiteral("picture"), e.picture);
    if (!e.format.isEmpty())
        o.insert(QStringLiteral("format"), e.format);
    return o;
}

Element elementFromJson(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        fail(QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject o = value.toObject();
    Element e;
    // The name is trimmed before the check, so a name of only blanks counts as missing, and
    // duplicates are later compared by the trimmed name.
    e.name = text(o, QStringLiteral("name"), where).trimmed();
    if (e.name.isEmpty())
        fail(QStringLiteral("%1 has no name").arg(where));
    // From here on, messages name the element instead of giving its position.
    const QString at = QStringLiteral("element \"%1\"").arg(e.name);
    const QString kind = text(o, QStringLiteral("kind"), at);
    // An absent kind reads as an empty text, matches no name and fails below like an unknown one.
    bool known = false;
    for (ElementKind k : AllElementKinds)
        if (elementKindName(k) == kind) {
            e.kind = k;
            known = true;
        }
    if (!known)
        fail(QStringLiteral("%1: unknown kind \"%2\"").arg(at, kind));
    e.text = text(o, QStringLiteral("text"), at);
    e.field = text(o, QStringLiteral("field"), at);
    e.expression = text(o, QStringLiteral("expression"), at);
    e.picture = text(o, QStringLiteral("picture"), at);
    e.format = text(o, QStringLiteral("format"), at);
    e.x = number(o, QStringLiteral("x"), 0, at);
    e.y = number(o, QStringLiteral("y"), 0, at);
    // Width and height may not be negative, and default to 20 by 5 mm when absent.
    e.width = number(o, QStringLiteral("width"), 20, at, 0);
    e.height = number(o, QStringLiteral("height"), 5, at, 0);
    e.visible = flag(o, QStringLiteral("visible"), true, at);
    const QString align = text(o, QStringLiteral("align"), at, QStringLiteral("left"));
    if (align == QLatin1String("left"))
        e.align = Align::Left;
    else if (align == QLatin1String("center"))
        e.align = Align::Center;
    else if (align == QLatin1String("right"))
        e.align = Align::Right;
    else
        fail(QStringLiteral("%1: \"align\" must be left, center or right, not \"%2\"").arg(at, align));
    // An absent font keeps Element's own defaults. A present font object sets bold and italic to
    // false unless they are given, while family and size fall back to the element's defaults; size
    // must be at least 1.
    const QJsonValue font = o.value(QStringLiteral("font"));
    if (!font.isUndefined()) {
        if (!font.isObject())
            fail(QStringLiteral("%1: \"font\" must be an object").arg(at));
        const QJsonObject f = font.toObject();
        e.font.family = text(f, QStringLiteral("family"), at, e.font.family);
        e.font.size = number(f, QStringLiteral("size"), e.font.size, at, 1);
        e.font.bold = flag(f, QStringLiteral("bold"), false, at);
        e.font.italic = flag(f, QStringLiteral("italic"), false, at);
    }
    // Field and barcode elements need a non-blank field name; the field of any other kind is not
    // checked.
    if ((e.kind == ElementKind::Field || e.kind == ElementKind::Barcode) && e.field.trimmed().isEmpty())
        fail(QStringLiteral("%1: a %2 element needs \"field\"").arg(at, kind));
    if (e.kind == ElementKind::Computed || e.kind == ElementKind::Total) {
        // The expression is parsed only to check it, and the result is discarded; an empty
        // expression fails here because Expression::parse rejects blank text.
        try {
            Expression::parse(e.expression);
        } catch (const ExpressionError &error) {
            // The parser's message already quotes the expression text, so only the element is
            // named here.
            fail(QStringLiteral("%1: %2").arg(at, QString::fromStdString(error.what())));
        }
    }
    return e;
}

QJsonObject labelsToJson(const LabelSheet &sheet)
{
    return QJsonObject{{QStringLiteral("width"), sheet.labelWidth},
                       {QStringLiteral("height"), sheet.labelHeight},
                       {QStringLiteral("columns"), sheet.columns},
                       {QStringLiteral("rows"), sheet.rows},
                       {QStringLiteral("gap"), QJsonObject{{QStringLiteral("horizontal"), sheet.horizontalGap},
                                                           {QStringLiteral("vertical"), sheet.verticalGap}}}};
}

// number's minimum makes the value at least 1; it must also have no fraction and be at most 1000,
// so 3.5 and 1001 both fail. An absent key gives the fallback unchecked.
int wholeNumber(const QJsonObject &object, const QString &key, int fallback, const QString &where)
{
    const double value = number(object, key, fallback, where, 1);
    if (value != std::floor(value) || value > 1000)
        fail(QStringLiteral("%1: \"%2\" must be a whole number from 1 to 1000").arg(where, key));
    return int(value);
}

LabelSheet labelsFromJson(const QJsonValue &value)
{
    const QString where = QStringLiteral("labels");
    if (!value.isObject())
        fail(QStringLiteral("\"labels\" must be an object"));
    const QJsonObject o = value.toObject();
    LabelSheet sheet;
    // Absent width, height, columns and rows keep LabelSheet's defaults.
    sheet.labelWidth = number(o, QStringLiteral("width"), sheet.labelWidth, where, 1);
    sheet.labelHeight = number(o, QStringLiteral("height"), sheet.labelHeight, where, 1);
    sheet.columns = wholeNumber(o, QStringLiteral("columns"), sheet.columns, where);
    sheet.rows = wholeNumber(o, QStringLiteral("rows"), sheet.rows, where);
    const QJsonValue gap = o.value(QStringLiteral("gap"));
    if (!gap.isUndefined() && !gap.isObject())
        fail(QStringLiteral("labels: \"gap\" must be an object"));
    // An absent gap converts to an empty object, so both gaps become 0; a gap object missing
    // either key also gets 0 for that key.
    sheet.horizontalGap = number(gap.toObject(), QStringLiteral("horizontal"), 0, where, 0);
    sheet.verticalGap = number(gap.toObject(), QStringLiteral("vertical"), 0, where, 0);
    return sheet;
}

} // namespace

QByteArray layoutToJson(const ReportLayout &layout)
{
    QJsonArray bands;
    // Bands are written in the order layout.bands() gives them, and elements keep their order
    // within each band.
    for (const Band &band : layout.bands()) {
        QJsonArray elements;
        for (const Element &e : band.elements)
            elements.append(elementToJson(e));
        bands.append(QJsonObject{{QStringLiteral("kind"), bandKindName(band.kind)},
                                 {QStringLiteral("height"), band.height},
                                 {QStringLiteral("elements"), elements}});
    }
    const PageSetup &p = layout.page;
    QJsonObject root{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("title"), layout.title},
        {QStringLiteral("page"),
         QJsonObject{{QStringLiteral("size"), p.size},
                     {QStringLiteral("orientation"), p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
                     {QStringLiteral("margins"), QJsonObject{{QStringLiteral("left"), p.marginLeft},
                                                             {QStringLiteral("top"), p.marginTop},
                                                             {QStringLiteral("right"), p.marginRight},
                                                             {QStringLiteral("bottom"), p.marginBottom}}}}},
        {QStringLiteral("bands"), bands}};
    if (layout.labels)
        root.insert(QStringLiteral("labels"), labelsToJson(*layout.labels));
    // Indented output keeps the file readable for editing by hand.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReportLayout layoutFromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(QStringLiteral("not valid JSON at character %1: %2").arg(parseError.offset).arg(parseError.errorString()));
    if (!document.isObject())
        fail(QStringLiteral("the document is not a JSON object"));
    const QJsonObject root = document.object();
    // A missing or non-text format reads as an empty text and fails this test.
    if (root.value(QStringLiteral("format")).toString() != FormatName)
        fail(QStringLiteral("\"format\" is not \"%1\"").arg(FormatName));
    // An absent version reads as 0 and is refused.
    const int version = int(number(root, QStringLiteral("version"), 0, QStringLiteral("the document")));
    if (version != FormatVersion)
        fail(QStringLiteral("version %1 is not supported (this program reads version %2)").arg(version).arg(FormatVersion));

    ReportLayout layout;
    layout.title = text(root, QStringLiteral("title"), QStringLiteral("the document"));
    const QJsonValue pageValue = root.value(QStringLiteral("page"));
    // Without a page object, the layout keeps ReportLayout's default page setup, margins included.
    if (!pageValue.isUndefined()) {
        if (!pageValue.isObject())
            fail(QStringLiteral("\"page\" must be an object"));
        const QJsonObject page = pageValue.toObject();
        const QString where = QStringLiteral("page");
        layout.page.size = text(page, QStringLiteral("size"), where, layout.page.size);
        static const QStringList sizes{QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                                       QStringLiteral("Letter"), QStringLiteral("Legal")};
        // The size is matched ignoring case, so "a4" is accepted, and it is kept exactly as
        // written.
        if (!sizes.contains(layout.page.size, Qt::CaseInsensitive))
            fail(QStringLiteral("page: unknown size \"%1\" (one of %2)").arg(layout.page.size, sizes.join(QStringLiteral(", "))));
        const QString orientation = text(page, QStringLiteral("orientation"), where, QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(QStringLiteral("page: \"orientation\" must be portrait or landscape"));
        layout.page.landscape = orientation == QLatin1String("landscape");
        // Absent or non-object margins convert to an empty object, so each margin falls back to 10
        // mm.
        const QJsonObject margins = page.value(QStringLiteral("margins")).toObject();
        layout.page.marginLeft = number(margins, QStringLiteral("left"), 10, where, 0);
        layout.page.marginTop = number(margins, QStringLiteral("top"), 10, where, 0);
        layout.page.marginRight = number(margins, QStringLiteral("right"), 10, where, 0);
        layout.page.marginBottom = number(margins, QStringLiteral("bottom"), 10, where, 0);
    }

    const QJsonValue bandsValue = root.value(QStringLiteral("bands"));
    if (!bandsValue.isArray())
        fail(QStringLiteral("\"bands\" must be a list"));
    // Element names must be unique across all bands, not only within one band.
    QSet<QString> names;
    const QJsonArray bands = bandsValue.toArray();
    for (int i = 0; i < bands.size(); ++i) {
        const QString where = QStringLiteral("band %1").arg(i + 1);
        if (!bands[i].isObject())
            fail(QStringLiteral("%1 is not an object").arg(where));
        const QJsonObject b = bands[i].toObject();
        const QString kindText = text(b, QStringLiteral("kind"), where);
        const auto kind = std::find_if(std::begin(AllBandKinds), std::end(AllBandKinds),
                                       [&](BandKind k) { return bandKindName(k) == kindText; });
        if (kind == std::end(AllBandKinds))
            fail(QStringLiteral("%1: unknown kind \"%2\"").arg(where, kindText));
        // Each band kind may appear at most once; layout.band finds the band already added for a
        // kind.
        if (layout.band(*kind))
            fail(QStringLiteral("%1: a second %2 band").arg(where, kindText));
        // A band with no height gets 5 mm, and a negative height is refused.
        Band &band = layout.addBand(*kind, number(b, QStringLiteral("height"), 5, where, 0));
        // A missing or non-list elements value converts to an empty list, which gives a band with
        // no elements.
        const QJsonArray elements = b.value(QStringLiteral("elements")).toArray();
        for (int j = 0; j < elements.size(); ++j) {
            Element e = elementFromJson(elements[j], QStringLiteral("element %1 of the %2 band").arg(j + 1).arg(kindText));
            if (names.contains(e.name))
                fail(QStringLiteral("two elements are named \"%1\"").arg(e.name));
            names.insert(e.name);
            band.elements.push_back(std::move(e));
        }
    }
    // The page header, column header and page footer heights are summed; the summary band is not
    // included.
    double fixed = 0;
    for (BandKind k : {BandKind::PageHeader, BandKind::ColumnHeader, BandKind::PageFooter})
        if (const Band *b = layout.band(k))
            fixed += b->height;
    const Band *detail = layout.band(BandKind::Detail);
    // room is the height left for the detail band, e.g. a paper height of 297 mm, 10 mm margins
    // and 48 mm of those bands leave 297 - 20 - 48 = 229 mm.
    const double room = layout.page.paperHeight() - layout.page.marginTop - layout.page.marginBottom - fixed;
    const QJsonValue labels = root.value(QStringLiteral("labels"));
    // A label sheet returns after its grid checks, so its detail band height is never compared
    // with room.
    if (!labels.isUndefined()) {
        layout.labels = labelsFromJson(labels);
        const LabelSheet &sheet = *layout.labels;
        const double across = layout.page.contentWidth();
        // The 1e-6 tolerance stops a grid that exactly fills the space from failing over a
        // floating-point rounding difference.
        if (sheet.gridWidth() > across + 1e-6)
            fail(QStringLiteral("labels: %1 columns of %2 mm do not fit across the page (%3 mm between the margins)")
                     .arg(sheet.columns).arg(sheet.labelWidth).arg(across));
        if (sheet.gridHeight() > room + 1e-6)
            fail(QStringLiteral("labels: %1 rows of %2 mm do not fit down the page (%3 mm left)")
                     .arg(sheet.rows).arg(sheet.labelHeight).arg(room));
        return layout;
    }
    // A layout with no detail band passes, and a detail band exactly as tall as room fits.
    if (detail && detail->height > room)
        fail(QStringLiteral("the detail band (%1 mm) does not fit between the headers and the page footer (%2 mm left)")
                 .arg(detail->height).arg(room));
    return layout;
}

ReportLayout readLayoutFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("The report layout file \"%1\" cannot be read: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
    // Only LayoutError is caught; it is thrown again with the file name added to the message from
    // layoutFromJson.
    try {
        return layoutFromJson(file.readAll());
    } catch (const LayoutError &error) {
        throw LayoutError(QStringLiteral("The report layout file \"%1\" is not a valid layout: %2")
                              .arg(QDir::toNativeSeparators(path), QString::fromStdString(error.what())).toStdString());
    }
}

void writeLayoutFile(const QString &path, const ReportLayout &layout)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. The checks stop
    // at the first step that fails, so after a failed open or write commit is never called and the
    // old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(layoutToJson(layout)) < 0 || !file.commit())
        throw LayoutError(QStringLiteral("The report layout file \"%1\" cannot be written: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
}

ReportLayout loadLayoutOrDefault(const QString &path, const ReportLayout &builtIn, QString *problem)
{
    // problem is cleared first, so a caller that reuses the text never sees an earlier message
    // after a successful load.
    if (problem)
        problem->clear();
    // A missing file is not a problem: the built-in layout is returned and problem stays empty.
    if (!QFileInfo::exists(path))
        return builtIn;
    try {
        return readLayoutFile(path);
    } catch (const LayoutError &error) {
        if (problem)
            *problem = QString::fromStdString(error.what()) + QStringLiteral("\r\nThe built-in layout is used instead.");
        return builtIn;
    }
}

QString layoutFilePath(const QString &programFolder, const QString &reportFolder, const QString &fileName)
{
    // reportFolder is trimmed first, so a folder of only blanks counts as empty.
    return QDir(QDir(programFolder).filePath(reportFolder.trimmed())).filePath(fileName);
}

} // namespace brindler::report
