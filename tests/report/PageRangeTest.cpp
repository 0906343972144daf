// Page ranges: a ranged layout fills only its pages, and just as the full
// layout would; PDF and PNG carry the range, the table formats the whole
// report; a range with no page of the report is an error.

#include "HandheldLayouts.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;

namespace {

Report listing(int rows)
{
    Report report(pdaPalmDataLayout(), handheldRows(rows));
    report.setPrintedAt(QDateTime(QDate(2009, 11, 30), QTime(17, 45)));
    return report;
}

// What a page prints, item by item, to compare two layouts of it.
QStringList printed(const RenderedPage &page)
{
    QStringList items;
    for (const RenderedItem &item : page.items)
        items << QStringLiteral("%1|%2|%3,%4").arg(item.element, item.text).arg(item.rect.x()).arg(item.rect.y());
    return items;
}

} // namespace

TEST(PageRange, ARangedLayoutFillsOnlyItsPagesAsTheFullLayoutDoes)
{
    const Report report = listing(300);
    const auto all = report.pages();
    const int count = int(all.size());
    ASSERT_GE(count, 5);
    const PageRange ranges[] = {{2, 3}, {1, 1}, {0, 2}, {count - 1, 0}, {count, count}};
    for (const PageRange &range : ranges) {
        SCOPED_TRACE(QStringLiteral("pages %1 to %2").arg(range.first).arg(range.last).toStdString());
        const auto ranged = report.pages(range);
        ASSERT_EQ(ranged.size(), all.size());
        for (int page = 1; page <= count; ++page) {
            if (range.contains(page))
                EXPECT_EQ(printed(ranged[size_t(page - 1)]), printed(all[size_t(page - 1)])) << "page " << page;
            else
                EXPECT_TRUE(ranged[size_t(page - 1)].items.empty()) << "page " << page;
        }
    }

    // A ranged layout is not kept as the cached pages of the whole report.
    Report cached = listing(300);
    cached.setCachePages(true);
    cached.pages({2, 2});
    EXPECT_FALSE(cached.hasCachedPages());
    cached.pages();
    EXPECT_TRUE(cached.hasCachedPages());
    EXPECT_EQ(printed(cached.pages({2, 2})[0]), printed(all[0]));
}

TEST(PageRange, PageFormatsWriteTheRangeAndTableFormatsTheWholeReport)
{
    QTemporaryDir dir;
    const Report report = listing(300);
    const int count = int(report.pages().size());
    const QString pageOf = QStringLiteral("Page : %1 of %2");

    // PDF: the pages of the range, each with its own number of the whole.
    const struct {
        PageRange range;
        QList<int> pages;
    } pdfCases[] = {{{2, 3}, {2, 3}}, {{count, 0}, {count}}, {{0, 2}, {1, 2}}, {{}, {}}};
    for (const auto &c : pdfCases) {
        const QString pdf = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.range.first).arg(c.range.last));
        EXPECT_EQ(exportReport(report, ExportFormat::Pdf, pdf, c.range), QStringList{pdf});
        const int expected = c.pages.isEmpty() ? count : int(c.pages.size());
        ASSERT_EQ(pdfPageCount(pdf), expected) << pdf.toStdString();
        for (int i = 0; i < int(c.pages.size()); ++i)
            EXPECT_TRUE(pdfText(pdf, i + 1).contains(pageOf.arg(c.pages[i]).arg(count))) << pdf.toStdString();
    }
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("range-%1-0.pdf").arg(count))).contains(QStringLiteral("TOTAL :")));

    // PNG: one image per page of the range; a single page is the file named.
    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    const QStringList images = exportReport(report, ExportFormat::Png, png, {2, 4});
    QStringList names;
    for (const QString &image : images)
        names << QFileInfo(image).fileName();
    EXPECT_EQ(names, (QStringList{"sheet-02.png", "sheet-03.png", "sheet-04.png"}));
    const QString one = dir.filePath(QStringLiteral("one.png"));
    EXPECT_EQ(exportReport(report, ExportFormat::Png, one, {3, 3}), QStringList{one});

    // The table formats ignore the range.
    const auto content = [](const QString &path) {
        return path.endsWith(QStringLiteral(".xlsx"))
                   ? runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")})
                   : readText(path);
    };
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Xlsx}) {
        const QString whole = dir.filePath(QStringLiteral("whole") + exportFormatSuffix(format));
        const QString ranged = dir.filePath(QStringLiteral("ranged") + exportFormatSuffix(format));
        exportReport(report, format, whole);
        exportReport(report, format, ranged, {2, 3});
        EXPECT_FALSE(content(whole).isEmpty());
        EXPECT_EQ(content(ranged), content(whole)) << exportFormatName(format).toStdString();
    }
}

TEST(PageRange, ARangeWithNoPageOfTheReportIsAnError)
{
    QTemporaryDir dir;
    const Report report = listing(300);
    const int count = int(report.pages().size());
    const PageRange ranges[] = {{count + 1, 0}, {count + 1, count + 3}, {3, 2}};
    for (const PageRange &range : ranges)
        for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Png}) {
            const QString path = dir.filePath(QStringLiteral("out") + exportFormatSuffix(format));
            try {
                exportReport(report, format, path, range);
                ADD_FAILURE() << "no error for pages " << range.first << " to " << range.last;
            } catch (const ExportError &error) {
                EXPECT_TRUE(QString::fromStdString(error.what()).contains(QStringLiteral("has %1 pages").arg(count)))
                    << error.what();
            }
            EXPECT_FALSE(QFileInfo::exists(path));
        }
}
