// set-access-code 1|2: replaces one of the site's two access codes with a
// new one, stored in Site.ini only as its hash. The code is read from the
// terminal twice without echo, or once from standard input when that is
// not a terminal (for scripted set-up).

#include "AccessCodes.h"
#include "BatchCommand.h"
#include "TerminalUserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace brindler::batch {

namespace {

// One line from standard input, without its line end; echo switched off
// while a terminal types it.
QString readSecretLine(const QString &prompt)
{
    // The prompt and the echo change happen only when stdin is a terminal. Piped input is read
    // with no prompt.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // saved keeps the terminal settings so they can be put back after the line. TCSAFLUSH
        // drops any input typed ahead that has not been read yet.
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    int c;
    // Reads up to a newline or end of input. Empty input gives an empty string, which the caller
    // refuses.
    while ((c = std::getchar()) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // With echo off, the user's Enter key was not shown, so this ends the prompt line.
        std::fputs("\n", stderr);
    }
    // Drops a trailing carriage return, so a CRLF line from a script gives the same code as an LF
    // line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString text = QString::fromStdString(line);
    // Overwrites the characters of the byte buffer before it goes out of scope. Only the QString
    // copy is returned.
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

} // namespace

// Checks the level and Site.ini before any code is asked for. A mismatch or an empty code returns
// ExitJobError before AccessCodes::store is reached, so nothing is stored.
int runSetAccessCode(CommandContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Batch", "Replaces access code 1 (unlocks the update scripts) or 2 (chooses the visible functions). "
                 "The new code is read from the terminal twice, or once from standard input when it is not "
                 "a terminal; Site.ini keeps only its hash."));
    parser.addPositionalArgument(QStringLiteral("LEVEL"), QCoreApplication::translate("Batch", "1 or 2."));
    if (auto done = parseArguments(parser, context, QStringLiteral("set-access-code 1|2")))
        return *done;
    const QStringList positional = parser.positionalArguments();
    // Only the exact texts "1" and "2" pass, so "01" or " 1" is refused and toInt below always
    // gives 1 or 2.
    if (positional.size() != 1 || (positional.first() != QLatin1String("1") && positional.first() != QLatin1String("2")))
        throw UsageError(QCoreApplication::translate("Batch", "set-access-code needs the level: 1 or 2."));
    const int level = positional.first().toInt();

    const QString siteIni = QDir(context.site).filePath(QStringLiteral("Site.ini"));
    if (!QFileInfo::exists(siteIni)) {
        context.userPort().message(MessageKind::Error,
                                   QCoreApplication::translate("Batch", "Site settings file not found: ") + siteIni);
        return ExitJobError;
    }

    const QString code = readSecretLine(QCoreApplication::translate("Batch", "New access code: "));
    // The second reading happens only on a terminal; the && stops it otherwise. From a pipe the
    // single line stands.
    if (isatty(STDIN_FILENO) && readSecretLine(QCoreApplication::translate("Batch", "Type it again: ")) != code) {
        context.userPort().message(MessageKind::Error,
                                   QCoreApplication::translate("Batch", "The two codes differ; nothing was changed."));
        return ExitJobError;
    }
    // Tested after the comparison, so two matching empty entries are still caught here.
    if (code.isEmpty()) {
        context.userPort().message(
            MessageKind::Error,
            QCoreApplication::translate("Batch", "An empty access code is not allowed; nothing was changed."));
        return ExitJobError;
    }
    AccessCodes::store(context.site, level, code);
    context.userPort().message(
        MessageKind::Information,
        QCoreApplication::translate("Batch", "Access code %1 changed in %2").arg(level).arg(siteIni));
    return ExitOk;
}

} // namespace brindler::batch
