/*
 * Asks for a password and acts on the access level that AccessCodes::check reports. Level 1
 * switches the main window to its Level 1 page with the script controls shown and enabled, then
 * closes. Level 2 takes two presses of OK: the first replaces the password panel with a checkable
 * list of menu functions loaded from the saved visibility. The second press writes the ticks back,
 * switches to the Level 2 page, applies the visibility and closes. A wrong password changes
 * nothing.
 */
#include "dlg_Access.h"

#include "FunctionVisibility.h"
#include "IniFile.h"
#include "UserPort.h"
#include "frm_Main.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace brindler {

namespace {
// The client size of the small password form.
constexpr int ClientWidth = 224;
constexpr int ClientHeight = 96;
// The outer height once the list shows, frame and title bar included; showFunctionList subtracts
// these to get the client height.
constexpr int GrownOuterHeight = 280;
// In the grown form the buttons sit below the list, whose bottom edge is at 209.
constexpr int GrownButtonTop = 220;
} // namespace

TdlgAccess::TdlgAccess(TfrmMain &mainWindow, AccessCodes codes, UserPort &user, QWidget *parent)
    : QDialog(parent), m_main(mainWindow), m_codes(std::move(codes)), m_user(user)
{
    setWindowTitle(tr("Access Dialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed, so the user cannot resize the dialog; showFunctionList sets a new fixed
    // size when it grows the dialog.
    setFixedSize(ClientWidth, ClientHeight);

    m_panel = new QFrame(this);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setFrameShadow(QFrame::Sunken);
    // The panel and the list share the same top-left corner; only one of them is shown at a time.
    m_panel->setGeometry(8, 8, 209, 49);
    auto *label = new QLabel(tr("Password"), m_panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(10, 14, 64, 21);
    m_password = new QLineEdit(m_panel);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_password->setGeometry(80, 12, 118, 24);

    m_functions = new QListWidget(this);
    m_functions->setGeometry(8, 8, 209, 201);
    // The show and save steps read item i as visibility index i, so the list keeps menuFunctions
    // order.
    for (const MenuFunction &function : menuFunctions()) {
        auto *item = new QListWidgetItem(QCoreApplication::translate("MenuFunction", qUtf8Printable(function.listItem)),
                                         m_functions);
        // These flags replace the default ones, so only the listed behaviours apply.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    m_functions->hide();

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setGeometry(62, 64, 75, 25);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(142, 64, 75, 25);

    connect(m_ok, &QPushButton::clicked, this, &TdlgAccess::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the password field, so typing goes there at once.
    m_password->setFocus();
}

bool TdlgAccess::functionListShowing() const
{
    // isHidden follows hide() and show() on the list alone, so this is right even before the
    // dialog itself is on screen.
    return !m_functions->isHidden();
}

void TdlgAccess::onOkClicked()
{
    switch (m_codes.check(m_password->text())) {
    case AccessCode::Level1:
        m_main.activatePage(TfrmMain::Page::Level1);
        m_main.setScriptControlsVisible(true);
        m_main.setScriptButtonsEnabled(true);
        accept();
        break;
    case AccessCode::Level2:
        // The first Level 2 press opens the list and the second one saves it, and the password
        // must still be correct the second time.
        if (functionListShowing())
            saveFunctionList();
        else
            showFunctionList();
        break;
    case AccessCode::None:
        // A wrong code is ignored without a word.
        break;
    }
}

void TdlgAccess::showFunctionList()
{
    // The ticks start from the saved visibility, so the list shows the current state.
    const FunctionVisibility visibility = readFunctionVisibility(m_main.programFolder());
    for (int i = 0; i < MenuFunctionCount; ++i)
        m_functions->item(i)->setCheckState(visibility[i] ? Qt::Checked : Qt::Unchecked);
    // The list is as wide as its longest function name needs, the buttons
    // staying at the right.
    const int listWidth = std::max(m_functions->width(), m_functions->sizeHintForColumn(0) +
                                                             2 * m_functions->frameWidth() + 8);
    // Worked example: the list is 209 wide and the longest item needs 250, plus a 2-pixel frame on
    // each side, plus 8, which gives 262. The list widens by 53 and the dialog becomes 277 wide.
    // Because of the max, the list never gets narrower.
    const int widened = listWidth - m_functions->width();
    m_functions->resize(listWidth, m_functions->height());
    // setFixedSize takes the client size: with 30 pixels of title bar and frame, the client
    // becomes 250 high.
    setFixedSize(ClientWidth + widened, GrownOuterHeight - (frameGeometry().height() - height()));
    m_ok->move(m_ok->x() + widened, GrownButtonTop);
    // Both buttons move right by the same amount the list widened, so they stay at the right edge.
    m_cancel->move(m_cancel->x() + widened, GrownButtonTop);
    m_panel->hide();
    m_functions->show();
}

void TdlgAccess::saveFunctionList()
{
    // Value-initialised, so every entry is false before the ticks are read.
    FunctionVisibility visibility{};
    for (int i = 0; i < MenuFunctionCount; ++i)
        visibility[i] = m_functions->item(i)->checkState() == Qt::Checked;
    try {
        writeFunctionVisibility(m_main.programFolder(), visibility);
    } catch (const IniWriteError &e) {
        // On a write error the dialog stays open with the list, so the user can correct the ticks
        // and press OK again.
        m_user.message(MessageKind::Error, QString::fromUtf8(e.what()));
        return;
    }
    // The main window changes only after the file has been written.
    m_main.activatePage(TfrmMain::Page::Level2);
    m_main.setFunctionBoxVisible(true);
    m_main.applyFunctionVisibility();
    accept();
}

} // namespace brindler
