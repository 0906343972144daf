/*
 * Builds the end-user designer around its own copy of the report: a table of every element by
 * band, an editor for the chosen element, an optional label-sheet box and a one-page preview.
 * Widget signals lead into editSelected, visibleToggled or editLabelSheet, which write through
 * m_report.editLayout(), set m_modified and call refreshPreview; refreshPreview lays out only the
 * shown page and paintPreview draws it. m_filling is raised whenever the code itself loads the
 * table or the editor boxes, so the signals those loads emit are not taken as user edits. m_names
 * maps each table row to its element name and must keep the same order as the rows. Saving first
 * checks that the layout reads back from JSON, then writes the file; closing asks to save while
 * there are unsaved edits.
 */
#include "ReportDesigner.h"

#include "LayoutFile.h"
#include "PagePainter.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace brindler::report {

namespace {

// Returns an unparented millimetre box whose range runs from -50 to `maximum`, the paper width or
// height; for A4 width 210 that is -50..210. Positions keep the negative floor, while callers
// raise the minimum for sizes and gaps.
QDoubleSpinBox *millimetreBox(double maximum)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(-50, maximum);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// Translates in the designer's own context, so these captions share its translation entries; a
// kind outside the switch gets an empty caption.
QString bandCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader: return QCoreApplication::translate("brindler::report::ReportDesigner", "Page Header");
    case BandKind::ColumnHeader:
        return QCoreApplication::translate("brindler::report::ReportDesigner", "Column Header");
    case BandKind::Detail: return QCoreApplication::translate("brindler::report::ReportDesigner", "Detail");
    case BandKind::Summary: return QCoreApplication::translate("brindler::report::ReportDesigner", "Summary");
    case BandKind::PageFooter: return QCoreApplication::translate("brindler::report::ReportDesigner", "Page Footer");
    }
    return {};
}

// Only these two kinds have a text the user edits; for the others the text box is disabled and
// editSelected leaves e->text untouched.
bool hasEditableText(ElementKind kind)
{
    return kind == ElementKind::Text || kind == ElementKind::PageNumber;
}
} // namespace

ReportDesigner::ReportDesigner(const Report &report, const QString &layoutPath, QWidget *parent)
    : QDialog(parent), m_report(report), m_layoutPath(layoutPath)
{
    // Only the designer's copy is changed; m_report is a value member, so the caller's report
    // keeps its own setting.
    m_report.setCachePages(false);
    setWindowTitle(tr("Report Designer - ") + QDir::toNativeSeparators(layoutPath));
    resize(1000, 700);

    // Starts with no rows; fillList adds one per element. Column 0 holds the checkable visible
    // flag that visibleToggled reads.
    m_list = new QTableWidget(0, 4);
    m_list->setHorizontalHeaderLabels({tr("Visible"), tr("Band"), tr("Name"), tr("Kind")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names and kinds stay read-only; the check box in column 0 still toggles, because that item
    // is user-checkable.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 52);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 150);

    m_text = new QLineEdit;
    const double width = m_report.layout().page.paperWidth();
    const double height = m_report.layout().page.paperHeight();
    m_x = millimetreBox(width);
    m_y = millimetreBox(height);
    m_width = millimetreBox(width);
    m_height = millimetreBox(height);
    // Sizes may not go negative, unlike the position boxes, which keep the -50 mm floor.
    m_width->setMinimum(0);
    m_height->setMinimum(0);
    m_fontSize = new QDoubleSpinBox;
    m_fontSize->setRange(4, 72);
    m_fontSize->setDecimals(1);
    m_fontSize->setSuffix(QStringLiteral(" pt"));
    m_bold = new QCheckBox(tr("Bold"));
    m_align = new QComboBox;
    m_align->addItems({tr("Left"), tr("Center"), tr("Right")});

    m_data = new QLabel;
    m_data->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *editor = new QGroupBox(tr("Element"));
    auto *form = new QFormLayout(editor);
    form->addRow(tr("Prints :"), m_data);
    form->addRow(tr("Text :"), m_text);
    auto *position = new QHBoxLayout;
    position->addWidget(m_x);
    position->addWidget(m_y);
    form->addRow(tr("Left, Top :"), position);
    auto *size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(m_height);
    form->addRow(tr("Width, Height :"), size);
    auto *font = new QHBoxLayout;
    font->addWidget(m_fontSize);
    font->addWidget(m_bold);
    font->addWidget(m_align);
    form->addRow(tr("Font :"), font);

    auto *left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(editor);
    // The sheet box exists only for label-sheet layouts; for other layouts m_sheet and its boxes
    // stay null, which is what labelSheetBox() reports.
    if (m_report.layout().labels)
        left->addWidget(makeLabelSheetBox());

    m_page = new QSpinBox;
    m_page->setPrefix(tr("Page "));
    // The maximum is set later by refreshPreview, from the page count.
    m_page->setMinimum(1);
    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll = new QScrollArea;
    auto *scroll = m_scroll;
    scroll->setWidget(m_preview);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    auto *right = new QVBoxLayout;
    right->addWidget(m_page, 0, Qt::AlignLeft);
    right->addWidget(scroll, 1);

    m_save = new QPushButton(tr("Save"));
    auto *close = new QPushButton(tr("Close"));
    // No default button: Enter in the text or a number box ends that edit
    // and does not save the layout or close the designer.
    for (QPushButton *button : {m_save, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The table is filled before the signals are connected, so filling it triggers no edits. Row 0
    // is selected after the connections, so showSelected loads the first element into the editor.
    // An empty layout has no row to select.
    fillList();
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &ReportDesigner::showSelected);
    // cellChanged also fires when the code sets items; visibleToggled ignores those calls while
    // m_filling is set.
    connect(m_list, &QTableWidget::cellChanged, this, &ReportDesigner::visibleToggled);
    connect(m_text, &QLineEdit::textEdited, this, &ReportDesigner::editSelected);
    // Any one box's change writes every editor field of the chosen element back, not just the
    // field that changed.
    for (QDoubleSpinBox *box : {m_x, m_y, m_width, m_height, m_fontSize})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::editSelected);
    connect(m_bold, &QCheckBox::toggled, this, &ReportDesigner::editSelected);
    connect(m_align, &QComboBox::currentIndexChanged, this, &ReportDesigner::editSelected);
    connect(m_page, &QSpinBox::valueChanged, this, &ReportDesigner::refreshPreview);
    connect(m_save, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(close, &QPushButton::clicked, this, &ReportDesigner::reject);
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
    refreshPreview();
}

// Requires a layout with a label sheet, because `labels` is dereferenced without a check. Label
// sizes must be at least 1 mm and gaps at least 0.
QGroupBox *ReportDesigner::makeLabelSheetBox()
{
    const LabelSheet &sheet = *m_report.layout().labels;
    const PageSetup &page = m_report.layout().page;
    m_sheet = new QGroupBox(tr("Label Sheet"));
    m_columns = new QSpinBox;
    m_rows = new QSpinBox;
    m_columns->setRange(1, 20);
    m_rows->setRange(1, 50);
    m_labelWidth = millimetreBox(page.paperWidth());
    m_labelHeight = millimetreBox(page.paperHeight());
    m_gapX = millimetreBox(page.paperWidth());
    m_gapY = millimetreBox(page.paperHeight());
    m_labelWidth->setMinimum(1);
    m_labelHeight->setMinimum(1);
    m_gapX->setMinimum(0);
    m_gapY->setMinimum(0);
    // These values are set before the connections below, so loading the sheet neither marks the
    // layout modified nor lays it out again.
    m_columns->setValue(sheet.columns);
    m_rows->setValue(sheet.rows);
    m_labelWidth->setValue(sheet.labelWidth);
    m_labelHeight->setValue(sheet.labelHeight);
    m_gapX->setValue(sheet.horizontalGap);
    m_gapY->setValue(sheet.verticalGap);
    auto *form = new QFormLayout(m_sheet);
    auto *grid = new QHBoxLayout;
    grid->addWidget(m_columns);
    grid->addWidget(m_rows);
    form->addRow(tr("Columns, Rows :"), grid);
    auto *size = new QHBoxLayout;
    size->addWidget(m_labelWidth);
    size->addWidget(m_labelHeight);
    form->addRow(tr("Label Width, Height :"), size);
    auto *gaps = new QHBoxLayout;
    gaps->addWidget(m_gapX);
    gaps->addWidget(m_gapY);
    form->addRow(tr("Gap Across, Down :"), gaps);
    for (QSpinBox *box : {m_columns, m_rows})
        connect(box, &QSpinBox::valueChanged, this, &ReportDesigner::editLabelSheet);
    for (QDoubleSpinBox *box : {m_labelWidth, m_labelHeight, m_gapX, m_gapY})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::editLabelSheet);
    return m_sheet;
}

// Copies all six boxes into the sheet on any change. A grid that overflows the paper is accepted
// here; save refuses it when the layout no longer reads back.
void ReportDesigner::editLabelSheet()
{
    LabelSheet &sheet = *m_report.editLayout().labels;
    sheet.columns = m_columns->value();
    sheet.rows = m_rows->value();
    sheet.labelWidth = m_labelWidth->value();
    sheet.labelHeight = m_labelHeight->value();
    sheet.horizontalGap = m_gapX->value();
    sheet.verticalGap = m_gapY->value();
    m_modified = true;
    refreshPreview();
}

// Walks the bands in order and the elements of each band in order, appending the name to m_names
// for each row, so row i always names the element shown in row i. m_filling keeps the cellChanged
// signals raised by setItem away from visibleToggled.
void ReportDesigner::fillList()
{
    m_filling = true;
    m_names.clear();
    m_list->setRowCount(0);
    for (const Band &band : m_report.layout().bands())
        for (const Element &e : band.elements) {
            const int row = m_list->rowCount();
            m_list->insertRow(row);
            auto *visible = new QTableWidgetItem;
            visible->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            visible->setCheckState(e.visible ? Qt::Checked : Qt::Unchecked);
            m_list->setItem(row, 0, visible);
            m_list->setItem(row, 1, new QTableWidgetItem(bandCaption(band.kind)));
            m_list->setItem(row, 2, new QTableWidgetItem(e.name));
            m_list->setItem(row, 3, new QTableWidgetItem(elementKindName(e.kind)));
            m_names << e.name;
        }
    // Replaces the fixed widths set in the constructor with widths fitted to the filled contents.
    m_list->resizeColumnsToContents();
    m_filling = false;
}

// Maps the first selected row through m_names to the element in the editable layout, so callers
// can write into it; returns null when nothing is selected.
Element *ReportDesigner::selected()
{
    const auto rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    return m_report.editLayout().element(m_names.value(rows.first().row()));
}

void ReportDesigner::selectElement(const QString &name)
{
    // indexOf gives -1 for an unknown name, and then the selection is left as it was.
    const int row = int(m_names.indexOf(name));
    if (row >= 0)
        m_list->selectRow(row);
}

// Enables the editor by whether an element is chosen, then loads its values under m_filling.
// Without the flag, each setValue, setChecked and setCurrentIndex would call editSelected and mark
// the layout modified.
void ReportDesigner::showSelected()
{
    const Element *e = selected();
    m_filling = true;
    const bool any = e != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{m_x, m_y, m_width, m_height, m_fontSize, m_bold, m_align})
        w->setEnabled(any);
    // The `any &&` test keeps a null e from being dereferenced.
    m_text->setEnabled(any && hasEditableText(e->kind));
    // Cleared first, so with no selection the description is empty; the disabled boxes keep their
    // last values.
    m_data->clear();
    if (e) {
        switch (e->kind) {
        case ElementKind::Field: m_data->setText(tr("the column ") + e->field); break;
        case ElementKind::Barcode: m_data->setText(tr("the barcode of the column ") + e->field); break;
        case ElementKind::Computed: m_data->setText(e->expression); break;
        case ElementKind::Total: m_data->setText(tr("the sum of ") + e->expression); break;
        case ElementKind::PageNumber: m_data->setText(tr("its text, {page} and {pages} filled in")); break;
        default: m_data->setText(elementKindName(e->kind));
        }
        m_text->setText(hasEditableText(e->kind) ? e->text : QString());
        m_x->setValue(e->x);
        m_y->setValue(e->y);
        m_width->setValue(e->width);
        m_height->setValue(e->height);
        m_fontSize->setValue(e->font.size);
        m_bold->setChecked(e->font.bold);
        // The combo's items were added as Left, Center, Right, so its index converts to and from
        // Align directly.
        m_align->setCurrentIndex(int(e->align));
    }
    m_filling = false;
    // A change of selection does not change the layout, so the page is only repainted, which moves
    // the dashed frame, and is not laid out again.
    paintPreview();
}

// Copies every editor box into the chosen element, but the text only for kinds with editable text.
// It then marks the layout modified and lays out the shown page again.
void ReportDesigner::editSelected()
{
    if (m_filling)
        return;
    Element *e = selected();
    if (!e)
        return;
    if (hasEditableText(e->kind))
        e->text = m_text->text();
    e->x = m_x->value();
    e->y = m_y->value();
    e->width = m_width->value();
    e->height = m_height->value();
    e->font.size = m_fontSize->value();
    e->font.bold = m_bold->isChecked();
    e->align = Align(m_align->currentIndex());
    m_modified = true;
    refreshPreview();
}

// Only column 0 carries a flag. The name comes from m_names, because the row index is the only
// link from the table to the layout.
void ReportDesigner::visibleToggled(int row, int column)
{
    if (m_filling || column != 0)
        return;
    m_report.editLayout().setVisible(m_names.value(row), m_list->item(row, 0)->checkState() == Qt::Checked);
    m_modified = true;
    refreshPreview();
}

int ReportDesigner::shownPageNumber() const
{
    return m_page->value();
}

// Asks the report for the range holding just the shown page. The returned list is taken as one
// entry per page of the report, with the shown page at index number - 1. Example: on page 5, an
// edit that leaves 3 pages gives size 3, so number becomes 3 and page 3 is requested. An empty
// result counts as one page and shows an empty RenderedPage.
void ReportDesigner::refreshPreview()
{
    int number = m_page->value();
    auto pages = m_report.pages({number, number});
    m_pageCount = std::max<int>(1, int(pages.size()));
    if (number > m_pageCount) {  // an edit left fewer pages: show the last
        number = m_pageCount;
        pages = m_report.pages({number, number});
    }
    {
        // setMaximum and setValue would otherwise emit valueChanged, which is connected back to
        // refreshPreview and would lay out the page again.
        const QSignalBlocker quiet(m_page);
        m_page->setMaximum(m_pageCount);
        m_page->setValue(number);
    }
    // Moved out because `pages` is a local that is dropped at return.
    m_shown = size_t(number - 1) < pages.size() ? std::move(pages[size_t(number - 1)]) : RenderedPage();
    paintPreview();
}

void ReportDesigner::paintPreview()
{
    const PageSetup &setup = m_report.layout().page;
    // The page as wide as the preview area.
    const double PreviewDpi = std::clamp((m_scroll->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 12) * 25.4 / setup.paperWidth(), 30.0, 150.0);
    // The dpi makes the page fill the scroll area minus a scroll bar and a 12-pixel margin.
    // Example: a width of 700 and a bar of 16 give 672 × 25.4 / 210 = 81.28 dpi for A4, so the
    // image is 672 pixels wide. The clamp to 30..150 bounds very small or very large windows.
    QImage image(qRound(setup.paperWidth() / 25.4 * PreviewDpi), qRound(setup.paperHeight() / 25.4 * PreviewDpi),
                 QImage::Format_RGB32);
    // Stores the same resolution on the image in dots per metre, dpi / 0.0254; 81.28 dpi gives
    // 3200.
    image.setDotsPerMeterX(qRound(PreviewDpi / 0.0254));
    image.setDotsPerMeterY(qRound(PreviewDpi / 0.0254));
    // The image's pixels are uninitialised after construction, so the page background is filled
    // first.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, image, m_shown);
    // The chosen element in a dashed frame wherever it printed.
    const auto rows = m_list->selectionModel()->selectedRows();
    const QString name = rows.isEmpty() ? QString() : m_names.value(rows.first().row());
    if (const Element *e = m_report.layout().element(name)) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        // Item and element coordinates are in millimetres; `dots` converts millimetres to image
        // pixels.
        const double dots = PreviewDpi / 25.4;
        QRectF framed;
        // An element in a repeated band prints many items on the page, and each of them gets its
        // own frame.
        for (const RenderedItem &item : m_shown.items)
            if (item.element == name && e->kind == ElementKind::Barcode) {
                // Its bars and digits share one frame per label.
                if (item.frame != framed)
                    painter.drawRect(QRectF(item.frame.left() * dots, item.frame.top() * dots,
                                            item.frame.width() * dots, item.frame.height() * dots));
                // Remembers the last frame drawn, so the bar and digit items that share a label's
                // frame one after another draw it only once.
                framed = item.frame;
            } else if (item.element == name) {
                // A line is framed from 1 mm above its top and 2 mm tall, so the frame stays
                // visible around a thin stroke. Other items use the element's width and height,
                // but are at least 2 mm tall.
                const double top = item.kind == RenderedItem::Line ? item.rect.top() - 1 : item.rect.top();
                painter.drawRect(QRectF(item.rect.left() * dots, top * dots, e->width * dots,
                                        std::max(2.0, item.kind == RenderedItem::Line ? 2.0 : e->height) * dots));
            }
    }
    // Painting ends before the image is copied into m_previewImage and the pixmap.
    painter.end();
    m_previewImage = image;
    m_preview->setPixmap(QPixmap::fromImage(image));
}

bool ReportDesigner::save()
{
    try {
        // What the file would not read back (labels that no longer fit the
        // page) is refused here, not at the next print.
        layoutFromJson(layoutToJson(m_report.layout()));
        // The file is written only after the round trip passes, so a refused layout leaves the
        // file on disk unchanged.
        writeLayoutFile(m_layoutPath, m_report.layout());
    } catch (const std::exception &error) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
        return false;
    }
    // Stays set for the rest of the dialog's life; designReport checks it to decide whether to
    // take the layout.
    m_saved = true;
    m_modified = false;
    return true;
}

// Returns true when the close may go ahead: there is nothing unsaved, the answer is No, or the
// answer is Yes and saving succeeds. Cancel or a failed save keeps the designer open.
bool ReportDesigner::askToSave()
{
    if (!m_modified)
        return true;
    const auto answer = QMessageBox::question(this, windowTitle(), tr("Save the changes to the report layout ?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer == QMessageBox::No || save();
}

// The window's close button comes here; Escape and the Close button go through reject, so every
// way of closing asks the same question.
void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (askToSave())
        event->accept();
    else
        event->ignore();
}

// Only the preview's scale depends on the width, so the page is repainted at the new size and not
// laid out again.
void ReportDesigner::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    paintPreview();
}

void ReportDesigner::reject()
{
    if (askToSave())
        QDialog::reject();
}

} // namespace brindler::report
