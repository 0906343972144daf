#include "DbfTableModel.h"

#include "DbfTable.h"
#include "NumberFormat.h"

namespace brindler::handheld {

DbfTableModel::DbfTableModel(DbfTable &file, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_file(file), m_columns(std::move(columns))
{
}

int DbfTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_file.isOpen() ? 0 : m_file.recordCount();
}

int DbfTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DbfTableModel::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant DbfTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Column &column = m_columns[index.column()];
    const bool number = !column.picture.isEmpty();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (!number)
        return m_file.readString(index.row(), column.field);
    if (m_file.isNull(index.row(), column.field))
        return role == Qt::EditRole ? QVariant(0.0) : QVariant(QString());
    const double value = m_file.readDouble(index.row(), column.field);
    return role == Qt::EditRole ? QVariant(value) : QVariant(FormatFloat(column.picture, value));
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_columns.value(section).title;
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DbfTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable)
        return false;
    const Column &column = m_columns[index.column()];
    try {
        if (column.picture.isEmpty()) {
            m_file.writeString(index.row(), column.field, value.toString());
        } else {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                return false;
            m_file.writeDouble(index.row(), column.field, number);
        }
    } catch (const DbfError &error) {
        if (m_onError)
            m_onError(error.message());
        return false;
    }
    Q_EMIT dataChanged(index, index);
    Q_EMIT recordsChanged();
    return true;
}

void DbfTableModel::setEditable(bool editable)
{
    m_editable = editable;
}

int DbfTableModel::appendRecord()
{
    const int row = m_file.recordCount();
    beginInsertRows({}, row, row);
    m_file.appendRecord();
    endInsertRows();
    Q_EMIT recordsChanged();
    return row;
}

void DbfTableModel::deleteRecord(int row)
{
    beginRemoveRows({}, row, row);
    m_file.deleteRecord(row);
    endRemoveRows();
    Q_EMIT recordsChanged();
}

void DbfTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace brindler::handheld
