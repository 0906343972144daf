// The progress dialog and the update progress window shown through the
// window program's UserPort.

#include "WidgetUserPort.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// One row of the parameterised progress test: step n of total, the counter text expected, and the
// gauge percentage. The gauge rounds halves to even, so 1 of 8 (12.5%) gives 12, 3 of 8 (37.5%)
// gives 38 and 3 of 120 (2.5%) gives 2.
struct StepCase {
    int n;
    int total;
    const char *counter;
    int gauge;
};

class ProgressDialogTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ProgressDialogTest, ShowsCounterAndGaugeRoundedHalvesToEven)
{
    const StepCase &c = GetParam();
    WidgetUserPort user;
    // stageStarted creates the dialog but leaves it hidden, with empty item and counter texts.
    user.stageStarted({.caption = QStringLiteral("Process Out Sales Date 01/02/2024"),
                       .store = QStringLiteral("S01 Main Street"),
                       .fileName = QStringLiteral("/site/Data/Z/S01/2024-01/sales.txt"),
                       .total = c.total});
    TdlgProgressBar *dialog = user.progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(dialog->size(), QSize(438, 213));
    EXPECT_EQ(dialog->itemText(), QString());
    EXPECT_EQ(dialog->counterText(), QString());
    EXPECT_FALSE(dialog->isVisible());

    // The first step shows the dialog and fills its store, status and file-name labels from the
    // stage started above.
    user.stepped(c.n, c.total, QString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->storeText(), QStringLiteral("S01 Main Street"));
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Process Out Sales Date 01/02/2024"));
    EXPECT_EQ(dialog->fileNameText(), QStringLiteral("/site/Data/Z/S01/2024-01/sales.txt"));
    EXPECT_EQ(dialog->counterText(), QString::fromLatin1(c.counter));
    EXPECT_EQ(dialog->gaugeValue(), c.gauge);
    // When BRINDLER_SHOT_DIR is set, a screenshot of each case is saved into that folder;
    // otherwise nothing is written.
    if (const QByteArray folder = qgetenv("BRINDLER_SHOT_DIR"); !folder.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/progress-%1-of-%2.png").arg(c.n).arg(c.total));
    // gaugePercent must agree with the gauge the dialog shows for the same step.
    EXPECT_EQ(gaugePercent(c.n, c.total), c.gauge);

    user.stageEnded();
    // The dialog goes through a deferred delete, so posted DeferredDelete events are flushed
    // before checking that progressDialog() is null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(user.progressDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, ProgressDialogTest,
                         ::testing::Values(StepCase{1, 3, "1 of 3", 33}, StepCase{1, 8, "1 of 8", 12},
                                           StepCase{3, 8, "3 of 8", 38}, StepCase{3, 3, "3 of 3", 100},
                                           StepCase{3, 120, "3 of 120", 2}),
                         [](const auto &info) {
                             // Test names such as Step3Of8 are built from the case numbers, since
                             // gtest allows only letters, digits and underscores there.
                             return "Step" + std::to_string(info.param.n) + "Of" + std::to_string(info.param.total);
                         });

TEST(SharedDialogs, OneProgressWindowAtATime)
{
    WidgetUserPort user;
    // A second stageStarted replaces the existing dialog; the old one is deleted later, which the
    // QPointer shows once deferred deletes are flushed.
    user.stageStarted({.store = QStringLiteral("A")});
    QPointer<TdlgProgressBar> first = user.progressDialog();
    user.stageStarted({.store = QStringLiteral("B")});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(user.progressDialog(), nullptr);
    EXPECT_EQ(user.progressDialog()->storeText(), QStringLiteral("B"));
    QPointer<TdlgProgressBar> second = user.progressDialog();
    // Stepping makes the second dialog visible before Escape is tried on it.
    user.stepped(1, 2, QString());
    // Escape does not take the progress away from a running job.
    QTest::keyClick(second.data(), Qt::Key_Escape);
    EXPECT_TRUE(second->isVisible());

    // A stage in parts shows the update window with its two gauges.
    user.stageStarted({.caption = QStringLiteral("Updating [1:1]"), .total = 4, .inParts = true});
    QPointer<TdlgUpdate> update = user.updateDialog();
    ASSERT_NE(update, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(update->windowTitle(), QStringLiteral("Updating [1:1]"));
    EXPECT_EQ(update->size(), QSize(312, 63));
    EXPECT_TRUE(update->isVisible());
    user.stepped(2, 4, QString());
    // Step 2 of 4 puts the overall gauge at 50, and partDone(100) sets the step gauge to 100.
    user.partDone(100);
    QTest::keyClick(update.data(), Qt::Key_Escape);
    EXPECT_TRUE(update->isVisible());
    EXPECT_EQ(update->overallValue(), 50);
    EXPECT_EQ(update->stepValue(), 100);
    if (const QByteArray folder = qgetenv("BRINDLER_SHOT_DIR"); !folder.isEmpty())
        update->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/update-window.png"));
    // A new in-parts stage replaces the update window, and the fresh one starts at 0 overall.
    user.stageStarted({.caption = QStringLiteral("Updating [3:3]"), .inParts = true});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(update.isNull());
    ASSERT_NE(user.updateDialog(), nullptr);
    EXPECT_EQ(user.updateDialog()->overallValue(), 0);
    // stageEnded removes whichever window is up, so both accessors return null afterwards.
    user.stageEnded();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(user.updateDialog(), nullptr);
    EXPECT_EQ(user.progressDialog(), nullptr);
}

} // namespace

namespace {

// While a job waits for rows other users hold, a notice says so over the
// window the clerk is looking at, with the busy pointer; both go when the
// job goes on.
TEST(SharedDialogs, WaitingForOtherUsersIsShownAndTakenAway)
{
    QWidget window;
    window.resize(400, 200);
    window.show();
    // The window must be on screen before the port places its notice over it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WidgetUserPort user(&window);
    user.waitingForOthers(true);
    // Collects visible top-level widgets named waitingNotice; qobject_cast yields the QLabel, or
    // null if such a widget were not a label.
    const auto notices = [] {
        QList<QLabel *> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("waitingNotice") && top->isVisible())
                found << qobject_cast<QLabel *>(top);
        return found;
    };
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices()[0]->text(), waitingForOthersText());
    if (const QByteArray folder = qgetenv("BRINDLER_SHOT_DIR"); !folder.isEmpty())
        notices()[0]->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/waiting-notice.png"));
    // The busy pointer is an application override cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    user.waitingForOthers(true); // said again: still one notice
    EXPECT_EQ(notices().size(), 1);
    // Switching off removes the notice through a deferred delete and restores the cursor, leaving
    // no override cursor at all.
    user.waitingForOthers(false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
