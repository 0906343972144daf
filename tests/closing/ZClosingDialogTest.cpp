// The closing repair dialog on a real site: its two modes, the preset
// store and dates, the empty-code message with the focus on the Store box,
// and a repair through OK with the dialog staying open.

#include "Databases.h"
#include "LookupBox.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShellContext.h"
#include "Sql.h"
#include "TempSite.h"
#include "WindowFit.h"
#include "dlg_ZClosing.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// One demo site serves the whole suite, so rows a test adds, such as the audit row of X'9, stay
// for the tests after it; the port and context are new for each test.
class ZClosingDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new TempSite(test::SiteContent::Demo); }
    static void TearDownTestSuite() { delete site; }

    void SetUp() override
    {
        // S002 is the store the dialog presets, and the pairs give the captions of modes "1." and
        // "2.".
        settings.DefaultStore = QStringLiteral("S002");
        context = std::make_unique<ShellContext>(ShellContext{site->databases(), settings, user, site->folder(),
                                                              {{"1.", "&1. Delete Not Completed Closing Data"},
                                                               {"2.", "&2. Change The Closing Date"}}});
    }

    static inline TempSite *site = nullptr;
    Settings settings;
    RecordingUserPort user;
    std::unique_ptr<ShellContext> context;
};

} // namespace

TEST_F(ZClosingDialogTest, ModesSetCaptionAndChangeToVisibility)
{
    struct Case {
        QString mode;
        QString caption;
        bool changeToVisible;
    };
    // Mode 1 deletes and hides the change-to date and its label; mode 2 moves and shows them.
    for (const Case &c : {Case{"1", "&1. Delete Not Completed Closing Data", false},
                          Case{"2", "&2. Change The Closing Date", true}}) {
        TdlgZClosing dialog(*context);
        dialog.setMode(c.mode);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.changeTo().isVisible(), c.changeToVisible);
        EXPECT_EQ(dialog.changeToLabel().isVisible(), c.changeToVisible);
        // The caption fits the title bar; no room is kept for a hidden row.
        EXPECT_GE(dialog.width(), captionWidth(dialog));
        EXPECT_EQ(dialog.height(), dialog.sizeHint().height());
        // The closing date starts on today and the change-to date on yesterday.
        EXPECT_EQ(dialog.closingDate().date(), QDate::currentDate());
        EXPECT_EQ(dialog.changeTo().date(), QDate::currentDate().addDays(-1));
        EXPECT_EQ(dialog.storeBox().value(), "S002");
        // The terminal list is filled from the preset store as soon as the dialog is shown.
        EXPECT_GT(dialog.terminalBox().rowCount(), 0) << "terminals of the preset store";
    }
}

TEST_F(ZClosingDialogTest, EmptyTerminalGivesTheMessageAndFocusesTheStoreBox)
{
    TdlgZClosing dialog(*context);
    dialog.setMode("1");
    dialog.show();
    // Activating the window lets the focus check see which box holds the focus.
    QApplication::setActiveWindow(&dialog);
    dialog.terminalBox().setValue(QString());
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(user.texts(), QStringList{"Store Code or Terminal Code Empty !\r\nPlease define the code first."});
    // Either test holds: the box itself has focus, or it is the dialog's focus widget while the
    // window is not active.
    EXPECT_TRUE(dialog.storeBox().hasFocus() || dialog.focusWidget() == &dialog.storeBox());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ZClosingDialogTest, OkRepairsAndTheDialogStaysOpen)
{
    const QDate day(2001, 5, 6);
    QSqlDatabase his = site->databases().db(LogicalDb::His);
    // The audit row goes straight into His under store S002, the preset store, with a terminal
    // code holding a quote.
    SqlQuery(his).exec(QStringLiteral("INSERT INTO CTRAUDIT (AUD_STORE, AUD_CODE, AUD_CLOSEDATE) VALUES ('S002', 'X''9', %1)")
                           .arg(qDate(day)));
    TdlgZClosing dialog(*context);
    dialog.setMode("1");
    dialog.show();
    dialog.closingDate().setDate(day);
    dialog.terminalBox().setValue("X'9"); // typed: not in the terminal list
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(user.texts(), QStringList{"Data Deleting Completed."});
    // The typed code is used as it stands: the quoted row is gone, and the dialog is still shown
    // for another repair.
    EXPECT_EQ(SqlQuery::scalar(his, "SELECT COUNT(*) FROM CTRAUDIT WHERE AUD_CODE = 'X''9'").toInt(), 0);
    EXPECT_TRUE(dialog.isVisible());
}
