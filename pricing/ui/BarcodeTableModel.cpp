/*
 * Loads the barcode rows through one forward-only query in blocks as the view scrolls, and keeps
 * every row read so far in m_rows. reopen starts the query and reads the first block, and
 * fetchMore appends later blocks. readBlock drops the query once the last row is read, which ends
 * canFetchMore. setBarcode lets a walk overwrite one row's barcode, reading ahead to that row
 * first when it is not yet held.
 */
#include "BarcodeTableModel.h"

#include "Sql.h"
#include <QCoreApplication>

namespace brindler {

namespace {
// Rows read per block: the first block comes with reopen, and each later one with a fetchMore.
constexpr int BlockRows = 256;
}

BarcodeTableModel::BarcodeTableModel(const QSqlDatabase &app, QObject *parent)
    : QAbstractTableModel(parent), m_app(app)
{
}

BarcodeTableModel::~BarcodeTableModel() = default;

void BarcodeTableModel::close()
{
    beginResetModel();
    m_query.reset();
    m_rows.clear();
    endResetModel();
}

void BarcodeTableModel::reopen()
{
    beginResetModel();
    m_query.reset();
    m_rows.clear();
    try {
        auto query = std::make_unique<SqlQuery>(m_app);
        query->setForwardOnly(true);
        query->exec(QStringLiteral(
            "Select M_PluLinkId, M_Barcode From Mas_Stock_Barcode Order By M_PluLinkId, M_Barcode"));
        m_query = std::move(query);
        m_rows = readBlock(BlockRows);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

std::vector<BarcodeTableModel::Row> BarcodeTableModel::readBlock(int rows)
{
    std::vector<Row> block;
    // Stops early once the query has been dropped, so a call after the end returns an empty block.
    for (int i = 0; i < rows && m_query; ++i) {
        if (!m_query->next()) {
            m_query.reset(); // every row read: end the read transaction
            break;
        }
        block.push_back({m_query->value(0).toString(), m_query->value(1).toString()});
    }
    return block;
}

bool BarcodeTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query != nullptr;
}

void BarcodeTableModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<Row> block = readBlock(BlockRows);
    // Nothing was left to read. The query is gone now, and no empty insert is announced.
    if (block.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(block.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    endInsertRows();
}

void BarcodeTableModel::setBarcode(qint64 row, const QString &barcode)
{
    // Reads whole blocks until the row is held or the table ends. For row 600 with 256 rows held,
    // two fetches bring the count to 768.
    while (qint64(m_rows.size()) <= row && canFetchMore({}))
        fetchMore({});
    if (row < 0 || row >= qint64(m_rows.size()))
        return;
    Row &stored = m_rows[std::size_t(row)];
    // An unchanged barcode emits no dataChanged, so posting rows that did not change costs no
    // repaint.
    if (stored.barcode == barcode)
        return;
    stored.barcode = barcode;
    Q_EMIT dataChanged(index(int(row), BarcodeColumn), index(int(row), BarcodeColumn));
}

QString BarcodeTableModel::barcodeAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].barcode : QString();
}

int BarcodeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BarcodeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BarcodeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    return index.column() == PluLinkIdColumn ? row.pluLinkId : row.barcode;
}

QVariant BarcodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == PluLinkIdColumn ? QCoreApplication::translate("BarcodeTableModel", "PluLinkId")
                                      : QCoreApplication::translate("BarcodeTableModel", "Barcode");
}

} // namespace brindler
