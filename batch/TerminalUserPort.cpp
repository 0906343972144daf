/*
 * Puts the batch tool's messages, questions and progress on stderr, each write flushed at once by
 * writeErr. The progress line is drawn over itself with a carriage return and erase-to-end only
 * when stderr is a terminal. m_lineShown records that such a line is open, so endLine moves to a
 * fresh line before each message, question, wait note and stage end. A question either throws
 * AnswerNeeded or is logged with the assumed Yes.
 */
#include "TerminalUserPort.h"

#include <QStringList>

#include <cstdio>
#include <unistd.h>
#include <QCoreApplication>

namespace brindler::batch {

namespace {

// Messages use "\r\n" (and "\n\r") between lines; a terminal wants "\n".
QString terminalText(QString text)
{
    // The pairs must go first: replacing lone '\r' first would turn "a\r\nb" into "a\n\nb", with a
    // blank line, instead of "a\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void writeErr(const QString &text)
{
    // The size is passed explicitly, so the text is written in the locale's encoding without
    // relying on a terminating NUL.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

AnswerNeeded::AnswerNeeded(const QString &question)
    : std::runtime_error(
          (terminalText(question) +
           QCoreApplication::translate("Batch", "\nThis question needs an answer: run the command again with --yes "
                                                "to answer Yes. Stopped here."))
              .toStdString())
{
}

// isatty gives 1 only for a terminal; when stderr goes to a file or pipe no progress line is ever
// drawn.
TerminalUserPort::TerminalUserPort() : m_interactive(isatty(STDERR_FILENO) == 1) {}

void TerminalUserPort::waitingForOthers(bool waiting)
{
    // Said once as the wait starts; a script's log shows where the time went.
    if (waiting) {
        endLine();
        writeErr(QStringLiteral("info: ") + waitingForOthersText() + QLatin1Char('\n'));
    }
}

void TerminalUserPort::message(MessageKind kind, const QString &text)
{
    endLine();
    if (kind == MessageKind::Error)
        m_errorReported = true;
    writeErr((kind == MessageKind::Error ? QStringLiteral("error: ") : QStringLiteral("info: ")) +
             terminalText(text) + QLatin1Char('\n'));
}

bool TerminalUserPort::confirm(const QString &question)
{
    endLine();
    // Without --yes the question and its hint become the exception text, which main reports as an
    // error with exit status 1.
    if (!m_assumeYes)
        throw AnswerNeeded(question);
    writeErr(QStringLiteral("info: ") + terminalText(question) +
             QCoreApplication::translate("Batch", " Yes (--yes)\n"));
    return true;
}

void TerminalUserPort::showLine(const QString &text)
{
    // When not on a terminal, m_lineShown stays false, so endLine adds no newline either; the
    // drawn text is cut to 160 characters.
    if (!m_interactive)
        return;
    // Carriage return, the text, then clear to the end of the line.
    writeErr(QLatin1Char('\r') + text.left(160) + QStringLiteral("\x1b[K"));
    m_lineShown = true;
}

void TerminalUserPort::endLine()
{
    // A newline only closes an open progress line, so messages never get blank lines between them.
    if (m_lineShown)
        writeErr(QStringLiteral("\n"));
    m_lineShown = false;
}

void TerminalUserPort::stageStarted(const ProgressStage &stage)
{
    QStringList parts;
    // Empty parts are skipped so no double spaces appear: store "S1", caption "Posting" and no
    // file give "S1 Posting".
    for (const QString &part : {stage.store, stage.caption, stage.fileName})
        if (!part.isEmpty())
            parts << part;
    m_caption = parts.join(QLatin1Char(' '));
    m_inParts = stage.inParts;
    m_overall = 0;
    // Invalidated so the new stage's first step is drawn at once rather than waiting out the
    // throttle.
    m_sinceShown.invalidate();
    showLine(m_caption);
}

void TerminalUserPort::stepped(qint64 n, qint64 total, const QString &item)
{
    // In a stage of parts, n of total becomes the overall percent and the step percent restarts at
    // 0.
    if (m_inParts) {
        m_overall = gaugePercent(n, total);
        partDone(0);
        return;
    }
    // A line redrawn for each of 100,000 records would hold the job up.
    if (n != total && m_sinceShown.isValid() && m_sinceShown.elapsed() < 100)
        return;
    // The throttle above never holds back the final step (n == total), so each stage's last count
    // is shown.
    m_sinceShown.start();
    // A total of zero or less means no known count: "Posting: 350 of 1000 lines" versus "Posting:
    // 350 lines".
    if (total > 0)
        showLine(QCoreApplication::translate("Batch", "%1: %2 of %3 %4").arg(m_caption).arg(n).arg(total).arg(item));
    else
        showLine(QCoreApplication::translate("Batch", "%1: %2 %3").arg(m_caption).arg(n).arg(item));
}

void TerminalUserPort::partDone(int percent)
{
    // With m_overall 40 set by stepped and a step at 75 this draws "caption: 40% (step 75%)".
    showLine(QCoreApplication::translate("Batch", "%1: %2% (step %3%)").arg(m_caption).arg(m_overall).arg(percent));
}

void TerminalUserPort::stageEnded()
{
    endLine();
}

} // namespace brindler::batch
