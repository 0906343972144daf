#pragma once
// The preview of a price presetting selection: the selected items in a
// read-only grid whose every second visible row is banded, and their number.

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace brindler {

class TdlgPreviewPrice : public QDialog {
    Q_OBJECT
public:
    // Runs `sql` (the selected items' code, descriptions, attribute and
    // size) on `app`; throws DatabaseError when it cannot be read.
    TdlgPreviewPrice(const QSqlDatabase &app, const QString &sql, qint64 total, QWidget *parent = nullptr);
    ~TdlgPreviewPrice() override;

    QTableView &grid() const { return *m_grid; }
    QLabel &totalLabel() const { return *m_total; }
    QPushButton &closeButton() const { return *m_close; }

private:
    QTableView *m_grid;
    QSqlQueryModel *m_model;
    QLabel *m_total;
    QPushButton *m_close;
};

} // namespace brindler
