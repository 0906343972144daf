#pragma once
// "Select Store": tick stores and get the store condition on Sdtl_Store
// for them (" And ( Sdtl_Store='A' OR  Sdtl_Store='B') "), or the empty
// text when none is ticked or the dialog is cancelled. Every opening starts
// with all stores unticked.

#include "StoreTickList.h"

#include <QDialog>
#include <QSqlDatabase>

class QPushButton;

namespace brindler::posting {

class TdlgSelectStore : public QDialog {
    Q_OBJECT
public:
    // Reads the stores from Mas_Store on Sys (a database error is thrown).
    explicit TdlgSelectStore(const QSqlDatabase &sys, QWidget *parent = nullptr);

    // Shows the dialog modally and returns the store condition.
    static QString selectStores(const QSqlDatabase &sys, QWidget *parent = nullptr);

    StoreTickList &storeList() { return *m_stores; }
    QPushButton &okButton() { return *m_ok; }
    QPushButton &cancelButton() { return *m_cancel; }
    // The condition built by "&OK"; empty until then.
    const QString &condition() const { return m_condition; }

    void onOkClicked();

private:
    StoreTickList *m_stores;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_condition;
};

} // namespace brindler::posting
