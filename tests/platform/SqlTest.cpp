#include "Connection.h"
#include "Sql.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        spec.database = dir.filePath(QStringLiteral("sql-test.fdb"));
        spec.user = QStringLiteral("TESTER");
        spec.password = QStringLiteral("secret");
        createDatabase(spec);
        db = openConnection(QStringLiteral("sqltest"), spec);
        runScript(db, QStringLiteral("-- a table\nCREATE TABLE T (\n  A VARCHAR(40),\n  B DOUBLE PRECISION,\n"
                                     "  C CHAR(4));\nCREATE UNIQUE INDEX T_A ON T (A);\n"));
    }
    void TearDown() override
    {
        db = QSqlDatabase();
        closeConnection(QStringLiteral("sqltest"));
    }
    QTemporaryDir dir;
    ConnectionSpec spec;
    QSqlDatabase db;
};

} // namespace

TEST(SqlText, QuotesAndDates)
{
    EXPECT_EQ(q("MEN'S SHIRT"), "'MEN''S SHIRT'");
    EXPECT_EQ(q(""), "''");
    EXPECT_EQ(q("''"), "''''''");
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
    EXPECT_EQ(query.text(2), "S1");
}

TEST_F(SqlTest, ErrorsCarryTheClientMessageAndStatement)
{
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('x')");
    try {
        SqlQuery(db).exec("INSERT INTO T (A) VALUES ('x')");
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("T_A")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "INSERT INTO T (A) VALUES ('x')");
    }
    EXPECT_THROW(SqlQuery(db).exec("SELECT NOPE FROM T"), DatabaseError);
}

TEST_F(SqlTest, TransactionRollsBackUnlessCommitted)
{
    {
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
    EXPECT_EQ(query.countRows(), 1);
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT A FROM T").toString(), "kept");
}

TEST_F(SqlTest, OpeningAMissingFileGivesTheClientMessage)
{
    ConnectionSpec missing = spec;
    missing.database = dir.filePath(QStringLiteral("TavoTmp.gdb"));
    try {
        openConnection(QStringLiteral("missing"), missing);
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("TavoTmp.gdb")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("No such file or directory")) << e.message().toStdString();
    }
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("missing")));
}

TEST_F(SqlTest, AnotherProcessCanWorkOnTheOpenDatabase)
{
    // The window program and brindler-batch share embedded files; isql
    // stands in for the second program here.
    SqlQuery(db).exec("INSERT INTO T (A) VALUES ('shared')");
    QProcess isql;
    isql.start("isql-fb", {"-q", "-u", spec.user, spec.database});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT A FROM T;\nINSERT INTO T (A) VALUES ('other');\nCOMMIT;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(output.contains("shared")) << output.toStdString();
    EXPECT_EQ(SqlQuery::scalar(db, "SELECT COUNT(*) FROM T WHERE A = 'other'").toInt(), 1);
}
