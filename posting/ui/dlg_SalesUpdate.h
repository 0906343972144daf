#pragma once
// "Sales Update": the repair of a sales update that did not complete. Lists
// the marked sales whose quantities never reached stock movement for the
// stores chosen when the dialog opens, and adds the missing quantities.
// While an update runs, the links and closing do nothing; the rows shown
// are those the update reads again under the sales update's lock.

#include "SalesRepair.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class TdlgSalesUpdate : public QDialog {
    Q_OBJECT
public:
    // Asks for the stores (the store selection), creates the log folder
    // (throws "Cannot create ..." when it cannot) and runs Filter.
    TdlgSalesUpdate(Databases &databases, UserPort &user, const QString &programFolder, QWidget *parent = nullptr,
                    const QString &storeCondition = QString(), bool askForStores = true);
    ~TdlgSalesUpdate() override;

    void onFilterClicked();
    void onFindClicked();
    void onUpdateNowClicked();
    void onCloseClicked();

    bool running() const { return m_running; }
    QLineEdit &searchBox() const { return *m_search; }
    QLabel &recordCount() const { return *m_count; }
    QTableView &grid() const { return *m_grid; }
    QDateEdit &fromDate() const { return *m_from; }
    QDateEdit &toDate() const { return *m_to; }
    QLabel &link(const QString &text) const;
    SalesRepair &repair() const { return *m_repair; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    class RepairProgress;

    void showRows();

    UserPort &m_user;
    std::unique_ptr<SalesRepair> m_repair;
    bool m_running = false;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QList<QLabel *> m_links;
};

} // namespace brindler::posting
