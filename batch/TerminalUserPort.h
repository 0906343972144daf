#pragma once
// The UserPort of brindler-batch: messages go to stderr prefixed with their
// kind, a question is answered Yes only with --yes (otherwise the command
// stops before changing anything), and progress is one line redrawn in
// place when stderr is a terminal.

#include "UserPort.h"

#include <QElapsedTimer>

#include <stdexcept>

namespace brindler::batch {

// Thrown by confirm() without --yes; ends the command with exit status 1.
class AnswerNeeded : public std::runtime_error {
public:
    explicit AnswerNeeded(const QString &question);
};

class TerminalUserPort : public UserPort {
public:
    TerminalUserPort();

    void setAssumeYes(bool yes) { m_assumeYes = yes; }
    // True once an error message has been shown: the exit status becomes 1.
    bool errorReported() const { return m_errorReported; }

    void message(MessageKind kind, const QString &text) override;
    bool confirm(const QString &question) override;

    void stageStarted(const ProgressStage &stage) override;
    void stepped(qint64 n, qint64 total, const QString &item) override;
    void partDone(int percent) override;
    void stageEnded() override;

    void keepResponsive() override {}
    void waitingForOthers(bool waiting) override;

private:
    void showLine(const QString &text);
    void endLine();

    bool m_assumeYes = false;
    bool m_errorReported = false;
    bool m_interactive = false;
    bool m_lineShown = false;
    QString m_caption;    // the stage's store, caption and file name
    bool m_inParts = false;
    int m_overall = 0;
    QElapsedTimer m_sinceShown; // since the line was last redrawn by a step
};

} // namespace brindler::batch
