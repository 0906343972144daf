// Date and time boxes driven by mouse and keyboard as a clerk drives them.

#include "DateTimeBoxes.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// A window with a box between two line edits, shown and active.
struct Window {
    QWidget window;
    QLineEdit before{&window};
    QLineEdit after{&window};

    template <typename Box>
    Box *add(Box *box)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&before);
        layout->addWidget(box);
        layout->addWidget(&after);
        QWidget::setTabOrder(&before, box);
        QWidget::setTabOrder(box, &after);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return box;
    }
};

// Clicks the box's text at the middle of its n-th character, where a
// click lands: on the box's line edit.
void clickAtCharacter(QAbstractSpinBox &box, const QString &text, int n)
{
    QLineEdit *edit = box.findChild<QLineEdit *>();
    const QFontMetrics metrics(edit->font());
    const int x = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - metrics.horizontalAdvance(text.left(edit->cursorPosition())) +
                  metrics.horizontalAdvance(text.left(n)) + metrics.horizontalAdvance(text.at(n)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    QCoreApplication::processEvents();
}

} // namespace

TEST(DateTimeBoxes, LocaleFormatsGetAFourDigitYearAndTwoDigitParts)
{
    const struct {
        const char *locale;
        const char *typeable;
    } cases[] = {
        {"M/d/yy", "MM/dd/yyyy"},
        {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"d.M.yy", "dd.MM.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"d MMM yyyy", "dd/MM/yyyy"},  // a month by name is not typed
    };
    for (const auto &c : cases)
        EXPECT_EQ(typeableDateFormat(QLatin1String(c.locale)), QLatin1String(c.typeable)) << c.locale;
}

TEST(DateTimeBoxes, AClickThenTypingTakesTheWholeDateAndTabLeavesTheBox)
{
    Window w;
    DateBox *box = w.add(new DateBox(&w.window, QStringLiteral("dd/MM/yyyy")));
    box->setDate(QDate(2025, 1, 1));
    // A click on the day, then the date typed in full, separators and all.
    clickAtCharacter(*box, box->text(), 0);
    QTest::keyClicks(box, QStringLiteral("13/12/2026"));
    EXPECT_EQ(box->date(), QDate(2026, 12, 13));
    // Only digits, each part moving on when full.
    clickAtCharacter(*box, box->text(), 1);
    QTest::keyClicks(box, QStringLiteral("01022027"));
    EXPECT_EQ(box->date(), QDate(2027, 2, 1));
    // A click on the month replaces the month alone.
    clickAtCharacter(*box, box->text(), 3);
    QTest::keyClicks(box, QStringLiteral("07"));
    EXPECT_EQ(box->date(), QDate(2027, 7, 1));

    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(w.after.hasFocus());
}

TEST(DateTimeBoxes, TimeBoxTakesTypedTimes)
{
    Window w;
    TimeBox *box = w.add(new TimeBox(&w.window));
    box->setTime(QTime(0, 0));
    clickAtCharacter(*box, box->text(), 0);
    QTest::keyClicks(box, QStringLiteral("23:59"));
    EXPECT_EQ(box->time(), QTime(23, 59));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(w.after.hasFocus());
}
