#pragma once
// The rows a report prints: named columns and rows of values, filled by
// the caller from a query, a handheld file or anything else. The report
// module itself reads no database.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace brindler::report {

class ReportData {
public:
    ReportData() = default;
    explicit ReportData(QStringList columns);

    const QStringList &columns() const { return m_columns; }
    // Column number of a name, without regard to letter case; -1 if absent.
    int columnIndex(const QString &name) const;

    // Appends a row; missing trailing values are null, extra ones dropped.
    void addRow(QVariantList values);
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &name) const;

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

// A value as a number for sums and pictures: null and text that is not a
// number count as 0; `ok` tells whether it was a number.
double numberOf(const QVariant &value, bool *ok = nullptr);

} // namespace brindler::report
