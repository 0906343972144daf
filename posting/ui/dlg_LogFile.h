#pragma once
// "Log File": the sales-update log rows of one day with the description of
// their status; rows whose status is not 0 in red; the newest row current.
// The whole memo of the current row shows in a pane under the list (a memo
// runs to many lines: the stores' errors of a run).

#include "SalesUpdateLog.h"

#include <QDialog>
#include <QSqlDatabase>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace brindler::posting {

class TdlgLogFile : public QDialog {
    Q_OBJECT
public:
    // Lists today's rows (a database error is thrown to the caller).
    explicit TdlgLogFile(QSqlDatabase his, QWidget *parent = nullptr);

    QTableWidget &grid() { return *m_grid; }
    QDateEdit &date() { return *m_date; }
    QPushButton &filterButton() { return *m_filter; }
    QPlainTextEdit &memoPane() { return *m_memo; }

    // "Date Filter": the rows of the chosen day.
    void onDateFilterClicked();

private:
    void fill(const std::vector<LogRow> &rows);
    void showMemo(int row);

    QSqlDatabase m_his;
    QTableWidget *m_grid;
    QPlainTextEdit *m_memo;
    std::vector<LogRow> m_rows;
    QDateEdit *m_date;
    QPushButton *m_filter;
    QPushButton *m_close;
};

} // namespace brindler::posting
