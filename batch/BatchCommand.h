#pragma once
// The commands of brindler-batch. A command is a function in a file of its
// own (Cmd*.cpp) and one line in the table of CommandTable.cpp.

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace brindler {
class UserPort;
}

namespace brindler::batch {

enum ExitCode { ExitOk = 0, ExitJobError = 1, ExitUsage = 2 };

class TerminalUserPort;

struct CommandContext {
    QString programFolder;   // folder of the running brindler-batch
    QString site;            // --site, or the program folder
    QStringList arguments;   // the command's own arguments, its name first
    TerminalUserPort *port = nullptr;
    UserPort &userPort() const;
};

struct Command {
    const char *name;
    const char *summary;     // one line for the command list
    int (*run)(CommandContext &context);
};

const std::vector<Command> &commandTable();

// A wrong option or argument: reported with a hint to --help, exit status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Parses context.arguments with the command's options (adds --help and
// --yes). Returns an exit status when the command is to end here (help
// shown: 0). Throws UsageError for a malformed command line.
std::optional<int> parseArguments(QCommandLineParser &parser, CommandContext &context, const QString &usage);

// A command with subcommands ("pda new", "stock-balance load"): each runs
// with the arguments after its name, named "COMMAND SUB" for its help.
struct Subcommand {
    const char *name;
    int (*run)(CommandContext &context);
};
int runSubcommand(CommandContext &context, const QString &command, const std::vector<Subcommand> &subcommands);

// A date given as YYYY-MM-DD in a required option, or UsageError.
QDate dateOption(const QCommandLineParser &parser, const QString &name);

// A whole number of at least minimum from an option, or UsageError.
int intOption(const QCommandLineParser &parser, const QString &name, int fallback, int minimum);

} // namespace brindler::batch
