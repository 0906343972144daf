// The handheld dialogs on a real site under the offscreen platform: the
// menu on button "7.", the file list in its modes (the prefix mask and
// its count, the messages of OK, NEW twice with one shelf, the path
// panel), and the data-entry dialog keyed as a user keys it.

#include "Databases.h"
#include "DbfTable.h"
#include "FunctionRegistry.h"
#include "HandheldEntry.h"
#include "HandheldFixture.h"
#include "HandheldFunctions.h"
#include "HandheldGrid.h"
#include "IniFile.h"
#include "LookupBox.h"
#include "PdaPalmSettings.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShellContext.h"
#include "dlg_PdaPalm.h"
#include "dlg_PdaPalmFileList.h"
#include "dlg_PdaPalmMaintenance.h"
#include "frm_Main.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::handheld;

// Drives the handheld dialogs as real widgets on one seeded site, clicking and keying them as a
// user does and checking their texts, their focus and the records written to the files. The site
// is seeded once per suite, and SetUp deletes every file starting with "0" in the handheld folder,
// so store files never pass from one test to the next while Template.dbf stays. Messages and
// questions go to the RecordingUserPort field, which is created fresh for each test and is what
// the assertions read. A click that opens a modal dialog only returns after that dialog has
// closed, so the checks on such dialogs are queued beforehand on zero-delay timers that run inside
// its event loop. EntryDialogTest adds a New-mode file list and a data-entry dialog for the keying
// tests.
class HandheldDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        site = new TempSite;
        seedStockTake(*site);
    }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    // The folder is read from the saved handheld settings, so any test that changes those settings
    // must restore them.
    void SetUp() override
    {
        folder = handheldFolder(*site);
        for (const QString &name : QDir(folder).entryList({"0*"}, QDir::Files))
            QFile::remove(QDir(folder).filePath(name));
        settings.ProgramFolder = site->folder();
        settings.MiscReportFolder = site->path("Reports");
    }
    // Builds a new context on each call over the site databases, this fixture's settings and user
    // port, and a single function entry mapping "7." to its menu caption.
    ShellContext context()
    {
        return ShellContext{site->databases(), settings, user, site->folder(),
                            {{"7.", "&7. Pda Palm Data Maintenance"}}};
    }
    // An ASSERT inside a void helper returns only from the helper, so a window that is never
    // exposed fails the test while the caller carries on. Making the window active lets its focus
    // widget receive the key clicks.
    static void show(QWidget &window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }
    // A file of the store's shelf with the records given.
    QString fileWith(const QString &name, const std::vector<EntryLine> &lines)
    {
        const QString path = QDir(folder).filePath(name);
        // The template gives the new file the fields the entry code uses. QFile::copy does not
        // overwrite, so an existing file of that name would keep its old records and get these
        // lines appended after them.
        QFile::copy(QDir(folder).filePath("Template.dbf"), path);
        // The table is destroyed when the function returns, before the caller uses the path.
        DbfTable file(path);
        for (const EntryLine &line : lines)
            HandheldEntry::appendLine(file, line);
        return path;
    }
    // The box is the focus child of its window (the one that gets the keys
    // whenever the window is active).
    static bool hasFocus(const LookupBox &box)
    {
        // The focus can sit in the box's editable child rather than in the box itself, so both
        // count.
        const QWidget *focus = box.window()->focusWidget();
        return focus && (focus == &box || focus == box.lineEdit());
    }
    static void key(QWidget &widget, Qt::Key k) { QTest::keyClick(&widget, k); }
    // Selecting everything first makes the typed text replace the old contents instead of adding
    // to them.
    static void type(QLineEdit &edit, const QString &text)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    static inline TempSite *site = nullptr;
    QString folder;
    Settings settings;
    RecordingUserPort user;
};

TEST_F(HandheldDialogTest, MenuButtonSevenOpensTheMenuAndItsCaptions)
{
    FunctionRegistry registry;
    registerHandheldFunctions(registry);
    TfrmMain main(site->folder(), registry, user);
    show(main);
    QPushButton *button = main.functionButton("7.");
    ASSERT_TRUE(button->isEnabled());
    // Set only inside the timer, so it proves the menu really opened before the click returned.
    bool seen = false;
    // The menu is modal, so this zero timer is queued before the click below and runs inside the
    // menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<TdlgPdaPalmMaintenance *>(QApplication::activeModalWidget());
        ASSERT_NE(menu, nullptr);
        seen = true;
        EXPECT_EQ(menu->windowTitle(), QStringLiteral("7. Pda Palm Data Maintenance"));
        // The trailing spaces in these captions belong to the expected text.
        EXPECT_EQ(menu->fileListCaption(menu->synchronizeButton()), QStringLiteral("A. Synchronize"));
        EXPECT_EQ(menu->fileListCaption(menu->dataEditButton()), QStringLiteral("B. Data Edit   "));
        EXPECT_EQ(menu->fileListCaption(menu->newDataButton()), QStringLiteral("C. New Data    "));
        // "C." opens a file list in NEW mode above the menu.
        QTimer::singleShot(0, [&] {
            auto *list = qobject_cast<TdlgPdaPalmFileList *>(QApplication::activeModalWidget());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->mode(), FileListMode::New);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("C. New Data    "));
            EXPECT_EQ(TdlgPdaPalmFileList::current(), list);
            list->cancelButton().click();
        });
        menu->newDataButton().click();
        // current() names the list only while it is open and is back to null once it closes.
        EXPECT_EQ(TdlgPdaPalmFileList::current(), nullptr);
        // Closing the menu ends its loop, so the mouse click on button "7." returns.
        menu->closeButton().click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(HandheldDialogTest, FileListMaskCountAndSelection)
{
    // Empty files. Store 01 has two document-0 files if 010's counts, one #dr file, and store 02
    // has one #dt file.
    for (const char *name : {"01#A1.#dt", "010#B2.#dt", "01#A1.#dr", "02#A1.#dt"})
        touch(folder, QString::fromLatin1(name));
    ShellContext shell = context();
    TdlgPdaPalmFileList list(shell, FileListMode::Edit, "B. Data Edit   ");
    show(list);
    // No DEFAULT_STORE: the first store of the list.
    EXPECT_EQ(list.storeCode(), QStringLiteral("01"));
    EXPECT_EQ(list.storeDescription(), QStringLiteral("Main Street"));
    EXPECT_EQ(list.priceLevel(), QStringLiteral("RETAIL"));
    EXPECT_EQ(list.currentDirectory(), folder);
    EXPECT_EQ(list.statusBar().currentMessage(), "Path : " + QDir::toNativeSeparators(folder));

    struct Case {
        const char *store;
        int document;
        QStringList files;
        const char *description;
    } cases[] = {
        {"01", 0, {"01#A1.#dt", "010#B2.#dt"}, "Main Street"},  // 01 also lists 010's files
        {"01", 1, {"01#A1.#dr"}, "Main Street"},
        {"010", 0, {"010#B2.#dt"}, "Tenth Avenue"},
        {"02", 2, {}, "Harbour"},
        {"07", 0, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.store);
        // Each case clicks the document button, then sets the store, and only then reads the rows,
        // the count label and the description.
        list.documentButtons().button(c.document)->click();
        list.storeBox().setValue(c.store);
        QStringList shown;
        for (int row = 0; row < list.fileList().count(); ++row)
            shown << list.fileList().item(row)->text();
        EXPECT_EQ(shown, c.files);
        // The label carries the number of rows shown, for example "# File(s) : 2" in the first
        // case.
        EXPECT_EQ(list.fileCountLabel().text(), "# File(s) : " + QString::number(c.files.size()));
        EXPECT_EQ(list.storeDescription(), QLatin1String(c.description));
    }

    // OK without a selected file.
    list.documentButtons().button(0)->click();
    list.storeBox().setValue("01");
    // The user port is fresh for this test, so this message is the only text recorded so far.
    list.okButton().click();
    ASSERT_EQ(user.texts(), QStringList{"Please Select One From The List !"});

    // A selected file opens the data-entry dialog with the list's values.
    list.fileList().setCurrentRow(1);
    EXPECT_EQ(list.selectedPaths(), QStringList{QDir(folder).filePath("010#B2.#dt")});
    HandheldOpenValues handed;
    // setOpener is called on the class and replaces what OK does in Sync mode, so the values are
    // captured instead of a dialog being opened. The empty function at the end clears it again for
    // later tests.
    TdlgPdaPalmFileList::setOpener(FileListMode::Sync, [&](TdlgPdaPalmFileList &, const HandheldOpenValues &v) {
        handed = v;
    });
    TdlgPdaPalmFileList sync(shell, FileListMode::Sync, "A. Synchronize");
    show(sync);
    sync.fileList().selectAll();
    // This makes row 0 current without touching the selection. handed.fileName is then the current
    // file, while selectedFiles still returns both selected rows.
    sync.fileList().setCurrentRow(0, QItemSelectionModel::Current);
    sync.okButton().click();
    EXPECT_EQ(handed.store, QStringLiteral("01"));
    EXPECT_EQ(handed.priceLevel, QStringLiteral("RETAIL"));
    EXPECT_EQ(handed.caption, QStringLiteral("A. Synchronize"));
    EXPECT_EQ(handed.directory, folder);
    EXPECT_EQ(handed.fileName, QStringLiteral("01#A1.#dt"));
    EXPECT_EQ(sync.selectedFiles(), (QStringList{"01#A1.#dt", "010#B2.#dt"}));
    TdlgPdaPalmFileList::setOpener(FileListMode::Sync, {});
}

TEST_F(HandheldDialogTest, ImportModeHidesTheDocumentAndThePriceLevel)
{
    touch(folder, "01#A1.#dr");
    ShellContext shell = context();
    TdlgPdaPalmFileList list(shell, FileListMode::Imp, "B. Import Pda Stock Balance");
    show(list);
    EXPECT_TRUE(list.documentGroup().isHidden());
    EXPECT_TRUE(list.priceLevelLabel().isHidden());
    EXPECT_TRUE(list.priceLevelEdit().isHidden());
    // Import mode works on #dt files only, so the touched #dr file is not listed.
    EXPECT_EQ(list.currentType(), QStringLiteral("#dt"));
    EXPECT_EQ(list.fileList().count(), 0);
}

TEST_F(HandheldDialogTest, NewTwiceWithTheSameShelf)
{
    ShellContext shell = context();
    TdlgPdaPalmFileList list(shell, FileListMode::New, "C. New Data    ");
    show(list);
    EXPECT_FALSE(list.documentGroup().isEnabled());
    EXPECT_TRUE(list.searchAllBox().isChecked());
    EXPECT_EQ(list.destinationEdit().text(), folder);
    EXPECT_TRUE(hasFocus(list.shelfBox()));

    // The message uses "\r\n" line breaks, and the expected text keeps them.
    list.okButton().click();
    ASSERT_EQ(user.texts(), QStringList{"No Shelf !\r\nPlease define the shelf."});

    // Setting the shelf fills its description from Mas_Shelf, which gives "Aisle one" for A1.
    list.shelfBox().setValue("A1");
    EXPECT_EQ(list.shelfDescriptionEdit().text(), QStringLiteral("Aisle one"));
    const QString path = QDir(folder).filePath("01#A1.#dt");
    int opened = 0;
    // OK opens the entry dialog modally. Its title is the caption, a space, and the native path in
    // brackets. Keying close and leaving the edit with Tab ends that dialog, so the click returns.
    QTimer::singleShot(0, [&] {
        auto *entry = qobject_cast<TdlgPdaPalm *>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        ++opened;
        EXPECT_EQ(entry->mode(), TdlgPdaPalm::Mode::NewData);
        EXPECT_EQ(entry->windowTitle(), "C. New Data     [" + QDir::toNativeSeparators(path) + "]");
        EXPECT_EQ(entry->file()->recordCount(), 0);
        QApplication::setActiveWindow(entry);
        type(entry->codeEdit(), "close");
        key(entry->codeEdit(), Qt::Key_Tab);
    });
    list.okButton().click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(QFile::exists(path));

    // The file made by the first OK now exists, so no dialog opens. The refusal is the second
    // recorded message, after the no-shelf one, and the focus goes back to the shelf box.
    list.okButton().click();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[1].text, "File Exists ! \r\nPlease define other name.\r\n" + path);
    EXPECT_TRUE(hasFocus(list.shelfBox()));
}

TEST_F(HandheldDialogTest, PathPanelLoadSaveAndCancel)
{
    ShellContext shell = context();
    TdlgPdaPalmFileList list(shell, FileListMode::New, "C. New Data    ");
    show(list);
    list.loadButton().click();
    EXPECT_FALSE(list.destinationEdit().isReadOnly());
    EXPECT_FALSE(list.okButton().isEnabled());
    EXPECT_FALSE(list.storeBox().isEnabled());
    EXPECT_TRUE(list.saveButton().isEnabled());
    list.destinationEdit().setText("/somewhere/else");
    // Cancel throws away the typed path and puts back both the folder and the read-only state.
    list.cancelPathButton().click();
    EXPECT_EQ(list.destinationEdit().text(), folder);
    EXPECT_TRUE(list.destinationEdit().isReadOnly());
    EXPECT_TRUE(list.okButton().isEnabled());

    const QString other = site->path("Pda2");
    QDir().mkpath(other);
    list.loadButton().click();
    list.destinationEdit().setText(other);
    list.templatePathEdit().setText("/templates");
    // Save writes both paths to the site's settings, and the test reads them back through
    // PdaPalmSettings::load.
    list.saveButton().click();
    EXPECT_EQ(list.settings().destinationDir, other);
    EXPECT_EQ(PdaPalmSettings::load(site->folder()).templateFilePath, QStringLiteral("/templates"));
    EXPECT_FALSE(list.saveButton().isEnabled());
    EXPECT_TRUE(hasFocus(list.shelfBox()));
    // Puts both paths back to the handheld folder, because SetUp and the other tests read the
    // destination from these shared settings.
    PdaPalmSettings::savePaths(site->folder(), folder, folder);
}

// The members are heap-held so they can be built once the test has started. They are destroyed in
// reverse order of declaration: first the dialog, then the list, then the context they both use.
class EntryDialogTest : public HandheldDialogTest {
protected:
    void open(bool searchAll)
    {
        shell = std::make_unique<ShellContext>(context());
        list = std::make_unique<TdlgPdaPalmFileList>(*shell, FileListMode::New, "C. New Data    ");
        show(*list);
        // Search-all is set on the list before the dialog is built from it. Off, only items on the
        // store's stock take are accepted; on, other stock items are too.
        list->searchAllBox().setChecked(searchAll);
        // One old record is written first, so the test can show that prepareNewData empties the
        // file.
        path = fileWith("01#A1.#dt", {{"OLD", "left from the template", 1, 1, 1}});
        dialog = std::make_unique<TdlgPdaPalm>(*shell, list.get());
        // The values are store, price level, caption, folder and file name, in the same order as
        // the HandheldOpenValues fields.
        ASSERT_TRUE(dialog->prepareNewData({"01", "RETAIL", "C. New Data    ", folder, "01#A1.#dt"}));
        show(*dialog);
        dialog->codeEdit().setFocus();
    }
    // Keys a line: code, Enter, quantity, Enter.
    void keyLine(const QString &code, const QString &quantity)
    {
        type(dialog->codeEdit(), code);
        key(dialog->codeEdit(), Qt::Key_Return);
        // A refused code leaves the focus in the code edit, and then the line ends without a
        // quantity being keyed.
        if (QApplication::focusWidget() == &dialog->quantityEdit()) {
            type(dialog->quantityEdit(), quantity);
            key(dialog->quantityEdit(), Qt::Key_Return);
        }
    }
    std::unique_ptr<ShellContext> shell;
    std::unique_ptr<TdlgPdaPalmFileList> list;
    std::unique_ptr<TdlgPdaPalm> dialog;
    QString path;
};

TEST_F(EntryDialogTest, KeyedLinesAreAppendedOneRecordEach)
{
    open(false);
    EXPECT_EQ(dialog->file()->recordCount(), 0);  // emptied at opening
    EXPECT_FALSE(dialog->grid().isEnabled());
    EXPECT_FALSE(dialog->navigator().isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->previewButton().isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->grid().isColumnHidden(4));  // COST
    EXPECT_EQ(dialog->codeHeadingLabel().text(), QStringLiteral("Plu Code"));

    // Enter on a known code fills the description and L1's RETAIL price for quantity 1, shown as
    // 4.50, then moves to the quantity.
    type(dialog->codeEdit(), "P1");
    key(dialog->codeEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &dialog->quantityEdit());
    EXPECT_EQ(dialog->descriptionEdit().text(), QStringLiteral("Prepared mug"));
    EXPECT_EQ(dialog->unitPriceEdit().text(), QStringLiteral("4.50"));
    type(dialog->quantityEdit(), "3");
    // Enter on the quantity appends the record and clears the line for the next code.
    key(dialog->quantityEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &dialog->codeEdit());
    EXPECT_EQ(dialog->codeEdit().text(), QString());
    EXPECT_EQ(dialog->descriptionEdit().text(), QString());

    keyLine("P1", "0");   // quantity 0: nothing appended
    keyLine("P1", "2");   // the same code again: a record of its own
    keyLine("P3", "1.5"); // no unit cost: kept with cost 0
    EXPECT_EQ(recordsOf(path), (QStringList{"P1|Prepared mug|3|4.5|2.5", "P1|Prepared mug|2|4.5|2.5",
                                            "P3|No cost yet|1.5|0|0"}));
    EXPECT_EQ(dialog->recordCountLabel().text(), QStringLiteral("# Record : 3"));
    EXPECT_TRUE(user.messages.empty());

    // Not prepared for the store: refused, the line cleared.
    type(dialog->codeEdit(), "P2");
    key(dialog->codeEdit(), Qt::Key_Return);
    EXPECT_EQ(user.texts(), QStringList{"Not A Prepared Item !"});
    EXPECT_EQ(dialog->codeEdit().text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), &dialog->codeEdit());

    // Entering the quantity box with no code sends the focus back.
    dialog->quantityEdit().setFocus();
    EXPECT_EQ(QApplication::focusWidget(), &dialog->codeEdit());

    // Escape does not end the keying; CLOSE in any letter case does.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    type(dialog->codeEdit(), "cLoSe");
    key(dialog->codeEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // Ending with CLOSE leaves the dialog with the Rejected result, and the three keyed records
    // are still in the file.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(recordsOf(path).size(), 3);
}

TEST_F(EntryDialogTest, AllItemsWhenTheFileListSaysSo)
{
    open(true);
    // P2 is accepted even though store 01 did not prepare it, with L2's price 3 and cost 1.2. P4,
    // whose stock row has M_CS_Row -1, is refused just like the unknown ZZ.
    keyLine("P2", "4");
    keyLine("P4", "1");  // not on the count sheet at all
    keyLine("ZZ", "1");
    EXPECT_EQ(user.texts(), (QStringList{"Code Not Found !", "Code Not Found !"}));
    EXPECT_EQ(recordsOf(path), QStringList{"P2|Tea not prepared|4|3|1.2"});

    // Another code type from the radio group.
    dialog->codeTypeButtons().button(1)->click();
    EXPECT_EQ(dialog->codeHeadingLabel().text(), QStringLiteral("Barcode"));
    keyLine("9001", "1");
    EXPECT_EQ(recordsOf(path).last(), QStringLiteral("9001|Prepared mug|1|20|2.5"));
}

TEST_F(EntryDialogTest, ACodeTypeSettingThatNamesNoneIsExplainedOnce)
{
    // A value naming no code type gives one message quoting it when the dialog opens. Later
    // lookups find nothing and add no further messages.
    IniFile(site->path("PdaPalm.ini")).writeString("GENERAL", "SOURCE_ITEMS_OUTPUT", "Q");
    open(true);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains("\"Q\""));
    keyLine("P2", "1");
    keyLine("P1", "1");
    EXPECT_EQ(user.messages.size(), 1u);  // no database errors per lookup
    EXPECT_TRUE(recordsOf(path).isEmpty());
    // Picking code type 0 from the radio group makes lookups work again.
    dialog->codeTypeButtons().button(0)->click();
    keyLine("P2", "1");
    EXPECT_EQ(recordsOf(path).size(), 1);
    // Writes "P" back, because later tests share this ini file.
    IniFile(site->path("PdaPalm.ini")).writeString("GENERAL", "SOURCE_ITEMS_OUTPUT", "P");
}

TEST_F(HandheldDialogTest, EditModeGridNavigatorAndCountSheet)
{
    // P1 appears twice, so the edit grid has to show duplicate codes as separate rows.
    const QString path = fileWith("01#B2.#dt", {{"P1", "Prepared mug", 3, 4.5, 2.5},
                                                {"P3", "No cost yet", 2, 0, 0},
                                                {"P1", "Prepared mug", 1, 4.5, 2.5}});
    ShellContext shell = context();
    TdlgPdaPalmFileList list(shell, FileListMode::Edit, "B. Data Edit   ");
    show(list);
    TdlgPdaPalm dialog(shell, &list);
    ASSERT_TRUE(dialog.prepareEdit({"01", "RETAIL", "B. Data Edit   ", folder, "01#B2.#dt"}));
    show(dialog);
    EXPECT_EQ(dialog.recordCountLabel().text(), QStringLiteral("# Record : 3"));
    EXPECT_FALSE(dialog.codeTypeGroup().isEnabled());
    EXPECT_FALSE(dialog.codeEdit().isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.navigator().isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.previewButton().isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.grid().isColumnHidden(4));
    for (QCheckBox *box : {&dialog.unitPriceBox(), &dialog.unitCostBox(), &dialog.certifyLineBox()})
        EXPECT_TRUE(box->isChecked());

    // A cell edited in the grid is in the file at once.
    QAbstractItemModel *model = dialog.grid().model();
    // The grid writes the edit straight to the file. The display rounds 7.25 to 7, while the file
    // keeps 7.25.
    ASSERT_TRUE(model->setData(model->index(1, 2), 7.25, Qt::EditRole));
    EXPECT_EQ(recordsOf(path)[1], QStringLiteral("P3|No cost yet|7.25|0|0"));
    EXPECT_EQ(model->data(model->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("7"));

    // Enter moves to the next column.
    dialog.grid().setCurrentIndex(model->index(0, 0));
    key(dialog.grid(), Qt::Key_Return);
    EXPECT_EQ(dialog.grid().currentIndex().column(), 1);

    // A quantity typed into its cell keeps every decimal; its editor is a
    // plain box with no spin arrows over the figure.
    const QModelIndex quantity = model->index(1, 2);
    dialog.grid().setCurrentIndex(quantity);
    dialog.grid().edit(quantity);
    auto *editor = qobject_cast<QLineEdit *>(dialog.grid().indexWidget(quantity));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("7.25"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2.125"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an editor's Enter queued
    EXPECT_EQ(recordsOf(path)[1], QStringLiteral("P3|No cost yet|2.125|0|0"));

    dialog.navigatorButton(TdlgPdaPalm::Last).click();
    EXPECT_EQ(dialog.grid().currentIndex().row(), 2);
    // The recording port's answer lets the deletion go ahead, and the record count drops from 3 to
    // 2.
    dialog.navigatorButton(TdlgPdaPalm::Delete).click();
    EXPECT_EQ(user.questions, QStringList{"Delete record?"});
    EXPECT_EQ(dialog.recordCountLabel().text(), QStringLiteral("# Record : 2"));
    // "+" then Cancel leaves nothing in the file; "+" then Post does,
    // with what was typed.
    dialog.navigatorButton(TdlgPdaPalm::Insert).click();
    EXPECT_EQ(model->rowCount(), 3);
    dialog.navigatorButton(TdlgPdaPalm::Cancel).click();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(recordsOf(path).size(), 2);
    dialog.navigatorButton(TdlgPdaPalm::Insert).click();
    dialog.navigatorButton(TdlgPdaPalm::Post).click();
    EXPECT_EQ(recordsOf(path).size(), 3);
    EXPECT_EQ(dialog.recordCountLabel().text(), QStringLiteral("# Record : 3"));
    dialog.navigatorButton(TdlgPdaPalm::Insert).click();
    // Values typed into an inserted row stay in the model until Post writes them. The description
    // stays empty and the price and cost become 0.
    ASSERT_TRUE(model->setData(model->index(3, 0), QStringLiteral("P9"), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(3, 2), 6, Qt::EditRole));
    EXPECT_EQ(recordsOf(path).size(), 3) << "nothing is in the file before the record is posted";
    dialog.navigatorButton(TdlgPdaPalm::Post).click();
    EXPECT_EQ(recordsOf(path).last(), QStringLiteral("P9||6|0|0"));
    dialog.navigatorButton(TdlgPdaPalm::Delete).click();
    EXPECT_EQ(recordsOf(path).size(), 3);

    // Leaving an untouched inserted row drops it; leaving a typed one posts it.
    dialog.navigatorButton(TdlgPdaPalm::Insert).click();
    dialog.navigatorButton(TdlgPdaPalm::First).click();
    // Events are processed so the row change has taken effect before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 3);
    dialog.navigatorButton(TdlgPdaPalm::Insert).click();
    ASSERT_TRUE(model->setData(model->index(3, 0), QStringLiteral("P8"), Qt::EditRole));
    dialog.navigatorButton(TdlgPdaPalm::First).click();
    QCoreApplication::processEvents();
    EXPECT_EQ(recordsOf(path).last(), QStringLiteral("P8||0|0|0"));
    EXPECT_EQ(dialog.recordCountLabel().text(), QStringLiteral("# Record : 4"));

    // With unit cost unchecked, the listing report hides its Unit Cost element. The shelf comes
    // from the file name (B2), and the store shows its code and description.
    dialog.unitCostBox().setChecked(false);
    const report::Report sheet = dialog.listingReport();
    EXPECT_EQ(sheet.data().rowCount(), 4);
    EXPECT_EQ(sheet.layout().element("Shelf")->text, QStringLiteral("B2"));
    EXPECT_EQ(sheet.layout().element("Store")->text, QStringLiteral("01 (Main Street)"));
    EXPECT_FALSE(sheet.layout().element("Unit Cost")->visible);

    dialog.closeButton().click();
    EXPECT_FALSE(dialog.isVisible());
    // Closing releases the file, so file() returns null afterwards.
    EXPECT_EQ(dialog.file(), nullptr);
}

} // namespace
} // namespace brindler::test
