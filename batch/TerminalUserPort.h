#pragma once
// The UserPort of brindler-batch: messages go to stderr prefixed with their
// kind, a question is answered Yes only with --yes (otherwise the command
// stops before changing anything), and progress is one line redrawn in
// place when stderr is a terminal.

#include "UserPort.h"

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

    void progressOpen(const QString &store, const QString &status, const QString &fileName) override;
    void progressStep(const QString &itemText, int n, int total) override;
    void progressClose() override;

    void updateOpen(const QString &caption) override;
    void updateGauges(int overall, int step) override;
    void updateClose() override;

    void keepResponsive() override {}
    void waitingForOthers(bool waiting) override;

private:
    void showLine(const QString &text);
    void endLine();

    bool m_assumeYes = false;
    bool m_errorReported = false;
    bool m_interactive = false;
    bool m_lineShown = false;
    QString m_caption;
};

} // namespace brindler::batch
