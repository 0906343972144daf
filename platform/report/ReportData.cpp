/*
 * Stores report rows as value lists of the column count, and reads them by index or by column name
 * without regard to case. It returns a null value for any row or column out of range, including an
 * unknown name.
 */
#include "ReportData.h"

namespace brindler::report {

ReportData::ReportData(QStringList columns) : m_columns(std::move(columns)) {}

int ReportData::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ReportData::addRow(QVariantList values)
{
    // Pads short rows with nulls and drops extra values, so every row matches the columns.
    values.resize(m_columns.size());
    m_rows.push_back(std::move(values));
}

QVariant ReportData::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[size_t(row)][column];
}

QVariant ReportData::value(int row, const QString &name) const
{
    return value(row, columnIndex(name));
}

double numberOf(const QVariant &value, bool *ok)
{
    bool converted = false;
    double number = 0;
    if (!value.isNull()) {
        // Only QString values are trimmed first; other types rely on QVariant's own conversion.
        if (value.typeId() == QMetaType::QString)
            number = value.toString().trimmed().toDouble(&converted);
        else
            number = value.toDouble(&converted);
    }
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

} // namespace brindler::report
