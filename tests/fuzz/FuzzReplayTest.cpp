// Every kept input of each fuzz target, the seeds in corpus/<target>/ and
// the inputs that once broke a reader in regressions/<target>/, run through
// the target again. Each input runs in a child process, so an input that
// crashes or aborts is named and the others still run.

#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Target {
    const char *name;
    int (*run)(const uint8_t *, size_t);
};

const Target Targets[] = {
    {"movement_line", brindlerFuzz_movement_line},
    {"nth_field", brindlerFuzz_nth_field},
    {"import_line", brindlerFuzz_import_line},
    {"ini_file", brindlerFuzz_ini_file},
    {"dbf_table", brindlerFuzz_dbf_table},
};

void PrintTo(const Target &target, std::ostream *out)
{
    *out << target.name;
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

QStringList inputsOf(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

TEST_P(FuzzReplay, KeptInputsRunCleanly)
{
    const Target target = GetParam();
    const QString base = QStringLiteral(BRINDLER_FUZZ_INPUTS);
    const QStringList seeds = inputsOf(base + QStringLiteral("/corpus/") + QLatin1String(target.name));
    ASSERT_FALSE(seeds.isEmpty()) << "no seeds for " << target.name;
    const QStringList inputs =
        seeds + inputsOf(base + QStringLiteral("/regressions/") + QLatin1String(target.name));

    ::testing::FLAGS_gtest_death_test_style = "fast";
    for (const QString &path : inputs) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EXIT(
            {
                target.run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "input " << path.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(Targets),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
