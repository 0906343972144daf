// The site's report folder, where the print dialog suggests report files.

#include "ReportFolder.h"
#include "Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

TEST(ReportFolderTest, MiscOrTheSitesReportsFolderOrTheProgramFolder)
{
    QTemporaryDir site;
    QTemporaryDir elsewhere;
    // The site's temporary folder doubles as the program folder, so a relative MISC and the
    // Reports folder both resolve inside it.
    const QString program = site.path();
    const struct {
        const char *what;
        QString misc;
        bool reportsExists;
        QString folder;
    } cases[] = {
        {"MISC as an absolute folder", elsewhere.path(), true, elsewhere.path()},
        {"MISC with blanks around it", "  " + elsewhere.path() + " ", false, elsewhere.path()},
        {"MISC relative to the program folder", "Layouts", true, QDir(program).filePath("Layouts")},
        {"no MISC: the site's Reports folder", QString(), true, QDir(program).filePath("Reports")},
        {"no MISC and no Reports folder", " ", false, program},
    };
    for (const auto &c : cases) {
        // Each case rebuilds the program folder empty, so a Reports folder made by an earlier case
        // cannot carry over into the next one.
        QDir(program).removeRecursively();
        QDir().mkpath(program);
        if (c.reportsExists)
            QDir(program).mkdir("Reports");
        Settings settings;
        settings.ProgramFolder = program;
        settings.MiscReportFolder = c.misc;
        // Expected paths pass through cleanPath, and the padded cases expect MISC to be trimmed:
        // blanks around a path still select it, and a lone blank counts as no MISC at all.
        EXPECT_EQ(handheld::reportFolder(settings), QDir::cleanPath(c.folder)) << c.what;
    }
}

} // namespace
} // namespace brindler::test
