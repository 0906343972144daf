#pragma once
// The print dialog of the reports: a printer, copies and pages, or
// printing to a file in one of the export formats.

#include "ReportExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace brindler::report {

struct PrintChoice {
    QString printerName;
    int copies = 1;
    PageRange pages;  // printing and the page formats; table formats take all
    bool toFile = false;
    ExportFormat format = ExportFormat::Pdf;
    QString fileName;
};

class ReportPrintDialog : public QDialog {
    Q_OBJECT
public:
    // `fileName` is the file suggested for printing to a file; `fileOnly`
    // opens with "Print to File" checked and the printer part disabled
    // (the preview's export button).
    ReportPrintDialog(const QString &printerName, int pageCount, const QString &fileName, bool fileOnly,
                      QWidget *parent = nullptr);

    PrintChoice choice() const;
    // Refuses "Print to File" without a file name.
    void accept() override;

private:
    void updateState();
    void browse();
    void formatChanged();

    QComboBox *m_printer;
    QSpinBox *m_copies;
    QRadioButton *m_allPages;
    QRadioButton *m_pageRange;
    QSpinBox *m_from;
    QSpinBox *m_to;
    QCheckBox *m_toFile;
    QComboBox *m_format;
    QLineEdit *m_fileName;
    QPushButton *m_browse;
    bool m_hasPrinters;
};

} // namespace brindler::report
