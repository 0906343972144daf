/*
 * Holds the entry points for previewing, printing and designing a report, plus the printer helpers
 * they share. previewReport opens Qt's print preview with an added Print to File action. That
 * action and printReport both go through runPrintDialog, which shows ReportPrintDialog and passes
 * the choice to carryOut to export or print. A PaintingProgress counts the pages as they are
 * painted, and any std::exception is shown in a message box. designReport runs the designer and
 * takes its layout back only after a save.
 */
#include "ReportWindows.h"

#include "LayoutFile.h"
#include "PagePainter.h"
#include "PaintingProgress.h"
#include "ReportDesigner.h"
#include "ReportExport.h"
#include "ReportPrintDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QGraphicsView>
#include <QScrollBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolBar>
#include <QCoreApplication>

namespace brindler::report {

// The wanted name is used only when it is an installed printer; otherwise the system default is
// returned, which is empty when none is set.
QString choosePrinterName(const QString &wanted)
{
    const QString name = wanted.trimmed();
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        return name;
    return QPrinterInfo::defaultPrinterName();
}

void setUpPrinter(QPrinter &printer, const Report &report, const QString &printerName)
{
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // Full-page mode puts the painting origin at the paper's corner instead of the printable area.
    printer.setFullPage(true);
    printer.setDocName(report.layout().title);
}

// Throws ExportError for an unusable printer before any page is painted. After painting, the
// printer's error state turns a failed job into the same exception type.
void printPages(const Report &report, QPrinter &printer, PageRange range, const PagePainted &pagePainted)
{
    if (!printer.isValid())
        throw ExportError(QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName()).toStdString());
    const auto pages = pagesInRange(report, range);
    paintPages(printer, report.layout().page, pages, range, pagePainted);
    if (printer.printerState() == QPrinter::Error)
        throw ExportError(QStringLiteral("Printing on \"%1\" failed.").arg(printer.printerName()).toStdString());
}

PageRange chosenPages(const QPrinter &printer)
{
    // Any print range other than an explicit page range gives the default PageRange, the same
    // value choice() gives for all pages.
    if (printer.printRange() != QPrinter::PageRange)
        return {};
    return {printer.fromPage(), printer.toPage()};
}

namespace {

void showError(QWidget *parent, const std::exception &error)
{
    QMessageBox::critical(parent, QCoreApplication::translate("ReportWindows", "Error"),
                          QString::fromStdString(error.what()));
}

void carryOut(const Report &report, const PrintChoice &choice, QWidget *parent)
{
    try {
        // The progress object lives only inside the try block, so it is destroyed before showError
        // runs.
        PaintingProgress progress(parent);
        if (choice.toFile) {
            exportReport(report, choice.format, choice.fileName, choice.pages, progress.pagePainted());
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, report, choice.printerName);
        printer.setCopyCount(choice.copies);
        printPages(report, printer, choice.pages, progress.pagePainted());
    } catch (const std::exception &error) {
        showError(parent, error);
    }
}

void runPrintDialog(const Report &report, const PrintTarget &target, bool fileOnly, QWidget *parent)
{
    // The page count comes from the full page list, requested with no range, and bounds the
    // dialog's page boxes.
    const int pageCount = int(report.pages().size());
    ReportPrintDialog dialog(choosePrinterName(target.printerName), pageCount,
                             suggestedFilePath(report, target.fileFolder, ExportFormat::Pdf), fileOnly, parent);
    if (dialog.exec() == QDialog::Accepted)
        carryOut(report, dialog.choice(), parent);
}

} // namespace

void previewReport(const Report &report, const PrintTarget &target, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report, choosePrinterName(target.printerName));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.layout().title);
    // The preview requests painting whenever it needs pages, for its own view and for its print
    // button. The lambdas capture by reference, which holds because dialog.exec() returns before
    // this function does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter *target) {
        // The preview shows every page; its print button's dialog may
        // choose a few.
        PaintingProgress progress(dialog.isVisible() ? &dialog : dialog.parentWidget());
        target->setFullPage(true);
        // The preview itself yields the default range, which means every page; the print button's
        // dialog may set a range.
        const PageRange range = chosenPages(*target);
        paintPages(*target, report.layout().page, report.pages(range), range, progress.pagePainted());
    });
    if (auto *toolBar = dialog.findChild<QToolBar *>()) {
        toolBar->addSeparator();
        QAction *toFile = toolBar->addAction(QCoreApplication::translate("ReportWindows", "Print to File"));
        QObject::connect(toFile, &QAction::triggered, &dialog,
                         [&]() { runPrintDialog(report, target, true, &dialog); });
    }
    // Zoom to the page width once the window has its maximised size.
    QTimer::singleShot(0, &dialog, [&dialog]() {
        // Runs after exec has started the event loop. The Fit width action is found by its
        // translated text and triggered, so the toolbar shows the zoom in use. fitToWidth is the
        // fallback when no action matches, and `zoomed` stops any second match from being
        // triggered.
        auto *view = dialog.findChild<QPrintPreviewWidget *>();
        bool zoomed = false;
        for (QAction *action : dialog.findChildren<QAction *>())
            if (!zoomed && action->text() == QPrintPreviewDialog::tr("Fit width")) {
                action->trigger();
                zoomed = true;
            }
        if (view) {
            if (!zoomed)
                view->fitToWidth();
            // Start at the top of the first page, after the view has
            // applied the new zoom.
            QTimer::singleShot(0, view, [view]() {
                // A second zero timer scrolls to the top only after the new zoom has been applied.
                if (auto *graphics = view->findChild<QGraphicsView *>())
                    graphics->verticalScrollBar()->setValue(graphics->verticalScrollBar()->minimum());
            });
        }
    });
    // The screen's size as well, for desktops without a window manager
    // that would carry out the maximising.
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

void printReport(const Report &report, const PrintTarget &target, QWidget *parent)
{
    runPrintDialog(report, target, false, parent);
}

// The designer works on its own copy; the caller's report changes only when a save succeeded
// during the session. It then takes the designer's layout as it stands at close.
bool designReport(Report &report, const QString &layoutPath, QWidget *parent)
{
    ReportDesigner designer(report, layoutPath, parent);
    designer.exec();
    if (!designer.saved())
        return false;
    report.setLayout(designer.layout());
    return true;
}

} // namespace brindler::report
