// brindler-batch as a shell script sees it: exit status and stderr.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built brindler-batch program in a child process and checks what a calling script relies
// on: the exit status, the text on stderr and, for help, stdout. batch() starts the program at the
// build-time path, waits for it to end and collects its status and both output streams into a
// BatchRun. Each test is then a list of argument sets with the results they must give. Usage
// mistakes must exit 2, a job that fails on its input 1, and help or a finished job 0. Every
// failure message starts with "error: ", and a finished job reports on stderr with "info: ".
struct BatchRun {
    int status;
    QString err;
    QString out;
};

BatchRun batch(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(BRINDLER_BATCH_PATH), arguments);
    // Waits at most 300000 ms, five minutes, so a hung program fails the test instead of stalling
    // it; the status and output are read whatever the wait returned.
    process.waitForFinished(300000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

TEST(BatchProgram, ExitStatusTellsUsageErrorsFromJobErrors)
{
    QTemporaryDir dir;
    const QString busy = dir.filePath(QStringLiteral("busy"));
    QDir().mkpath(busy);
    // Leaves a file in busy, so create-site --empty on that folder meets one that is not empty and
    // must fail as a job error (1), not a usage error (2).
    QFile(busy + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);

    struct Case {
        QStringList arguments;
        int status;
        // An empty text is found in every stderr, so for the help cases only the status is
        // checked.
        const char *errContains;
    } cases[] = {
        {{}, 2, "no command"},
        {{QStringLiteral("no-such-command")}, 2, "unknown command"},
        {{QStringLiteral("create-site")}, 2, "exactly one folder"},
        {{QStringLiteral("create-site"), QStringLiteral("--stores"), QStringLiteral("many"), dir.filePath(QStringLiteral("x"))}, 2, "--stores"},
        {{QStringLiteral("create-site"), QStringLiteral("--bogus"), dir.filePath(QStringLiteral("x"))}, 2, "bogus"},
        {{QStringLiteral("--help")}, 0, ""},
        {{QStringLiteral("create-site"), QStringLiteral("--help")}, 0, ""},
        {{QStringLiteral("create-site"), QStringLiteral("--empty"), busy}, 1, "not empty"},
    };
    for (const Case &c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.errContains))) << run.err.toStdString();
        // Only failures are held to the "error: " prefix; successful runs are not.
        if (c.status != 0) {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("error: "))) << run.err.toStdString();
        }
    }
    // None of the rejected create-site calls may have made the x folder: usage errors are caught
    // before anything is written.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

// Every command's name stands apart from its description, the longest too,
// and the descriptions line up.
TEST(BatchProgram, HelpListsEachCommandApartFromItsDescription)
{
    const BatchRun run = batch({QStringLiteral("--help")});
    ASSERT_EQ(run.status, 0);
    // Keeps the text after the "Commands:" heading up to the first blank line, so only the command
    // list is checked and not the help sections after it.
    const QString commands = run.out.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    const QStringList lines = commands.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 10);
    // A line is two spaces of indent, a name of lower-case letters and hyphens, a run of spaces,
    // then a description starting with a non-space.
    static const QRegularExpression nameThenText(QStringLiteral("^  ([a-z-]+)( +)(\\S.*)$"));
    qsizetype descriptionColumn = -1;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = nameThenText.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        // At least two spaces between name and description, so even the longest name does not run
        // into its text.
        EXPECT_GE(match.capturedLength(2), 2) << line.toStdString();
        // The first line fixes the column; e.g. if its description starts at position 24, every
        // later line's must start there too.
        if (descriptionColumn < 0)
            descriptionColumn = match.capturedStart(3);
        EXPECT_EQ(match.capturedStart(3), descriptionColumn) << line.toStdString();
    }
}

TEST(BatchProgram, CreateSiteBuildsAnEmptySite)
{
    QTemporaryDir dir;
    const QString site = dir.filePath(QStringLiteral("site"));
    const BatchRun run = batch({QStringLiteral("create-site"), QStringLiteral("--empty"), site});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("info: "))) << run.err.toStdString();
    // Each file a new site needs, including a file named brindler-batch and the handheld template
    // under Pda.
    for (const char *file : {"Site.ini", "Register.ini", "Setup.ini", "Brindle.ini", "PdaPalm.ini", "TavoApp.fdb",
                             "TavoTmp.gdb", "brindler-batch", "Pda/Template.dbf"})
        EXPECT_TRUE(QFile::exists(QDir(site).filePath(QLatin1String(file)))) << file;
}

} // namespace
