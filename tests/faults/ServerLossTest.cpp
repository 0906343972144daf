// A Firebird server stopped while a batch job works through it: the job
// ends with the client's own message and a failing exit status, and
// reports nothing as done. The job is held at a fault point (SIGSTOP)
// while a server of the test's own is stopped under it.

#include "ChildProcess.h"
#include "Databases.h"
#include "Sql.h"
#include "TempSite.h"
#include "TestNames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// scripts/firebird-server: a loopback server with the site logins.
class OwnServer {
public:
    // Runs the script's start action in this object's own temporary folder and keeps whatever it
    // prints, trimmed, as the address the site is pointed at. A failing start throws out of
    // script(), so the object is never built and its destructor never runs.
    OwnServer()
    {
        m_address = script(QStringLiteral("start")).trimmed();
    }
    // Stops the server unless stop() already has, so a test that returns early through a failed
    // ASSERT still leaves no server running.
    ~OwnServer() { stop(); }
    const QString &address() const { return m_address; }
    // The flag is set only after the script has returned, so a stop that throws leaves m_stopped
    // false and the destructor runs the stop action again.
    void stop()
    {
        if (!m_stopped)
            script(QStringLiteral("stop"));
        m_stopped = true;
    }
    // The same server again, on its port.
    void restart()
    {
        // Clears m_stopped so that the destructor stops the restarted server as well.
        script(QStringLiteral("restart"));
        m_stopped = false;
    }

private:
    // Runs bash on the firebird-server script with the action and this object's temporary folder
    // as arguments, waits up to 60 s, and turns a nonzero exit into a runtime_error that carries
    // the script's stderr. On success it returns stdout, which only the start action's caller
    // uses.
    QString script(const QString &action)
    {
        QProcess process;
        process.start(QStringLiteral("bash"),
                      {QStringLiteral(BRINDLER_SOURCE_DIR "/scripts/firebird-server"), action, m_dir.path()});
        process.waitForFinished(60000);
        if (process.exitCode() != 0)
            throw std::runtime_error("firebird-server " + action.toStdString() + " failed: " +
                                     process.readAllStandardError().toStdString());
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Members are destroyed after the destructor body, so this folder is still on disk while
    // ~OwnServer runs the stop action on it.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/brindler-server-XXXXXX")};
    QString m_address;
    bool m_stopped = false;
};

// One job run per case: the command after --site, the fault point it is frozen at, and the texts
// its output must or must not show.
struct LossCase {
    const char *name;
    QStringList arguments;   // after --site
    const char *point;       // where the job is held while the server stops
    const char *successText; // what the job prints only when it has done its work
    // Cases that leave it null skip the advice check in the test body.
    const char *advice = nullptr; // what names the work left and how to finish it
};

// gtest calls this to print the parameter in failure messages, so a failing case shows its name
// rather than the struct's bytes.
void PrintTo(const LossCase &loss, std::ostream *out)
{
    *out << loss.name;
}

// The server is declared before the site, so it is started first and stopped last, after the site
// has been destroyed.
class ServerLossTest : public ::testing::TestWithParam<LossCase> {
protected:
    // fill() writes the rows before reachThrough() is given the server's address, the same order
    // the mid-group test uses. A failed ASSERT inside fill returns only from fill, but gtest then
    // skips the test body.
    void SetUp() override
    {
        fill();
        site.reachThrough(server.address());
    }

    // A store with sales (unsent on the closing date, sent but never posted
    // the day before), items to import, load, trim and price.
    void fill()
    {
        Databases &dbs = site.databases();
        const QSqlDatabase stk = dbs.db(LogicalDb::Stk);
        const QSqlDatabase app = dbs.db(LogicalDb::App);
        // The one store, A001, that every sale, movement and case argument below names.
        SqlQuery(dbs.db(LogicalDb::Sys)).exec(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc) Values ('A001', 'Main')"));
        // RETAIL is the source and WHOLE the target of the copy_price_level case; RETAIL is also
        // the level the price rows and price_preset use.
        SqlQuery(app).exec(QStringLiteral("Insert Into Mas_PriceLevel (M_Code, M_Desc) Values ('RETAIL', 'Retail')"));
        SqlQuery(app).exec(QStringLiteral("Insert Into Mas_PriceLevel (M_Code, M_Desc) Values ('WHOLE', 'Wholesale')"));
        SqlQuery sale(stk);
        // The five placeholders are the close date, the Sdtl_Update flag, and the item code three
        // times (PLU number, link code, link id); every row has status NS, quantity 1, cost 1 and
        // price 2.
        sale.prepare(QStringLiteral("Insert Into Pos_SalesDtl (Sdtl_Store, Sdtl_CtrNo, Sdtl_CloseDate, Sdtl_Status, "
                                    "Sdtl_ItemType, Sdtl_Update, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, "
                                    "Sdtl_PluLinkId, Sdtl_Qty, Sdtl_UnitCost, Sdtl_NetPrice, Sdtl_DiscByMny, "
                                    "Sdtl_DiscSubTotal) Values ('A001', '01', ?, 'NS', 'NM', ?, ?, 'ITEM', ?, ?, 1, 1, "
                                    "2, 0, 0)"));
        SqlQuery item(app);
        item.prepare(QStringLiteral("Insert Into Mas_Stock (M_PluCode, M_PluLinkId, M_Desc, M_Brand, M_Category, "
                                    "M_Group, M_Department) Values (?, ?, 'Item', 'B', 'C', 'G', 'D')"));
        SqlQuery price(app);
        price.prepare(QStringLiteral("Insert Into Mas_Stock_Price (M_PluCode, M_PluLinkId, M_Level, M_Qty, M_OfQty, "
                                     "M_Price) Values (?, ?, 'RETAIL', 1, 1, 9.5)"));
        SqlQuery barcode(app);
        barcode.prepare(QStringLiteral("Insert Into Mas_Stock_Barcode (M_PluLinkId, M_Barcode) Values (?, ?)"));
        SqlQuery movement(stk);
        movement.prepare(QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluLinkId, S_PluCode, S_Sale, S_Balance) "
                                        "Values ('A001', ?, ?, 0, 5)"));
        // Forty items, P1 to P40, are enough that the counted fault points such as ":5" are
        // reached well before a job could finish.
        for (int i = 1; i <= 40; ++i) {
            const QString code = QStringLiteral("P%1").arg(i);
            // Each item gets two sales: one on 2009-11-30 with flag F, and one on 2009-11-29 with
            // flag T, the day repair_sales is run over.
            for (const auto &[date, flag] : {std::pair{QDate(2009, 11, 30), "F"}, std::pair{QDate(2009, 11, 29), "T"}})
                sale.bind(0, date).bind(1, QString::fromLatin1(flag)).bind(2, code).bind(3, code).bind(4, code).exec();
            item.bind(0, code).bind(1, code).exec();
            price.bind(0, code).bind(1, code).exec();
            // Stored with two leading spaces, so P7's barcode is "  P7".
            barcode.bind(0, code).bind(1, QStringLiteral("  ") + code).exec();
            // Each movement row starts with sale 0 and balance 5 at store A001.
            movement.bind(0, code).bind(1, code).exec();
        }
        // Forty CRLF-ended lines, N1 to N40, of eight comma-separated fields. The import case's
        // "created 40 items" is this count.
        QFile file(site.path(QStringLiteral("items.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 40; ++i)
            file.write(QStringLiteral("N%1,C,D,RED,x,New item,BLUE,XL\r\n").arg(i).toUtf8());
        file.close();
    }

    OwnServer server;
    TempSite site{SiteContent::Empty};
};

TEST_P(ServerLossTest, TheJobEndsWithTheClientsMessage)
{
    const LossCase &loss = GetParam();
    // The literal ITEMS in a case's arguments stands for this site's items.txt; every other
    // argument is passed as it is.
    QStringList arguments{QStringLiteral("--site"), site.folder()};
    for (const QString &argument : loss.arguments)
        arguments << (argument == QLatin1String("ITEMS") ? site.path(QStringLiteral("items.txt")) : argument);
    // Both variables are passed to the job's environment: the named point is where the job freezes
    // itself, with the action "stop".
    ChildProcess job(QStringLiteral(BRINDLER_BATCH_PATH), arguments,
                     {{QStringLiteral("BRINDLER_FAULT_POINT"), QString::fromLatin1(loss.point)},
                      {QStringLiteral("BRINDLER_FAULT_ACTION"), QStringLiteral("stop")}});
    // If the job never freezes, wait() collects its whole output so the failure shows how far it
    // got.
    ASSERT_TRUE(job.waitStopped()) << "the job never reached " << loss.point << ":\n" << job.wait().output.toStdString();
    // The server goes down while the job is frozen, so the job's first database call after resume
    // meets the lost connection.
    server.stop();
    job.resume();
    const ChildEnd end = job.wait();

    // An end by signal fails at once, since exit code and output would say nothing of the job's
    // own handling.
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal << ":\n" << end.output.toStdString();
    EXPECT_EQ(end.exitCode, 1) << end.output.toStdString();
    // The client's words for a lost connection, whichever call met it first.
    EXPECT_TRUE(end.output.contains(QStringLiteral("connection"), Qt::CaseInsensitive) ||
                end.output.contains(QStringLiteral("network"), Qt::CaseInsensitive))
        << end.output.toStdString();
    // Each successText is printed only when the job has done its work, so seeing it would mean the
    // job reported work it could not have finished.
    EXPECT_FALSE(end.output.contains(QString::fromLatin1(loss.successText))) << end.output.toStdString();
    // When advice is set, both the case's text and "again finishes" must appear in the output.
    if (loss.advice)
        EXPECT_TRUE(end.output.contains(QString::fromLatin1(loss.advice)) &&
                    end.output.contains(QStringLiteral("again finishes")))
            << end.output.toStdString();
}

// A server lost while a group of stores is being sent, and back before the
// run ends: the run goes on with the later stores on fresh connections, and
// no store of the lost group gets its file named (its marking and send row
// went with the group); the next run posts every sale once.
TEST(ServerLossMidGroupTest, NoFileOfTheLostGroupIsNamedAndTheNextRunPostsAll)
{
    OwnServer server;
    TempSite site(SiteContent::Empty);
    {
        Databases &dbs = site.databases();
        SqlQuery sale(dbs.db(LogicalDb::Stk));
        sale.prepare(QStringLiteral("Insert Into Pos_SalesDtl (Sdtl_Store, Sdtl_CtrNo, Sdtl_CloseDate, Sdtl_Status, "
                                    "Sdtl_ItemType, Sdtl_Update, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, "
                                    "Sdtl_PluLinkId, Sdtl_Qty, Sdtl_UnitCost, Sdtl_NetPrice, Sdtl_DiscByMny, "
                                    "Sdtl_DiscSubTotal) Values (?, '01', '11/30/2009', 'NS', 'NM', 'F', 'P1', 'ITEM', "
                                    "'P1', 'P1', 2, 1, 2, 0, 0)"));
        // Three stores, each with one sale of P1 at quantity 2, so every store has a sale to send.
        for (const char *store : {"A001", "B002", "C003"}) {
            SqlQuery(dbs.db(LogicalDb::Sys))
                .prepare(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc) Values (?, 'Store')"))
                .bind(0, QString::fromLatin1(store))
                .exec();
            sale.bind(0, QString::fromLatin1(store)).exec();
        }
    }
    site.reachThrough(server.address());
    // The same arguments serve both the interrupted run and the clean rerun.
    const QStringList postSales{"--site", site.folder(), "post-sales", "--date", "2009-11-30"};
    // Held once B002 is marked in the open group, behind A001.
    ChildProcess job(QStringLiteral(BRINDLER_BATCH_PATH), postSales,
                     {{QStringLiteral("BRINDLER_FAULT_POINT"), QStringLiteral("send.marked:2")},
                      {QStringLiteral("BRINDLER_FAULT_ACTION"), QStringLiteral("stop")}});
    // "send.marked:2" freezes the job at the second marking, which is B002 following A001 in the
    // same open group.
    ASSERT_TRUE(job.waitStopped()) << job.wait().output.toStdString();
    server.stop();
    // The server is back before the job resumes, so the later stores can continue on fresh
    // connections while the group that was open is lost.
    server.restart();
    job.resume();
    const ChildEnd cut = job.wait();
    ASSERT_TRUE(cut.exited) << cut.output.toStdString();
    EXPECT_EQ(cut.exitCode, 1) << cut.output.toStdString();
    // A001 was marked in the lost group, so a file at its path would name a send that never
    // committed.
    EXPECT_FALSE(QFile::exists(site.path(QStringLiteral("Data/Z/A001/2009M11/30PLU.txt"))))
        << "a file named for a send that did not commit:\n" << cut.output.toStdString();

    // This run has no fault variables and must post everything the cut run left.
    const ChildEnd again = runChild(QStringLiteral(BRINDLER_BATCH_PATH), postSales);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    Databases &dbs = site.databases();
    dbs.openAliases();
    // 2 is each store's single sale quantity; 0 would mean the sale was never posted, and 4 would
    // mean it was posted twice.
    for (const char *store : {"A001", "B002", "C003"})
        EXPECT_EQ(SqlQuery::scalar(dbs.db(LogicalDb::Stk),
                                   QStringLiteral("Select S_Sale From Stk_Movement Where S_Store='%1' And "
                                                  "S_PluLinkId='P1'")
                                       .arg(QLatin1String(store)))
                      .toDouble(),
                  2.0)
            << store;
}

// The window program lives on through a server restart: the statement that
// meets the lost connection fails with the client's message, and once the
// server is back the next statement opens the connection afresh, through
// the handles taken before the loss as well.
TEST(ServerRestartTest, ConnectionsWorkAgainOnceTheServerIsBack)
{
    OwnServer server;
    TempSite site(SiteContent::Empty);
    site.reachThrough(server.address());
    Databases &dbs = site.databases();
    const QString count = QStringLiteral("Select Count(*) From Mas_Store");
    // This handle is taken before the loss and reused after the restart, to show that old handles
    // reconnect too.
    const QSqlDatabase sysBefore = dbs.db(LogicalDb::Sys);
    EXPECT_EQ(SqlQuery::scalar(sysBefore, count).toInt(), 0);

    server.stop();
    try {
        // A statement must throw here; ADD_FAILURE records a run that did not.
        SqlQuery::scalar(dbs.db(LogicalDb::Sys), count);
        ADD_FAILURE() << "a statement ran without its server";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << error.what();
    }
    // While the server is away, opening afresh fails with the client's message.
    EXPECT_THROW(dbs.db(LogicalDb::Sys), DatabaseError);

    // The server comes back on the same port, so the stored address still reaches it.
    server.restart();
    SqlQuery(dbs.db(LogicalDb::Sys)).exec(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc) Values ('A001', 'Main')"));
    // The pre-loss handle sees the row inserted through the fresh one: count 1.
    EXPECT_EQ(SqlQuery::scalar(sysBefore, count).toInt(), 1);
    // The query handle is checked too; a missing row yields -1, which fails the comparison.
    EXPECT_EQ(dbs.qrySys().exec(count).next() ? dbs.qrySys().value(0).toInt() : -1, 1);
    // A connection that met no failure is opened afresh when it first fails.
    EXPECT_THROW(SqlQuery::scalar(dbs.db(LogicalDb::Stk), QStringLiteral("Select Count(*) From Stk_Movement")),
                 DatabaseError);
    // The first Stk statement after the restart threw because its connection was dead; this second
    // one runs on a freshly opened connection and counts 0 rows.
    EXPECT_EQ(SqlQuery::scalar(dbs.db(LogicalDb::Stk), QStringLiteral("Select Count(*) From Stk_Movement")).toInt(), 0);
}

// Eight cases, each named through testNameOf(name). The two post_sales cases differ only in where
// the job is frozen: while sending and while receiving.
INSTANTIATE_TEST_SUITE_P(Jobs, ServerLossTest,
                         ::testing::Values(LossCase{.name = "post_sales_sending",
                                                    .arguments = {"post-sales", "--date", "2009-11-30"},
                                                    .point = "send.file-written",
                                                    .successText = "A001\treceive\t0",
                                                    .advice = "store A001 are not posted"},
                                           LossCase{.name = "post_sales_receiving",
                                                    .arguments = {"post-sales", "--date", "2009-11-30"},
                                                    .point = "receive.batch-posted",
                                                    .successText = "A001\treceive\t0",
                                                    .advice = "store A001 are not posted"},
                                           LossCase{.name = "import",
                                                    .arguments = {"import-stock", "ITEMS", "--customer", "MERLE"},
                                                    .point = "import.line-inserted:5",
                                                    .successText = "created 40 items"},
                                           LossCase{.name = "stock_balance_load",
                                                    .arguments = {"stock-balance", "load", "--store", "A001", "--brand",
                                                                  "A", "Z", "--category", "A", "Z", "--group", "A", "Z",
                                                                  "--department", "A", "Z", "--yes"},
                                                    .point = "balance.row-appended:5",
                                                    .successText = "items loaded"},
                                           LossCase{.name = "copy_price_level",
                                                    .arguments = {"copy-price-level", "RETAIL", "WHOLE"},
                                                    .point = "price-level.staged",
                                                    .successText = "copied"},
                                           LossCase{.name = "trim_barcodes",
                                                    .arguments = {"trim-barcodes", "--yes"},
                                                    .point = "barcode.row-posted:5",
                                                    .successText = "posted 40 barcode rows"},
                                           LossCase{.name = "price_preset",
                                                    .arguments = {"price-preset", "--level", "RETAIL", "--task", "2",
                                                                  "--value", "3", "--yes"},
                                                    .point = "price-run.journaled",
                                                    .successText = "price rows"},
                                           LossCase{.name = "repair_sales",
                                                    .arguments = {"repair-sales", "--from", "2009-11-29", "--to",
                                                                  "2009-11-29", "--store", "A001", "--update", "--yes"},
                                                    .point = "repair.row-corrected:5",
                                                    .successText = "Update Completed!"}),
                         [](const ::testing::TestParamInfo<LossCase> &info) { return testNameOf(info.param.name); });

} // namespace
} // namespace brindler::test
