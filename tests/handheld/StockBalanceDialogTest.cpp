// The comparison's dialogs under the offscreen platform on a real site:
// modes taken from the caption, preset ranges, the load run from OK, the
// synchronise and import dialog's check list. With BRINDLER_SHOTS set to a
// folder, each dialog is also saved there as a PNG for looking at.

#include "Databases.h"
#include "LookupBox.h"
#include "RecordingUserPort.h"
#include "ReportPrintDialog.h"
#include "Settings.h"
#include "ShellContext.h"
#include "StockBalanceFixture.h"
#include "dlg_ImportPcStkBal.h"
#include "dlg_PdaPalmSync.h"
#include "dlg_PdaStockBalance.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using handheld::TdlgImportPcStkBal;
using handheld::TdlgPdaPalmSync;

// Every test builds its dialogs on the default site with the program folder set to the site folder
// and 002 as the default store; the recording port collects the questions and messages the dialogs
// put to the user, which the tests then compare.
class StockBalanceDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.fillDefault();
        settings.ProgramFolder = fixture.site.folder();
        settings.DefaultStore = "002";
    }
    ShellContext context() { return ShellContext{fixture.site.databases(), settings, port, fixture.site.folder(), {}}; }
    static void shoot(QWidget &window, const QString &name)
    {
        // Screenshots are taken only when BRINDLER_SHOTS names a folder; otherwise the dialog is
        // never shown.
        const QString folder = qEnvironmentVariable("BRINDLER_SHOTS");
        if (folder.isEmpty())
            return;
        window.show();
        // Processing events after show lets the window lay out and paint before it is grabbed.
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(name + ".png"));
    }

    StockTakeSite fixture;
    Settings settings;
    RecordingUserPort port;
};

TEST_F(StockBalanceDialogTest, ImportModePresetsRangesAndLoadsOnOk)
{
    ShellContext shell = context();
    TdlgImportPcStkBal dialog(shell);
    // The caption both titles the dialog and chooses its mode: the '&' mnemonic marker is dropped
    // from the title while the trailing blanks stay.
    dialog.prepare("&A. Import PC Stock Balance  ");
    EXPECT_EQ(dialog.windowTitle(), "A. Import PC Stock Balance  ");
    EXPECT_EQ(dialog.mode(), TdlgImportPcStkBal::Mode::Import);
    EXPECT_EQ(dialog.storeBox().value(), "002");
    EXPECT_TRUE(dialog.note().toPlainText().startsWith("This will capture the latest stock balance."));
    // Each range box is expected to open on the smallest and largest code of its master table: B1
    // to B3 for brands, the single C1, G1 and D1 otherwise.
    const struct {
        TdlgImportPcStkBal::Range range;
        QString from, to;
    } presets[] = {{TdlgImportPcStkBal::Brand, "B1", "B3"},
                   {TdlgImportPcStkBal::Category, "C1", "C1"},
                   {TdlgImportPcStkBal::Group, "G1", "G1"},
                   {TdlgImportPcStkBal::Department, "D1", "D1"}};
    for (const auto &p : presets) {
        EXPECT_EQ(dialog.fromBox(p.range).value(), p.from);
        EXPECT_EQ(dialog.toBox(p.range).value(), p.to);
    }
    EXPECT_FALSE(dialog.okButton().isHidden());
    EXPECT_TRUE(dialog.okButton().isDefault());
    EXPECT_TRUE(dialog.previewButton().isHidden());
    EXPECT_TRUE(dialog.designerBox().isHidden());
    EXPECT_TRUE(dialog.progressBar().isHidden());
    shoot(dialog, "import-pc-stock-balance");

    dialog.storeBox().setValue("001");
    dialog.fromBox(TdlgImportPcStkBal::Brand).setValue("B2");
    // OK runs the load for store 001 with brands B2 to B3, which takes P2, P3 and P4 but not P1,
    // whose brand is B1.
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(port.questions, QStringList{"Are You Sure To Process ?\r\n\r\nStore : 001"});
    EXPECT_EQ(port.texts(), QStringList{"Import Completed !"});
    EXPECT_EQ(dialog.progressLabel().text(), "...Finished...");
    EXPECT_FALSE(dialog.progressBar().isHidden());
    // A QProgressBar with maximum 0 shows the busy indicator, so a positive maximum means the bar
    // has left that state after the run.
    EXPECT_GT(dialog.progressBar().maximum(), 0) << "the busy bar of the item phase is a plain bar again";
    EXPECT_TRUE(dialog.resultLine().text().startsWith("3 items loaded, ")) << dialog.resultLine().text().toStdString();
    EXPECT_EQ(fixture.comparison("001").keys(), (QStringList{"P2", "P3", "P4"}));
    shoot(dialog, "import-pc-stock-balance-done");
}

TEST_F(StockBalanceDialogTest, ReportModeShowsItsOwnControls)
{
    ShellContext shell = context();
    TdlgImportPcStkBal dialog(shell);
    dialog.prepare("&C. Pda Stock Balance Report");
    EXPECT_EQ(dialog.windowTitle(), "C. Pda Stock Balance Report");
    EXPECT_EQ(dialog.mode(), TdlgImportPcStkBal::Mode::Report);
    EXPECT_EQ(dialog.note().toPlainText(), "Preview / Print Pda Stock Balance Report.");
    EXPECT_TRUE(dialog.okButton().isHidden());
    // isVisibleTo also looks at the box's ancestors, so this holds whether the box itself or a
    // panel containing it is hidden.
    EXPECT_TRUE(dialog.fromBox(TdlgImportPcStkBal::Brand).isHidden() ||
                !dialog.fromBox(TdlgImportPcStkBal::Brand).isVisibleTo(&dialog));
    for (QCheckBox *box : {&dialog.designerBox(), &dialog.skipZeroBalanceBox(), &dialog.skipZeroPdaBox()}) {
        EXPECT_FALSE(box->isHidden());
        EXPECT_FALSE(box->isChecked());
    }
    shoot(dialog, "pda-stock-balance-report");

    // Store 002 has movement only for P1, a balance of 50, and nothing counted: skipping zero
    // handheld counts leaves no rows, while skipping zero book balances leaves P1 alone. The
    // report's data is read right after each toggle, so the boxes are expected to rebuild it at
    // once.
    fixture.loadStore("002");
    dialog.skipZeroPdaBox().setChecked(true);
    EXPECT_EQ(dialog.stockBalanceReport().data().rowCount(), 0) << "nothing counted in 002 yet";
    dialog.skipZeroPdaBox().setChecked(false);
    dialog.skipZeroBalanceBox().setChecked(true);
    EXPECT_EQ(dialog.stockBalanceReport().data().rowCount(), 1);
}

// "Print" offers the report's file in the site's report folder (Register.ini
// MISC of a new site: its Reports folder).
TEST_F(StockBalanceDialogTest, PrintSuggestsTheReportsFileInTheSitesReportFolder)
{
    // readRegisterReport fills the report folder setting from the site's Register.ini before the
    // context and the dialog are built.
    readRegisterReport(fixture.site.folder(), settings);
    fixture.loadStore("001");
    ShellContext shell = context();
    TdlgImportPcStkBal dialog(shell);
    dialog.prepare("&C. Pda Stock Balance Report");
    dialog.storeBox().setValue("001");
    QString suggested;
    // The print dialog runs modally inside the click below; this zero-delay timer fires from that
    // dialog's event loop, reads the suggested file and accepts, so that the click can return.
    QTimer::singleShot(0, [&]() {
        auto *print = qobject_cast<report::ReportPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(print, nullptr);
        print->findChild<QCheckBox *>()->setChecked(true);
        suggested = print->choice().fileName;
        print->accept();
    });
    QTest::mouseClick(&dialog.printButton(), Qt::LeftButton);
    const QString expected = fixture.site.path("Reports/Pda Palm Stock Balance Report.pdf");
    EXPECT_EQ(suggested, expected);
    // Accepting writes the report to the suggested file; a non-empty file and no messages show the
    // print went through.
    EXPECT_TRUE(QFileInfo(expected).size() > 0);
    EXPECT_TRUE(port.texts().isEmpty()) << port.texts().join('\n').toStdString();
}

TEST_F(StockBalanceDialogTest, SyncDialogRunsTheCheckedFilesAndUnchecksThem)
{
    fixture.loadStore("001");
    fixture.writeFile("001#A.#dt", {counted("P1", 2)});
    fixture.writeFile("001#B.#dt", {counted("P1", 5)});
    fixture.writeFile("001#C.#dt", {counted("P2", 1), counted("P2", 1)});
    ShellContext shell = context();
    TdlgPdaPalmSync dialog(shell, nullptr);
    dialog.prepare(handheld::HandheldRunMode::Import,
                   {"001", "L1", "B. Import Pda Stock Balance", fixture.handheldFolder(), "001#A.#dt"});
    // setFiles lists the names as full paths in the handheld folder; only B is then unchecked.
    dialog.setFiles({"001#A.#dt", "001#B.#dt", "001#C.#dt"});
    EXPECT_EQ(dialog.windowTitle(), "B. Import Pda Stock Balance");
    ASSERT_EQ(dialog.checkList().count(), 3);
    EXPECT_EQ(dialog.checkList().item(0)->text(), QDir(fixture.handheldFolder()).filePath("001#A.#dt"));
    dialog.checkList().item(1)->setCheckState(Qt::Unchecked);
    shoot(dialog, "pda-palm-sync");

    // Only A and C run: P1 takes A's 2 without B's 5, and P2 takes C's 1 + 1 = 2. Afterwards every
    // item is unchecked, the counter shows blanks and the bar is back at 0.
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.checkList().item(i)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.counterLabel().text(), "   ");
    EXPECT_EQ(dialog.progressBar().value(), 0);
    EXPECT_EQ(port.texts(), QStringList{"Processing Completed !\r\nAll records updated."});
    EXPECT_DOUBLE_EQ(fixture.comparison("001").value("P1").pdaBalance, 2);
    EXPECT_DOUBLE_EQ(fixture.comparison("001").value("P2").pdaBalance, 2);
}

TEST_F(StockBalanceDialogTest, MenuButtons)
{
    ShellContext shell = context();
    handheld::TdlgPdaStockBalance menu(shell);
    EXPECT_EQ(menu.windowTitle(), "8. Pda Stock Balance Comparison");
    // The captions match the ones passed to prepare in the tests above, trailing blanks included.
    EXPECT_EQ(menu.importPcButton().text(), "&A. Import PC Stock Balance  ");
    EXPECT_EQ(menu.importPdaButton().text(), "&B. Import Pda Stock Balance");
    EXPECT_EQ(menu.reportButton().text(), "&C. Pda Stock Balance Report");
    EXPECT_EQ(menu.closeButton().text(), "&X. Close");
    shoot(menu, "pda-stock-balance-menu");
}

} // namespace
} // namespace brindler::test
