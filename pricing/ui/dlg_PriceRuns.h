#pragma once
// The price runs of one job (price presetting, or price level copy and
// delete) with their undos, newest first: a preview of what undo would do
// with each row, the undo itself with the rows it left alone, and the shelf
// labels of the items a run changed. The work is PriceRunUndo's.

#include "UndoPlanModel.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace brindler
{

class Databases;
class UserPort;
struct Settings;

class TdlgPriceRuns : public QDialog
{
    Q_OBJECT
public:
    // `lock` is the job's lock ("PricePreset", "PriceLevel"): its runs show.
    TdlgPriceRuns(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog,
                  const QString &lock, QWidget *parent = nullptr);

    // Reads the runs again (shows a journal or database error through the port).
    void reload();
    // The run of the selected line; empty when none.
    QString selectedRun() const;
    void selectRun(const QString &id);

    QTableWidget &runsGrid() const { return *m_runs; }
    QTableView &rowsGrid() const { return *m_rows; }
    QLabel &summaryLine() const { return *m_summary; }
    QPushButton &previewButton() const { return *m_preview; }
    QPushButton &undoButton() const { return *m_undo; }
    QPushButton &labelsButton() const { return *m_labels; }
    const UndoPlanModel &planModel() const { return m_model; }

private:
    void onPreviewClicked();
    void onUndoClicked();
    void onLabelsClicked();
    void onRunChanged();
    QString summaryText(const pricing::UndoPlan &plan) const;

    Databases &m_databases;
    const Settings &m_settings;
    UserPort &m_port;
    QString m_stockLog;
    QString m_lock;
    std::vector<pricing::RunSummary> m_shownRuns;
    UndoPlanModel m_model;
    QTableWidget *m_runs = nullptr;
    QTableView *m_rows = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_labels = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace brindler
