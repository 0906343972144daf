// The price runs window on a real site under the offscreen platform: the
// job's runs newest first, the preview of an undo, the undo with the rows
// it left alone, and the button in the Price Presetting window that opens
// it. With BRINDLER_SHOT_DIR set, the window is saved there for a look.

#include "CopyPriceLevel.h"
#include "Databases.h"
#include "PresetFixture.h"
#include "PricePreset.h"
#include "PricingFixture.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "Sql.h"
#include "dlg_PriceRuns.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace brindler::test
{
namespace
{

void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name));
}

class PriceRunsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        buildPresetShop(app());
        pricing::PresetRequest request{
            .level = QStringLiteral("RETAIL"), .task = pricing::PriceTask::FixedUnitPrice, .value = 7};
        request.selection.filter = false;
        pricing::PricePreset job(site.databases(), settings, port, QStringLiteral("F"));
        ASSERT_TRUE(job.run(request).done());
        // A level run, which the presetting window does not list.
        ASSERT_TRUE(pricing::CopyPriceLevel(site.databases(), port).remove(QStringLiteral("MEMBER")).done());
        port.messages.clear();
    }
    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    TempSite site;
    Settings settings;
    RecordingUserPort port;
};

TEST_F(PriceRunsDialogTest, PreviewThenUndoShowsWhatWasLeftAlone)
{
    TdlgPriceRuns dialog(site.databases(), settings, port, QStringLiteral("F"), pricing::PresetJobLock);
    ASSERT_EQ(dialog.runsGrid().rowCount(), 1);
    EXPECT_EQ(dialog.runsGrid().item(0, 1)->text(), QStringLiteral("price-preset"));
    EXPECT_EQ(dialog.runsGrid().item(0, 5)->text(), QStringLiteral("committed"));
    EXPECT_TRUE(dialog.undoButton().isEnabled());

    execAll(app(), {QStringLiteral("Update Mas_Stock_Price Set M_Price = 8.5 Where M_PluLinkID = 'I2' And "
                                   "M_Level = 'RETAIL'")});
    dialog.previewButton().click();
    EXPECT_EQ(dialog.planModel().rowCount(), 4);
    EXPECT_EQ(dialog.summaryLine().text(),
              QStringLiteral("Undo would do: 3 put back, 0 deleted, 0 inserted again, 1 left alone"));
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I1"), QStringLiteral("RETAIL"))->price.value_or(-1), 7);
    dialog.show();
    saveShot(dialog, QStringLiteral("price-runs-preview.png"));

    port.answers = {true};
    dialog.undoButton().click();
    EXPECT_TRUE(port.messages.empty()) << port.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I1"), QStringLiteral("RETAIL"))->price.value_or(-1), 1.99);
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I2"), QStringLiteral("RETAIL"))->price.value_or(-1), 8.5);
    ASSERT_EQ(dialog.planModel().rowCount(), 1);
    const QModelIndex values = dialog.planModel().index(0, UndoPlanModel::ValuesColumn);
    EXPECT_TRUE(dialog.planModel()
                    .data(values, Qt::DisplayRole)
                    .toString()
                    .startsWith(QStringLiteral("M_PRICE 8.5 (run: 7); M_DISCAMT 7")));
    EXPECT_TRUE(dialog.summaryLine().text().startsWith(QStringLiteral("Undone as run ")));
    // The undo is a run of its own, newest first, and can be undone in turn.
    ASSERT_EQ(dialog.runsGrid().rowCount(), 2);
    EXPECT_EQ(dialog.runsGrid().item(0, 1)->text(), QStringLiteral("undo"));
    saveShot(dialog, QStringLiteral("price-runs-undone.png"));
}

TEST_F(PriceRunsDialogTest, TheLevelWindowListsItsOwnRunsOnly)
{
    TdlgPriceRuns dialog(site.databases(), settings, port, QStringLiteral("F"), pricing::PriceLevelJobLock);
    ASSERT_EQ(dialog.runsGrid().rowCount(), 1);
    EXPECT_EQ(dialog.runsGrid().item(0, 1)->text(), QStringLiteral("delete-price-level"));
    EXPECT_TRUE(dialog.runsGrid().item(0, 6)->text().contains(QStringLiteral("level MEMBER")));
}

} // namespace
} // namespace brindler::test
