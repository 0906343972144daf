// The Price Presetting window on a real site, opened through the function
// the main menu installs, under the offscreen platform. With
// BRINDLER_SHOT_DIR set, the window and its preview are saved as PNG files
// there for a look.

#include "Databases.h"
#include "DialogScript.h"
#include "FunctionBox.h"
#include "FunctionRegistry.h"
#include "IniFile.h"
#include "LookupDataset.h"
#include "LookCboDlg2.h"
#include "LookupBox.h"
#include "PresetFixture.h"
#include "PricePresetNumberEdit.h"
#include "PricingFunctions.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShellContext.h"
#include "dlg_Note.h"
#include "dlg_PreviewPrice.h"
#include "dlg_PricePreset.h"

#include <QImage>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using pricing::PriceTask;


// Writes only when BRINDLER_SHOT_DIR is set and not empty, so plain test runs leave no files
// behind.
void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name));
}

// Compared in full with the window title, so the ampersand and the three trailing spaces must stay
// exactly as written.
const QString Caption = QStringLiteral("&5. Price Presetting   ");

class PricePresetDialogTest : public ::testing::Test {
protected:
    // Builds the fixture shop on App and writes Setup.ini values in lower case, so the start-state
    // test can check they reach the dialog unchanged; the rate picture and three rate decimals are
    // what the value boxes are expected to show.
    void SetUp() override
    {
        buildPresetShop(site.databases().db(LogicalDb::App));
        IniFile setup(QDir(site.folder()).filePath(QStringLiteral("Setup.ini")));
        setup.writeString(QStringLiteral("GENERAL"), QStringLiteral("STOCK_LOG"), QStringLiteral("t"));
        setup.writeString(QStringLiteral("GENERAL"), QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"),
                          QStringLiteral("e"));
        settings.RatePicture = QStringLiteral("0.000");
        settings.RateDecimals = 3;
        settings.AmountPicture = QStringLiteral("#,##0.00");
        // Without this the registry has no opener for "5." and open() fails its assertion.
        registerPricingFunctions(registry);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // The script is handed to whenShown before the opener runs and ends by clicking Cancel, so
    // every check in a script acts on the live window and the call returns once it closes.
    void open(std::function<void(TdlgPricePreset &)> script)
    {
        whenShown<TdlgPricePreset>([script](TdlgPricePreset &dialog) {
            script(dialog);
            dialog.cancelButton().click();
        });
        // Stands in for the main-menu button; the opener receives its code and caption, and the
        // title check expects the caption back.
        FunctionButton button(QStringLiteral("5."), Caption, nullptr);
        ShellContext context{site.databases(), settings, port, site.folder(), {}};
        const FunctionOpener *opener = registry.function(QStringLiteral("5."));
        // ASSERT_NE leaves open() at once when "5." is not registered, so the script never runs.
        ASSERT_NE(opener, nullptr);
        (*opener)(nullptr, context, button);
    }

    TempSite site{SiteContent::Empty};
    Settings settings;
    RecordingUserPort port;
    FunctionRegistry registry;
};

TEST_F(PricePresetDialogTest, OpensWithItsStartState)
{
    open([](TdlgPricePreset &dialog) {
        saveShot(dialog, QStringLiteral("price-preset.png"));
        EXPECT_EQ(dialog.windowTitle(), Caption);
        EXPECT_EQ(dialog.task(), PriceTask::OfferPriceByPercent);
        EXPECT_EQ(dialog.focusWidget(), &dialog.dateFrom());
        EXPECT_TRUE(dialog.okButton().isDefault());
        EXPECT_TRUE(dialog.progressBar().isHidden());
        EXPECT_TRUE(dialog.statusLine().isHidden());
        // The status line is hidden at start but already holds its placeholder text.
        EXPECT_EQ(dialog.statusLine().text(), QStringLiteral("...Updating..."));
        // Setup.ini's values as written, not upper-cased.
        EXPECT_EQ(dialog.iniValues().stockLog, QStringLiteral("t"));
        EXPECT_EQ(dialog.pluFrom().defaultMatch(), QStringLiteral("e"));
        // The caption names the trimming setting whose value, "e", pluFrom reports as its default
        // match.
        EXPECT_EQ(dialog.pluTo().caption(), QStringLiteral("Trimming Search Record"));

        EXPECT_EQ(dialog.dateFrom().date(), QDate::currentDate());
        EXPECT_EQ(dialog.dateTo().date(), QDate::currentDate());
        EXPECT_EQ(dialog.dateFrom().displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(dialog.timeFrom().time(), QTime(0, 0));
        EXPECT_EQ(dialog.timeTo().time(), QTime(23, 59));
        EXPECT_EQ(dialog.timeTo().displayFormat(), QStringLiteral("HH:mm"));

        EXPECT_TRUE(dialog.filterBox().isChecked());
        EXPECT_FALSE(dialog.filterPanel().isHidden());
        EXPECT_FALSE(dialog.pluCodeBox().isChecked());
        EXPECT_EQ(dialog.pluFrom().text(), QString());
        // The upper ends start at the highest codes in the fixture shop: P005 for PLUs and, per
        // list, the codes in highest[]; the lower ends start empty.
        EXPECT_EQ(dialog.pluTo().text(), QStringLiteral("P005"));
        const char *highest[] = {"B3", "C3", "G3", "D3"};
        for (int list = 0; list < 4; ++list) {
            EXPECT_EQ(dialog.codeFrom(list).value(), QString());
            EXPECT_EQ(dialog.codeTo(list).value(), QLatin1String(highest[list]));
        }
        EXPECT_EQ(dialog.levelBox().value(), QString());
        EXPECT_FALSE(dialog.levelBox().isPickOnly());

        // The value inputs show their pictures.
        EXPECT_EQ(dialog.valueEdit(PriceTask::UnitPriceByPercent).decimals(), 3);
        // An unset rate shows the rate picture "0.000"; the amount task below shows "#,##0.00", so
        // 1234.5 reads "1,234.50" with 2 decimals.
        EXPECT_EQ(dialog.valueEdit(PriceTask::OfferPriceByPercent).text(), QStringLiteral("0.000"));
        dialog.valueEdit(PriceTask::FixedOfferPrice).setValue(1234.5);
        EXPECT_EQ(dialog.valueEdit(PriceTask::FixedOfferPrice).text(), QStringLiteral("1,234.50"));
        EXPECT_EQ(dialog.valueEdit(PriceTask::FixedOfferPrice).decimals(), 2);
    });
}

TEST_F(PricePresetDialogTest, TaskSetsInputsColoursAndFocus)
{
    open([](TdlgPricePreset &dialog) {
        // The two colours mark enabled and disabled inputs; both come from the dialog's palette,
        // so the checks do not rely on any fixed colour.
        const QColor on = dialog.palette().color(QPalette::ToolTipBase);
        const QColor off = dialog.palette().color(QPalette::Button);
        struct Case {
            PriceTask task;
            bool pickers;
            QWidget *focus;
        } cases[] = {
            {PriceTask::UnitPriceByPercent, false, &dialog.valueEdit(PriceTask::UnitPriceByPercent)},
            {PriceTask::MarkUpMargin, false, &dialog.valueEdit(PriceTask::MarkUpMargin)},
            {PriceTask::FixedUnitPrice, false, &dialog.valueEdit(PriceTask::FixedUnitPrice)},
            {PriceTask::OfferPriceByPercent, true, &dialog.dateFrom()},
            {PriceTask::OfferPriceByAmount, true, &dialog.dateFrom()},
            {PriceTask::FixedOfferPrice, true, &dialog.dateFrom()},
        };
        // Each case clicks one task button; the three unit tasks leave the date and time pickers
        // off and focus their own value box, while the three offer tasks turn the pickers on and
        // focus dateFrom.
        for (const Case &c : cases) {
            SCOPED_TRACE(pricing::priceTaskCaption(c.task).toStdString());
            dialog.taskButton(c.task).click();
            EXPECT_EQ(dialog.task(), c.task);
            // Casting t back to PriceTask relies on the tasks being numbered 0 to PriceTaskCount -
            // 1; exactly one value box, the chosen one, is enabled and coloured on.
            for (int t = 0; t < pricing::PriceTaskCount; ++t) {
                auto &edit = dialog.valueEdit(PriceTask(t));
                EXPECT_EQ(edit.isEnabled(), t == int(c.task));
                EXPECT_EQ(edit.palette().color(QPalette::Base), t == int(c.task) ? on : off);
            }
            // The casts give the braced list one element type; without them the four picker types
            // could not form a single initializer list.
            for (QWidget *picker : {static_cast<QWidget *>(&dialog.dateFrom()), static_cast<QWidget *>(&dialog.dateTo()),
                                    static_cast<QWidget *>(&dialog.timeFrom()), static_cast<QWidget *>(&dialog.timeTo())}) {
                EXPECT_EQ(picker->isEnabled(), c.pickers);
                EXPECT_EQ(picker->palette().color(QPalette::Base), c.pickers ? on : off);
            }
            EXPECT_EQ(dialog.dateActive().isEnabled(), c.pickers);
            EXPECT_EQ(dialog.timeActive().isEnabled(), c.pickers);
            EXPECT_EQ(dialog.focusWidget(), c.focus);
        }
    });
}

TEST_F(PricePresetDialogTest, FilterAndPluCodeSwitches)
{
    open([](TdlgPricePreset &dialog) {
        // The loop ends with the PLU box unchecked, which is why it is checked again further down
        // before the PLU range is read back.
        for (bool byPlu : {true, false}) {
            dialog.pluCodeBox().setChecked(byPlu);
            EXPECT_EQ(dialog.pluFrom().isEnabled(), byPlu);
            EXPECT_EQ(dialog.pluTo().isEnabled(), byPlu);
            for (int list = 0; list < 4; ++list) {
                EXPECT_EQ(dialog.codeFrom(list).isEnabled(), !byPlu);
                EXPECT_EQ(dialog.codeTo(list).isEnabled(), !byPlu);
            }
        }
        const QSize size = dialog.size();
        // Hiding the filter panel turns selection.filter off in the request but must not resize
        // the window.
        dialog.filterBox().click();
        EXPECT_TRUE(dialog.filterPanel().isHidden());
        EXPECT_FALSE(dialog.request().selection.filter);
        EXPECT_EQ(dialog.size(), size) << "the window keeps one size";
        dialog.filterBox().click();
        EXPECT_FALSE(dialog.filterPanel().isHidden());

        dialog.pluCodeBox().setChecked(true);
        dialog.pluFrom().setText(QStringLiteral("P002"));
        // Only pluFrom is typed; the upper end is still the start value P005.
        const auto request = dialog.request();
        EXPECT_TRUE(request.selection.pluCode);
        EXPECT_EQ(request.selection.plu.from, QStringLiteral("P002"));
        EXPECT_EQ(request.selection.plu.to, QStringLiteral("P005"));
    });
}

// Tab goes top to bottom: level, tasks, value boxes, dates and times,
// filter ranges, then Note, Preview, OK and Cancel.
TEST_F(PricePresetDialogTest, TabFollowsTheWindowTopToBottom)
{
    open([](TdlgPricePreset &dialog) {
        const QList<QWidget *> landmarks{&dialog.levelBox(),
                                         &dialog.taskButton(PriceTask::UnitPriceByPercent),
                                         &dialog.taskButton(PriceTask::FixedOfferPrice),
                                         &dialog.valueEdit(PriceTask::UnitPriceByPercent),
                                         &dialog.valueEdit(PriceTask::FixedOfferPrice),
                                         &dialog.dateFrom(),
                                         &dialog.timeTo(),
                                         &dialog.filterBox(),
                                         &dialog.pluFrom(),
                                         &dialog.codeTo(3),
                                         &dialog.noteButton(),
                                         &dialog.previewButton(),
                                         &dialog.okButton(),
                                         &dialog.cancelButton()};
        QList<QWidget *> reached;
        QWidget *at = &dialog.levelBox();
        // Follows nextInFocusChain from the level box, recording each landmark the first time it
        // is reached; other widgets in between are ignored, so only the relative order is checked,
        // and the 500-step bound ends the walk if the chain cycles without meeting every landmark.
        for (int step = 0; step < 500 && reached.size() < landmarks.size(); ++step, at = at->nextInFocusChain())
            if (landmarks.contains(at) && !reached.contains(at))
                reached << at;
        EXPECT_EQ(reached, landmarks);
    });
}

TEST_F(PricePresetDialogTest, NoteAndPreview)
{
    open([this](TdlgPricePreset &dialog) {
        // Registered before the Note button is clicked, so the handler is in place when the note
        // window appears; closing it returns control here.
        whenShown<TdlgNote>([](TdlgNote &note) {
            EXPECT_EQ(note.windowTitle(), QStringLiteral("Note"));
            EXPECT_TRUE(note.text().startsWith(QStringLiteral("All Task Functions\n")));
            note.close();
        });
        dialog.noteButton().click();

        // Without a level: the message and the focus on the level box.
        dialog.previewButton().click();
        // With no level the preview does not open: the port records the one message and focus
        // moves back to the level box.
        EXPECT_EQ(port.texts(), QStringList{QStringLiteral("No Price Level !\r\nPlease define the price level.")});
        EXPECT_EQ(dialog.focusWidget(), &dialog.levelBox());

        dialog.levelBox().setValue(QStringLiteral("RETAIL"));
        // With RETAIL and brand codes from B2 the preview holds three rows, starting at P003.
        dialog.codeFrom(0).setValue(QStringLiteral("B2"));
        whenShown<TdlgPreviewPrice>([](TdlgPreviewPrice &preview) {
            saveShot(preview, QStringLiteral("price-preset-preview.png"));
            EXPECT_EQ(preview.windowTitle(), QStringLiteral("Price Preset Stock Preview"));
            EXPECT_EQ(preview.totalLabel().text(), QStringLiteral("Total Records : 3"));
            QAbstractItemModel *model = preview.grid().model();
            ASSERT_EQ(model->rowCount(), 3);
            EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Plu Code"));
            EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Attribute"));
            EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("P003"));
            EXPECT_EQ(model->index(2, 4).data().toString(), QStringLiteral("XL"));
            // Rows at odd positions from the top row are banded: look at the
            // painted grid, right of the short descriptions.
            preview.grid().clearSelection();
            const QColor band = preview.grid().palette().color(QPalette::ToolTipBase);
            const QImage painted = preview.grid().viewport()->grab().toImage();
            for (int row = 0; row < 3; ++row) {
                const QRect cell = preview.grid().visualRect(model->index(row, 1));
                // The pixel is taken 4 pixels inside the right edge of column 1 at the row's
                // middle, clear of the text; rows 1 of 0 to 2 must be band-coloured, rows 0 and 2
                // must not.
                const QColor colour = painted.pixelColor(cell.right() - 4, cell.center().y());
                EXPECT_EQ(colour == band, row % 2 == 1) << row << " " << colour.name().toStdString();
            }
            preview.closeButton().click();
        });
        dialog.previewButton().click();
    });
}

TEST_F(PricePresetDialogTest, OkAsksAndRuns)
{
    open([this](TdlgPricePreset &dialog) {
        dialog.levelBox().setValue(QStringLiteral("RETAIL"));
        dialog.taskButton(PriceTask::FixedUnitPrice).click();
        dialog.valueEdit(PriceTask::FixedUnitPrice).setValue(3);
        dialog.filterBox().setChecked(false);

        // A "no" to the confirmation: the question shows the count of all five items, no progress
        // is shown, nothing is stamped and the result line stays empty.
        port.answers = {false};
        dialog.okButton().click();
        EXPECT_EQ(port.questions, QStringList{QStringLiteral("# Of Record Affected : 5\r\n"
                                                             "Are you sure all the setting is correct ?")});
        EXPECT_TRUE(dialog.progressBar().isHidden());
        EXPECT_TRUE(presetStampedItems(app()).isEmpty());
        EXPECT_TRUE(dialog.resultLine().text().isEmpty());
        const QSize size = dialog.size();

        // A "yes" runs the job; afterwards the progress bar and status line are hidden again but
        // keep their last values, 5 of 5 and the status of the fifth item, P005.
        port.answers = {true};
        dialog.okButton().click();
        EXPECT_TRUE(port.messages.empty()) << port.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialog.progressBar().isHidden());
        EXPECT_TRUE(dialog.statusLine().isHidden());
        EXPECT_EQ(dialog.progressBar().maximum(), 5);
        EXPECT_EQ(dialog.progressBar().value(), 5);
        EXPECT_EQ(dialog.statusLine().text(), QStringLiteral("...Updating P005 : Item I5 : RED : XL..."));
        // Five items are selected but only four price rows are saved, since I5 has no RETAIL row.
        EXPECT_EQ(dialog.resultLine().text(), QStringLiteral("5 items selected, 4 price rows saved"));
        EXPECT_EQ(dialog.size(), size) << "the run moves nothing";
        EXPECT_DOUBLE_EQ(*readPriceRow(app(), QStringLiteral("I1"), QStringLiteral("RETAIL"))->price, 3.0);
        EXPECT_EQ(presetStampedItems(app()).size(), 5);
        EXPECT_TRUE(dialog.isVisible()); // stays open for another run
    });
}

} // namespace
} // namespace brindler::test
