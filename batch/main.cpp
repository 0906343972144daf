// brindler-batch [--site DIR] COMMAND [OPTIONS]: the command-line front end
// of the batch jobs. Exit status 0 when the job ended normally, 1 when it
// reported an error, 2 for a usage error.

#include "BatchCommand.h"
#include "HandheldLayouts.h"
#include "ShelfLabelLayout.h"
#include "Localizer.h"
#include "Sql.h"
#include "TerminalUserPort.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <cstdio>

using namespace brindler;
using namespace brindler::batch;

namespace {

QString generalHelp(const QCommandLineParser &parser)
{
    QString text;
    QTextStream out(&text);
    out << QCoreApplication::translate("Batch", "Usage: brindler-batch [--site DIR] COMMAND [OPTIONS]\n\n")
        << QCoreApplication::translate("Batch", "Options:\n")
        << QCoreApplication::translate("Batch",
                                       "  --site DIR   the site folder (default: the folder of this program)\n")
        << QCoreApplication::translate("Batch", "  --yes        answer Yes to every question\n")
        << QCoreApplication::translate("Batch",
                                       "  -h, --help   this help; COMMAND --help shows a command's options\n\n")
        << QCoreApplication::translate("Batch", "Commands:\n");
    // The descriptions line up one column past the longest command name.
    qsizetype nameWidth = 0;
    for (const Command &command : commandTable())
        nameWidth = std::max(nameWidth, qsizetype(std::strlen(command.name)));
    for (const Command &command : commandTable())
        out << "  " << QString::fromLatin1(command.name).leftJustified(nameWidth + 2)
            << QCoreApplication::translate("Batch", command.summary) << "\n";
    out << QCoreApplication::translate("Batch", "\nExit status: 0 done, 1 the job reported an error, 2 usage error.\n");
    return text;
}

int usageError(const QString &text)
{
    QTextStream(stderr) << "error: " << text << "\n"
                        << QCoreApplication::translate("Batch", "Try 'brindler-batch --help'.") << "\n";
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Reports are drawn with fonts, which need a GUI application; the batch
    // tool draws offscreen so that it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Starting the platform notes a missing XDG_RUNTIME_DIR on stderr; that
    // note is not for the users of a command-line tool, so it is dropped.
    static QtMessageHandler startUpHandler = nullptr;
    startUpHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &where, const QString &text) {
        if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) && startUpHandler)
            startUpHandler(type, where, text);
    });
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(startUpHandler);
    QCoreApplication::setApplicationName(QStringLiteral("brindler-batch"));
    // The system locale's translation, when the program folder has one.
    installTranslations(app, QCoreApplication::applicationDirPath(), QString());
    // The printed reports' own layouts, for report-layout.
    report::registerHandheldLayouts();
    report::registerPricingLayouts();

    QCommandLineParser parser;
    const QCommandLineOption site(QStringLiteral("site"), QCoreApplication::translate("Batch", "Site folder."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption yes(QStringLiteral("yes"),
                                 QCoreApplication::translate("Batch", "Answer Yes to every question."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("Batch", "Help."));
    parser.addOptions({site, yes, help});
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(app.arguments()))
        return usageError(parser.errorText());

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        if (parser.isSet(help)) {
            QTextStream(stdout) << generalHelp(parser);
            return ExitOk;
        }
        return usageError(QCoreApplication::translate("Batch", "no command given."));
    }
    const auto &table = commandTable();
    const auto command = std::find_if(table.begin(), table.end(), [&](const Command &c) {
        return positional.first() == QLatin1String(c.name);
    });
    if (command == table.end())
        return usageError(QCoreApplication::translate("Batch", "unknown command \"%1\".").arg(positional.first()));

    TerminalUserPort port;
    port.setAssumeYes(parser.isSet(yes));
    CommandContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.site = parser.isSet(site) ? QDir(parser.value(site)).absolutePath() : context.programFolder;
    context.arguments = QStringList{QStringLiteral("brindler-batch ") + positional.first()} + positional.mid(1);
    context.port = &port;

    int status = ExitOk;
    try {
        status = command->run(context);
    } catch (const UsageError &error) {
        QTextStream(stderr)
            << "error: " << error.what() << "\n"
            << QCoreApplication::translate("Batch", "Try 'brindler-batch %1 --help'.").arg(QLatin1String(command->name))
            << "\n";
        return ExitUsage;
    } catch (const std::exception &error) {
        // DatabaseError carries the client's own message; AnswerNeeded the question.
        port.message(MessageKind::Error, QString::fromStdString(error.what()));
        return ExitJobError;
    }
    return port.errorReported() ? std::max(status, int(ExitJobError)) : status;
}
