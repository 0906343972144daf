#pragma once
// The drop-down lookup box: a combo box whose drop-down is a grid over a
// query (stores, terminals, price levels, codes, shelves). It shows the
// listed columns with their widths and titles, takes its value from one
// field, and either lets the user type a value or only pick one.
//
//   auto *store = new LookupBox(this);
//   store->addColumn("M_CODE", 6, "Code");
//   store->addColumn("M_DESC", 30, "Description");
//   store->addColumn("M_ODESC", 30, "Other Description");
//   store->setValueField("M_CODE");
//   store->setQuery(databases.db(LogicalDb::Sys),
//                   "Select M_Code, M_Desc, M_ODesc From Mas_Store Order By M_Code");
//   store->setValue(settings.DefaultStore);
//
// A detail list names the master's value as a parameter; it is re-read
// whenever the master's value changes:
//
//   terminal->setQuery(databases.db(LogicalDb::App),
//                      "Select M_Code, M_Desc, M_ODesc, M_Store From Mas_WorkStation "
//                      "Where M_Store=:M_Code Order By M_Code");
//   terminal->linkToMaster(*store, "M_Code");
//
// value() is the box's text: the picked row's value field, or what the
// user typed when typing is allowed. valueChanged() follows every change of
// it, by a pick, by typing or by setValue(). fieldValue() reads another
// column of the row that holds the value (a store's description).
// setQuery() and refresh() read the list at once and throw DatabaseError
// when it cannot be read.

#include "ColumnList.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QVariant>

namespace brindler {

class LookupGrid;
class SqlDataset;

class LookupBox : public QComboBox {
    Q_OBJECT
public:
    explicit LookupBox(QWidget *parent = nullptr);
    ~LookupBox() override;

    // Columns of the drop-down grid, left to right; `width` in characters.
    // Columns of the query that are not added stay hidden. Without any
    // added column every column is shown.
    void addColumn(const QString &field, int width, const QString &title);
    // The field whose value the box takes (the first column when unset).
    void setValueField(const QString &field);
    QString valueField() const { return m_valueField; }
    // Pick-only: no typing, only rows of the list. Typing is allowed by default.
    void setPickOnly(bool pickOnly);
    bool isPickOnly() const { return !isEditable(); }

    // The list's SQL text on a connection, read at once.
    void setQuery(const QSqlDatabase &db, const QString &sql);
    // A value for parameter :name, used from the next refresh().
    void setParameter(const QString &name, const QVariant &value);
    // Reads the list again, keeping the value.
    void refresh();
    // Re-reads this list with `parameter` set to the master's value, now
    // and whenever the master's value changes.
    void linkToMaster(LookupBox &master, const QString &parameter);

    QString value() const;
    // Shows `value`: the row holding it, or, when typing is allowed, the
    // text itself. A pick-only box with a value not in the list is empty.
    void setValue(const QString &value);
    // Another field of the row holding the value; invalid when no row does.
    QVariant fieldValue(const QString &field) const;

    // The list: number of rows and the value field of a row.
    int rowCount() const;
    QString valueAt(int row) const;
    SqlDataset &dataset() const { return *m_dataset; }
    LookupGrid *grid() const { return m_grid; }

    void showPopup() override;

Q_SIGNALS:
    void valueChanged(const QString &value);

private:
    void applyColumns();
    void announce();
    int rowOf(const QString &value) const;

    SqlDataset *m_dataset;
    LookupGrid *m_grid;
    QList<ColumnDef> m_columns;
    QString m_valueField;
    QString m_lastValue;
    bool m_quiet = false;
};

} // namespace brindler
