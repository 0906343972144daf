// The journal file on its own: what a run leaves when it commits, rolls
// back or is cut short at any line, read with and without its rows (the
// listing reads only the file's ends), and an outcome appended to a file
// a kill cut in the middle of a line.

#include "PriceRunJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindler::test
{
namespace
{

using namespace brindler::pricing;

// Builds the n-th row and keys it by n, so the last row read back can be told apart. The old price
// 1/3 + n has no short decimal form (n = 2 gives 2.3333…), so an exact compare shows whether it
// survives writing. M_USER goes from JSON null to text holding a tab and quotes.
JournalRow row(int n)
{
    return {
        .change = RowChange::Update,
        .key = {QStringLiteral("ITEM-%1").arg(n), QStringLiteral("RETAIL"), 1, 1},
        .before = {{QStringLiteral("M_PRICE"), 1.0 / 3 + n}, {QStringLiteral("M_USER"), QJsonValue::Null}},
        .after = {{QStringLiteral("M_PRICE"), 7.25}, {QStringLiteral("M_USER"), QStringLiteral("tab\there \"q\"")}}};
}

// Says how a case leaves the file. Committed calls complete() then committed(). RolledBack calls
// only rolledBack(). CutAfterEnd stops after complete(). CutBeforeEnd completes and then cuts the
// file short.
enum class Ending { Committed, RolledBack, CutBeforeEnd, CutAfterEnd };

struct JournalCase {
    const char *name;
    int rows;
    Ending ending;
    // The outcome that both the listing and the full read must report for the case.
    RunOutcome outcome;
};

class JournalFileTest : public ::testing::TestWithParam<JournalCase>
{
};

TEST_P(JournalFileTest, ListingAndFullReadAgree)
{
    QTemporaryDir folder;
    QString path;
    {
        // The writer lives only in this block, so it is gone before either read opens the file.
        JournalWriter writer(folder.path(), QStringLiteral("price-preset"), QStringLiteral("PricePreset"),
                             QJsonObject{{QStringLiteral("level"), QStringLiteral("RETAIL")}});
        path = writer.path();
        for (int n = 0; n < GetParam().rows; ++n)
            writer.add(row(n));
        switch (GetParam().ending) {
        case Ending::Committed:
            writer.complete();
            writer.committed();
            break;
        case Ending::RolledBack:
            writer.rolledBack(QStringLiteral("refused"));
            break;
        case Ending::CutAfterEnd:
            writer.complete();
            break;
        case Ending::CutBeforeEnd:
            writer.complete();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Cut in the middle of the last row line, as a kill leaves it.
            const QByteArray text = file.readAll();
            // This is the offset of the line complete() wrote. Cutting 20 bytes before it drops
            // that line, the newline before it and the tail of the last row.
            const qsizetype end = text.lastIndexOf("{\"end\"");
            ASSERT_TRUE(file.resize(end - 20));
            break;
        }
    }
    const Journal full = readJournal(path);
    const RunSummary listed = readJournal(path, false).summary;
    EXPECT_EQ(listed.outcome, GetParam().outcome);
    EXPECT_EQ(full.summary.outcome, GetParam().outcome);
    // Row counts, ids and parameters must match, so the listing's count has to agree with a full
    // read even when the file was cut.
    EXPECT_EQ(listed.rows, full.summary.rows);
    EXPECT_EQ(listed.header.id, full.summary.header.id);
    EXPECT_EQ(listed.header.parameters, full.summary.header.parameters);

    // Only a committed file is checked row by row. Its last row is n = rows − 1, for example
    // ITEM-2 with old price 2.3333… in the small case, and it is compared exactly.
    if (GetParam().ending == Ending::Committed) {
        ASSERT_EQ(full.rows.size(), size_t(GetParam().rows));
        const JournalRow &last = full.rows.back();
        EXPECT_EQ(last.key.pluLinkId, QStringLiteral("ITEM-%1").arg(GetParam().rows - 1));
        EXPECT_EQ(findColumn(last.before, QStringLiteral("M_PRICE"))->toDouble(), 1.0 / 3 + (GetParam().rows - 1));
        EXPECT_TRUE(findColumn(last.before, QStringLiteral("M_USER"))->isNull());
        EXPECT_EQ(findColumn(last.after, QStringLiteral("M_USER"))->toString(), QStringLiteral("tab\there \"q\""));
    }
    if (GetParam().ending == Ending::CutBeforeEnd) {
        // Settling appends an outcome after dropping the cut line.
        markOutcome(path, RunOutcome::Interrupted, QStringLiteral("cut short"));
        const Journal settled = readJournal(path);
        EXPECT_EQ(settled.summary.outcome, RunOutcome::Interrupted);
        // The cut row is dropped, so one row fewer remains: 2 of 3, or 2999 of 3000.
        EXPECT_EQ(settled.rows.size(), size_t(GetParam().rows - 1));
        EXPECT_EQ(readJournal(path, false).summary.outcome, RunOutcome::Interrupted);
    }
}

// A cut after complete() reads as Complete, and a cut inside a row reads as Open. The 3000-row
// cases make the file long, so its body lies far from its first and last lines.
INSTANTIATE_TEST_SUITE_P(
    Endings, JournalFileTest,
    ::testing::Values(
        JournalCase{.name = "SmallCommitted", .rows = 3, .ending = Ending::Committed, .outcome = RunOutcome::Committed},
        JournalCase{
            .name = "LargeCommitted", .rows = 3000, .ending = Ending::Committed, .outcome = RunOutcome::Committed},
        JournalCase{
            .name = "LargeRolledBack", .rows = 3000, .ending = Ending::RolledBack, .outcome = RunOutcome::RolledBack},
        JournalCase{
            .name = "LargeCutAtCommit", .rows = 3000, .ending = Ending::CutAfterEnd, .outcome = RunOutcome::Complete},
        JournalCase{.name = "SmallCutInARow", .rows = 3, .ending = Ending::CutBeforeEnd, .outcome = RunOutcome::Open},
        JournalCase{
            .name = "LargeCutInARow", .rows = 3000, .ending = Ending::CutBeforeEnd, .outcome = RunOutcome::Open}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace brindler::test
