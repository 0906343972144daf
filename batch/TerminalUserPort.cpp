#include "TerminalUserPort.h"

#include <cstdio>
#include <unistd.h>
#include <QCoreApplication>

namespace brindler::batch {

namespace {

// Messages use "\r\n" (and "\n\r") between lines; a terminal wants "\n".
QString terminalText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void writeErr(const QString &text)
{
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
    if (!m_assumeYes)
        throw AnswerNeeded(question);
    writeErr(QStringLiteral("info: ") + terminalText(question) +
             QCoreApplication::translate("Batch", " Yes (--yes)\n"));
    return true;
}

void TerminalUserPort::showLine(const QString &text)
{
    if (!m_interactive)
        return;
    // Carriage return, the text, then clear to the end of the line.
    writeErr(QLatin1Char('\r') + text.left(160) + QStringLiteral("\x1b[K"));
    m_lineShown = true;
}

void TerminalUserPort::endLine()
{
    if (m_lineShown)
        writeErr(QStringLiteral("\n"));
    m_lineShown = false;
}

void TerminalUserPort::progressOpen(const QString &store, const QString &status, const QString &fileName)
{
    m_caption = store + QStringLiteral(" ") + status;
    showLine(m_caption);
}

void TerminalUserPort::progressStep(const QString &itemText, int n, int total)
{
    showLine(QCoreApplication::translate("Batch", "%1: %2 of %3 %4").arg(m_caption).arg(n).arg(total).arg(itemText));
}

void TerminalUserPort::progressClose()
{
    endLine();
}

void TerminalUserPort::updateOpen(const QString &caption)
{
    m_caption = caption;
    showLine(caption);
}

void TerminalUserPort::updateGauges(int overall, int step)
{
    showLine(QCoreApplication::translate("Batch", "%1: %2% (step %3%)").arg(m_caption).arg(overall).arg(step));
}

void TerminalUserPort::updateClose()
{
    endLine();
}

} // namespace brindler::batch
