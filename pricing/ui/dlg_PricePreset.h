#pragma once
// The Price Presetting window: a price level, one of six tasks with its
// value (and, for the offer tasks, the window in which the offer applies),
// and the items chosen by PLU code range or by brand, category, group and
// department ranges. "Preview" lists the selected items, "OK" runs the
// task on them (PricePreset does the work), "Note" tells what each task
// leaves alone.

#include "PriceLog.h"
#include "PricePreset.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace brindler {

class Databases;
class LookupBox;
class PricePresetNumberEdit;
class SqlDataset;
class TLookupComboDg;
class UserPort;
struct Settings;

class TdlgPricePreset : public QDialog, private Progress {
    Q_OBJECT
public:
    // Reads STOCK_LOG and DEFAULT_TRIMING_SEARCH_RECORD from Setup.ini in
    // `programFolder` and the lists of the level and code boxes (throws
    // DatabaseError).
    TdlgPricePreset(Databases &databases, const Settings &settings, UserPort &port, const QString &programFolder,
                    QWidget *parent = nullptr);
    ~TdlgPricePreset() override;

    // Takes the caption of the pressed menu button, then shows the window modally.
    int openFor(const QString &caption);

    // The request the inputs make now.
    pricing::PresetRequest request() const;
    pricing::PriceTask task() const;
    void setTask(pricing::PriceTask task);

    // The controls, for the tests.
    LookupBox &levelBox() const { return *m_level; }
    QRadioButton &taskButton(pricing::PriceTask task) const { return *m_taskButtons[int(task)]; }
    PricePresetNumberEdit &valueEdit(pricing::PriceTask task) const { return *m_values[int(task)]; }
    QDateEdit &dateFrom() const { return *m_dateFrom; }
    QDateEdit &dateTo() const { return *m_dateTo; }
    QTimeEdit &timeFrom() const { return *m_timeFrom; }
    QTimeEdit &timeTo() const { return *m_timeTo; }
    QCheckBox &dateActive() const { return *m_dateActive; }
    QCheckBox &timeActive() const { return *m_timeActive; }
    QCheckBox &filterBox() const { return *m_filter; }
    QWidget &filterPanel() const { return *m_filterPanel; }
    QCheckBox &pluCodeBox() const { return *m_pluCode; }
    TLookupComboDg &pluFrom() const { return *m_pluFrom; }
    TLookupComboDg &pluTo() const { return *m_pluTo; }
    // 0 brand, 1 category, 2 group, 3 department.
    LookupBox &codeFrom(int list) const { return *m_codeFrom[list]; }
    LookupBox &codeTo(int list) const { return *m_codeTo[list]; }
    QProgressBar &progressBar() const { return *m_progress; }
    QLabel &statusLine() const { return *m_status; }
    QLabel &resultLine() const { return *m_result; }
    QPushButton &noteButton() const { return *m_note; }
    QPushButton &previewButton() const { return *m_preview; }
    QPushButton &okButton() const { return *m_ok; }
    // Opens the window of the job's runs; the menu connects it.
    QPushButton &runsButton() const { return *m_runs; }
    // The shelf labels of the selection, at the chosen level, in the preview.
    QPushButton &labelsButton() const { return *m_labels; }
    QPushButton &cancelButton() const { return *m_cancel; }
    const pricing::PresetIniValues &iniValues() const { return m_ini; }

    void onNoteClicked();
    void onPreviewClicked();
    void onLabelsClicked();
    // Preview's and Labels' check of the level: its message, and the focus to the box.
    bool levelChosen(pricing::PricePreset &job, const pricing::PresetRequest &request);
    void onOkClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The run's progress in the bar and the status line under the fields.
    void stageStarted(const ProgressStage &stage) override;
    void stepped(qint64 n, qint64 total, const QString &status) override;
    void stageEnded() override;

    void onShown();
    void onTaskClicked();
    void onFilterClicked();
    void onPluCodeClicked();
    QGroupBox *buildTasks();
    QGroupBox *buildWindow();
    QWidget *buildFilter();
    void setTabOrderTopToBottom();
    LookupBox *codeBox(const QString &table, QWidget *parent);
    void paintInput(QWidget *input, bool enabled);

    Databases &m_databases;
    const Settings &m_settings;
    UserPort &m_port;
    pricing::PresetIniValues m_ini;
    bool m_shown = false;

    LookupBox *m_level = nullptr;
    QButtonGroup *m_tasks = nullptr;
    std::array<QRadioButton *, pricing::PriceTaskCount> m_taskButtons{};
    std::array<PricePresetNumberEdit *, pricing::PriceTaskCount> m_values{};
    QDateEdit *m_dateFrom = nullptr;
    QDateEdit *m_dateTo = nullptr;
    QTimeEdit *m_timeFrom = nullptr;
    QTimeEdit *m_timeTo = nullptr;
    QCheckBox *m_dateActive = nullptr;
    QCheckBox *m_timeActive = nullptr;
    QCheckBox *m_filter = nullptr;
    QWidget *m_filterPanel = nullptr;
    QCheckBox *m_pluCode = nullptr;
    SqlDataset *m_pluList = nullptr;
    TLookupComboDg *m_pluFrom = nullptr;
    TLookupComboDg *m_pluTo = nullptr;
    std::array<LookupBox *, 4> m_codeFrom{};
    std::array<LookupBox *, 4> m_codeTo{};
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_note = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_runs = nullptr;
    QPushButton *m_labels = nullptr;
};

} // namespace brindler
