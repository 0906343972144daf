#pragma once
// The editor of a number cell in the handheld grid: a plain right-aligned
// text box that takes a number with a dot, as many decimals as typed. The
// default spin box covered the figure with its arrows and kept only two
// decimals of a quantity.

#include <QStyledItemDelegate>

namespace brindler::handheld {

class NumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace brindler::handheld
