/*
 * Builds a modal store picker over StoreTickList and turns the ticked stores into a store
 * condition through storeCondition; selectStores runs it and gives back that condition, or an
 * empty text on cancel.
 */
#include "dlg_SelectStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindler::posting {

TdlgSelectStore::TdlgSelectStore(const QSqlDatabase &sys, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Store"));
    m_stores = new StoreTickList(this);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stores);
    layout->addLayout(buttons);
    resize(490, 320);
    connect(m_ok, &QPushButton::clicked, this, &TdlgSelectStore::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_stores->setStores(loadStores(sys, false));
}

void TdlgSelectStore::onOkClicked()
{
    // The condition is stored before accept(), so it is ready when exec() returns.
    m_condition = storeCondition(m_stores->stores());
    accept();
}

QString TdlgSelectStore::selectStores(const QSqlDatabase &sys, QWidget *parent)
{
    TdlgSelectStore dialog(sys, parent);
    // The dialog lives on the stack, so its condition is returned by value before the dialog is
    // destroyed.
    return dialog.exec() == QDialog::Accepted ? dialog.condition() : QString();
}

} // namespace brindler::posting
