#pragma once
// Trim Multiple Barcode: a grid over MAS_STOCK_BARCODE and a Start button
// that, after a question, walks every row with TrimBarcode while the grid
// follows. Start stays disabled during the walk; a Close asked for during
// the walk is carried out when the walk has ended. After a row the database
// refused, Start stays disabled until the dialog is closed.

#include <QDialog>

class QPushButton;
class QTableView;

namespace brindler {

class BarcodeTableModel;
class Databases;
class UserPort;

class TdlgTrimBarcode : public QDialog {
    Q_OBJECT
public:
    // Opens the table at once (throws DatabaseError).
    TdlgTrimBarcode(Databases &databases, UserPort &port, QWidget *parent = nullptr);
    ~TdlgTrimBarcode() override;

    QTableView &grid() const { return *m_grid; }
    BarcodeTableModel &table() const { return *m_table; }
    QPushButton &startButton() const { return *m_start; }
    QPushButton &closeButton() const { return *m_close; }
    bool running() const { return m_running; }

    void reject() override;

private:
    class WalkFollower;

    void onStartClicked();
    bool askToStart();
    void walk();

    Databases &m_databases;
    UserPort &m_port;
    BarcodeTableModel *m_table = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_close = nullptr;
    bool m_running = false;
    bool m_closeAsked = false;
};

} // namespace brindler
