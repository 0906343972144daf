#pragma once
// A dataset the search works on: rows of named fields with a current row
// (the record a grid stands on). Two kinds exist: SqlDataset, a query with
// its own SQL text that the search narrows by re-running it, and
// ModelDataset, any item model that the search positions in place.
//
// The rows come from model(): column i is field i. Rows are fetched as far
// as a caller needs them, so a large list is not read whole for a grid.

#include "FieldType.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brindler {

enum class FieldKind { Data, Lookup, Calculated };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    FieldKind kind = FieldKind::Data;
    int size = 0;          // characters of a text field, 0 for other types
    int displayWidth = 10; // characters
    QString displayLabel;  // the field name when empty
    bool visible = true;

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

// How locate compares a key with a field's value.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a text key matches values that begin with it
};

class LookupDataset : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LookupDataset() override;

    virtual bool isOpen() const = 0;
    // Throws DatabaseError when the rows cannot be read.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual QAbstractItemModel *model() const = 0;
    virtual QList<FieldDef> fields() const = 0;
    // An SQL query whose text the search may change and run again.
    virtual bool isQuery() const { return false; }

    // Index of a field by name, without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    std::optional<FieldDef> field(const QString &name) const;

    // No rows (fetches at most the first).
    bool isEmpty() const;
    // Whether `row` exists, fetching up to it.
    bool hasRow(int row) const;
    // Every row, fetching the rest.
    int rowCount() const;
    QVariant value(int row, int field) const;

    // The current row: -1 on an empty or closed dataset, else the first row
    // after opening until someone moves it.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    QVariant currentValue(const QString &fieldName) const;

    // Moves to the first row whose fields match the values (all of them);
    // stays put and returns false when none does.
    bool locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options);

Q_SIGNALS:
    void currentRowChanged(int row);
    // Emitted after the dataset was opened or closed (its rows were replaced).
    void reloaded();

protected:
    // For open() and close() of the kinds: first row current (or -1), then reloaded().
    void rowsReplaced();

private:
    int m_currentRow = -1;
};

// Positions `dataset` on the record of a previous pick. `fieldNames` lists
// the fields separated by "," or ";" (blanks separate too unless quoted);
// `values` holds their values at the same positions. Null values, fields the
// dataset lacks, lookup and calculated fields and memo fields are left out.
// Returns false when no value is left or no record matches.
bool LocateByValues(LookupDataset &dataset, const QString &fieldNames, const QVariantList &values,
                    LocateOptions options);

} // namespace brindler
