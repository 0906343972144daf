// The sales update's dialogs on real sites under the offscreen platform:
// the store list and its menu, a run that refuses a second OK and closing,
// the log viewer's descriptions and colours, the store selection's result.

#include "PostingFixture.h"
#include "SalesFiles.h"
#include "dlg_LogFile.h"
#include "dlg_PLUSalesUpdate.h"
#include "dlg_SelectStore.h"
#include "JobLock.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace brindler;
using namespace brindler::posting;
using namespace brindler::test;

namespace {

// Looks at the dialog while the run is stepping its progress.
class WatchingPort : public RecordingUserPort {
public:
    // Called after each step, once the base class has recorded it; left empty, a step does nothing
    // extra.
    std::function<void()> onStep;
    void stepped(qint64 n, qint64 total, const QString &item) override
    {
        RecordingUserPort::stepped(n, total, item);
        if (onStep)
            onStep();
    }
};

// Every dialog test starts with two stores; B'02's quote turns up doubled in the store selection's
// condition.
class PostingDialogsTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        addStore(QStringLiteral("A001"), QStringLiteral("Main Street"));
        addStore(QStringLiteral("B'02"), QStringLiteral("Bay Street"));
    }
    // Passed to each dialog as its user port, so a test can act from inside a run's progress
    // steps.
    WatchingPort watching;
};

// Building the dialog makes the Data/Z sales folder; the store list starts with both stores
// ticked, and its menu actions untick and tick them all.
TEST_F(PostingDialogsTest, SalesUpdateListsTickedStoresAndTodayAndTicksFromItsMenu)
{
    TdlgPLUSalesUpdate dialog(dbs(), watching, site->folder());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Normal PLU Sales Update"));
    EXPECT_TRUE(QFileInfo(site->folder() + QStringLiteral("/Data/Z")).isDir());
    EXPECT_EQ(dialog.closingDate().date(), QDate::currentDate());
    StoreTickList &list = dialog.storeList();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("A001"));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("Bay Street"));
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Code"));
    EXPECT_EQ(list.columnWidth(0), 100);
    EXPECT_EQ(list.columnWidth(1), 350);
    EXPECT_TRUE(list.isTicked(0) && list.isTicked(1));
    list.untickAllAction()->trigger();
    EXPECT_FALSE(list.isTicked(0) || list.isTicked(1));
    list.tickAllAction()->trigger();
    EXPECT_TRUE(list.isTicked(0) && list.isTicked(1));
    EXPECT_EQ(dialog.okButton().text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.cancelButton().text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog.errorLogButton().text(), QStringLiteral("Error Log"));
}

// A plain file named Data stands where the folder should go, so Data/Z cannot be made and the
// constructor throws FolderError naming the path with a trailing slash.
TEST_F(PostingDialogsTest, SalesFolderThatCannotBeMadeKeepsTheDialogClosed)
{
    QFile blocker(site->folder() + QStringLiteral("/Data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        TdlgPLUSalesUpdate dialog(dbs(), watching, site->folder());
        // Reached only if construction did not throw.
        FAIL() << "the dialog was created";
    } catch (const FolderError &error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  QStringLiteral("Cannot Create ") + site->folder() + QStringLiteral("/Data/Z/"));
    }
}

TEST_F(PostingDialogsTest, ARunRefusesASecondOkAndClosingThenUnticksSentStores)
{
    // One sale line for A001 with link id 1-1 and a quantity of 2, the amount the posted
    // movement's sale must show.
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 2.0, 1.0, 4.0});
    TdlgPLUSalesUpdate dialog(dbs(), watching, site->folder());
    // noPause makes the run go on without waiting between steps.
    dialog.setPause(noPause());
    dialog.closingDate().setDate(Closing);
    dialog.show();
    bool looked = false;
    // Runs on the first progress step only, while the run is going, and checks that the buttons
    // are disabled and that OK, close and reject all leave the running dialog as it is.
    watching.onStep = [&] {
        if (looked)
            return;
        looked = true;
        EXPECT_TRUE(dialog.running());
        EXPECT_FALSE(dialog.okButton().isEnabled());
        EXPECT_FALSE(dialog.cancelButton().isEnabled());
        EXPECT_FALSE(dialog.errorLogButton().isEnabled());
        dialog.onOkClicked(); // a nested run would find the file being written
        EXPECT_FALSE(dialog.close());
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
    };
    // The run is over by the time onOkClicked returns, since the checks right after it expect the
    // step callback to have run.
    dialog.onOkClicked();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(dialog.okButton().isEnabled());
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("1-1"))->sale, 2.0);
    EXPECT_EQ(logRows().size(), 4u) << "one run only: A001 sent and posted, B'02 codes 2 and 4";
    EXPECT_TRUE(watching.messages.empty()) << "no message at the end of a run";

    // The second run finds A001's file: unticked, not posted again.
    watching.onStep = nullptr;
    dialog.onOkClicked();
    EXPECT_FALSE(dialog.storeList().isTicked(0));
    EXPECT_TRUE(dialog.storeList().isTicked(1));
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("1-1"))->sale, 2.0);
    // With no run going, close is accepted.
    EXPECT_TRUE(dialog.close());
}

// Another holder of the sales update job lock makes the run refuse with exactly one error message
// mentioning "already running", and OK is enabled again afterwards.
TEST_F(PostingDialogsTest, RunErrorIsShownAndTheDialogStaysUsable)
{
    JobLock other(site->folder(), SalesUpdateJob, SalesUpdateJobName);
    other.acquire();
    TdlgPLUSalesUpdate dialog(dbs(), watching, site->folder());
    dialog.onOkClicked();
    ASSERT_EQ(watching.messages.size(), 1u);
    EXPECT_EQ(watching.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(watching.messages[0].text.contains(QStringLiteral("already running")));
    EXPECT_TRUE(dialog.okButton().isEnabled());
}

TEST_F(PostingDialogsTest, LogViewerDescribesStatusesAndShowsErrorsInRed)
{
    // Log rows are written straight to Stk_SalesUpdate in the His database.
    SqlQuery his(dbs().db(LogicalDb::His));
    const QDate day(2009, 12, 1);
    // Times on 12/01/2009 with their statuses; each memo has two lines joined by CRLF.
    const std::pair<const char *, int> rows[] = {{"08:00", 0}, {"09:00", 9}, {"10:00", 3}, {"11:00", 1}, {"23:59:30", 0}};
    for (const auto &[time, status] : rows)
        his.exec(QStringLiteral("Insert Into Stk_SalesUpdate (S_Date, S_Store, S_Message, S_Memo, S_Status) Values ("
                                "'12/01/2009 %1', 'A001', 'Process Out Sales Date 11/30/2009', 'details of %1\r\nline two', %2)")
                     .arg(QLatin1String(time))
                     .arg(status));
    // A row on the day before, with no message or memo, which the date filter must leave out.
    his.exec(QStringLiteral("Insert Into Stk_SalesUpdate (S_Date, S_Store, S_Status) Values ('11/30/2009 12:00', 'A001', 0)"));

    TdlgLogFile viewer(dbs().db(LogicalDb::His));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Log File"));
    // The viewer opens on today's date, which has no rows.
    EXPECT_EQ(viewer.grid().rowCount(), 0) << "today has no rows";
    viewer.date().setDate(day);
    viewer.onDateFilterClicked();
    QTableWidget &grid = viewer.grid();
    // 23:59:30 lies after the day's upper bound of 23:59.
    ASSERT_EQ(grid.rowCount(), 4);
    const char *titles[] = {"Date & Time", "Store", "Message", "Status", "Description", "Memo"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.horizontalHeaderItem(c)->text(), QLatin1String(titles[c]));
    // Statuses 0, 9, 3 and 1, in time order, give these descriptions: 9 and 3 both read as an
    // error end.
    const char *descriptions[] = {"Normal End", "Error End (Read Memo)", "Error End (Read Memo)", "File Exists"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid.item(r, 4)->text(), QLatin1String(descriptions[r]));
        // Every row except the status-0 one shows its date and its memo in red.
        const QColor colour = grid.item(r, 0)->foreground().color();
        EXPECT_EQ(colour == QColor(Qt::red), r != 0) << "row " << r;
        EXPECT_EQ(grid.item(r, 5)->foreground().color() == QColor(Qt::red), r != 0);
    }
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("A001"));
    EXPECT_EQ(grid.currentRow(), 3) << "the newest row of the day is current";
    // The current row's whole memo, every line of it, under the list.
    EXPECT_EQ(viewer.memoPane().toPlainText(), QStringLiteral("details of 11:00\nline two"));
    // Making row 1 current switches the memo pane to the 09:00 memo.
    grid.setCurrentCell(1, 2);
    EXPECT_EQ(viewer.memoPane().toPlainText(), QStringLiteral("details of 09:00\nline two"));
}

// Each case opens the store selection through selectStores, ticks some rows and presses OK or
// Cancel. Ticked stores become an OR condition on Sdtl_Store with quotes doubled, as in B''02; no
// tick, or Cancel, gives an empty string.
TEST_F(PostingDialogsTest, StoreSelectionReturnsTheConditionOfTheTickedStores)
{
    struct Case {
        std::vector<int> ticked;
        bool ok;
        QString condition;
    } cases[] = {
        {{0}, true, QStringLiteral(" And ( Sdtl_Store='A001') ")},
        {{0, 1}, true, QStringLiteral(" And ( Sdtl_Store='A001' OR  Sdtl_Store='B''02') ")},
        {{}, true, QString()},
        {{0, 1}, false, QString()},
    };
    for (const Case &c : cases) {
        QString result;
        // A zero-delay single shot fires once an event loop runs, which is inside the modal
        // selection dialog, so the lambda finds that dialog as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TdlgSelectStore *>(QApplication::activeModalWidget());
            // A failing ASSERT_NE leaves only this lambda, not the test.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Store"));
            EXPECT_FALSE(dialog->storeList().isTicked(0) || dialog->storeList().isTicked(1)) << "all unticked";
            for (int row : c.ticked)
                dialog->storeList().setTicked(row, true);
            (c.ok ? dialog->okButton() : dialog->cancelButton()).click();
        });
        result = TdlgSelectStore::selectStores(dbs().db(LogicalDb::Sys));
        EXPECT_EQ(result, c.condition);
    }
}

} // namespace
