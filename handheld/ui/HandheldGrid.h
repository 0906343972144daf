#pragma once
// The grid of a handheld file: Enter moves on to the next column (and
// finishes an edit there), and the navigator can post or cancel the edit
// in progress.

#include <QTableView>

namespace brindler::handheld {

class HandheldGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // The cell editor open now, if any, written to the file or dropped.
    void postEdit();
    void cancelEdit();
    bool isEditing() const { return state() == EditingState; }
    // The next column to the right, wrapping to the next record.
    void moveToNextColumn();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace brindler::handheld
