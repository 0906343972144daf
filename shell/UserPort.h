#pragma once
// What a job may ask of the person running it, without knowing whether a
// window or a terminal answers: messages, questions, progress, and a chance
// for the front end to stay responsive during long loops.

#include <QCoreApplication>
#include <QString>

namespace brindler {

enum class MessageKind { Error, Information, Confirmation };

class UserPort {
public:
    virtual ~UserPort() = default;

    // A modal message with an OK button.
    virtual void message(MessageKind kind, const QString &text) = 0;
    // A Yes/No question (confirmation icon). True for Yes.
    virtual bool confirm(const QString &question) = 0;

    // The progress dialog of the record-by-record jobs: opened with its
    // store, status and file-name values, stepped once per record
    // (n counts from 1), closed when the job ends.
    virtual void progressOpen(const QString &store, const QString &status, const QString &fileName) = 0;
    virtual void progressStep(const QString &itemText, int n, int total) = 0;
    virtual void progressClose() = 0;

    // The update progress window: a caption and two gauges of 0 to 100.
    virtual void updateOpen(const QString &caption) = 0;
    virtual void updateGauges(int overall, int step) = 0;
    virtual void updateClose() = 0;

    // Lets the front end process pending events (repaint, clicks).
    virtual void keepResponsive() = 0;

    // The job waits for rows other users of the database hold (true) or
    // goes on again (false); a front end shows waitingForOthersText().
    virtual void waitingForOthers(bool /*waiting*/) {}
};

inline QString waitingForOthersText()
{
    return QCoreApplication::translate("UserPort", "Waiting for other users of the database\u2026");
}

// Gauge position of n of total in whole percent, halves to even.
int gaugePercent(int n, int total);

} // namespace brindler
