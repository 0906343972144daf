/*
 * Wraps a caller-owned item model as a dataset that the search positions in place. open() and
 * close() only flip a flag and call rowsReplaced(). fields() falls back to one text field per
 * column when setFields() gave none.
 */
#include "ModelDataset.h"

namespace brindler {

ModelDataset::ModelDataset(QAbstractItemModel *rows, QObject *parent) : LookupDataset(parent), m_rows(rows) {}

void ModelDataset::setFields(const QList<FieldDef> &fields)
{
    m_fields = fields;
}

void ModelDataset::open()
{
    if (m_open)
        return;
    m_open = true;
    rowsReplaced();
}

void ModelDataset::close()
{
    if (!m_open)
        return;
    m_open = false;
    rowsReplaced();
}

QList<FieldDef> ModelDataset::fields() const
{
    // A model that is gone yields the empty list; described fields win over headers even when
    // their count differs from the columns.
    if (!m_fields.isEmpty() || !m_rows)
        return m_fields;
    QList<FieldDef> fromHeaders;
    for (int column = 0; column < m_rows->columnCount(); ++column) {
        FieldDef field;
        field.name = m_rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        field.displayWidth = defaultDisplayWidth(field.type, 0);
        fromHeaders << field;
    }
    return fromHeaders;
}

} // namespace brindler
