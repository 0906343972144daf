// The progress dialog and the update progress window shown through the
// window program's UserPort.

#include "WidgetUserPort.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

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
    user.progressOpen(QStringLiteral("S01 Main Street"), QStringLiteral("Process Out Sales Date 01/02/2024"),
                      QStringLiteral("/site/Data/Z/S01/2024-01/sales.txt"));
    TdlgProgressBar *dialog = user.progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(dialog->size(), QSize(438, 213));
    EXPECT_EQ(dialog->itemText(), QString());
    EXPECT_EQ(dialog->counterText(), QString());
    EXPECT_FALSE(dialog->isVisible());

    user.progressStep(QString(), c.n, c.total);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->storeText(), QStringLiteral("S01 Main Street"));
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Process Out Sales Date 01/02/2024"));
    EXPECT_EQ(dialog->fileNameText(), QStringLiteral("/site/Data/Z/S01/2024-01/sales.txt"));
    EXPECT_EQ(dialog->counterText(), QString::fromLatin1(c.counter));
    EXPECT_EQ(dialog->gaugeValue(), c.gauge);
    EXPECT_EQ(gaugePercent(c.n, c.total), c.gauge);

    user.progressClose();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(user.progressDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, ProgressDialogTest,
                         ::testing::Values(StepCase{1, 3, "1 of 3", 33}, StepCase{1, 8, "1 of 8", 12},
                                           StepCase{3, 8, "3 of 8", 38}, StepCase{3, 3, "3 of 3", 100},
                                           StepCase{3, 120, "3 of 120", 2}),
                         [](const auto &info) {
                             return "Step" + std::to_string(info.param.n) + "Of" + std::to_string(info.param.total);
                         });

TEST(SharedDialogs, OneWindowOfEachKindAtATime)
{
    WidgetUserPort user;
    user.progressOpen(QStringLiteral("A"), QString(), QString());
    QPointer<TdlgProgressBar> first = user.progressDialog();
    user.progressOpen(QStringLiteral("B"), QString(), QString());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(user.progressDialog(), nullptr);
    EXPECT_EQ(user.progressDialog()->storeText(), QStringLiteral("B"));

    user.updateOpen(QStringLiteral("Updating [1:1]"));
    QPointer<TdlgUpdate> update = user.updateDialog();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->windowTitle(), QStringLiteral("Updating [1:1]"));
    EXPECT_EQ(update->size(), QSize(312, 63));
    EXPECT_TRUE(update->isVisible());
    user.updateGauges(50, 100);
    // Escape does not take the progress away from a running job.
    QTest::keyClick(update.data(), Qt::Key_Escape);
    QTest::keyClick(user.progressDialog(), Qt::Key_Escape);
    EXPECT_TRUE(update->isVisible());
    EXPECT_EQ(update->overallValue(), 50);
    EXPECT_EQ(update->stepValue(), 100);
    user.updateOpen(QStringLiteral("Updating [3:3]"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(update.isNull());
    ASSERT_NE(user.updateDialog(), nullptr);
    EXPECT_EQ(user.updateDialog()->overallValue(), 0);
    user.updateClose();
    user.progressClose();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WidgetUserPort user(&window);
    user.waitingForOthers(true);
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
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    user.waitingForOthers(true); // said again: still one notice
    EXPECT_EQ(notices().size(), 1);
    user.waitingForOthers(false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
