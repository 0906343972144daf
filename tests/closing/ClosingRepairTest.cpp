// The closing repair on real Stk and His databases: what blocks a delete
// or a move, what each message says, and that an error leaves both
// databases as they were.

#include "ClosingRepair.h"
#include "Databases.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "TempSite.h"

#include <QSqlError>
#include <functional>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// Day is the closing being repaired and NextDay the target of a move; with the US locale they
// appear as 11/30/2009 in statements and 11/30/09 in messages.
const QDate Day{2009, 11, 30};
const QDate NextDay{2009, 12, 1};
const QLocale Us{QLocale::English, QLocale::UnitedStates};

// Each test gets a fresh TempSite from SetUp, so rows written by one test never reach another; the
// helpers insert into the site's Stk and His databases by direct SQL.
class ClosingRepairTest : public ::testing::Test {
protected:
    void SetUp() override { site = std::make_unique<TempSite>(); }

    QSqlDatabase stk() { return site->databases().db(LogicalDb::Stk); }
    QSqlDatabase his() { return site->databases().db(LogicalDb::His); }

    // Codes go through q and the date through qDate, which is what lets fullDay store codes
    // holding a quote, such as S'1.
    void closeInfo(const QString &store, const QString &terminal, const QDate &date, double gross = 0, double net = 0)
    {
        SqlQuery(stk()).exec(QStringLiteral("INSERT INTO POS_CLOSEINFO (CI_STORE, CI_CTRNO, CI_CLOSEDATE, CI_GROSS, "
                                            "CI_NETSALES) VALUES (%1, %2, %3, %4, %5)")
                                 .arg(q(store), q(terminal), qDate(date))
                                 .arg(gross)
                                 .arg(net));
    }
    void audit(const QString &store, const QString &terminal, const QDate &date)
    {
        SqlQuery(his()).exec(QStringLiteral("INSERT INTO CTRAUDIT (AUD_STORE, AUD_CODE, AUD_CLOSEDATE) VALUES (%1, %2, %3)")
                                 .arg(q(store), q(terminal), qDate(date)));
    }
    // One row in a transaction table, e.g. ("POS_PAYMENT", "PYMT").
    void transactionRow(const QString &table, const QString &prefix, const QString &store, const QString &terminal,
                        const QDate &date)
    {
        // %2 stands for the prefix three times, so ("POS_PAYMENT", "PYMT") fills PYMT_STORE,
        // PYMT_CTRNO and PYMT_CLOSEDATE.
        SqlQuery(stk()).exec(QStringLiteral("INSERT INTO %1 (%2_STORE, %2_CTRNO, %2_CLOSEDATE) VALUES (%3, %4, %5)")
                                 .arg(table, prefix, q(store), q(terminal), qDate(date)));
    }
    void fullDay(const QString &store, const QString &terminal, const QDate &date)
    {
        // Gross 100 and net 90, plus the audit row and one row in each of the five transaction
        // tables: the full set a move must carry.
        closeInfo(store, terminal, date, 100, 90);
        audit(store, terminal, date);
        transactionRow("POS_PAYMENT", "PYMT", store, terminal, date);
        transactionRow("POS_PAYSUMM", "PYSUMM", store, terminal, date);
        transactionRow("POS_SALES", "SALES", store, terminal, date);
        transactionRow("POS_SALESDTL", "SDTL", store, terminal, date);
        transactionRow("POS_TRANSVOID", "TV", store, terminal, date);
    }
    int rows(LogicalDb db, const QString &table, const QString &dateColumn, const QDate &date)
    {
        // Counts every store and terminal on the date, so rows of other terminals left in place
        // show up in the figure.
        return SqlQuery::scalar(site->databases().db(db),
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, dateColumn, qDate(date)))
            .toInt();
    }
    // One error message naming `reason` and the roll-back, and the closing
    // still on its day in both databases.
    void expectRolledBack(const RecordingUserPort &port, const char *reason)
    {
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(port.messages[0].text.contains(QLatin1String(reason))) << port.messages[0].text.toStdString();
        EXPECT_TRUE(port.messages[0].text.endsWith("\r\nThe database will be roll back."));
        EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", Day), 1);
        EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", Day), 1);
        // POS_PAYMENT stands for the transaction tables here; the other four are not checked.
        EXPECT_EQ(rows(LogicalDb::Stk, "POS_PAYMENT", "PYMT_CLOSEDATE", Day), 1);
    }
    ClosingRepair::Outcome run(ClosingMode mode, const QString &store, const QString &terminal,
                               const QDate &changeTo = {})
    {
        // A new ClosingRepair is made for each call but shares the fixture's port, so messages
        // pile up across calls; Delete leaves changeTo as an empty date.
        return ClosingRepair(site->databases(), user, Us).run(mode, {store, terminal, Day}, changeTo);
    }

    std::unique_ptr<TempSite> site;
    RecordingUserPort user;
};

} // namespace

TEST_F(ClosingRepairTest, StatementsQuoteEveryValue)
{
    const ClosingKey key{"S'1", "T1", Day};
    // The expected text shows the quote in S'1 doubled, each condition on its own line after CR
    // LF, and dates in the MM/dd/yyyy form.
    EXPECT_EQ(checkStatement(closeInfoTable(), key, Day),
              "Select * From POS_CLOSEINFO Where\r\nCI_STORE='S''1' and \r\nCI_CTRNO='T1' and \r\nCI_CLOSEDATE='11/30/2009'");
    EXPECT_EQ(deleteStatement(auditTable(), key),
              "Delete From CTRAUDIT Where\r\nAUD_STORE='S''1' and \r\nAUD_CODE='T1' and \r\nAUD_CLOSEDATE='11/30/2009'");
    EXPECT_EQ(moveStatement(closeInfoTable(), key, NextDay),
              "Update POS_CLOSEINFO\r\nSet CI_CLOSEDATE='12/01/2009'\r\nWhere\r\nCI_STORE='S''1' and \r\nCI_CTRNO='T1' and "
              "\r\nCI_CLOSEDATE='11/30/2009'");
}

TEST_F(ClosingRepairTest, DeleteIsRefusedWhileTransactionDataExists)
{
    closeInfo("S001", "T1", Day, 12345.6, 11000);
    audit("S001", "T1", Day);
    transactionRow("POS_PAYMENT", "PYMT", "S001", "T1", Day);
    transactionRow("POS_SALESDTL", "SDTL", "S001", "T1", Day);
    transactionRow("POS_SALES", "SALES", "S001", "T2", Day); // another terminal: not counted

    // Only T1 rows count: the message lists the two T1 tables, gross and net come out with US
    // grouping and two decimals (12345.6 as 12,345.60), and nothing is deleted.
    EXPECT_EQ(run(ClosingMode::Delete, "S001", "T1"), ClosingRepair::Outcome::DataFound);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(user.messages[0].text, "11/30/09 Data Found !\r\n\r\n"
                                     "Gross Sales = 12,345.60\r\nNet Sales = 11,000.00\r\n\r\n"
                                     "[ POS_Payment Data ] : OK !\r\n[ POS_SalesDtl Data ] : OK !\r\n");
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", Day), 1);
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", Day), 1);
}

TEST_F(ClosingRepairTest, DeletesAClosingWithOnlyItsRecordsLeft)
{
    audit("S001", "T1", Day);     // no closing record: deleted all the same
    closeInfo("S001", "T2", Day); // another terminal stays
    EXPECT_EQ(run(ClosingMode::Delete, "S001", "T1"), ClosingRepair::Outcome::Completed);
    EXPECT_EQ(user.texts(), QStringList{"Data Deleting Completed."});
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", Day), 0);
    // The other terminal's closing record keeps the Stk count at 1 after the delete.
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", Day), 1);
}

TEST_F(ClosingRepairTest, NothingToRepairNamesBothMissingRecords)
{
    for (ClosingMode mode : {ClosingMode::Delete, ClosingMode::Move}) {
        user.messages.clear();
        // T9 has no records, so both modes stop before any change and name the closing date, not
        // NextDay, in the message.
        EXPECT_EQ(run(mode, "S001", "T9", NextDay), ClosingRepair::Outcome::NothingToRepair);
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(user.messages[0].text,
                  "11/30/09 Data Not Found !\r\n\r\n[ POS_CloseInfo Data ] : Error !\r\n[ CTRAudit Data ] : Error !\r\n");
    }
}

TEST_F(ClosingRepairTest, EmptyCodesStopBeforeAnyDatabaseWork)
{
    // Both runs must give the same text, checked for every recorded message.
    EXPECT_EQ(run(ClosingMode::Delete, "", "T1"), ClosingRepair::Outcome::CodeMissing);
    EXPECT_EQ(run(ClosingMode::Move, "S001", "", NextDay), ClosingRepair::Outcome::CodeMissing);
    for (const auto &message : user.messages)
        EXPECT_EQ(message.text, "Store Code or Terminal Code Empty !\r\nPlease define the code first.");
}

TEST_F(ClosingRepairTest, MoveCarriesEveryTableAndQuotedCodes)
{
    fullDay("S'1", "T'1", Day);
    closeInfo("S'1", "T'1", NextDay); // a closing record alone does not block the move
    // After the move NextDay holds two closing records, the moved one and the one added above,
    // while each transaction table has its one row on NextDay and none left on Day.
    EXPECT_EQ(run(ClosingMode::Move, "S'1", "T'1", NextDay), ClosingRepair::Outcome::Completed);
    EXPECT_EQ(user.texts(), QStringList{"Change Closing Date Completed."});
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", NextDay), 2);
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", NextDay), 1);
    for (const auto &[table, column] : {std::pair{"POS_PAYMENT", "PYMT_CLOSEDATE"}, {"POS_PAYSUMM", "PYSUMM_CLOSEDATE"},
                                        {"POS_SALES", "SALES_CLOSEDATE"}, {"POS_SALESDTL", "SDTL_CLOSEDATE"},
                                        {"POS_TRANSVOID", "TV_CLOSEDATE"}}) {
        EXPECT_EQ(rows(LogicalDb::Stk, table, column, NextDay), 1) << table;
        EXPECT_EQ(rows(LogicalDb::Stk, table, column, Day), 0) << table;
    }
}

TEST_F(ClosingRepairTest, CodesThatWouldWidenTheStatementsRepairNothing)
{
    // A real closing of S001/T1 exists, yet every code below that holds quotes or comment marks
    // matches no row, and both modes report nothing to repair.
    audit("S001", "T1", Day);
    closeInfo("S001", "T1", Day);
    const struct {
        QString store, terminal;
    } keys[] = {{"S001' or '1'='1", "T1"}, {"S001", "T1' or 'a'='a"}, {"S001'--", "T1"}, {"';delete from CTRAUDIT--", "T1"}};
    for (const auto &key : keys)
        for (ClosingMode mode : {ClosingMode::Delete, ClosingMode::Move}) {
            SCOPED_TRACE((key.store + " " + key.terminal).toStdString());
            EXPECT_EQ(run(mode, key.store, key.terminal, NextDay), ClosingRepair::Outcome::NothingToRepair);
        }
    // A NUL cannot travel in the statements: refused and rolled back, and the closing stays.
    EXPECT_EQ(run(ClosingMode::Delete, QStringLiteral("S") + QChar(0), "T1"), ClosingRepair::Outcome::RolledBack);
    EXPECT_TRUE(user.messages.back().text.contains("NUL character")) << user.messages.back().text.toStdString();
    // The S001/T1 closing is still there after all nine runs: four keys in two modes, then the NUL
    // one.
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", Day), 1);
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", Day), 1);
}

TEST_F(ClosingRepairTest, MoveIsBlockedByTransactionDataOnTheTargetDate)
{
    fullDay("S001", "T1", Day);
    // The target date already has a closing with gross 50 and net 40 and a void row; the void row
    // blocks the move.
    closeInfo("S001", "T1", NextDay, 50, 40);
    transactionRow("POS_TRANSVOID", "TV", "S001", "T1", NextDay);
    EXPECT_EQ(run(ClosingMode::Move, "S001", "T1", NextDay), ClosingRepair::Outcome::DataFound);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
    // For a move the finding is an Error, not Information as for a delete; the heading keeps Day
    // but the figures and the table are those of NextDay.
    EXPECT_EQ(user.messages[0].text, "11/30/09 Data Found !\r\n\r\nGross Sales = 50.00\r\nNet Sales = 40.00\r\n\r\n"
                                     "[ POS_TransVoid Data ] : OK !\r\n");
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_PAYMENT", "PYMT_CLOSEDATE", Day), 1);
}

TEST_F(ClosingRepairTest, AnErrorInTheFifthMoveRollsBackBothDatabases)
{
    fullDay("S001", "T1", Day);
    SqlQuery(stk()).exec("CREATE EXCEPTION PAYSUMM_LOCKED 'payment summary is locked'");
    // The trigger raises the exception on every update of POS_PAYSUMM, so the move fails on that
    // table and all work done before it must be undone in both databases.
    SqlQuery(stk()).exec("CREATE TRIGGER PAYSUMM_NO_MOVE FOR POS_PAYSUMM BEFORE UPDATE AS BEGIN "
                         "EXCEPTION PAYSUMM_LOCKED; END");

    EXPECT_EQ(run(ClosingMode::Move, "S001", "T1", NextDay), ClosingRepair::Outcome::RolledBack);
    expectRolledBack(user, "payment summary is locked");
}

TEST_F(ClosingRepairTest, AFailedHisCommitIsReportedWithWhatWasCommitted)
{
    fullDay("S001", "T1", Day);
    SqlQuery(his()).exec("CREATE EXCEPTION AUDIT_FROZEN 'audit is frozen'");
    // The trigger fires at the commit of any His transaction once an audit row sits on NextDay, so
    // His refuses to commit the moved audit after Stk has committed.
    SqlQuery(his()).exec(QStringLiteral("CREATE TRIGGER AUDIT_FROZEN_ON_COMMIT ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                                        "IF (EXISTS(SELECT 1 FROM CTRAUDIT WHERE AUD_CLOSEDATE = %1)) THEN "
                                        "EXCEPTION AUDIT_FROZEN; END")
                             .arg(qDate(NextDay)));

    EXPECT_EQ(run(ClosingMode::Move, "S001", "T1", NextDay), ClosingRepair::Outcome::StkOnlyCommitted);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains("audit is frozen"));
    EXPECT_TRUE(user.messages[0].text.contains("Stk database were committed")) << user.messages[0].text.toStdString();
    // Stk keeps the moved closing on NextDay while His keeps the audit on Day; the two databases
    // now disagree, and the message reports it.
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_CLOSEINFO", "CI_CLOSEDATE", NextDay), 1);
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", Day), 1);
}

// Another user of the database (the POS) holds a row of the closing in an
// open transaction: the repair waits, telling the user so, and goes on as
// soon as the row is free; held too long, it rolls back with the
// database's message.
class HeldRowTest : public ClosingRepairTest {
protected:
    void SetUp() override
    {
        ClosingRepairTest::SetUp();
        fullDay("S001", "T1", Day);
        // A second connection under its own name stands for the POS; its update changes no value
        // but holds the Day rows of POS_PAYSUMM until it commits or rolls back.
        holder = QSqlDatabase::cloneDatabase(stk(), QStringLiteral("pos-holding-a-row"));
        ASSERT_TRUE(holder.open()) << holder.lastError().text().toStdString();
        ASSERT_TRUE(holder.transaction());
        SqlQuery(holder).exec(QStringLiteral("UPDATE POS_PAYSUMM SET PYSUMM_CTRNO = PYSUMM_CTRNO WHERE "
                                             "PYSUMM_CLOSEDATE = %1").arg(qDate(Day)));
    }
    void TearDown() override
    {
        if (holder.isOpen()) {
            // Rolling back frees the rows when a test never committed, so nothing stays held on
            // the site.
            holder.rollback();
            holder.close();
        }
        // The handle is dropped first so no copy of the connection is alive when removeDatabase
        // runs.
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pos-holding-a-row"));
    }

    QSqlDatabase holder;
};

// Lets the holder commit after the repair has waited a little.
struct ReleasingPort : RecordingUserPort {
    std::function<void()> release;
    void keepResponsive() override
    {
        RecordingUserPort::keepResponsive();
        // The second keepResponsive call commits the holder, so the repair has waited through at
        // least one call before the rows come free.
        if (responsiveCalls == 2 && release)
            release();
    }
};

TEST_F(HeldRowTest, TheRepairWaitsForTheRowAndGoesOnWhenItIsFree)
{
    ReleasingPort port;
    port.release = [this] { ASSERT_TRUE(holder.commit()); };
    ClosingRepair repair(site->databases(), port, Us);
    EXPECT_EQ(repair.run(ClosingMode::Move, {"S001", "T1", Day}, NextDay), ClosingRepair::Outcome::Completed)
        << port.texts().join(QLatin1Char('|')).toStdString();
    // The port sees the wait flag raised once and lowered once.
    EXPECT_EQ(port.waits, (std::vector<bool>{true, false}));
    EXPECT_EQ(port.texts(), QStringList{"Change Closing Date Completed."});
    // The held table moved as well once its rows were free.
    EXPECT_EQ(rows(LogicalDb::Stk, "POS_PAYSUMM", "PYSUMM_CLOSEDATE", NextDay), 1);
    EXPECT_EQ(rows(LogicalDb::His, "CTRAUDIT", "AUD_CLOSEDATE", NextDay), 1);
}

TEST_F(HeldRowTest, ARowHeldPastTheLimitRollsTheRepairBackWithTheDatabasesMessage)
{
    ClosingRepair repair(site->databases(), user, Us);
    // With a two-second limit and a holder that never commits, the repair gives up and rolls back,
    // passing on the database's lock message.
    repair.setLockWaitSeconds(2);
    EXPECT_EQ(repair.run(ClosingMode::Move, {"S001", "T1", Day}, NextDay), ClosingRepair::Outcome::RolledBack);
    EXPECT_EQ(user.waits, (std::vector<bool>{true, false}));
    expectRolledBack(user, "lock");
}
