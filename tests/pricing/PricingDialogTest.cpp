// The price level dialog and the trim dialog on real sites, opened through
// the functions the main menu installs, under the offscreen platform.

#include "BarcodeTableModel.h"
#include "CopyPriceLevelTexts.h"
#include "Databases.h"
#include "DialogScript.h"
#include "FunctionBox.h"
#include "FunctionRegistry.h"
#include "LookupBox.h"
#include "PricingFixture.h"
#include "PricingFunctions.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShellContext.h"
#include "dlg_CopyPriceLevel.h"
#include "dlg_TrimBarcode.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {


// Arms a handler for the next QMessageBox that checks the trim question's text and Information
// icon and then clicks `button`. It is called before the click that shows the box, so the handler
// is in place when the box appears.
void answer(QMessageBox::StandardButton button)
{
    whenShown<QMessageBox>([button](QMessageBox &box) {
        EXPECT_EQ(box.text(), QStringLiteral("Are you sure want to Trim Multiple Barcode?"));
        EXPECT_EQ(box.icon(), QMessageBox::Information);
        box.button(button)->click();
    });
}

// Seeds three levels, with only RETAIL and MEMBER holding a price row (one each, for A-A), so
// EMPTY is the level a copy can fill. It also registers the pricing functions, so `press` finds
// them under their menu keys.
class PricingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QSqlDatabase app = this->app();
        for (const char *level : {"RETAIL", "MEMBER", "EMPTY"})
            addLevel(app, QLatin1String(level));
        addItem(app, QStringLiteral("A-A"));
        // The RETAIL row is built with n = 0 and so has its offer columns filled; the MEMBER row
        // is built with n = 1 and leaves them null, so the two rows differ in every column.
        addPrice(app, QStringLiteral("A-A"), QStringLiteral("RETAIL"), 1, 0);
        addPrice(app, QStringLiteral("A-A"), QStringLiteral("MEMBER"), 1, 1);
        registerPricingFunctions(registry);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // Presses the menu button of `key` with its caption through the registry.
    void press(const QString &key, const QString &caption)
    {
        // The button and the context are rebuilt on each press; the context's last member is left
        // empty.
        FunctionButton button(key, caption, nullptr);
        ShellContext context{site.databases(), settings, port, site.folder(), {}};
        const FunctionOpener *opener = registry.function(key);
        // ASSERT_NE returns only from `press`, not from the test, so a missing key fails the test
        // but the caller's later checks still run.
        ASSERT_NE(opener, nullptr);
        (*opener)(nullptr, context, button);
    }

    // TempSite comes first among the members, and `press` hands `port` and the site's databases to
    // every dialog it opens.
    TempSite site{SiteContent::Empty};
    Settings settings;
    RecordingUserPort port;
    FunctionRegistry registry;
};

// Drives copy mode (mode "3") through five OK clicks, from both boxes empty up to a valid RETAIL
// to EMPTY copy, then checks the copied rows after the dialog closes.
TEST_F(PricingDialogTest, CopyModeChecksPutTheFocusOnTheBoxAndCopies)
{
    whenShown<TdlgCopyPriceLevel>([this](TdlgCopyPriceLevel &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("&3. Copy Price Level"));
        EXPECT_EQ(dialog.mode(), QStringLiteral("3"));
        EXPECT_FALSE(dialog.copyNote().isHidden());
        EXPECT_TRUE(dialog.copyNote().isReadOnly());
        EXPECT_TRUE(dialog.copyNote().toPlainText().startsWith(
            QLatin1String("To do a Copy Price Level, you must follow the condition as \nbelow :-\n\n1)")));
        EXPECT_TRUE(dialog.deleteNote().isHidden());
        EXPECT_TRUE(dialog.deleteBox().isHidden());
        for (LookupBox *box : {&dialog.sourceBox(), &dialog.targetBox()}) {
            EXPECT_FALSE(box->isHidden());
            EXPECT_TRUE(box->isPickOnly());
            EXPECT_EQ(box->value(), QString());
            // The boxes list the levels as EMPTY, MEMBER, RETAIL, so index 0 and index 2 pin both
            // ends of that order.
            ASSERT_EQ(box->rowCount(), 3);
            EXPECT_EQ(box->valueAt(0), QStringLiteral("EMPTY"));
            EXPECT_EQ(box->valueAt(2), QStringLiteral("RETAIL"));
        }
        EXPECT_TRUE(dialog.okButton().isDefault());

        // Each step gives the chosen pair, the one message expected, and the widget that should
        // get the focus back. For RETAIL to MEMBER the target already has rows, so the focus goes
        // to the target box; for EMPTY to EMPTY the source has none, so it goes to the source box.
        // The last pair copies and shows no message.
        struct Step {
            const char *source;
            const char *target;
            QString message; // empty: no message
            QWidget *focus;
        } steps[] = {
            {"", "", pricing::texts::noPriceLevel(), &dialog.sourceBox()},
            {"RETAIL", "", pricing::texts::noPriceLevel(), &dialog.sourceBox()},
            {"RETAIL", "MEMBER", QStringLiteral("Records Found in MEMBER Price Level !"), &dialog.targetBox()},
            {"EMPTY", "EMPTY", QStringLiteral("No Records Found in EMPTY Price Level !"), &dialog.sourceBox()},
            {"RETAIL", "EMPTY", QString(), nullptr},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(std::string(step.source) + " -> " + step.target);
            // Clearing the recorded messages makes each step's check cover only its own click.
            port.messages.clear();
            dialog.sourceBox().setValue(QLatin1String(step.source));
            dialog.targetBox().setValue(QLatin1String(step.target));
            // The focus starts on OK, so a focus found on a box afterwards can only have been set
            // by the dialog's own check.
            dialog.okButton().setFocus();
            dialog.okButton().click();
            if (step.message.isEmpty()) {
                EXPECT_TRUE(port.messages.empty()) << port.texts().join(QLatin1Char('\n')).toStdString();
            } else {
                EXPECT_EQ(port.texts(), QStringList{step.message});
                EXPECT_EQ(dialog.focusWidget(), step.focus);
            }
            // The dialog stays open after every step, the successful copy included.
            EXPECT_TRUE(dialog.isVisible());
        }
        // Only the last step writes rows, so exactly one update caption is recorded, and it
        // carries the mode number.
        EXPECT_EQ(port.updateCaptions, QStringList{QStringLiteral("Updating [3]")});
        dialog.cancelButton().click();
    });
    press(QStringLiteral("3."), QStringLiteral("&3. Copy Price Level"));
    // priceRows leaves out M_LEVEL, so equal lists mean every other column of RETAIL's row was
    // carried into EMPTY unchanged, its nulls included.
    EXPECT_EQ(priceRows(app(), QStringLiteral("EMPTY")), priceRows(app(), QStringLiteral("RETAIL")));
    // A-A is the only item, and its M_Update no longer holds the fixture's stamp after the copy.
    EXPECT_EQ(stampedItems(app()), QStringList{QStringLiteral("A-A")});
}

// Delete mode hides the copy note and both copy boxes and shows only the delete note and a single
// pick-only box.
TEST_F(PricingDialogTest, DeleteModeShowsOneBoxAndDeletes)
{
    whenShown<TdlgCopyPriceLevel>([this](TdlgCopyPriceLevel &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("&4. Delete Price Level"));
        EXPECT_EQ(dialog.mode(), QStringLiteral("4"));
        EXPECT_TRUE(dialog.copyNote().isHidden());
        EXPECT_TRUE(dialog.sourceBox().isHidden());
        EXPECT_TRUE(dialog.targetBox().isHidden());
        EXPECT_FALSE(dialog.deleteNote().isHidden());
        EXPECT_EQ(dialog.deleteNote().toPlainText(), pricing::texts::deleteNote());
        EXPECT_TRUE(dialog.deleteBox().isPickOnly());

        // A click with nothing picked gives the no-level message, puts the focus on the delete box
        // and leaves the result line empty.
        dialog.okButton().setFocus();
        dialog.okButton().click();
        EXPECT_EQ(port.texts(), QStringList{pricing::texts::noPriceLevel()});
        EXPECT_EQ(dialog.focusWidget(), &dialog.deleteBox());
        EXPECT_TRUE(dialog.resultLine().text().isEmpty());

        port.messages.clear();
        dialog.deleteBox().setValue(QStringLiteral("MEMBER"));
        dialog.okButton().click();
        EXPECT_EQ(port.texts(), QStringList{QStringLiteral("Deleting Completed !")});
        // MEMBER had exactly one row from SetUp, hence the count of 1 in the result line.
        EXPECT_EQ(dialog.resultLine().text(), QStringLiteral("1 price rows deleted"));
        EXPECT_TRUE(dialog.isVisible());
        dialog.cancelButton().click();
    });
    press(QStringLiteral("4."), QStringLiteral("&4. Delete Price Level"));
    // Only the picked level loses its rows, and delete mode records no update caption.
    EXPECT_EQ(priceCount(app(), QStringLiteral("MEMBER")), 0);
    EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 1);
    EXPECT_TRUE(port.updateCaptions.isEmpty());
}

// A UserPort that lets a test act while a walk processes its events.
class WalkPort : public RecordingUserPort {
public:
    // An optional hook that keepResponsive runs on each call, letting a test look at or change the
    // dialog in the middle of a walk.
    std::function<void()> duringWalk;
    void keepResponsive() override
    {
        // The base call runs first, so the hook sees the port's state after this call has been
        // recorded.
        RecordingUserPort::keepResponsive();
        if (duringWalk)
            duringWalk();
    }
};

// Three barcodes that need trimming: " 1 " becomes "1", "2\t" becomes "2", and the all-blank "  "
// becomes empty.
class TrimDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto &[key, barcode] : std::vector<std::pair<const char *, QString>>{
                 {"A-A", QStringLiteral(" 1 ")}, {"B-B", QStringLiteral("2\t")}, {"C-C", QStringLiteral("  ")}})
            addBarcode(app(), QLatin1String(key), barcode);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // Reads the barcode column of the dialog's table model row by row, so the checks see what the
    // grid shows rather than what the database holds.
    QStringList gridBarcodes(TdlgTrimBarcode &dialog)
    {
        QStringList list;
        for (int row = 0; row < dialog.table().rowCount(); ++row)
            list << dialog.table().barcodeAt(row);
        return list;
    }

    TempSite site{SiteContent::Empty};
    WalkPort port;
};

TEST_F(TrimDialogTest, StartAsksThenWalksWithStartDisabled)
{
    TdlgTrimBarcode dialog(site.databases(), port);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Trim Multiple Barcode"));
    const QAbstractItemModel *model = dialog.grid().model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("PluLinkId"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Barcode"));
    EXPECT_EQ(gridBarcodes(dialog), (QStringList{QStringLiteral(" 1 "), QStringLiteral("2\t"), QStringLiteral("  ")}));

    // Cancel changes nothing.
    answer(QMessageBox::Cancel);
    // Cancel starts no walk at all: there are no responsive calls and A-A's barcode keeps its
    // blanks.
    dialog.startButton().click();
    EXPECT_EQ(port.responsiveCalls, 0);
    EXPECT_EQ(barcodeRows(app()).first(), QStringLiteral("A-A|[ 1 ]"));

    QStringList startStates;
    // The hook records the Start button's state once per responsive call; three "disabled" entries
    // means Start stayed off for each of the three rows.
    port.duringWalk = [&] { startStates << (dialog.startButton().isEnabled() ? "enabled" : "disabled"); };
    answer(QMessageBox::Ok);
    dialog.startButton().click();
    EXPECT_EQ(startStates, (QStringList{"disabled", "disabled", "disabled"}));
    EXPECT_TRUE(dialog.startButton().isEnabled());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(barcodeRows(app()), (QStringList{QStringLiteral("A-A|[1]"), QStringLiteral("B-B|[2]"),
                                               QStringLiteral("C-C|[]")}));
    // The grid is reloaded after the walk, and the all-blank barcode shows as an empty string.
    EXPECT_EQ(gridBarcodes(dialog), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QString()}));
}

TEST_F(TrimDialogTest, CloseDuringTheWalkWaitsForItsEnd)
{
    TdlgTrimBarcode dialog(site.databases(), port);
    dialog.show();
    bool visibleAfterClose = false;
    // On the first responsive call the hook clicks Close and notes whether the dialog is still
    // visible. The walk still reaches all three calls, and only then does the dialog hide with
    // Rejected.
    port.duringWalk = [&] {
        if (port.responsiveCalls == 1) {
            dialog.closeButton().click();
            visibleAfterClose = dialog.isVisible();
        }
    };
    answer(QMessageBox::Ok);
    dialog.startButton().click();
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(port.responsiveCalls, 3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(barcodeRows(app()).last(), QStringLiteral("C-C|[]"));
}

TEST_F(TrimDialogTest, RefusedRowEndsTheWalkAndKeepsStartDisabled)
{
    // B-B's "2\t" trims to "2", which B-B already has.
    addBarcode(app(), QStringLiteral("B-B"), QStringLiteral("2"));
    // Because of the extra "2" row, B-B's "2\t" would trim into a duplicate key. A-A is trimmed
    // first, the error then ends the walk, C-C keeps its blanks, and Start stays disabled.
    TdlgTrimBarcode dialog(site.databases(), port);
    dialog.show();
    answer(QMessageBox::Ok);
    dialog.startButton().click();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(port.messages[0].text.contains(QLatin1String("PRIMARY or UNIQUE KEY")));
    EXPECT_FALSE(dialog.startButton().isEnabled());
    EXPECT_EQ(barcodeRows(app()), (QStringList{QStringLiteral("A-A|[1]"), QStringLiteral("B-B|[2]"),
                                               QStringLiteral("B-B|[2\t]"), QStringLiteral("C-C|[  ]")}));
    // The grid's current row is left at row 2.
    EXPECT_EQ(dialog.grid().currentIndex().row(), 2);
    dialog.closeButton().click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace brindler::test
