/*
 * Extends QTableView so that Enter outside an editor moves to the next visible column, wrapping to
 * the first column of the next row and stopping at the last cell. Enter inside an editor arrives
 * as a SubmitModelCache close, which closeEditor turns into the same move. postEdit commits the
 * open editor before closing it, and cancelEdit closes it without committing.
 */
#include "HandheldGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace brindler::handheld {

void HandheldGrid::postEdit()
{
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void HandheldGrid::cancelEdit()
{
    if (QWidget *editor = indexWidget(currentIndex()))
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void HandheldGrid::moveToNextColumn()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid() || !model())
        return;
    int row = at.row();
    int column = at.column();
    do {
        if (++column >= model()->columnCount()) {
            column = 0;
            // On the last row's last column the current cell stays where it is.
            if (row + 1 >= model()->rowCount())
                return;
            ++row;
        }
    } while (isColumnHidden(column));
    setCurrentIndex(model()->index(row, column));
}

void HandheldGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isEditing()) {
        moveToNextColumn();
        return;
    }
    QTableView::keyPressEvent(event);
}

void HandheldGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor submits it: move on as Enter does outside one.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The base view gets NoHint, so it neither submits nor reverts the model cache and does not
    // move by itself; the only move is the one made here.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveToNextColumn();
}

} // namespace brindler::handheld
