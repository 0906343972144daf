/*
 * Gives cells whose EditRole value is a double a frameless, right-aligned QLineEdit whose
 * validator takes C-locale numbers in standard notation; every other cell gets the default editor.
 * The editor starts with the value as its shortest exact decimal, all selected so that typing
 * replaces it, and on commit the text is parsed in the C locale.
 */
#include "NumberCellDelegate.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

namespace brindler::handheld {

namespace {

bool isNumber(const QModelIndex &index)
{
    // DbfTableModel returns a double in EditRole for every number column, including blank and null
    // cells, so this test picks exactly the number columns.
    return index.data(Qt::EditRole).typeId() == QMetaType::Double;
}

} // namespace

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!isNumber(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    edit->setFrame(false);
    return edit;
}

void NumberCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !isNumber(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // Shortest round-trip text: 2.5 shows as "2.5" and 12 as "12", with no padding to a fixed
    // number of decimals.
    edit->setText(QString::number(index.data(Qt::EditRole).toDouble(), 'f', QLocale::FloatingPointShortest));
    edit->selectAll();
}

void NumberCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !isNumber(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    bool ok = false;
    // The C locale always reads a dot as the decimal point, whatever the system locale is; text
    // that does not parse, such as an empty box, writes nothing.
    const double value = QLocale::c().toDouble(edit->text(), &ok);
    if (ok)
        model->setData(index, value, Qt::EditRole);
}

} // namespace brindler::handheld
