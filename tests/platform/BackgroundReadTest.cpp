// Reading ahead on a clone of a connection: every row once and in order,
// from a snapshot begun before the constructor returns; a taker that stops
// early does not wait for the rest; a read that fails says why.

#include "BackgroundRead.h"
#include "Connection.h"
#include "Sql.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// More rows than the read-ahead holds, so the reader waits for the taker.
constexpr int Rows = 5000;

class BackgroundReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectionParams params;
        params.database = dir.filePath(QStringLiteral("read.fdb"));
        params.user = QStringLiteral("TESTER");
        params.password = QStringLiteral("secret");
        createDatabase(params);
        db = openConnection(Name, params);
        runScript(db, QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY);\n"));
        SqlQuery(db).exec(QStringLiteral("Execute Block As Declare I Integer = 1; Begin While (I <= %1) Do Begin "
                                         "Insert Into T Values (:I); I = I + 1; End End")
                              .arg(Rows));
    }
    void TearDown() override
    {
        db = QSqlDatabase();
        closeConnection(Name);
    }

    // Reads the numbers of `sql` through a NativeStatement on the clone.
    static BackgroundRead<int>::Reader numbers(const QString &sql)
    {
        return [sql](TwoPhaseTransaction &snapshot, const BackgroundRead<int>::Take &take) {
            NativeStatement rows(snapshot, 0, sql);
            rows.execute();
            while (rows.next() && take(int(rows.integer(0)))) {
            }
        };
    }

    static inline const QString Name = QStringLiteral("background-read");
    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_F(BackgroundReadTest, ReadsEveryRowInOrderFromItsOwnSnapshot)
{
    BackgroundRead<int> read(db, numbers(QStringLiteral("Select A From T Order By A")));
    // Committed after the read's snapshot began: not among its rows.
    SqlQuery(db).exec(QStringLiteral("Insert Into T Values (%1)").arg(Rows + 1));
    int row = 0;
    int expected = 0;
    while (read.next(row))
        ASSERT_EQ(row, ++expected);
    EXPECT_EQ(expected, Rows);
    EXPECT_FALSE(read.next(row));
}

TEST_F(BackgroundReadTest, TakerThatStopsEarlyDoesNotWaitForTheRest)
{
    {
        BackgroundRead<int> read(db, numbers(QStringLiteral("Select A From T Order By A")));
        int row = 0;
        ASSERT_TRUE(read.next(row));
        EXPECT_EQ(row, 1);
    } // the reader stands blocked with a full read-ahead; stopping must end it
    // and close its clone.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{Name});
}

TEST_F(BackgroundReadTest, FailedReadRaisesTheDatabasesMessage)
{
    BackgroundRead<int> read(db, numbers(QStringLiteral("Select No_Such_Column From T")));
    int row = 0;
    try {
        read.next(row);
        FAIL() << "the read did not fail";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("NO_SUCH_COLUMN"))) << error.message().toStdString();
    }
}

} // namespace
