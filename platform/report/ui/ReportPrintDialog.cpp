/*
 * Collects how the user wants a report printed: a printer with copies and pages, or a file in one
 * of the export formats. The constructor builds the widgets from a suggested printer, the page
 * count and a suggested file. updateState enables each part according to the file check box and
 * the chosen format, and formatChanged keeps the file name's suffix matched to the format. After
 * exec, accept has refused an empty file name, and choice() reads the widgets into a PrintChoice.
 */
#include "ReportPrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brindler::report {

ReportPrintDialog::ReportPrintDialog(const QString &printerName, int pageCount, const QString &fileName, bool fileOnly,
                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(fileOnly ? tr("Print to File") : tr("Print"));

    m_printer = new QComboBox;
    m_printer->addItems(QPrinterInfo::availablePrinterNames());
    m_hasPrinters = m_printer->count() > 0;
    // A name that is not among the installed printers leaves the combo on its first item.
    m_printer->setCurrentText(printerName);
    m_copies = new QSpinBox;
    m_copies->setRange(1, 99);
    auto *printerBox = new QGroupBox(tr("Printer"));
    auto *printerForm = new QFormLayout(printerBox);
    printerForm->addRow(tr("Name :"), m_printer);
    printerForm->addRow(tr("Copies :"), m_copies);

    m_allPages = new QRadioButton(tr("All pages"));
    m_pageRange = new QRadioButton(tr("Pages from"));
    m_allPages->setChecked(true);
    m_pageRange->setObjectName(QStringLiteral("pageRange"));
    m_from = new QSpinBox;
    m_from->setObjectName(QStringLiteral("fromPage"));
    m_to = new QSpinBox;
    m_to->setObjectName(QStringLiteral("toPage"));
    // max(1, …) keeps the range valid for a report with no pages, giving 1..1. "To" starts at the
    // last page.
    m_from->setRange(1, std::max(1, pageCount));
    m_to->setRange(1, std::max(1, pageCount));
    m_to->setValue(std::max(1, pageCount));
    auto *pagesBox = new QGroupBox(tr("Pages"));
    auto *pagesRow = new QHBoxLayout(pagesBox);
    pagesRow->addWidget(m_allPages);
    pagesRow->addWidget(m_pageRange);
    pagesRow->addWidget(m_from);
    pagesRow->addWidget(new QLabel(tr("to")));
    pagesRow->addWidget(m_to);
    pagesRow->addStretch();

    m_toFile = new QCheckBox(tr("Print to File"));
    m_format = new QComboBox;
    // Each item stores its format as an int; updateState, formatChanged, browse and choice() read
    // it back.
    for (ExportFormat format : allExportFormats())
        m_format->addItem(exportFormatFilter(format), int(format));
    // When the suggested file's extension maps to no format, the first format stays selected.
    if (const auto format = exportFormatOfFile(fileName))
        m_format->setCurrentIndex(m_format->findData(int(*format)));
    m_fileName = new QLineEdit;
    m_fileName->setMinimumWidth(320);
    m_fileName->setText(QDir::toNativeSeparators(fileName));
    m_browse = new QPushButton(QStringLiteral("..."));
    m_browse->setFixedWidth(32);
    auto *fileBox = new QGroupBox(tr("File"));
    auto *fileForm = new QFormLayout(fileBox);
    fileForm->addRow(m_toFile);
    fileForm->addRow(tr("Type :"), m_format);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_fileName);
    nameRow->addWidget(m_browse);
    fileForm->addRow(tr("Name :"), nameRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addWidget(pagesBox);
    layout->addWidget(fileBox);
    layout->addWidget(buttons);

    // Without a printer the only way out is a file.
    if (fileOnly || !m_hasPrinters)
        m_toFile->setChecked(true);
    // When the dialog is file-only or there is no printer, the box is both checked and locked, so
    // the choice cannot return to a printer.
    m_toFile->setEnabled(!fileOnly && m_hasPrinters);

    connect(m_toFile, &QCheckBox::toggled, this, &ReportPrintDialog::updateState);
    connect(m_pageRange, &QRadioButton::toggled, this, &ReportPrintDialog::updateState);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ReportPrintDialog::formatChanged);
    connect(m_browse, &QPushButton::clicked, this, &ReportPrintDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportPrintDialog::reject);
    // Run once so the widgets start in step with the check state that was set before the
    // connections.
    updateState();
}

void ReportPrintDialog::updateState()
{
    const bool toFile = m_toFile->isChecked();
    m_printer->setEnabled(!toFile);
    m_copies->setEnabled(!toFile);
    m_format->setEnabled(toFile);
    m_fileName->setEnabled(toFile);
    m_browse->setEnabled(toFile);
    // The table formats carry the whole report.
    const bool paged = !toFile || isPageFormat(ExportFormat(m_format->currentData().toInt()));
    m_allPages->setEnabled(paged);
    m_pageRange->setEnabled(paged);
    // The from and to boxes need both a paged output and the range button.
    m_from->setEnabled(paged && m_pageRange->isChecked());
    m_to->setEnabled(paged && m_pageRange->isChecked());
}

void ReportPrintDialog::formatChanged()
{
    // Swaps only the last suffix for the new format's suffix, because completeBaseName keeps every
    // earlier dot: stock.v2.pdf keeps stock.v2. An empty name stays empty.
    const auto format = ExportFormat(m_format->currentData().toInt());
    const QFileInfo info(m_fileName->text());
    if (!m_fileName->text().isEmpty())
        m_fileName->setText(QDir::toNativeSeparators(info.dir().filePath(info.completeBaseName() + exportFormatSuffix(format))));
    updateState();
}

void ReportPrintDialog::browse()
{
    const auto format = ExportFormat(m_format->currentData().toInt());
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Print to File"), m_fileName->text(), exportFormatFilter(format));
    // Cancelling the file dialog returns an empty name, which leaves the current name in place.
    if (!name.isEmpty())
        m_fileName->setText(name);
}

void ReportPrintDialog::accept()
{
    // Only file output needs a name; a name of spaces alone counts as empty.
    if (m_toFile->isChecked() && m_fileName->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, windowTitle(), tr("Please enter a file name !"));
        m_fileName->setFocus();
        return;
    }
    QDialog::accept();
}

PrintChoice ReportPrintDialog::choice() const
{
    PrintChoice c;
    c.printerName = m_printer->currentText();
    c.copies = m_copies->value();
    c.toFile = m_toFile->isChecked();
    c.format = ExportFormat(m_format->currentData().toInt());
    // Pages stay at the default range unless a range is chosen and the output is paged. "To" is
    // raised to at least "from", so from 5 to 3 gives pages 5 to 5.
    if (m_pageRange->isChecked() && (!c.toFile || isPageFormat(c.format)))
        c.pages = {m_from->value(), std::max(m_from->value(), m_to->value())};
    c.fileName = QDir::fromNativeSeparators(m_fileName->text().trimmed());
    return c;
}

} // namespace brindler::report
