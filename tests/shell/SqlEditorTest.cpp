// The SQL Editor on a real site folder: browsing and editing modes, New
// and Rename saves, and what the selector shows afterwards.

#include "IniFile.h"
#include "RecordingUserPort.h"
#include "UpdateScripts.h"
#include "dlg_AddSql.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;

namespace {

// Fixture site folder with two scripts registered in the LEVEL_1 section of Brindle.ini. Each has
// a caption (n_TXT) and a target number (n_GDB). Only script 1 has an SQL file; the Rename test
// relies on script 2 having none.
class SqlEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniFile ini(dir.filePath("Brindle.ini"));
        ini.writeString("LEVEL_1", "RECORD_COUNT", "2");
        ini.writeString("LEVEL_1", "1_TXT", "Clear balances");
        ini.writeString("LEVEL_1", "1_GDB", "2");
        ini.writeString("LEVEL_1", "2_TXT", "#Old brand fix");
        ini.writeString("LEVEL_1", "2_GDB", "1");
        QDir(dir.path()).mkpath("Sql");
        // Written with CRLF line ends; the editor shows the text with LF only, and saved scripts
        // come back with CRLF.
        QFile file(dir.filePath("Sql/Uti-001.SQL"));
        file.open(QIODevice::WriteOnly);
        file.write("UPDATE STK_MOVEMENT\r\nSET S_BALANCE = 0\r\n");
    }

    // True in browsing mode: the selector shows instead of the caption field, New and Rename are
    // enabled, and Save, Cancel and the script text are disabled. All seven conditions must hold.
    bool browsing(const TdlgAddSql &editor) const
    {
        return !editor.selector().isHidden() && editor.captionEdit().isHidden() && editor.newButton().isEnabled() &&
               editor.renameButton().isEnabled() && !editor.saveButton().isEnabled() &&
               !editor.cancelButton().isEnabled() && !editor.scriptText().isEnabled();
    }

    // Each test gets its own folder, and a recording port whose messages list stays empty unless
    // the editor reports something.
    QTemporaryDir dir;
    RecordingUserPort user;
};

} // namespace

TEST_F(SqlEditorTest, StartsBrowsingOnTheFirstScript)
{
    // Opening selects the first entry, checks its target (id 2) in the radio group and loads its
    // file into the text.
    TdlgAddSql editor(dir.path(), ScriptSection, user);
    EXPECT_EQ(editor.windowTitle(), "SQL Editor");
    EXPECT_EQ(editor.size(), QSize(502, 206));
    EXPECT_TRUE(browsing(editor));
    EXPECT_EQ(editor.selector().count(), 2);
    EXPECT_EQ(editor.selector().currentText(), "Clear balances");
    EXPECT_EQ(editor.targetGroup().checkedId(), 2);
    EXPECT_EQ(editor.scriptText().toPlainText(), "UPDATE STK_MOVEMENT\nSET S_BALANCE = 0\n");
    EXPECT_EQ(editor.saveButton().toolTip(), "Save");
}

TEST_F(SqlEditorTest, NewScriptIsSavedAsTheNextNumberAndSelected)
{
    TdlgAddSql editor(dir.path(), ScriptSection, user);
    // New leaves browsing mode with edit kind N and clears the text.
    QTest::mouseClick(&editor.newButton(), Qt::LeftButton);
    EXPECT_FALSE(browsing(editor));
    EXPECT_EQ(editor.editKind(), "N");
    EXPECT_TRUE(editor.scriptText().toPlainText().isEmpty());
    editor.captionEdit().setText("Reset prices");
    editor.targetGroup().button(1)->setChecked(true);
    editor.scriptText().setPlainText("UPDATE MAS_STOCK_PRICE SET M_PRICE = 0");
    // Saving registers script 3 with a CRLF line end added to the text, returns to browsing and
    // selects the new entry, which is index 2 in the selector.
    QTest::mouseClick(&editor.saveButton(), Qt::LeftButton);

    EXPECT_TRUE(browsing(editor));
    EXPECT_EQ(editor.selector().count(), 3);
    EXPECT_EQ(editor.selector().currentIndex(), 2);
    const ScriptRegistry registry(dir.path());
    EXPECT_EQ(registry.count(), 3);
    EXPECT_EQ(registry.caption(3), "Reset prices");
    EXPECT_EQ(registry.target(3), 1);
    EXPECT_EQ(registry.text(3), "UPDATE MAS_STOCK_PRICE SET M_PRICE = 0\r\n");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(SqlEditorTest, RenameRewritesTheSelectedScriptAndCancelWritesNothing)
{
    TdlgAddSql editor(dir.path(), ScriptSection, user);
    // Selects script 2, which has no SQL file yet.
    editor.selector().setCurrentIndex(1);
    QTest::mouseClick(&editor.renameButton(), Qt::LeftButton);
    EXPECT_EQ(editor.captionEdit().text(), "#Old brand fix");
    editor.captionEdit().setText("Brand fix");
    // Cancel drops the typed caption: the registry keeps the old one and no file is created.
    QTest::mouseClick(&editor.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(browsing(editor));
    EXPECT_EQ(ScriptRegistry(dir.path()).caption(2), "#Old brand fix");
    EXPECT_FALSE(ScriptRegistry(dir.path()).existingFile(2));

    QTest::mouseClick(&editor.renameButton(), Qt::LeftButton);
    editor.captionEdit().setText("Brand fix");
    // Saving the rename keeps the selection on the same index, now showing the new caption.
    QTest::mouseClick(&editor.saveButton(), Qt::LeftButton);
    EXPECT_EQ(editor.selector().currentIndex(), 1);
    EXPECT_EQ(editor.selector().currentText(), "Brand fix");
    EXPECT_TRUE(ScriptRegistry(dir.path()).existingFile(2)) << "the file is written even when only the caption changed";
}

// Text typed for a new script and cancelled is gone: the editor shows the
// selected script's own file again, and a Rename and Save of that script
// keeps its statements.
TEST_F(SqlEditorTest, CancelledTextIsNeverSavedOverTheSelectedScript)
{
    TdlgAddSql editor(dir.path(), ScriptSection, user);
    QTest::mouseClick(&editor.newButton(), Qt::LeftButton);
    editor.targetGroup().button(1)->setChecked(true);
    editor.scriptText().setPlainText("DELETE FROM MAS_STOCK_BARCODE");
    // Cancel reloads the selected script's text and restores its target 2, not the 1 chosen for
    // the new script.
    QTest::mouseClick(&editor.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(editor.scriptText().toPlainText(), "UPDATE STK_MOVEMENT\nSET S_BALANCE = 0\n");
    EXPECT_EQ(editor.targetGroup().checkedId(), 2);

    QTest::mouseClick(&editor.renameButton(), Qt::LeftButton);
    // Saving straight after Rename writes back the restored statements and target, with CRLF line
    // ends.
    QTest::mouseClick(&editor.saveButton(), Qt::LeftButton);
    const ScriptRegistry registry(dir.path());
    EXPECT_EQ(registry.text(1), "UPDATE STK_MOVEMENT\r\nSET S_BALANCE = 0\r\n");
    EXPECT_EQ(registry.target(1), 2);
}

// The selector's list shows its highlighted entry in the system's
// highlight colours, readable over the box's pale yellow.
TEST_F(SqlEditorTest, SelectorHighlightsItsEntryReadably)
{
    TdlgAddSql editor(dir.path(), ScriptSection, user);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // The popup must be shown and exposed before its viewport can be grabbed as an image.
    editor.selector().showPopup();
    QAbstractItemView *list = editor.selector().view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(list->model()->index(1, 0));
    // Selecting the current row makes it draw with the highlight colour.
    list->selectionModel()->select(list->currentIndex(), QItemSelectionModel::ClearAndSelect);
    const QImage shot = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->currentIndex());
    // The background is sampled four pixels in from the row's right edge, at its vertical middle.
    const QColor background = shot.pixelColor(row.right() - 4, row.center().y());
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // The style may shade the highlight slightly.
    EXPECT_LE(std::abs(background.red() - highlight.red()) + std::abs(background.green() - highlight.green()) +
                  std::abs(background.blue() - highlight.blue()),
              12)
        << background.name().toStdString() << " against " << highlight.name().toStdString();
    // Closes the popup list before the editor is destroyed.
    editor.selector().hidePopup();
}
