// The import dialog on a real site under the offscreen platform: opened
// from menu button "6.", its controls and hidden parts, OK with the checks
// and with an import, the progress it shows, and the inputs written back
// to Brindle.ini on every close.

#include "Conversion.h"
#include "Databases.h"
#include "FileNameEdit.h"
#include "FunctionRegistry.h"
#include "ImportFixture.h"
#include "ImportFunctions.h"
#include "IniFile.h"
#include "LookupBox.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShellContext.h"
#include "dlg_ImportStockData.h"
#include "frm_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using import::TdlgImportStockData;

// One TempSite serves the whole suite; SetUp empties the stock tables and rewrites the ini files
// and the item file, so each test starts from the same content.
class ImportDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new TempSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    void SetUp() override
    {
        // Two price levels are seeded, so the price level box has exactly two rows and WHOLE can
        // be preselected.
        execAll(app(), {"Delete From Mas_Stock", "Delete From Mas_Stock_Price", "Delete From Mas_PriceLevel",
                        "Delete From Mas_Category", "Delete From Mas_Department",
                        "Insert Into Mas_PriceLevel (M_Code, M_Desc) Values ('RETAIL', 'Retail price')",
                        "Insert Into Mas_PriceLevel (M_Code, M_Desc) Values ('WHOLE', 'Wholesale')"});
        // IMPORT_STOCK_DATA holds the inputs the dialog opens with; the LEVEL_2 entry is checked
        // at the end to survive the dialog's writes.
        writeSiteFile(*site, "Brindle.ini",
                      "[LEVEL_2]\n6.=1\n[IMPORT_STOCK_DATA]\nCUSTOMER=MERLE\nFILENAME=" +
                          site->path("items.txt").toUtf8() + "\nSUPPLIER=SUP1\nPRICE_LEVEL=WHOLE\nSEPARATOR=;\n");
        writeSiteFile(*site, "Setup.ini", "[GENERAL]\nSHOW_PASSWORD=T\n");
        // The third line has an empty description, so only A1 and A2 can be created.
        writeSiteFile(*site, "items.txt", "A1;C1;D1;R;x;One;G;M\r\nA2;C1;D1;R;x;Two;G;L\r\nA3;C1;D1;R;x;;G;L\r\n");
        settings.ProgramFolder = site->folder();
    }

    static QSqlDatabase app() { return site->databases().db(LogicalDb::App); }
    // The caption map gives function "6." its menu text, which the dialog also takes as its title.
    ShellContext context()
    {
        return ShellContext{site->databases(), settings, user, site->folder(),
                            {{QStringLiteral("6."), QStringLiteral("&6. Import Stock Data")}}};
    }
    static IniFile brindleIni() { return IniFile(site->path("Brindle.ini")); }
    // Reads one remembered input from the IMPORT_STOCK_DATA section of Brindle.ini on disk.
    static QString remembered(const char *key)
    {
        return brindleIni().readString(QStringLiteral("IMPORT_STOCK_DATA"), QString::fromLatin1(key));
    }

    static inline TempSite *site = nullptr;
    Settings settings;
    RecordingUserPort user;
};

TEST_F(ImportDialogTest, OpensFromItsMenuButtonWithTheRememberedInputs)
{
    FunctionRegistry registry;
    import::registerImportFunctions(registry);
    TfrmMain main(site->folder(), registry, user);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QPushButton *button = main.functionButton(QStringLiteral("6."));
    ASSERT_TRUE(button->isEnabled());

    bool seen = false;
    // The click below runs the modal dialog's own loop and returns only once it closes, so the
    // checks are queued to run inside that loop; the ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TdlgImportStockData *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), button->text());
        EXPECT_EQ(dialog->customerBox().currentText(), QStringLiteral("MERLE"));
        // The remembered customer is also the first entry in the editable list.
        EXPECT_EQ(dialog->customerBox().itemText(0), QStringLiteral("MERLE"));
        EXPECT_TRUE(dialog->customerBox().isEditable());
        EXPECT_EQ(dialog->fileNameEdit().fileName(), site->path("items.txt"));
        EXPECT_EQ(dialog->priceLevelBox().value(), QStringLiteral("WHOLE"));
        EXPECT_EQ(dialog->priceLevelBox().rowCount(), 2);
        EXPECT_EQ(dialog->separatorEdit().text(), QStringLiteral(";"));
        // The supplier is kept, out of sight.
        EXPECT_EQ(dialog->supplierBox().value(), QStringLiteral("SUP1"));
        EXPECT_TRUE(dialog->supplierBox().isHidden());
        // The progress parts stay hidden until an import runs.
        for (QWidget *progress : std::initializer_list<QWidget *>{&dialog->progressBar(), &dialog->totalLabel(),
                                                                  &dialog->pluCodeLabel()})
            EXPECT_TRUE(progress->isHidden());
        EXPECT_FALSE(dialog->fileNameEdit().browseButton().isHidden());
        // Cancelling ends the modal loop so the outer click returns.
        QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ImportDialogTest, NonNumericItemDefaultKeepsTheDialogFromOpening)
{
    writeSiteFile(*site, "Setup.ini", "[GENERAL]\nCOMMISSION_RATE=5%\n");
    ShellContext shell = context();
    try {
        // The constructor reads Setup.ini's defaults and throws on the non-numeric rate, so no
        // dialog is built.
        TdlgImportStockData dialog(shell);
        FAIL() << "the dialog opened";
    } catch (const ConversionError &error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("'5%' is not a valid floating point value"));
    }
    // Through the menu button the main window shows the error.
    FunctionRegistry registry;
    import::registerImportFunctions(registry);
    TfrmMain main(site->folder(), registry, user);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The main window catches the same error and reports it once through the user port.
    QTest::mouseClick(main.functionButton(QStringLiteral("6.")), Qt::LeftButton);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, QStringLiteral("'5%' is not a valid floating point value"));
}

TEST_F(ImportDialogTest, OkChecksTheFileAndTheCustomerAndPutsTheFocusThere)
{
    ShellContext shell = context();
    TdlgImportStockData dialog(shell);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // A missing file gives a message with the path and puts focus in the file name's edit.
    dialog.fileNameEdit().setFileName(site->path("none.txt"));
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "File Not Found !\r\n" + site->path("none.txt"));
    EXPECT_EQ(dialog.focusWidget(), &dialog.fileNameEdit().edit());

    dialog.fileNameEdit().setFileName(site->path("items.txt"));
    // OTHER is refused as an empty customer code, and focus goes to the box or a child of it, such
    // as its line edit.
    dialog.customerBox().setEditText(QStringLiteral("OTHER"));
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[1].text, QStringLiteral("Customer Code Empty !\r\nPlease key in the customer code."));
    QWidget *focus = dialog.focusWidget();
    EXPECT_TRUE(focus == &dialog.customerBox() || dialog.customerBox().isAncestorOf(focus));
    EXPECT_TRUE(dialog.progressBar().isHidden());
    // Neither refusal started an import or wrote a row.
    EXPECT_TRUE(stockCodes(app()).isEmpty());
    dialog.reject();
}

TEST_F(ImportDialogTest, OkImportsAndLeavesTheProgressShowing)
{
    ShellContext shell = context();
    TdlgImportStockData dialog(shell);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The level picked in the dialog, not the remembered WHOLE, goes into the price rows, while
    // the hidden supplier SUP1 goes into the supplier rows.
    dialog.priceLevelBox().setValue(QStringLiteral("RETAIL"));

    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(user.messages.empty()) << user.texts().join("|").toStdString();
    EXPECT_EQ(stockCodes(app()), (QStringList{"A1", "A2"}));
    EXPECT_EQ(priceRowCodes(app()), (QStringList{"A1", "A2"}));
    EXPECT_EQ(columnValues(app(), "Select Distinct M_Level From Mas_Stock_Price"), QStringList{"RETAIL"});
    EXPECT_EQ(columnValues(app(), "Select M_Supplier From Mas_Stock_Supp Order By M_PluCode"),
              (QStringList{"SUP1", "SUP1"}));

    EXPECT_FALSE(dialog.progressBar().isHidden());
    // The bar and total both count the two created items, while the PLU label shows A3, the code
    // of the last line read though it was skipped.
    EXPECT_EQ(dialog.progressBar().maximum(), 2);
    EXPECT_EQ(dialog.progressBar().value(), 2);
    EXPECT_EQ(dialog.totalLabel().text(), QStringLiteral("Total Record # : 2"));
    EXPECT_EQ(dialog.pluCodeLabel().text(), QStringLiteral("Plu Code : A3"));
    EXPECT_FALSE(dialog.totalLabel().isHidden());
    EXPECT_FALSE(dialog.pluCodeLabel().isHidden());
    EXPECT_EQ(dialog.resultLabel().text(), QStringLiteral("2 items created, 1 of 3 lines skipped"));
    // A screenshot is saved only when the BRINDLER_SHOT_DIR environment variable names a folder.
    if (const QByteArray folder = qgetenv("BRINDLER_SHOT_DIR"); !folder.isEmpty())
        dialog.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("import-dialog.png")));

    // OK again adds nothing: every code is present.
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(user.messages.empty());
    // The result label is rewritten for the second run.
    EXPECT_EQ(dialog.resultLabel().text(), QStringLiteral("0 items created, 3 of 3 lines skipped"));
    EXPECT_EQ(stockCodes(app()).size(), 2);
    dialog.accept();
}

TEST_F(ImportDialogTest, EveryCloseWritesTheInputsBack)
{
    ShellContext shell = context();
    // Three ways to close without OK: the Cancel button, the Escape key and a plain window close.
    struct Case {
        const char *name;
        std::function<void(TdlgImportStockData &)> close;
    } cases[] = {
        {"Cancel", [](TdlgImportStockData &d) { QTest::mouseClick(&d.cancelButton(), Qt::LeftButton); }},
        {"Escape", [](TdlgImportStockData &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"window close", [](TdlgImportStockData &d) { d.close(); }},
    };
    // n makes each pass write different values, so a close that wrote nothing would leave the
    // previous pass's values and fail.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        TdlgImportStockData dialog(shell);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.customerBox().setEditText(QStringLiteral("CUST%1").arg(n));
        dialog.fileNameEdit().setFileName(QStringLiteral("/tmp/file %1.txt").arg(n));
        dialog.priceLevelBox().setValue(QStringLiteral("RETAIL"));
        dialog.separatorEdit().setText(QStringLiteral("\",\""));
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(remembered("CUSTOMER"), QStringLiteral("CUST%1").arg(n));
        EXPECT_EQ(remembered("FILENAME"), QStringLiteral("/tmp/file %1.txt").arg(n));
        EXPECT_EQ(remembered("PRICE_LEVEL"), QStringLiteral("RETAIL"));
        EXPECT_EQ(remembered("SEPARATOR"), QStringLiteral("\",\""));
        // The supplier was not touched in the dialog and is written back unchanged.
        EXPECT_EQ(remembered("SUPPLIER"), QStringLiteral("SUP1"));
    }
    // The writes leave other sections of Brindle.ini as they were.
    EXPECT_EQ(brindleIni().readString(QStringLiteral("LEVEL_2"), QStringLiteral("6.")), QStringLiteral("1"));
    // No close imported anything.
    EXPECT_TRUE(stockCodes(app()).isEmpty());
}

} // namespace
} // namespace brindler::test
