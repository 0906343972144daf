#pragma once
// The grid of a lookup: a dataset's rows, whole rows selected, only the
// columns of a column list (in its order, with its widths in characters
// and its titles), and a row indicator column that marks the current row.
// The grid and the dataset share one current row: moving either moves the
// other. Column set-up survives the dataset being re-run.

#include "ColumnList.h"
#include "LookupDataset.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMap>
#include <QPointer>
#include <QTableView>

namespace brindler {


// Titles over a dataset's model; the row indicator column gets no text.
class ColumnTitles : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    void setTitles(const QMap<int, QString> &titles);
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QMap<int, QString> m_titles;
};

class LookupGrid : public QTableView {
    Q_OBJECT
public:
    explicit LookupGrid(QWidget *parent = nullptr);

    void setDataset(LookupDataset *dataset);
    LookupDataset *dataset() const { return m_dataset; }

    void setColumns(const QList<ColumnDef> &columns);
    const QList<ColumnDef> &columns() const { return m_columns; }
    // Makes the column of `field` (found without regard to case) the first.
    void moveColumnFirst(const QString &field);
    // Field names of the shown columns, left to right.
    QStringList shownFields() const;

    // Pixel width of a column `chars` characters wide in the grid's font.
    int pixelWidth(int chars) const;
    // Sum over the shown columns and the indicator column of width + 1.
    int columnsWidth() const;
    // Widens each shown column to what its rows on screen and its title
    // need (a set width may be too narrow for a value or a wide font).
    void fitColumnsToContents();

private:
    void applyColumns();
    void showCurrentRow(int row);

    QPointer<LookupDataset> m_dataset;
    ColumnTitles *m_titles;
    QList<ColumnDef> m_columns;
    bool m_syncing = false;
};

} // namespace brindler
