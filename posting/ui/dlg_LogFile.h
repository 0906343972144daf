#pragma once
// "Log File": the sales-update log rows of one day with the description of
// their status; rows whose status is not 0 in red; the newest row current.

#include "SalesUpdateLog.h"

#include <QDialog>
#include <QSqlDatabase>

class QDateEdit;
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

    // "Date Filter": the rows of the chosen day.
    void DateFilterClick();

private:
    void fill(const std::vector<LogRow> &rows);

    QSqlDatabase m_his;
    QTableWidget *m_grid;
    QDateEdit *m_date;
    QPushButton *m_filter;
    QPushButton *m_close;
};

} // namespace brindler::posting
