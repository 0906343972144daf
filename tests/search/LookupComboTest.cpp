// The lookup combo over a real Firebird query: its defaults, the pick and
// cancel paths with their close-up, the read-only box, a missing lookup
// and the typed mark.

#include "DialogScript.h"
#include "LookCboDlg2.h"
#include "RecordingUserPort.h"
#include "SearchFixture.h"
#include "SqlDataset.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace brindler;
using namespace brindler::test;

namespace {

// One entry per closeUp signal. It keeps the modified flag and whether a fill dataset came with
// the signal, not the pointer itself.
struct CloseUp {
    bool modified;
    bool hadFillTable;
};

// Each test gets a combo bound to an open brand query on the App database, looked up by M_Code.
// Its messages go to a recording port, and each closeUp is appended to closeUps in the order it is
// emitted.
class LookupComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        brands = std::make_unique<SqlDataset>(appDb(), brandListSql());
        brands->open();
        box.setLookupTable(brands.get());
        box.setLookupField(QStringLiteral("M_Code"));
        box.setUserPort(&user);
        // Only whether fill was non-null is stored, so no test depends on the lifetime of the fill
        // dataset.
        QObject::connect(&box, &TLookupComboDg::closeUp, [this](TLookupComboDg *, LookupDataset *fill, bool modified) {
            closeUps.push_back({modified, fill != nullptr});
        });
    }

    // Scripts the next lookup dialog that is shown. The first Return runs the search on the typed
    // text. The second Return on the same unchanged text picks the first row found.
    void pickAfter(const QString &text)
    {
        whenShown<TfrmLookupDlg>([text](TfrmLookupDlg &dialog) {
            QTest::keyClicks(dialog.searchEdit(), text);
            QTest::keyClick(dialog.searchEdit(), Qt::Key_Return);
            QTest::keyClick(dialog.searchEdit(), Qt::Key_Return);
        });
    }

    std::unique_ptr<SqlDataset> brands;
    TLookupComboDg box;
    RecordingUserPort user;
    std::vector<CloseUp> closeUps;
};

TEST_F(LookupComboTest, NewBoxDefaults)
{
    TLookupComboDg fresh;
    EXPECT_EQ(fresh.caption(), QStringLiteral("Trimming Search Record"));
    EXPECT_EQ(fresh.defaultMatch(), QStringLiteral("P"));
    EXPECT_TRUE(fresh.selected().isEmpty());
    EXPECT_EQ(fresh.lookupTable(), nullptr);
    EXPECT_TRUE(fresh.dropDownButton()->isVisible());

    // Each "#9" becomes a tab, and the space in "Plu Description" becomes a tab as well, so that
    // entry ends up with four tab-separated parts.
    fresh.setSelected({QStringLiteral("M_PLUCODE#914#9Plu"), QStringLiteral("M_DESC#936#9Plu Description")});
    EXPECT_EQ(fresh.selected(), (QStringList{"M_PLUCODE\t14\tPlu", "M_DESC\t36\tPlu\tDescription"}));

    // The lookup dataset is forgotten when it goes away.
    auto gone = std::make_unique<SqlDataset>(appDb(), brandListSql());
    // The box keeps no ownership. Resetting the unique_ptr destroys the dataset, and the box must
    // drop its pointer instead of keeping a dangling one.
    fresh.setLookupTable(gone.get());
    gone.reset();
    EXPECT_EQ(fresh.lookupTable(), nullptr);
}

TEST_F(LookupComboTest, PickPutsTheLookupFieldIntoTheBox)
{
    box.setText(QStringLiteral("old"));
    box.setSelected({QStringLiteral("M_DESC#930#9Description"), QStringLiteral("M_CODE#96#9Code")});
    box.setDefaultMatch(QStringLiteral("B"));
    QSignalSpy drops(&box, &TLookupComboDg::dropDown);
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    bool droppedDuringSearch = false;
    // The init handler runs while the dialog is being set up, so this reads the dropped-down state
    // in the middle of the search rather than after it.
    box.setOnInitDialog([&](TfrmLookupDlg &) { droppedDuringSearch = box.isDroppedDown(); });
    pickAfter(QStringLiteral("adm"));
    box.DropDown();

    EXPECT_EQ(drops.count(), 1);
    EXPECT_TRUE(droppedDuringSearch);
    EXPECT_FALSE(box.isDroppedDown());
    EXPECT_EQ(box.text(), QStringLiteral("ADM"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(box.isModified());
    EXPECT_FALSE(box.isTyped());
    EXPECT_EQ(box.cursorPosition(), 3);
    ASSERT_EQ(closeUps.size(), 1u);
    EXPECT_TRUE(closeUps[0].modified);
    EXPECT_FALSE(closeUps[0].hadFillTable);
    // All three fields of the query are reported, even though the column list set above names only
    // M_DESC and M_CODE.
    EXPECT_EQ(box.lastPickFields(), (QStringList{"M_CODE", "M_DESC", "M_ODESC"}));
    // The lookup query stands on the pick with its own text.
    EXPECT_EQ(brands->sqlText(), brandListSql());
    EXPECT_EQ(brands->currentValue(QStringLiteral("M_CODE")), QVariant(QStringLiteral("ADM")));
}

TEST_F(LookupComboTest, CancelLeavesTheTextAndReportsNoChange)
{
    pickAfter(QStringLiteral("nike"));
    box.DropDown();
    ASSERT_EQ(box.text(), QStringLiteral("NIKE"));

    // Row 0 is AD. After the cancel the dataset has to be back on NIKE, the earlier pick, and not
    // left on this row.
    brands->setCurrentRow(0);
    whenShown<TfrmLookupDlg>([](TfrmLookupDlg &dialog) { dialog.cancelButton()->click(); });
    box.DropDown();
    EXPECT_EQ(box.text(), QStringLiteral("NIKE"));
    EXPECT_FALSE(box.isModified());
    ASSERT_EQ(closeUps.size(), 2u);
    EXPECT_FALSE(closeUps[1].modified);
    // A cancelled search puts the lookup dataset back on the previous pick.
    EXPECT_EQ(brands->currentValue(QStringLiteral("M_CODE")), QVariant(QStringLiteral("NIKE")));
}

// M_NOTHING is a null on every row. Pressing OK on the first row therefore turns "before" into
// empty text, and that still counts as a modification.
TEST_F(LookupComboTest, PickOfAnEmptyValueEmptiesTheBoxAndCountsAsAChange)
{
    SqlDataset withNull(appDb(), QStringLiteral("Select M_Code, Cast(Null As VarChar(10)) As M_NOTHING From Mas_Brand"));
    box.setLookupTable(&withNull);
    box.setLookupField(QStringLiteral("M_NOTHING"));
    box.setText(QStringLiteral("before"));
    whenShown<TfrmLookupDlg>([](TfrmLookupDlg &dialog) { dialog.okButton()->click(); });
    box.DropDown();
    EXPECT_EQ(box.text(), QString());
    ASSERT_EQ(closeUps.size(), 1u);
    EXPECT_TRUE(closeUps[0].modified);
}

// With read-only set, neither a direct DropDown() call nor the F4 key opens anything. No signal,
// no closeUp and no message occur. Turning read-only off shows the button again.
TEST_F(LookupComboTest, ReadOnlyBoxHasNoButtonAndOpensNothing)
{
    QSignalSpy drops(&box, &TLookupComboDg::dropDown);
    box.setReadOnly(true);
    EXPECT_FALSE(box.dropDownButton()->isVisible());
    box.DropDown();
    QTest::keyClick(&box, Qt::Key_F4);
    EXPECT_EQ(drops.count(), 0);
    EXPECT_TRUE(closeUps.empty());
    EXPECT_TRUE(user.messages.empty());
    box.setReadOnly(false);
    EXPECT_TRUE(box.dropDownButton()->isVisible());
}

TEST_F(LookupComboTest, MissingLookupShowsTheMessageAndOpensNothing)
{
    const struct {
        bool table;
        const char *field;
    } cases[] = {{false, "M_CODE"}, {true, ""}};
    for (const auto &c : cases) {
        TLookupComboDg lonely;
        lonely.setUserPort(&user);
        lonely.setLookupTable(c.table ? brands.get() : nullptr);
        lonely.setLookupField(QString::fromUtf8(c.field));
        QSignalSpy drops(&lonely, &TLookupComboDg::dropDown);
        // The port is shared across both iterations, so it is cleared here to count only this
        // box's message.
        user.messages.clear();
        lonely.dropDownButton()->trigger();
        EXPECT_EQ(drops.count(), 0);
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(user.messages[0].text, QStringLiteral("No lookup table/lookup field specified !"));
    }
}

TEST_F(LookupComboTest, TypingMarksTheTextAndEscapeClearsTheMark)
{
    // Only keys the user types set the typed mark. Escape clears it, and setText never sets it.
    QTest::keyClicks(&box, QStringLiteral("AD"));
    EXPECT_TRUE(box.isTyped());
    EXPECT_EQ(box.text(), QStringLiteral("AD"));
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isTyped());
    box.setText(QStringLiteral("x"));
    EXPECT_FALSE(box.isTyped());

    // Focus takes the lookup field's size as the box's limit (CHAR(6)).
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent directly, so the length limit is checked without the window needing real
    // focus.
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(box.maxLength(), 6);
}

} // namespace
