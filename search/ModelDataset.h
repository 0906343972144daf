#pragma once
// Any item model as a dataset: the search does not re-run it but positions
// it in place. Fields are the model's columns, named by their horizontal
// header text, unless the owner describes them.

#include "LookupDataset.h"

#include <QPointer>

namespace brindler {

class ModelDataset : public LookupDataset {
    Q_OBJECT
public:
    // `rows` stays owned by the caller.
    explicit ModelDataset(QAbstractItemModel *rows, QObject *parent = nullptr);

    // Describes the columns (types, widths, labels); without it every column
    // is a text field named by its header.
    void setFields(const QList<FieldDef> &fields);

    bool isOpen() const override { return m_open; }
    void open() override;
    void close() override;
    QAbstractItemModel *model() const override { return m_rows; }
    QList<FieldDef> fields() const override;

private:
    QPointer<QAbstractItemModel> m_rows;
    QList<FieldDef> m_fields;
    bool m_open = false;
};

} // namespace brindler
