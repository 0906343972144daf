#pragma once
// The stock balance comparison's working dialog in two modes, taken from
// the caption it is opened with:
// - import ("A. Import PC Stock Balance  "): a store and four code ranges
//   (brand, category, group, department); OK clears the store's comparison
//   rows and loads them anew with the PC balances;
// - report ("C. Pda Stock Balance Report"): a store and two skip filters;
//   Preview or Print the variance report, or open the report designer.

#include "StockBalanceLoad.h"
#include "StockBalanceReport.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brindler {
struct ShellContext;
class LookupBox;
}

namespace brindler::handheld {

class TdlgImportPcStkBal : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Import, Report };
    enum Range { Brand, Category, Group, Department, RangeCount };

    explicit TdlgImportPcStkBal(ShellContext &context, QWidget *parent = nullptr);

    // Sets the caption (without its first character) and the mode, then
    // shows the dialog modally.
    int Open(const QString &caption);
    void prepare(const QString &caption);

    Mode mode() const { return m_mode; }
    StockBalanceRanges ranges() const;
    StockBalanceSkips skips() const;

    QPlainTextEdit &note() const { return *m_note; }
    LookupBox &storeBox() const { return *m_store; }
    LookupBox &fromBox(Range range) const { return *m_from[range]; }
    LookupBox &toBox(Range range) const { return *m_to[range]; }
    QLabel &progressLabel() const { return *m_progressLabel; }
    QLabel &resultLine() const { return *m_result; }
    QProgressBar &progressBar() const { return *m_progress; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &previewButton() const { return *m_preview; }
    QPushButton &printButton() const { return *m_print; }
    QPushButton &cancelButton() const { return *m_cancel; }
    QCheckBox &designerBox() const { return *m_designer; }
    QCheckBox &skipZeroBalanceBox() const { return *m_skipBalance; }
    QCheckBox &skipZeroPdaBox() const { return *m_skipPda; }

    void onOkClicked();
    // The report as Preview and Print run it.
    report::Report stockBalanceReport();

private:
    class LoadProgress;
    enum class Output { Preview, Print };

    void buildRanges(QGridLayout &grid, int firstRow);
    void runReport(Output output);

    ShellContext &m_context;
    Mode m_mode = Mode::Import;

    QPlainTextEdit *m_note;
    LookupBox *m_store;
    LookupBox *m_from[RangeCount] = {};
    LookupBox *m_to[RangeCount] = {};
    QWidget *m_rangePanel = nullptr;
    QLabel *m_progressLabel;
    QLabel *m_result = nullptr;
    QProgressBar *m_progress;
    QPushButton *m_ok;
    QPushButton *m_preview;
    QPushButton *m_print;
    QPushButton *m_cancel;
    QCheckBox *m_designer;
    QCheckBox *m_skipBalance;
    QCheckBox *m_skipPda;
};

} // namespace brindler::handheld
