// The report windows under the offscreen platform: the designer's edits
// saved to a real layout file, the print dialog writing files, and the
// preview opening maximised at page width.

#include "HandheldLayouts.h"
#include "LayoutFile.h"
#include "PaintingProgress.h"
#include "ReportDesigner.h"
#include "ReportPrintDialog.h"
#include "ReportTestSupport.h"
#include "ReportWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;

namespace {

// The stock-balance layout over 60 sample rows, with the company and store texts set. The designer
// tests compare the saved file against this layout plus exactly the edits they make.
Report balanceReport()
{
    Report report(pdaPalmStockBalanceLayout(), balanceRows(60));
    report.editLayout().setText(stockbalance::Company, QStringLiteral("Tavora Demo Shop"));
    report.editLayout().setText(stockbalance::Store, QStringLiteral("001"));
    return report;
}

// Saves a window's picture when BRINDLER_SHOT_DIR names a folder, to look at.
void keepShot(QWidget &window, const QString &name)
{
    // An empty or unset variable means no picture is saved.
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs `check` on the modal window once it is open (exec() blocks the test).
void whenModalOpens(std::function<void(QWidget *)> check)
{
    // The zero delay lets the caller enter the blocking exec() before the check runs. If no modal
    // window is active yet, the lambda re-posts itself every 20 ms, with no limit, until one
    // appears.
    QTimer::singleShot(0, [check]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(20, [check]() { whenModalOpens(check); });
            return;
        }
        check(modal);
    });
}

} // namespace

TEST(ReportDesigner, EditsReachTheLayoutFileAndNothingElseChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(stockbalance::FileName);
    Report report = balanceReport();
    ReportDesigner designer(report, path);
    designer.show();
    // This is the picture before any edit, used to show that the edits reach the preview.
    const QImage before = designer.previewImage();

    designer.selectElement(QStringLiteral("Title"));
    // The first QLineEdit found is taken to be the selected element's text box.
    auto *text = designer.findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Variance By Item"));
    auto boxes = designer.findChildren<QDoubleSpinBox *>();
    ASSERT_GE(boxes.size(), 4);
    // The test relies on the order of the designer's number boxes: the value set here must come
    // back as Title's y in the saved layout.
    boxes[1]->setValue(8.5);  // Top
    designer.selectElement(QStringLiteral("Colour"));
    QTableWidget *list = designer.elementList();
    // selectElement selects the element's row in the list, and the check state in column 0 is its
    // visibility, so unchecking it hides "Colour".
    const int colourRow = int(list->selectionModel()->selectedRows().first().row());
    list->item(colourRow, 0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(designer.modified());
    EXPECT_NE(designer.previewImage(), before);
    keepShot(designer, QStringLiteral("designer"));

    ASSERT_TRUE(designer.save());
    EXPECT_FALSE(designer.modified());

    // This is the original layout with exactly the three edits applied. Matching the file proves
    // nothing else changed, and matching designer.layout() proves the saved and shown layouts
    // agree.
    ReportLayout expected = report.layout();
    expected.setText(QStringLiteral("Title"), QStringLiteral("Variance By Item"));
    expected.element(QStringLiteral("Title"))->y = 8.5;
    expected.setVisible(QStringLiteral("Colour"), false);
    EXPECT_EQ(readLayoutFile(path), expected);
    EXPECT_EQ(designer.layout(), expected);
}

TEST(ReportDesigner, DesignReportHandsBackTheSavedLayoutOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(pdadata::FileName);
    Report report(pdaPalmDataLayout(), handheldRows(5));

    // Closed without saving: nothing written, the report keeps its layout.
    whenModalOpens([](QWidget *w) { w->close(); });
    // Closed without a save, designReport returns false, writes no file and leaves the report's
    // layout as it was.
    EXPECT_FALSE(designReport(report, path, nullptr));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(report.layout(), pdaPalmDataLayout());

    // The second run hides the certify line, saves, then closes. designReport must then return
    // true and put the saved layout into report.
    whenModalOpens([](QWidget *w) {
        auto *designer = qobject_cast<ReportDesigner *>(w);
        ASSERT_NE(designer, nullptr);
        designer->selectElement(pdadata::CertifyLine);
        QTableWidget *list = designer->elementList();
        list->item(list->selectionModel()->selectedRows().first().row(), 0)->setCheckState(Qt::Unchecked);
        designer->save();
        designer->close();
    });
    EXPECT_TRUE(designReport(report, path, nullptr));
    EXPECT_FALSE(report.layout().element(pdadata::CertifyLine)->visible);
    EXPECT_EQ(readLayoutFile(path), report.layout());
}

// A report of 50,000 rows: the designer's preview lays out the page it
// shows, and that page is the page as printed, headings, page numbers and
// the totals of every row included.
TEST(ReportDesigner, PreviewsOnePageOfALongReportAsItPrints)
{
    QTemporaryDir dir;
    // 50,000 rows give more than 1000 pages. All pages are laid out once here as the reference
    // that the designer's shown pages are compared with.
    Report report(pdaPalmStockBalanceLayout(), balanceRows(50000));
    // A fixed print time makes the date-time text the same in the reference pages and in the
    // designer's.
    report.setPrintedAt(QDateTime(QDate(2009, 11, 30), QTime(17, 45)));
    const auto all = report.pages();
    const int count = int(all.size());
    ASSERT_GT(count, 1000);
    ReportDesigner designer(report, dir.filePath(stockbalance::FileName));
    designer.show();
    EXPECT_EQ(designer.pageCount(), count);
    // The first QSpinBox is taken as the page chooser, and its range must end at the page count.
    auto *page = designer.findChild<QSpinBox *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->maximum(), count);
    // This reduces a page to "element|text" strings, so pages are compared by what they print, not
    // by where.
    const auto printed = [](const RenderedPage &p) {
        QStringList items;
        for (const RenderedItem &item : p.items)
            items << item.element + QLatin1Char('|') + item.text;
        return items;
    };
    // The first, middle and last pages are checked; the loop leaves the last page shown.
    for (const int number : {1, count / 2, count}) {
        page->setValue(number);
        EXPECT_EQ(designer.shownPageNumber(), number);
        EXPECT_EQ(printed(designer.shownPage()), printed(all[size_t(number - 1)])) << "page " << number;
    }
    // 1250025000 is the S_BALANCE total: 1 + 2 + ... + 50000 = 50000 × 50001 / 2.
    EXPECT_TRUE(printed(designer.shownPage()).contains(QStringLiteral("Total PC Qty|1250025000")));

    // Typing in the text box redraws the shown page, here the last.
    designer.selectElement(QStringLiteral("Total Label"));
    auto *text = designer.findChild<QLineEdit *>();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("SUM :"));
    // The edit must redraw the page already shown, here the last page, without jumping back to
    // page 1.
    EXPECT_TRUE(printed(designer.shownPage()).contains(QStringLiteral("Total Label|SUM :")));
    EXPECT_EQ(designer.shownPageNumber(), count);
    keepShot(designer, QStringLiteral("designer-long"));
}

// A label sheet keeps its grid through the designer, which shows the
// labels' bars and edits the grid; a grid that no longer fits the page is
// not saved.
TEST(ReportDesigner, KeepsAndEditsALabelSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Labels.rtm"));
    QStringList codes;
    // 25 labels with one code each: the first page holds 24 of them, so the sheet takes two pages.
    for (int n = 1; n <= 25; ++n)
        codes << QStringLiteral("4006381333931");
    // Default sheet, no side margins, and 0.5 mm at the top and bottom.
    ReportDesigner designer(Report(labelLayout(LabelSheet{}, 0, 0.5), codeRows(codes)), path);
    designer.show();
    ASSERT_NE(designer.labelSheetBox(), nullptr);
    EXPECT_EQ(designer.pageCount(), 2);
    // This counts the filled items on the shown page; each bar is one fill, so the count is labels
    // × 30.
    const auto bars = [&] {
        return std::count_if(designer.shownPage().items.begin(), designer.shownPage().items.end(),
                             [](const RenderedItem &item) { return item.kind == RenderedItem::Fill; });
    };
    EXPECT_EQ(bars(), 24 * 30);  // an EAN-13 has 30 bars
    designer.selectElement(QStringLiteral("Bars"));
    keepShot(designer, QStringLiteral("designer-labels"));

    ASSERT_TRUE(designer.save());
    // Saving without edits writes the default sheet unchanged.
    EXPECT_EQ(readLayoutFile(path).labels, LabelSheet{});

    const auto spins = designer.labelSheetBox()->findChildren<QSpinBox *>();
    const auto lengths = designer.labelSheetBox()->findChildren<QDoubleSpinBox *>();
    ASSERT_EQ(spins.size(), 2);
    ASSERT_EQ(lengths.size(), 4);
    // Two columns leave 16 labels on a page, so 25 labels still take two pages.
    spins[0]->setValue(2);       // columns
    lengths[2]->setValue(10.5);  // gap across
    EXPECT_TRUE(designer.modified());
    EXPECT_EQ(designer.pageCount(), 2);
    EXPECT_EQ(bars(), 16 * 30);
    ASSERT_TRUE(designer.save());
    LabelSheet twoColumns;
    twoColumns.columns = 2;
    twoColumns.horizontalGap = 10.5;
    EXPECT_EQ(readLayoutFile(path), designer.layout());
    EXPECT_EQ(readLayoutFile(path).labels, twoColumns);

    // 3 × 70 + 2 × 10.5 = 231 mm is wider than A4's 210 mm. save() opens a modal window, closed
    // here unanswered, returns false and leaves the file's two-column sheet in place.
    spins[0]->setValue(3);  // 3 x 70 mm and two gaps of 10.5 mm: wider than A4
    whenModalOpens([](QWidget *w) { w->close(); });
    EXPECT_FALSE(designer.save());
    EXPECT_EQ(readLayoutFile(path).labels, twoColumns);
}

// Enter ends the edit of a text or number box; it neither saves the layout
// nor closes the designer.
TEST(ReportDesigner, EnterEndsAnEditWithoutSaving)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(stockbalance::FileName);
    ReportDesigner designer(balanceReport(), path);
    designer.show();
    // Makes the designer the active window so that the setFocus calls below take effect.
    QApplication::setActiveWindow(&designer);
    designer.selectElement(QStringLiteral("Title"));
    auto *text = designer.findChild<QLineEdit *>();
    auto *top = designer.findChildren<QDoubleSpinBox *>()[1];
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Counted"));
    // Both Return and keypad Enter are sent. Either could trigger a default button that saves or
    // closes, which the checks below rule out.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(text, key);
    top->setFocus();
    top->selectAll();
    // "9" replaces the selected value, and Return ends the edit so that y becomes 9.
    QTest::keyClicks(top, QStringLiteral("9"));
    QTest::keyClick(top, Qt::Key_Return);

    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(designer.saved());
    EXPECT_TRUE(designer.modified());
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.layout().element(QStringLiteral("Title"))->text, QStringLiteral("Counted"));
    EXPECT_EQ(designer.layout().element(QStringLiteral("Title"))->y, 9);

    ASSERT_TRUE(designer.save());
    EXPECT_EQ(readLayoutFile(path), designer.layout());
}

TEST(ReportPrint, ThePrintDialogWritesTheChosenFileFormat)
{
    QTemporaryDir dir;
    const Report report = balanceReport();
    struct Case {
        ExportFormat format;
        const char *fileName;
    };
    const Case cases[] = {{ExportFormat::Pdf, "out.pdf"}, {ExportFormat::Csv, "out.csv"},
                          {ExportFormat::Xlsx, "out.xlsx"}, {ExportFormat::Html, "out.html"}};
    // For each format the dialog is filled once it opens: the to-file box is checked, the last
    // combo box is set by its item data, and the path is typed into the last line edit.
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        whenModalOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<ReportPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QCheckBox *>()->setChecked(true);
            auto *format = dialog->findChildren<QComboBox *>().last();
            format->setCurrentIndex(format->findData(int(c.format)));
            dialog->findChildren<QLineEdit *>().last()->setText(path);
            if (c.format == ExportFormat::Pdf)
                keepShot(*dialog, QStringLiteral("print-dialog"));
            dialog->accept();
        });
        // The first member is the printer name, here blank. The second is the folder the dialog
        // suggests files in.
        printReport(report, {QStringLiteral(" "), dir.path()}, nullptr);
        EXPECT_GT(QFileInfo(path).size(), 0) << c.fileName;
    }
    // Only the PDF is checked for content: it must hold one page per laid-out report page.
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("out.pdf"))), int(report.pages().size()));
}

TEST(ReportPrint, TheSuggestedFileIsTheReportsTitleInTheTargetsFolder)
{
    QTemporaryDir dir;
    const Report report = balanceReport();
    QString suggested;
    whenModalOpens([&](QWidget *w) {
        auto *dialog = qobject_cast<ReportPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox *>()->setChecked(true);
        suggested = dialog->findChildren<QLineEdit *>().last()->text();
        dialog->accept();
    });
    printReport(report, {QString(), dir.path()}, nullptr);
    // The suggestion is the layout's title plus ".pdf" in the given folder, written with native
    // separators.
    const QString expected = dir.filePath(QStringLiteral("Pda Palm Stock Balance Report.pdf"));
    EXPECT_EQ(suggested, QDir::toNativeSeparators(expected));
    EXPECT_EQ(pdfPageCount(expected), int(report.pages().size()));
}

TEST(ReportPrint, PrintToFileOnlyOffersFilesAndFollowsTheFormat)
{
    // Page count 3 plus the last argument make the dialog file-only: to-file is checked and cannot
    // be unchecked.
    ReportPrintDialog dialog(QString(), 3, QStringLiteral("/site/Reports/Count Sheet.pdf"), true);
    auto *toFile = dialog.findChild<QCheckBox *>();
    EXPECT_TRUE(toFile->isChecked());
    EXPECT_FALSE(toFile->isEnabled());
    auto *format = dialog.findChildren<QComboBox *>().last();
    EXPECT_EQ(dialog.choice().fileName, QStringLiteral("/site/Reports/Count Sheet.pdf"));
    // Changing the format swaps the file name's extension from .pdf to .xlsx and keeps the folder
    // and base name.
    format->setCurrentIndex(format->findData(int(ExportFormat::Xlsx)));
    const PrintChoice choice = dialog.choice();
    EXPECT_TRUE(choice.toFile);
    EXPECT_EQ(choice.format, ExportFormat::Xlsx);
    EXPECT_EQ(choice.fileName, QStringLiteral("/site/Reports/Count Sheet.xlsx"));
}

TEST(ReportPrint, APageRangeIsOfferedForPrintingAndThePageFormats)
{
    ReportPrintDialog dialog(QString(), 5, QStringLiteral("/tmp/report.pdf"), true);
    auto *format = dialog.findChildren<QComboBox *>().last();
    auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("pageRange"));
    auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("fromPage"));
    auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("toPage"));
    ASSERT_TRUE(range && from && to);
    EXPECT_EQ(to->maximum(), 5);
    // For each format the range controls are enabled only for page formats. choice().pages is {2,
    // 4} for those formats and the empty PageRange, meaning all pages, for the others, even with
    // values set.
    for (ExportFormat f : allExportFormats()) {
        SCOPED_TRACE(exportFormatName(f).toStdString());
        format->setCurrentIndex(format->findData(int(f)));
        EXPECT_EQ(range->isEnabled(), isPageFormat(f));
        range->setChecked(true);
        from->setValue(2);
        to->setValue(4);
        EXPECT_EQ(from->isEnabled(), isPageFormat(f));
        EXPECT_EQ(dialog.choice().pages, (isPageFormat(f) ? PageRange{2, 4} : PageRange{}));
    }
}

TEST(ReportPrint, PrintToFileAndPrintersTakeThePageRange)
{
    QTemporaryDir dir;
    Report report(pdaPalmStockBalanceLayout(), balanceRows(200));
    const int count = int(report.pages().size());
    ASSERT_GE(count, 4);
    // For each PDF page, this finds which "Page : n of count" footer it carries, giving report
    // page numbers in file order. It runs pdftotext once per page and candidate, about count²
    // runs, so the row count is kept small.
    const auto pageNumbers = [&](const QString &pdf) {
        QList<int> numbers;
        for (int page = 1; page <= pdfPageCount(pdf); ++page)
            for (int n = 1; n <= count; ++n)
                if (pdfText(pdf, page).contains(QStringLiteral("Page : %1 of %2").arg(n).arg(count)))
                    numbers << n;
        return numbers;
    };

    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    whenModalOpens([&](QWidget *w) {
        auto *dialog = qobject_cast<ReportPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox *>()->setChecked(true);
        dialog->findChild<QRadioButton *>(QStringLiteral("pageRange"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("fromPage"))->setValue(2);
        dialog->findChild<QSpinBox *>(QStringLiteral("toPage"))->setValue(3);
        dialog->findChildren<QLineEdit *>().last()->setText(file);
        dialog->accept();
    });
    printReport(report, {QString(), dir.path()}, nullptr);
    EXPECT_EQ(pageNumbers(file), (QList<int>{2, 3}));

    // A printer (here one that prints to PDF) takes the range it is given,
    // and the range its own print dialog chose.
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    // A printer left at all pages gives the empty PageRange. After setFromTo, the range is read
    // from the printer.
    EXPECT_EQ(chosenPages(printer), PageRange{});
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, count);
    EXPECT_EQ(chosenPages(printer), (PageRange{3, count}));
    printPages(report, printer, chosenPages(printer));
    QList<int> expected;
    for (int n = 3; n <= count; ++n)
        expected << n;
    EXPECT_EQ(pageNumbers(printed), expected);
}

TEST(ReportPrint, BlankOrUnknownPrinterNamesGiveTheSystemDefault)
{
    // Empty, blank and unknown names all give the system default name.
    for (const char *name : {"", " ", "No Such Printer 9"})
        EXPECT_EQ(choosePrinterName(QString::fromLatin1(name)), QPrinterInfo::defaultPrinterName()) << name;
    // Names are trimmed before lookup, so a padded real name resolves to itself.
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        EXPECT_EQ(choosePrinterName(QLatin1Char(' ') + name + QLatin1Char(' ')), name);
}

TEST(ReportPreview, OpensMaximisedAtPageWidthWithEveryPage)
{
    const Report report = balanceReport();
    bool checked = false;
    whenModalOpens([&](QWidget *w) {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        // Give the zoom its turn of the event loop, then look.
        QTimer::singleShot(50, dialog, [&, dialog]() {
            EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitToWidth);
            EXPECT_EQ(view->pageCount(), int(report.pages().size()));
            keepShot(*dialog, QStringLiteral("preview"));
            checked = true;
            dialog->close();
        });
    });
    previewReport(report, {}, nullptr);
    // checked stays false if the timer never fired, for example when the preview closed within 50
    // ms.
    EXPECT_TRUE(checked);
}

// While pages are painted the pointer is busy and a window counts them;
// both go when the painting ends.
TEST(ReportPrint, PaintingShowsTheBusyPointerAndCountsThePages)
{
    // The progress window is created as a child of this shown owner, which is how findChild
    // locates it.
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    {
        PaintingProgress progress(&owner);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // pagePainted returns a callback taking (page, total). After three calls the bar must show
        // 3 and "Page 3 of 3".
        const PagePainted painted = progress.pagePainted();
        for (int page = 1; page <= 3; ++page)
            painted(page, 3);
        auto *window = owner.findChild<QProgressDialog *>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->value(), 3);
        EXPECT_EQ(window->labelText(), QStringLiteral("Page 3 of 3"));
        if (const QByteArray folder = qgetenv("BRINDLER_SHOT_DIR"); !folder.isEmpty())
            window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/painting-progress.png"));
    }
    // Leaving the scope destroys progress, which must restore the pointer and remove its window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(owner.findChild<QProgressDialog *>(), nullptr);
}
