/*
 * Shows a LookupDataset's model in a table view through a ColumnTitles proxy that supplies column
 * titles. A fixed-width vertical header draws a triangle on the current row. applyColumns turns
 * the column list into hidden, reordered and resized header sections, and runs again whenever the
 * dataset reloads. The current row is synced both ways: dataset currentRowChanged goes to
 * showCurrentRow, and selection changes go to setCurrentRow. The m_syncing flag stops each
 * direction from echoing back into the other.
 */
#include "LookupGrid.h"

#include "LookupDataset.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace brindler {

namespace {

constexpr int IndicatorWidth = 12;

// The row indicator column: a small triangle on the current row.
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(QTableView *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(IndicatorWidth);
    }

protected:
    // The standard section is always drawn; the triangle, 5 pixels wide and 8 high around the
    // section's centre, points right and is added only on the grid's current row.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        if (m_grid->currentIndex().row() != logicalIndex)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        const QPointF c = QRectF(rect).center();
        painter->drawPolygon(QPolygonF{{c.x() - 2.5, c.y() - 4.0}, {c.x() + 2.5, c.y()}, {c.x() - 2.5, c.y() + 4.0}});
        painter->restore();
    }

private:
    QTableView *m_grid;
};

} // namespace

void ColumnTitles::setTitles(const QMap<int, QString> &titles)
{
    // Emitting over the whole column range makes the header repaint the new titles; it is skipped
    // without a source or columns, where the range would be 0 to -1.
    m_titles = titles;
    if (sourceModel() && columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant ColumnTitles::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical display text is empty, so the indicator column shows no row numbers; its other
    // roles pass through.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant() : QIdentityProxyModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    // Keys are logical source columns. A column added with an empty title shows no text, and a
    // column with no entry keeps the source model's header.
    if (role == Qt::DisplayRole && m_titles.contains(section))
        return m_titles.value(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

LookupGrid::LookupGrid(QWidget *parent) : QTableView(parent), m_titles(new ColumnTitles(this))
{
    setVerticalHeader(new IndicatorHeader(this));
    // Rows are the font height plus 4 pixels, so the triangle's 8-pixel height fits common fonts.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the user is kept from dragging columns; applyColumns still moves sections in code.
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setModel(m_titles);
}

void LookupGrid::setDataset(LookupDataset *dataset)
{
    // Only the old dataset's connections are dropped. m_dataset is a QPointer, so a destroyed
    // dataset reads as null, which the handlers check.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_titles->setSourceModel(dataset ? dataset->model() : nullptr);
    if (!dataset)
        return;
    // A reload can reset the header's sections, so the hidden, ordered and sized columns are
    // rebuilt, and then the dataset's current row is shown again.
    connect(dataset, &LookupDataset::reloaded, this, [this] {
        applyColumns();
        showCurrentRow(m_dataset->currentRow());
    });
    connect(dataset, &LookupDataset::currentRowChanged, this, &LookupGrid::showCurrentRow);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !m_dataset)
                    return;
                m_syncing = true;
                // m_syncing stays raised across this call, so the dataset's currentRowChanged
                // coming back is ignored by showCurrentRow instead of moving the selection again.
                m_dataset->setCurrentRow(current.isValid() ? current.row() : -1);
                m_syncing = false;
                verticalHeader()->viewport()->update();
            });
    applyColumns();
    showCurrentRow(dataset->currentRow());
}

void LookupGrid::setColumns(const QList<ColumnDef> &columns)
{
    m_columns = columns;
    applyColumns();
}

void LookupGrid::moveColumnFirst(const QString &field)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Only the first case-insensitive match moves. With no match the list is unchanged but
        // still re-applied.
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            m_columns.move(i, 0);
            break;
        }
    }
    applyColumns();
    viewport()->update();
}

QStringList LookupGrid::shownFields() const
{
    QStringList fields;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Visual order is used, so the names follow the screen after moveColumnFirst.
        if (!header->isSectionHidden(logical) && m_dataset)
            fields << m_dataset->fields().value(logical).name;
    }
    return fields;
}

int LookupGrid::pixelWidth(int chars) const
{
    // Example: a 7-pixel '0' and 6 characters give 6 × 7 + 6 = 48 pixels.
    return chars * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 6;
}

int LookupGrid::columnsWidth() const
{
    // Example: a 12-pixel indicator and shown columns of 48 and 216 pixels give 13 + 49 + 217 =
    // 279.
    int width = verticalHeader()->width() + 1;
    const QHeaderView *header = horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (!header->isSectionHidden(logical))
            width += header->sectionSize(logical) + 1;
    }
    return width;
}

void LookupGrid::fitColumnsToContents()
{
    QHeaderView *header = horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const int needed = std::max(sizeHintForColumn(logical), header->sectionSizeHint(logical));
        // Only widens a column, so set widths act as a floor.
        if (header->sectionSize(logical) < needed)
            header->resizeSection(logical, needed);
    }
}

void LookupGrid::applyColumns()
{
    if (!m_dataset)
        return;
    QHeaderView *header = horizontalHeader();
    const int count = model()->columnCount();
    QList<int> shown;       // logical columns, left to right
    QList<int> shownChars;  // their widths
    QMap<int, QString> titles;
    for (const ColumnDef &definition : std::as_const(m_columns)) {
        const int logical = m_dataset->fieldIndex(definition.field);
        // A field that is not found, lies beyond the model's columns, or is listed twice is
        // skipped; the first listing wins.
        if (logical < 0 || logical >= count || shown.contains(logical))
            continue;
        const std::optional<FieldDef> field = m_dataset->field(definition.field);
        shown << logical;
        // A width of 0 or less falls back to the field's display width.
        shownChars << (definition.width > 0 ? definition.width : field->displayWidth);
        titles.insert(logical, definition.title);
    }
    m_titles->setTitles(titles);
    for (int logical = 0; logical < count; ++logical)
        header->setSectionHidden(logical, !shown.contains(logical));
    for (int i = 0; i < shown.size(); ++i) {
        // Sections are placed in ascending position, so earlier ones stay put. Example: shown [2,
        // 0] moves logical 2 to visual 0, then logical 0 to visual 1.
        header->moveSection(header->visualIndex(shown[i]), i);
        header->resizeSection(shown[i], pixelWidth(shownChars[i]));
    }
}

void LookupGrid::showCurrentRow(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else if (currentIndex().row() != row) {
        // The first visible column in visual order is used, so scrollTo targets a shown cell;
        // column 0 is the fallback when none is shown.
        int column = 0;
        const QHeaderView *header = horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual))) {
                column = header->logicalIndex(visual);
                break;
            }
        }
        const QModelIndex index = model()->index(row, column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    m_syncing = false;
    // The header does not track the current row, so its viewport is repainted to move the
    // triangle, even when the row was already current.
    verticalHeader()->viewport()->update();
}

} // namespace brindler
