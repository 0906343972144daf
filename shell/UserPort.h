#pragma once
// What a job may ask of the person running it, without knowing whether a
// window or a terminal answers: messages, questions, progress, and a chance
// for the front end to stay responsive during long loops.

#include "Progress.h"

#include <QCoreApplication>
#include <QString>

namespace brindler {

enum class MessageKind { Error, Information, Confirmation };

// The front end's own progress window or line shows the stages of jobs
// that report to the port (Progress): a stage in parts in the update
// window with its two gauges, any other in the progress dialog.
class UserPort : public Progress {
public:
    // A modal message with an OK button.
    virtual void message(MessageKind kind, const QString &text) = 0;
    // A Yes/No question (confirmation icon). True for Yes.
    virtual bool confirm(const QString &question) = 0;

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

} // namespace brindler
