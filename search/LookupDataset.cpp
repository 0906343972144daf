/*
 * Implements row access and positioning for LookupDataset on top of the Qt item model that model()
 * returns. hasRow fetches lazily loaded rows only as far as the asked row, while rowCount fetches
 * them all. locate scans from the first row, tests each key with valueMatches and moves the
 * current row with setCurrentRow, which emits currentRowChanged only on a change. rowsReplaced
 * resets the current row after a reload. LocateByValues turns a comma- or semicolon-separated
 * field list into the keys that locate takes.
 */
#include "LookupDataset.h"

#include "Utils.h"

namespace brindler {

namespace {

bool valueMatches(const QVariant &value, const QVariant &key, LocateOptions options)
{
    // A null key matches only null values; a null value never matches a non-null key.
    if (key.isNull())
        return value.isNull();
    if (value.isNull())
        return false;
    // Either side being a string makes the test textual, so a numeric 12 matches the key "12", and
    // with partialKey also "1".
    const bool textual = key.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString;
    if (textual) {
        const QString have = value.toString();
        const QString want = key.toString();
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
    }
    // Other values use QVariant::compare; an unordered pair, such as unrelated types, does not
    // match.
    return QVariant::compare(value, key) == QPartialOrdering::Equivalent;
}

} // namespace

LookupDataset::~LookupDataset() = default;

int LookupDataset::fieldIndex(const QString &name) const
{
    // Names compare without case against the trimmed name; the first match wins.
    const QList<FieldDef> all = fields();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<FieldDef> LookupDataset::field(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        return std::nullopt;
    return fields().at(index);
}

bool LookupDataset::hasRow(int row) const
{
    QAbstractItemModel *rows = model();
    if (!rows || row < 0 || !isOpen())
        return false;
    // Fetches only while the row lies beyond the loaded rows, so testing row 0 loads no more than
    // the first batch.
    while (row >= rows->rowCount() && rows->canFetchMore({}))
        rows->fetchMore({});
    return row < rows->rowCount();
}

bool LookupDataset::isEmpty() const
{
    return !hasRow(0);
}

int LookupDataset::rowCount() const
{
    QAbstractItemModel *rows = model();
    if (!rows || !isOpen())
        return 0;
    // Counting loads every remaining row first.
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    return rows->rowCount();
}

QVariant LookupDataset::value(int row, int field) const
{
    if (!hasRow(row))
        return {};
    QAbstractItemModel *rows = model();
    return rows->data(rows->index(row, field), Qt::EditRole);
}

void LookupDataset::setCurrentRow(int row)
{
    // A row that does not exist, negative ones included, becomes -1, meaning no current row.
    if (!hasRow(row))
        row = -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    Q_EMIT currentRowChanged(row);
}

QVariant LookupDataset::currentValue(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0 || m_currentRow < 0)
        return {};
    return value(m_currentRow, index);
}

bool LookupDataset::locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options)
{
    QList<int> columns;
    for (const QString &name : fieldNames) {
        const int index = fieldIndex(name);
        if (index < 0)
            return false;
        columns << index;
    }
    // Unknown names, an empty list or a count mismatch fail before any row is read.
    if (columns.isEmpty() || columns.size() != values.size())
        return false;
    // Rows are tested in order, so the first full match becomes current; with no match the current
    // row stays.
    for (int row = 0; hasRow(row); ++row) {
        bool all = true;
        for (int i = 0; i < columns.size() && all; ++i)
            all = valueMatches(value(row, columns[i]), values[i], options);
        if (all) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void LookupDataset::rowsReplaced()
{
    // The rows are new: announce the first row even when the number is the same.
    m_currentRow = -1;
    setCurrentRow(isOpen() && hasRow(0) ? 0 : -1);
    // With no rows, setCurrentRow saw no change from -1 and emitted nothing, so -1 is announced
    // here.
    if (m_currentRow < 0)
        Q_EMIT currentRowChanged(-1);
    Q_EMIT reloaded();
}

bool LocateByValues(LookupDataset &dataset, const QString &fieldNames, const QVariantList &values,
                    LocateOptions options)
{
    const QStringList names = SplitCommaText(ReplaceAll(fieldNames, QStringLiteral(";"), QStringLiteral(",")));
    // Names and values pair by position, and extra names or values are ignored. If every given
    // value is null, nothing is searched.
    int given = 0;
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        if (!values[i].isNull())
            ++given;
    }
    if (given == 0)
        return false;

    QStringList keyFields;
    QVariantList keyValues;
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        if (values[i].isNull())
            continue;
        const std::optional<FieldDef> field = dataset.field(names[i]);
        // Null values, unknown fields, non-Data fields and memo fields are dropped. If all are
        // dropped, locate gets no columns and returns false.
        if (!field || field->kind != FieldKind::Data || field->type == FieldType::Memo
            || field->type == FieldType::FormattedMemo)
            continue;
        keyFields << names[i];
        keyValues << values[i];
    }
    return dataset.locate(keyFields, keyValues, options);
}

} // namespace brindler
