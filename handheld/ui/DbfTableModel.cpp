/*
 * Presents a DbfTable as a Qt table model. A column with a picture is a number, shown through
 * FormatFloat and edited as a double; a column without one is text. An edit to an existing row is
 * written to the file at once and emits recordsChanged. An inserted row exists only as m_pending
 * values until postInsert appends a record and writes them, so the calls go beginInsert, setData
 * on that row, then postInsert or cancelInsert.
 */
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
    // The row being inserted is counted after the file's records; a closed file shows no rows at
    // all.
    return parent.isValid() || !m_file.isOpen() ? 0 : m_file.recordCount() + (m_inserting ? 1 : 0);
}

int DbfTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Field names match case-insensitively; -1 means no column shows that field.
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
    if (isInsertRow(index.row())) {
        const QVariant typed = m_pending.value(index.column());
        // A number cell of the new row that is still untyped displays as blank text but edits as
        // 0.0; a text cell shows what was typed, or an empty string.
        if (!number || !typed.isValid())
            return number && role == Qt::EditRole ? QVariant(0.0) : QVariant(typed.toString());
        return role == Qt::EditRole ? typed : QVariant(FormatFloat(column.picture, typed.toDouble()));
    }
    if (!number)
        return m_file.readString(index.row(), column.field);
    // A null number field also displays blank and edits as 0.0, so the editor always starts from a
    // number.
    if (m_file.isNull(index.row(), column.field))
        return role == Qt::EditRole ? QVariant(0.0) : QVariant(QString());
    const double value = m_file.readDouble(index.row(), column.field);
    return role == Qt::EditRole ? QVariant(value) : QVariant(FormatFloat(column.picture, value));
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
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
    if (isInsertRow(index.row())) {
        bool ok = true;
        // A number column takes only text that converts to a double; anything else is refused and
        // the pending value stays as it was.
        const QVariant typed = column.picture.isEmpty() ? QVariant(value.toString()) : QVariant(value.toDouble(&ok));
        if (!ok)
            return false;
        // An editor closed on a cell it did not change types nothing.
        if (!m_pending.contains(index.column()) && typed == data(index, Qt::EditRole))
            return true;
        // An untouched number cell reads back 0.0, so confirming 0 in it records nothing and
        // insertModified stays false; any other value is kept here until the post.
        m_pending.insert(index.column(), typed);
        Q_EMIT dataChanged(index, index);
        return true;
    }
    try {
        // If the file raises DbfError, the handler receives the message and false is returned, so
        // the view keeps the old value.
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

bool DbfTableModel::isInsertRow(int row) const
{
    // The insert row is always the index just past the last record.
    return m_inserting && row == m_file.recordCount();
}

int DbfTableModel::beginInsert()
{
    const int row = m_file.recordCount();
    // A second beginInsert while one is open adds no row; it returns the same row.
    if (m_inserting)
        return row;
    beginInsertRows({}, row, row);
    m_inserting = true;
    m_pending.clear();
    endInsertRows();
    return row;
}

void DbfTableModel::postInsert()
{
    if (!m_inserting)
        return;
    const int record = m_file.appendRecord();
    try {
        for (auto typed = m_pending.cbegin(); typed != m_pending.cend(); ++typed) {
            const Column &column = m_columns[typed.key()];
            if (column.picture.isEmpty())
                m_file.writeString(record, column.field, typed.value().toString());
            else
                m_file.writeDouble(record, column.field, typed.value().toDouble());
        }
    } catch (const DbfError &) {
        // m_inserting and m_pending change only after every write succeeds, so a failed post
        // removes the half-written record and leaves the typed values in place.
        m_file.deleteRecord(record);
        throw;
    }
    // The row stays where it is; it now shows the file's record.
    m_inserting = false;
    m_pending.clear();
    Q_EMIT dataChanged(index(record, 0), index(record, columnCount() - 1));
    Q_EMIT recordsChanged();
}

void DbfTableModel::cancelInsert()
{
    if (!m_inserting)
        return;
    // The insert row sits at recordCount, which has not changed while inserting.
    const int row = m_file.recordCount();
    beginRemoveRows({}, row, row);
    m_inserting = false;
    m_pending.clear();
    endRemoveRows();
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
    // A reset makes views query rowCount and data again, picking up records that were appended
    // outside the model.
    beginResetModel();
    m_inserting = false;
    m_pending.clear();
    endResetModel();
}

} // namespace brindler::handheld
