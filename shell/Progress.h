#pragma once
// How a job tells the person running it how far it has got, whether a
// progress window, the job's own dialog or a terminal line shows it.
// A job works in stages: a stage is what one progress window shows from
// opening to closing (a file being read, a phase of a load, one script).

#include <QString>

namespace brindler {

struct ProgressStage {
    QString caption;   // the stage's title: a window caption or a status text
    QString store;     // the store worked on, where one applies
    QString fileName;  // the file read or written, where one applies
    qint64 total = 0;  // steps in the stage as far as known at its start; 0 when not known
    // Steps that run in parts: shown with two gauges, the stage's and the
    // current step's (partDone).
    bool inParts = false;
};

class Progress {
public:
    virtual ~Progress() = default;

    virtual void stageStarted(const ProgressStage & /*stage*/) {}
    // Step n of the stage, counting from 1, of `total` (0 while not known),
    // with the item it works on.
    virtual void stepped(qint64 /*n*/, qint64 /*total*/, const QString & /*item*/) {}
    // In a stage in parts: how far the current step is, 0 to 100.
    virtual void partDone(int /*percent*/) {}
    virtual void stageEnded() {}
};

// A stage that ends however the job leaves it.
class ProgressStageScope {
public:
    ProgressStageScope(Progress &progress, const ProgressStage &stage) : m_progress(&progress)
    {
        m_progress->stageStarted(stage);
    }
    ~ProgressStageScope() { end(); }
    ProgressStageScope(const ProgressStageScope &) = delete;
    ProgressStageScope &operator=(const ProgressStageScope &) = delete;

    void end()
    {
        if (m_progress)
            m_progress->stageEnded();
        m_progress = nullptr;
    }

private:
    Progress *m_progress;
};

// Gauge position of n of total in whole percent, halves to even.
int gaugePercent(qint64 n, qint64 total);

} // namespace brindler
