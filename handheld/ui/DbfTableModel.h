#pragma once
// A handheld file as an editable table: one row per record in file order,
// one column per field. An edited cell is written to the file at once.
//
// A record being inserted is a row of the model only, after the file's
// records, until it is posted: a cancelled insert leaves nothing in the file.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <functional>

namespace brindler {
class DbfTable;
}

namespace brindler::handheld {

class DbfTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width;        // characters
        QString picture;  // display picture of a number field; empty for text
    };

    DbfTableModel(DbfTable &file, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void setEditable(bool editable);
    const QList<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;

    // Adds an empty row for a record to insert and returns its row; the
    // record reaches the file when it is posted.
    int beginInsert();
    bool isInserting() const { return m_inserting; }
    bool isInsertRow(int row) const;
    // Whether a value was typed into the row being inserted.
    bool insertModified() const { return !m_pending.isEmpty(); }
    // Appends the record with what was typed into it. Throws DbfError; the
    // file then keeps no part of it and the row stays for another try.
    void postInsert();
    // Drops the row being inserted.
    void cancelInsert();

    void deleteRecord(int row);
    // After records were appended to the file behind the model's back; a
    // row being inserted is dropped.
    void reload();

    // Errors of the file while editing (the view shows them).
    void setErrorHandler(std::function<void(const QString &)> handler) { m_onError = std::move(handler); }

Q_SIGNALS:
    // After a record was written, appended or deleted.
    void recordsChanged();

private:
    DbfTable &m_file;
    QList<Column> m_columns;
    bool m_editable = false;
    bool m_inserting = false;
    QHash<int, QVariant> m_pending; // column -> typed value of the row being inserted
    std::function<void(const QString &)> m_onError;
};

} // namespace brindler::handheld
