#pragma once
// MAS_STOCK_BARCODE in primary order for the trim dialog's grid: the two
// columns PluLinkId and Barcode, read in blocks as the grid scrolls, so a
// large table opens at once. A walk in progress writes the rows it posted
// into the model, so the grid shows them as they now stand.

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

namespace brindler {

class SqlQuery;

class BarcodeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PluLinkIdColumn, BarcodeColumn, ColumnCount };

    explicit BarcodeTableModel(const QSqlDatabase &app, QObject *parent = nullptr);
    ~BarcodeTableModel() override;

    // Reads the table again from its first row (throws DatabaseError).
    void reopen();
    void close();
    bool isOpen() const { return m_query != nullptr || !m_rows.empty(); }

    // The barcode of row `row` as a walk posted it; reads ahead up to it
    // when needed.
    void setBarcode(qint64 row, const QString &barcode);
    QString barcodeAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Row {
        QString pluLinkId;
        QString barcode;
    };
    std::vector<Row> readBlock(int rows);

    QSqlDatabase m_app;
    std::unique_ptr<SqlQuery> m_query; // open while rows remain unread
    std::vector<Row> m_rows;
};

} // namespace brindler
