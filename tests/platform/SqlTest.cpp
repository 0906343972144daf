/*
 * Exercises the SQL layer against a new embedded database file for each fixture test. The fixture
 * creates the file, opens a named connection and builds table T, whose unique index T_A is what
 * later inserts hit to force a failure. The tests check quoting, date and decimal text, and the
 * message and statement each DatabaseError carries, including bound values spliced into the
 * statement. They also cover refusal of NUL characters and of bound texts the client would cut
 * short, Transaction rollback and commit, committing after a failure, and a second process working
 * on the open file.
 */
#include "Connection.h"
#include "HostileTexts.h"
#include "Sql.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// dir is declared before params and db, so it is built first and destroyed last.
class SqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        params.database = dir.filePath(QStringLiteral("sql-test.fdb"));
        params.user = QStringLiteral("TESTER");
        params.password = QStringLiteral("secret");
        // The file must exist before openConnection, which fails on a missing file, as the
        // last-but-one test shows.
        createDatabase(params);
        db = openConnection(QStringLiteral("sqltest"), params);
        // The script starts with a comment line and holds two statements, so runScript must split
        // and run both.
        runScript(db, QStringLiteral("-- a table\nCREATE TABLE T (\n  A VARCHAR(40),\n  B DOUBLE PRECISION,\n"
                                     "  C CHAR(4));\nCREATE UNIQUE INDEX T_A ON T (A);\n"));
    }
    void TearDown() override
    {
        // Dropping the held handle first leaves no copy of the connection in use when
        // closeConnection closes it by name.
        db = QSqlDatabase();
        closeConnection(QStringLiteral("sqltest"));
    }
    QTemporaryDir dir;
    ConnectionParams params;
    QSqlDatabase db;
};

} // namespace

TEST(SqlText, QuotesAndDates)
{
    // Each quote inside is doubled and the whole is wrapped in quotes, so two quotes become six
    // characters.
    EXPECT_EQ(q("MEN'S SHIRT"), "'MEN''S SHIRT'");
    EXPECT_EQ(q(""), "''");
    EXPECT_EQ(q("''"), "''''''");
    // Dates are month/day/year with two-digit month and day. qDate adds the quotes that
    // sqlDateText leaves off.
    EXPECT_EQ(qDate(QDate(2009, 11, 30)), "'11/30/2009'");
    EXPECT_EQ(sqlDateText(QDate(2024, 2, 1)), "02/01/2024");
}

TEST_F(SqlTest, QuotedValuesRoundTripAndFixedCharIsTrimmed)
{
    SqlQuery(db).exec("INSERT INTO T (A, B, C) VALUES (" + q("MEN'S SHIRT") + ", 1.5, 'S1')");
    SqlQuery query(db);
    query.exec("SELECT A, B, C FROM T WHERE A = " + q("MEN'S SHIRT"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(0), "MEN'S SHIRT");
    EXPECT_DOUBLE_EQ(query.number(1), 1.5);
    // UTF8 CHAR(n) columns arrive padded to their byte width.
    EXPECT_TRUE(query.value(2).toString().startsWith("S1  "));
    // text drops the trailing blanks that value keeps.
    EXPECT_EQ(query.text(2), "S1");
}

TEST(SqlText, ShortestDecimals)
{
    const struct {
        double value;
        const char *text;
    } numbers[] = {{2, "2"}, {2.0000, "2"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {0, "0"}, {-0.0, "0"}, {1e7, "10000000"},
                   {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto &n : numbers)
        EXPECT_EQ(shortestDecimal(n.value), QString::fromLatin1(n.text)) << n.value;
}

// A failing prepared statement carries its text with the values it had:
// a message or a log shows what ran, not a row of question marks.
TEST_F(SqlTest, FailedPreparedStatementCarriesItsBoundValues)
{
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('it''s')");
    // Each insert repeats the stored A value, so the unique index makes it fail. Positional and
    // named marks are both replaced, a null shows as Null, and text is quoted as q would quote it.
    const struct {
        const char *sql;
        std::vector<QVariant> values;
        const char *shown;
    } cases[] = {
        {.sql = "INSERT INTO T (A, B, C) VALUES (?, ?, ?)",
         .values = {QStringLiteral("it's"), 2.5, QVariant()},
         .shown = "INSERT INTO T (A, B, C) VALUES ('it''s', 2.5, Null)"},
        {.sql = "INSERT INTO T (A, B) VALUES (:a, :b)",
         .values = {QStringLiteral("it's"), 7},
         .shown = "INSERT INTO T (A, B) VALUES ('it''s', 7)"},
        // Question marks and colons inside literals are text, not parameters.
        {.sql = "INSERT INTO T (A, C) SELECT ?, 'a?:b' FROM RDB$DATABASE",
         .values = {QStringLiteral("it's")},
         .shown = "INSERT INTO T (A, C) SELECT 'it''s', 'a?:b' FROM RDB$DATABASE"},
    };
    for (const auto &c : cases) {
        SqlQuery insert(db);
        insert.prepare(QString::fromLatin1(c.sql));
        for (int i = 0; i < int(c.values.size()); ++i)
            insert.bind(i, c.values[std::size_t(i)]);
        try {
            insert.exec();
            ADD_FAILURE() << "expected a key violation: " << c.sql;
        } catch (const DatabaseError &e) {
            // statement() holds the text with the values spliced in, not the prepared text.
            EXPECT_EQ(e.statement().toStdString(), c.shown);
        }
    }
}

// A selectable block runs as its rows are fetched: a refusal there must
// not read as the end of the rows.
TEST_F(SqlTest, FetchTheDatabaseRefusesThrows)
{
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('taken')");
    SqlQuery query(db);
    // The block returns row 1, then inserts a duplicate of 'taken'. The key violation therefore
    // happens only while the second row is fetched.
    query.prepare("EXECUTE BLOCK (V VARCHAR(40) = ?) RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; "
                  "INSERT INTO T (A) VALUES (:V); N = 2; SUSPEND; END");
    query.bind(0, QStringLiteral("taken")).exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    // next must throw here rather than return false as if the rows had ended.
    EXPECT_THROW(query.next(), DatabaseError);
}

TEST_F(SqlTest, ErrorsCarryTheClientMessageAndStatement)
{
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('x')");
    try {
        SqlQuery(db).exec("INSERT INTO T (A) VALUES ('x')");
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError &e) {
        // The client's message names the violated index.
        EXPECT_TRUE(e.message().contains("T_A")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "INSERT INTO T (A) VALUES ('x')");
    }
    // An unknown column fails at exec with the same exception type.
    EXPECT_THROW(SqlQuery(db).exec("SELECT NOPE FROM T"), DatabaseError);
}

TEST_F(SqlTest, HostileTextsAreDataWhetherQuotedOrBound)
{
    // The sentinel row must survive every insert and delete in the loop, which the final LIST
    // check confirms.
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('sentinel')");
    std::vector<test::HostileText> texts = test::hostileTexts();
    for (const test::HostileText &t : test::lineBreakTexts())
        texts.push_back(t);
    for (const test::HostileText &t : texts) {
        SCOPED_TRACE(t.name);
        QString fixed = t.text.left(4); // C is CHAR(4): trailing blanks do not come back
        // The expected C value has no trailing blanks, to match what text returns.
        while (fixed.endsWith(' '))
            fixed.chop(1);
        SqlQuery insert(db);
        insert.prepare("INSERT INTO T (A, C) VALUES (?, ?)").bind(0, t.text).bind(1, fixed).exec();

        SqlQuery bound(db);
        bound.prepare("SELECT A, C FROM T WHERE A = ? AND C = ?").bind(0, t.text).bind(1, fixed).exec();
        ASSERT_TRUE(bound.next());
        // A is VARCHAR and comes back exactly. C is compared through text, which trims the
        // padding.
        EXPECT_EQ(bound.value(0).toString(), t.text);
        EXPECT_EQ(bound.text(1), fixed);
        // Exactly one row matches, so nothing in the text widened the WHERE clause.
        EXPECT_FALSE(bound.next());

        // A quoted literal compares the same, but a NUL cannot travel in statement text.
        const QString select = "SELECT COUNT(*) FROM T WHERE A = " + q(t.text) + " AND C = " + q(fixed);
        if (t.text.contains(QChar(0)))
            EXPECT_THROW(SqlQuery::scalar(db, select), DatabaseError);
        else
            EXPECT_EQ(SqlQuery::scalar(db, select).toInt(), 1);

        // Parameter marks inside a literal stay text when the statement is prepared.
        SqlQuery mixed(db);
        // The literal holds :A, a question mark and quotes. Only :a outside it takes the bound
        // text, and a count of 1 shows the literal was not split.
        mixed.prepare("SELECT COUNT(*) FROM T WHERE A <> " + q(QStringLiteral("x :A ? 'y'")) + " AND A = :a")
            .bind(":a", t.text)
            .exec();
        ASSERT_TRUE(mixed.next());
        EXPECT_EQ(mixed.value(0).toInt(), 1);

        // Each text's row is deleted before the next, so the counts of 1 above stay exact.
        SqlQuery(db).prepare("DELETE FROM T WHERE A = ?").bind(0, t.text).exec();
    }
    // LIST joins all remaining A values, and only the sentinel should be left.
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT LIST(A) FROM T").toString(), "sentinel");
}

TEST_F(SqlTest, NulInStatementTextIsRefusedWithAClearMessage)
{
    // q keeps the NUL inside the literal. Both exec and prepare must refuse it with a message
    // naming the NUL character and carrying the statement text.
    const QString statement = "INSERT INTO T (A) VALUES (" + q(QStringLiteral("N") + QChar(0) + "L") + ")";
    for (bool prepared : {false, true}) {
        try {
            SqlQuery query(db);
            if (prepared)
                query.prepare(statement).exec();
            else
                query.exec(statement);
            FAIL() << "expected a DatabaseError";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains("NUL character")) << e.message().toStdString();
            EXPECT_EQ(e.statement(), statement);
        }
    }
    // Neither attempt inserted a row.
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT COUNT(*) FROM T").toInt(), 0);
}

TEST_F(SqlTest, BoundTextsTheClientWouldCutShortAreRefused)
{
    // The client gets 4 bytes a character of a UTF8 column (160 for A, 16
    // for C) and silently drops what lies beyond; blanks there are harmless.
    SqlQuery(db).exec("INSERT INTO T (A, C) VALUES ('kept', 'S1')");
    // Worked case: S1 plus 20 blanks plus Z is 23 characters, matching "actual 23", with Z lying
    // past C's 16 bytes. S1 plus 40 blanks has only blanks past byte 16, so it is accepted.
    const struct Case {
        const char *name;
        const char *sql;
        QString value;
        const char *refusal; // empty: accepted
    } cases[] = {
        {"InsertTextAfterBlanks", "INSERT INTO T (A) VALUES (?)", test::blanksThenText(40),
         "string right truncation - expected length 40, actual 162"},
        {"InsertFixedTextAfterBlanks", "INSERT INTO T (A, C) VALUES ('other', ?)", test::blanksThenText(4),
         "string right truncation - expected length 4, actual 18"},
        {"CompareTextAfterBlanks", "SELECT COUNT(*) FROM T WHERE C = ?", QStringLiteral("S1") + QString(20, ' ') + "Z",
         "string right truncation - expected length 4, actual 23"},
        {"CutInsideACharacter", "SELECT COUNT(*) FROM T WHERE C = ?", QStringLiteral("S1") + QString(14, ' ') + "é",
         "string right truncation"},
        {"OnlyBlanksBeyond", "SELECT COUNT(*) FROM T WHERE C = ?", QStringLiteral("S1") + QString(40, ' '), ""},
        {"LongerThanTheColumn", "INSERT INTO T (A) VALUES (?)", QString(41, 'w'), "string right truncation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SqlQuery query(db);
            query.prepare(QString::fromLatin1(c.sql)).bind(0, c.value).exec();
            // Reaching here means the statement ran, which is right only for a case whose refusal
            // is empty.
            EXPECT_STREQ(c.refusal, "");
            if (query.raw().isSelect()) {
                ASSERT_TRUE(query.next());
                // CHAR comparison ignores trailing blanks, so S1 with blanks after it matches the
                // stored S1 row once.
                EXPECT_EQ(query.value(0).toInt(), 1);
            }
        } catch (const DatabaseError &e) {
            // A refusal came, so the case must have named one.
            EXPECT_NE(QString::fromLatin1(c.refusal), QString());
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.refusal))) << e.message().toStdString();
        }
    }
    // A batch is refused before its first row.
    SqlQuery batch(db);
    batch.prepare("INSERT INTO T (A) VALUES (?)");
    // Binding a list gives one row per element. Here the second element is the too-long text.
    batch.bind(0, QVariantList{QStringLiteral("first"), test::blanksThenText(40)});
    EXPECT_THROW(batch.execBatch(), DatabaseError);
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT LIST(A) FROM T").toString(), "kept");
}

TEST_F(SqlTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Without commit, the transaction rolls back when it leaves this scope.
        Transaction transaction(db);
        SqlQuery(db).exec("INSERT INTO T (A) VALUES ('gone')");
    }
    {
        Transaction transaction(db);
        SqlQuery(db).exec("INSERT INTO T (A) VALUES ('kept')");
        transaction.commit();
    }
    SqlQuery query(db);
    query.exec("SELECT A FROM T ORDER BY A");
    // Only the committed 'kept' row remains.
    EXPECT_EQ(query.countRows(), 1);
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT A FROM T").toString(), "kept");
}

// After a failure, what was done before it is committed; the failure is
// the one reported, and a commit that fails too is added to it.
TEST_F(SqlTest, CommitAfterAFailureKeepsTheWorkAndReportsBothErrors)
{
    // The second insert repeats the first and fails on T_A. commitThenRethrow then commits the
    // first insert and rethrows the key violation.
    const auto failingWork = [&](Transaction &transaction) {
        try {
            SqlQuery(db).exec("INSERT INTO T (A) VALUES ('done')");
            SqlQuery(db).exec("INSERT INTO T (A) VALUES ('done')"); // key violation
        } catch (const DatabaseError &) {
            commitThenRethrow([&] { transaction.commit(); });
        }
    };
    {
        Transaction transaction(db);
        try {
            failingWork(transaction);
            FAIL() << "no error";
        } catch (const DatabaseError &error) {
            EXPECT_TRUE(error.message().contains("T_A")) << error.message().toStdString();
            // A commit that succeeds adds nothing to the message.
            EXPECT_FALSE(error.message().contains("refused at commit"));
        }
    }
    // The first insert was committed despite the later failure.
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT COUNT(*) FROM T WHERE A = 'done'").toInt(), 1);

    SqlQuery(db).exec("DELETE FROM T");
    SqlQuery(db).exec("CREATE EXCEPTION NO_COMMIT 'refused at commit'");
    // This trigger makes any commit fail while a 'done' row exists, so the commit inside
    // failingWork now fails too.
    SqlQuery(db).exec("CREATE TRIGGER REFUSE_COMMIT ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                      "IF (EXISTS(SELECT 1 FROM T WHERE A = 'done')) THEN EXCEPTION NO_COMMIT; END");
    Transaction transaction(db);
    try {
        failingWork(transaction);
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        // The errors are joined with CRLF. The key violation is in the first part, and the commit
        // refusal appears elsewhere in the message.
        const QStringList parts = error.message().split(QStringLiteral("\r\n"));
        ASSERT_GE(parts.size(), 2) << error.message().toStdString();
        EXPECT_TRUE(parts.first().contains("T_A")) << "the first error comes first: " << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("refused at commit")) << error.message().toStdString();
    }
    // When the commit call throws nothing, commitAfterFailure returns the first message unchanged.
    EXPECT_EQ(commitAfterFailure([] {}, QStringLiteral("first")), QStringLiteral("first"));
}

TEST_F(SqlTest, OpeningAMissingFileGivesTheClientMessage)
{
    ConnectionParams missing = params;
    // This file name was never created in the folder.
    missing.database = dir.filePath(QStringLiteral("TavoTmp.gdb"));
    try {
        openConnection(QStringLiteral("missing"), missing);
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("TavoTmp.gdb")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("No such file or directory")) << e.message().toStdString();
    }
    // A failed open leaves no connection registered under the name.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("missing")));
}

TEST_F(SqlTest, AnotherProcessCanWorkOnTheOpenDatabase)
{
    // The window program and brindler-batch share embedded files; isql
    // stands in for the second program here.
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('shared')");
    QProcess isql;
    // isql-fb opens the same file while this connection is still open. It must see the row
    // inserted above, and its own insert must be visible here after its COMMIT.
    isql.start("isql-fb", {"-q", "-u", params.user, params.database});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT A FROM T;\nINSERT INTO T (A) VALUES ('other');\nCOMMIT;\n");
    // Closing isql's input ends the script, so it exits after the three statements.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    // Both streams are read, so any isql error shows in the failure message.
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(output.contains("shared")) << output.toStdString();
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT COUNT(*) FROM T WHERE A = 'other'").toInt(), 1);
}
