#pragma once
// The stock import dialog: customer, price level, separator and file name
// (and the supplier, a hidden box that holds what Brindle.ini says), OK to
// import with the progress shown in the dialog itself. The inputs are
// written back to Brindle.ini whenever the dialog closes.

#include "ImportSettings.h"
#include "ItemDefaults.h"
#include "ProgressPainting.h"
#include "StockImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brindler {
struct ShellContext;
class LookupBox;
}

namespace brindler::import {

class FileNameEdit;

class TdlgImportStockData : public QDialog, private Progress {
    Q_OBJECT
public:
    // Reads the settings, the item defaults of Setup.ini and the lookup
    // lists. A numeric item default that is not a number throws
    // ConversionError; a list that cannot be read, DatabaseError: the
    // dialog does not open.
    TdlgImportStockData(ShellContext &context, QWidget *parent = nullptr);

    QComboBox &customerBox() const { return *m_customer; }
    LookupBox &priceLevelBox() const { return *m_priceLevel; }
    QLineEdit &separatorEdit() const { return *m_separator; }
    LookupBox &supplierBox() const { return *m_supplier; }
    FileNameEdit &fileNameEdit() const { return *m_fileName; }
    QProgressBar &progressBar() const { return *m_progress; }
    QLabel &totalLabel() const { return *m_total; }
    QLabel &pluCodeLabel() const { return *m_pluCode; }
    QLabel &resultLabel() const { return *m_result; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &cancelButton() const { return *m_cancel; }

    // The inputs as the controls hold them.
    ImportSettings inputs() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onOkClicked();
    void FormClose();
    void stageStarted(const ProgressStage &stage) override;
    void stepped(qint64 n, qint64 total, const QString &code) override;

    ShellContext &m_context;
    ItemDefaults m_defaults;
    QComboBox *m_customer = nullptr;
    LookupBox *m_priceLevel = nullptr;
    QLineEdit *m_separator = nullptr;
    QLabel *m_supplierLabel = nullptr;
    LookupBox *m_supplier = nullptr;
    FileNameEdit *m_fileName = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_pluCode = nullptr;
    QLabel *m_result = nullptr;
    RepaintThrottle m_repaint;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace brindler::import
