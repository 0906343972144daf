// Price level codes and barcodes that carry quotes, statement pieces,
// control characters and a NUL, through the copy and delete of a level
// (as brindler-batch runs them and as the job runs for the dialog) and
// the trim of the barcodes: each touches exactly the rows of the level or
// barcode it names; a code no statement text can carry is refused with
// the roll-back message and changes nothing.

#include "CopyPriceLevel.h"
#include "Databases.h"
#include "HostileTexts.h"
#include "PricingFixture.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "TrimBarcode.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

const QString Quoted = QStringLiteral("O'NEIL");
const QString WouldBeTrue = QStringLiteral("x' or '1'='1");
const QString Statement = QStringLiteral("';delete from x--");
const QString LongStatement = QStringLiteral("';delete from Mas_Stock_Price--");

class PricingHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString &level : {QStringLiteral("RETAIL"), Quoted, WouldBeTrue})
            addLevel(app(), level);
        for (const char *item : {"A-A", "B-B"})
            addItem(app(), QLatin1String(item));
        addPrice(app(), QStringLiteral("A-A"), QStringLiteral("RETAIL"), 1, 0);
        addPrice(app(), QStringLiteral("B-B"), QStringLiteral("RETAIL"), 1, 1);
        addPrice(app(), QStringLiteral("A-A"), Quoted, 1, 2);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    struct Counts {
        int retail, quoted, wouldBeTrue, all;
        bool operator==(const Counts &) const = default;
    };
    Counts counts()
    {
        return {priceCount(app(), QStringLiteral("RETAIL")), priceCount(app(), Quoted), priceCount(app(), WouldBeTrue),
                SqlQuery::scalar(app(), QStringLiteral("Select Count(*) From Mas_Stock_Price")).toInt()};
    }

    int batch(QStringList arguments, QString *err = nullptr)
    {
        arguments.prepend(site.folder());
        arguments.prepend(QStringLiteral("--site"));
        QProcess process;
        process.start(QStringLiteral(BRINDLER_BATCH_PATH), arguments);
        process.waitForFinished(120000);
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    TempSite site{SiteContent::Empty};
};

TEST_F(PricingHostileTest, BatchCopyAndDeleteTouchOnlyTheNamedLevel)
{
    const struct Step {
        const char *name;
        QStringList arguments;
        int status;
        QStringList errHasOneOf;
        Counts after;
    } steps[] = {
        {"CopyQuotedToWouldBeTrue", {"copy-price-level", Quoted, WouldBeTrue}, 0, {""}, {2, 1, 1, 4}},
        {"DeleteAnUndefinedLevelThatWouldBeTrue", {"delete-price-level", "RETAIL' or '1'='1", "--yes"}, 1,
         {"is not in Mas_PriceLevel"}, {2, 1, 1, 4}},
        {"DeleteAStatement", {"delete-price-level", Statement, "--yes"}, 1, {"is not in Mas_PriceLevel"},
         {2, 1, 1, 4}},
        // Longer than the column: the embedded engine refuses the comparison,
        // a server finds no such level; either way the command ends there.
        {"DeleteAStatementLongerThanALevel", {"delete-price-level", LongStatement, "--yes"}, 1,
         {"string right truncation", "is not in Mas_PriceLevel"}, {2, 1, 1, 4}},
        {"CopyToALevelLongerThanItsColumn", {"copy-price-level", "RETAIL", QString(21, 'L')}, 1,
         {"string right truncation", "is not in Mas_PriceLevel"}, {2, 1, 1, 4}},
        {"CopyToATextAfterBlanks", {"copy-price-level", "RETAIL", blanksThenText(20)}, 1,
         {"string right truncation"}, {2, 1, 1, 4}},
        {"DeleteWouldBeTrue", {"delete-price-level", WouldBeTrue, "--yes"}, 0, {""}, {2, 1, 0, 3}},
        {"DeleteQuoted", {"delete-price-level", Quoted, "--yes"}, 0, {""}, {2, 0, 0, 2}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        QString err;
        EXPECT_EQ(batch(step.arguments, &err), step.status) << err.toStdString();
        EXPECT_TRUE(std::any_of(step.errHasOneOf.begin(), step.errHasOneOf.end(),
                                [&](const QString &text) { return err.contains(text); }))
            << err.toStdString();
        EXPECT_EQ(counts(), step.after);
    }
    EXPECT_EQ(priceRows(app(), QStringLiteral("RETAIL")).size(), 2u);
}

TEST_F(PricingHostileTest, ALevelNoStatementCanCarryIsRolledBack)
{
    // A level code holding a NUL: stored by some other program, picked in the dialog.
    const QString nul = QStringLiteral("N") + QChar(0) + QStringLiteral("L");
    addLevel(app(), nul);
    addPrice(app(), QStringLiteral("B-B"), nul, 1, 3);
    const Counts before = counts();
    RecordingUserPort port;
    pricing::CopyPriceLevel job(site.databases(), port);
    // The copy's checks run before its transaction: their error reaches the
    // front end's error handling; the delete's statements run inside it.
    try {
        job.copy(QStringLiteral("RETAIL"), nul);
        ADD_FAILURE() << "expected a DatabaseError";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("NUL character"))) << error.message().toStdString();
    }
    const pricing::LevelRunResult removed = job.remove(nul);
    EXPECT_EQ(removed.status, pricing::LevelRunStatus::RolledBack);
    EXPECT_TRUE(removed.error.contains(QLatin1String("NUL character"))) << removed.error.toStdString();
    ASSERT_FALSE(port.messages.empty());
    EXPECT_TRUE(port.messages.back().text.endsWith(QLatin1String("The database will be roll back.")));
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(priceCount(app(), nul), 1);
    EXPECT_TRUE(stampedItems(app()).isEmpty());
}

TEST_F(PricingHostileTest, TrimTakesOnlyTheEndsOfEachHostileBarcode)
{
    QStringList expected;
    int n = 0;
    for (const HostileText &t : hostileTexts()) {
        const QString key = QStringLiteral("K-%1").arg(n++, 2, 10, QLatin1Char('0'));
        addBarcode(app(), key, QStringLiteral("\t ") + t.text + QStringLiteral("\r\n\x1b"));
        expected << key + QStringLiteral("|[") + pricing::TrimBarcode::trimmed(t.text) + QLatin1Char(']');
    }
    RecordingUserPort port;
    const pricing::TrimResult result = pricing::TrimBarcode(site.databases(), port).run();
    EXPECT_FALSE(result.failed()) << result.error.toStdString();
    EXPECT_EQ(result.posted, n);
    EXPECT_EQ(barcodeRows(app()).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(counts().all, 3);
}

} // namespace
} // namespace brindler::test
