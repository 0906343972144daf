/*
 * Dialog that collects a closing date, a store, a terminal and, in mode "2", a target date, then
 * passes them to ClosingRepair on OK. The store list is read from the Sys database; the terminal
 * list is read from App and filtered by the selected store through linkToMaster.
 * registerClosingRepair opens a new modal dialog for each menu press, and the mode sets the title
 * and whether Change To is shown. The dates are reset each time the program shows the dialog.
 */
#include "dlg_ZClosing.h"

#include "ClosingRepair.h"
#include "DateTimeBoxes.h"
#include "FunctionRegistry.h"
#include "LookupBox.h"
#include "WindowFit.h"
#include "ShellContext.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace brindler {

namespace {

QDateEdit *datePicker(QWidget *parent)
{
    return new DateBox(parent);
}

// Both lookups show the same three columns, 6, 30 and 30 wide, and return M_CODE as their value.
void addCodeColumns(LookupBox &box)
{
    box.addColumn(QStringLiteral("M_CODE"), 6, QCoreApplication::translate("LookupBox", "Code"));
    box.addColumn(QStringLiteral("M_DESC"), 30, QCoreApplication::translate("LookupBox", "Description"));
    box.addColumn(QStringLiteral("M_ODESC"), 30, QCoreApplication::translate("LookupBox", "Other Description"));
    box.setValueField(QStringLiteral("M_CODE"));
}

} // namespace

TdlgZClosing::TdlgZClosing(ShellContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_closingDate = datePicker(this);
    m_store = new LookupBox(this);
    addCodeColumns(*m_store);
    m_store->setQuery(context.databases.db(LogicalDb::Sys),
                      QStringLiteral("Select\nM_Code, M_Desc, M_ODesc\nFrom\nMas_Store\nOrder By\nM_Code"));
    m_terminal = new LookupBox(this);
    addCodeColumns(*m_terminal);
    // The :M_Code placeholder is filled from the store box through linkToMaster, so only that
    // store's terminals are listed.
    m_terminal->setQuery(context.databases.db(LogicalDb::App),
                         QStringLiteral("Select\nM_Code, M_Desc, M_ODesc, M_Store\nFrom\nMas_WorkStation\nWhere\n"
                                        "M_Store=:M_Code\nOrder By\nM_Code"));
    m_terminal->linkToMaster(*m_store, QStringLiteral("M_Code"));
    m_changeTo = datePicker(this);
    m_changeToLabel = new QLabel(tr("Change To"), this);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(tr("Closing Date"), this), 0, 0);
    form->addWidget(m_closingDate, 0, 1);
    form->addWidget(new QLabel(tr("Store"), this), 1, 0);
    form->addWidget(m_store, 1, 1);
    form->addWidget(new QLabel(tr("Terminal"), this), 2, 0);
    form->addWidget(m_terminal, 2, 1);
    form->addWidget(m_changeToLabel, 3, 0);
    form->addWidget(m_changeTo, 3, 1);
    form->setColumnMinimumWidth(1, 180);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TdlgZClosing::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Preselects the configured default store.
    m_store->setValue(context.settings.DefaultStore);
}

void TdlgZClosing::setMode(const QString &mode)
{
    m_mode = mode;
    // Any mode other than "1" is shown as a move, which matches closingModeOf.
    const bool deleting = mode == QLatin1String("1");
    m_changeToLabel->setVisible(!deleting);
    m_changeTo->setVisible(!deleting);
    setWindowTitle(m_context.captionOf(deleting ? QStringLiteral("1.") : QStringLiteral("2.")));
    fixSizeForCaption(*this);
}

int TdlgZClosing::execFor(const QString &mode)
{
    setMode(mode);
    return exec();
}

void TdlgZClosing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring from minimized, keep the dates the user typed; only a
    // show started by the program resets them.
    if (!event->spontaneous())
        onShown();
}

void TdlgZClosing::onShown()
{
    const QDate today = QDate::currentDate();
    m_closingDate->setDate(today);
    // The target date defaults to yesterday.
    m_changeTo->setDate(today.addDays(-1));
    // Applied again so that the title and the visibility of Change To match the mode after the
    // dialog is shown.
    setMode(m_mode);
}

void TdlgZClosing::onOkClicked()
{
    // A new repair for each click, with the default locale and lock wait; the dialog stays open
    // for the next repair.
    ClosingRepair repair(m_context.databases, m_context.userPort);
    const ClosingKey key{m_store->value(), m_terminal->value(), m_closingDate->date()};
    // Only CodeMissing moves the focus, back to the store box.
    if (repair.run(closingModeOf(m_mode), key, m_changeTo->date()) == ClosingRepair::Outcome::CodeMissing)
        m_store->setFocus();
}

void registerClosingRepair(FunctionRegistry &registry)
{
    // The dialog lives on the stack, and execFor blocks until it is closed.
    const FunctionOpener open = [](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
        TdlgZClosing dialog(context, parent);
        dialog.execFor(modeOf(pressed));
    };
    registry.addFunction(QStringLiteral("1."), open);
    registry.addFunction(QStringLiteral("2."), open);
}

} // namespace brindler
