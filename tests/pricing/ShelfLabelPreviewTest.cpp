// The shelf labels' preview window as the price windows open it: it shows
// the labels of the selection, or says through the port why there are none.

#include "Databases.h"
#include "PricePresetTexts.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "ShelfLabelFixture.h"
#include "ShelfLabelPreview.h"
#include "ShelfLabelTexts.h"
#include "TempSite.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Closes the preview once it is the modal window (the painting progress
// shows above it first), keeping its caption.
void closePreviewWhenOpen(QString &title)
{
    QTimer::singleShot(20, [&title] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return closePreviewWhenOpen(title);
        title = preview->windowTitle();
        preview->close();
    });
}

TEST(ShelfLabelPreview, ShowsTheLabelsOrSaysWhyNot)
{
    TempSite site{SiteContent::Empty};
    buildLabelShop(site.databases().db(LogicalDb::App));
    Settings settings;
    settings.ProgramFolder = site.folder();
    readRegisterReport(site.folder(), settings);

    const struct {
        const char *level;
        bool shown;
        QString message;
    } cases[] = {
        {"", false, pricing::texts::presetNoPriceLevel()},
        {"EMPTY", false, pricing::texts::noShelfLabels(QStringLiteral("EMPTY"))},
        {"RETAIL", true, QString()},
    };
    for (const auto &c : cases) {
        RecordingUserPort port;
        pricing::ShelfLabelSelection selection;
        selection.level = QLatin1String(c.level);
        QString title;
        if (c.shown)
            closePreviewWhenOpen(title);
        EXPECT_EQ(pricing::previewShelfLabels(site.databases(), settings, port, selection, nullptr), c.shown)
            << c.level;
        EXPECT_EQ(title, c.shown ? QStringLiteral("Shelf Labels") : QString()) << c.level;
        ASSERT_EQ(port.messages.size(), c.message.isEmpty() ? 0u : 1u) << c.level;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(port.messages.front().text, c.message) << c.level;
        }
    }
}

} // namespace
} // namespace brindler::test
