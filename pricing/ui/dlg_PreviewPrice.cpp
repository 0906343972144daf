/*
 * Shows the items of a price presetting selection in a read-only grid fed by a QSqlQueryModel. The
 * row total is passed in by the caller, not counted from the model. BandDelegate shades rows by
 * their distance from the top visible row. A scroll-bar connection repaints the viewport, so the
 * shading is redone whenever the top row changes.
 */
#include "dlg_PreviewPrice.h"

#include "PricePresetTexts.h"
#include "Sql.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace brindler {

namespace {

// Bands the rows at odd positions counted from the top visible row, so the
// bands stay put on screen while the rows scroll under them.
class BandDelegate : public QStyledItemDelegate {
public:
    explicit BandDelegate(QTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // With the top visible row at 5, rows 6 and 8 are shaded, while 5 and 7 are not.
        const int top = m_view->rowAt(0);
        // Selected rows keep the selection colour.
        if ((index.row() - top) % 2 != 0 && !(option->state & QStyle::State_Selected))
            option->backgroundBrush = m_view->palette().brush(QPalette::ToolTipBase);
    }

private:
    QTableView *m_view;
};

struct GridColumn {
    const char *title;
    int width; // characters
};
// The titles are marked for translation under the dialog's context, so tr() in the constructor
// finds them.
constexpr GridColumn Columns[] = {
    {QT_TRANSLATE_NOOP("brindler::TdlgPreviewPrice", "Plu Code"), 15},
    {QT_TRANSLATE_NOOP("brindler::TdlgPreviewPrice", "Description"), 40},
    {QT_TRANSLATE_NOOP("brindler::TdlgPreviewPrice", "Other Description"), 40},
    {QT_TRANSLATE_NOOP("brindler::TdlgPreviewPrice", "Attribute"), 10},
    {QT_TRANSLATE_NOOP("brindler::TdlgPreviewPrice", "Size"), 10}};

} // namespace

TdlgPreviewPrice::TdlgPreviewPrice(const QSqlDatabase &app, const QString &sql, qint64 total, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(pricing::texts::previewCaption());
    m_grid = new QTableView(this);
    m_model = new QSqlQueryModel(this);
    m_model->setQuery(sql, app);
    // The query runs here, so a bad statement throws before any widget is shown.
    if (m_model->lastError().isValid())
        throw DatabaseError(clientMessage(m_model->lastError()), sql);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_grid->setItemDelegate(new BandDelegate(m_grid));
    const int charWidth = fontMetrics().averageCharWidth();
    for (int c = 0; c < int(std::size(Columns)); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, tr(Columns[c].title));
        // Turns character counts into pixels: with an average width of 7, Plu Code's 15 characters
        // give 113 pixels.
        m_grid->setColumnWidth(c, Columns[c].width * charWidth + 8);
    }
    // Adds the vertical header, both frame edges and 24 more pixels to the column widths.
    int gridWidth = m_grid->verticalHeader()->sizeHint().width() + m_grid->frameWidth() * 2 + 24;
    for (int c = 0; c < int(std::size(Columns)); ++c)
        gridWidth += m_grid->columnWidth(c);
    // The dialog is 24 pixels wider than the grid, and its height starts at 440.
    resize(gridWidth + 24, 440);
    // The bands follow the top row.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->viewport(),
            qOverload<>(&QWidget::update));

    // The total comes from the caller.
    m_total = new QLabel(pricing::texts::totalRecords() + QString::number(total), this);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_total);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(bottom);
}

TdlgPreviewPrice::~TdlgPreviewPrice() = default;

} // namespace brindler
