// A transaction over two databases: committed or rolled back as one, and,
// when a process died during its commit, settled afterwards the way it
// had gone: committed where a part committed or every part had prepared,
// rolled back where a part rolled back or never prepared.
//
// The parts of a commit cut short are made by hand here, as the program
// leaves them: a transaction on each database, prepared in order with the
// description the program writes, then committed in the same order, rolled
// back, or let go undecided, part by part.

#include "Connection.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"

#include <QSqlDriver>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>

using namespace brindler;

namespace {

// Each test gets two fresh databases, part0.fdb and part1.fdb, in a temporary folder, each holding
// one integer table T and opened under the connection names in names.
class TwoPhaseTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            ConnectionParams params;
            params.database = dir.filePath(QStringLiteral("part%1.fdb").arg(i));
            params.user = QStringLiteral("TESTER");
            params.password = QStringLiteral("secret");
            // Each database file is created before it is opened, and T is made in each, so every
            // test starts from two empty tables.
            createDatabase(params);
            db[i] = openConnection(names[i], params);
            runScript(db[i], QStringLiteral("CREATE TABLE T (A INTEGER);\n"));
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            // The fixture's copy of the connection is replaced with an empty one before
            // closeConnection, so this fixture no longer holds the connection when it is closed.
            db[i] = QSqlDatabase();
            closeConnection(names[i]);
        }
    }

    // One and Two are the part names; the limbo test's journal entry and prepare description spell
    // the same names.
    std::vector<NamedConnection> both() { return {{QStringLiteral("One"), db[0]}, {QStringLiteral("Two"), db[1]}}; }
    // The journals folder is handed to every transaction and to resolveLimboTransactions; for
    // journalFiles a folder that does not exist yields an empty list, so it counts zero.
    QString journals() const { return dir.filePath(QStringLiteral("journals")); }
    int journalFiles() const { return int(QDir(journals()).entryList(QDir::Files).size()); }
    int rows(int i) { return SqlQuery::scalar(db[i], QStringLiteral("Select Count(*) From T")).toInt(); }
    // Counts the rows of RDB$Transactions whose state is 1; the tests compare this with the number
    // of parts they left prepared but undecided.
    int limbo(int i)
    {
        return SqlQuery::scalar(db[i], QStringLiteral("Select Count(*) From RDB$Transactions Where "
                                                      "RDB$Transaction_State = 1"))
            .toInt();
    }

    // Reads the native database handle out of the Qt driver's variant for the Firebird calls that
    // build parts by hand; this relies on the variant holding an isc_db_handle.
    isc_db_handle handle(int i)
    {
        const QVariant h = db[i].driver()->handle();
        return *static_cast<const isc_db_handle *>(h.constData());
    }

    const QString names[2] = {QStringLiteral("tpc-one"), QStringLiteral("tpc-two")};
    QTemporaryDir dir;
    QSqlDatabase db[2];
};

// The third transaction writes 3 to database 0, takes a savepoint, writes 4 to both and rolls back
// to the savepoint. Tracing it, database 0 keeps 1 and 3, two rows, and database 1 keeps only 1,
// so the rollback to the savepoint also undid the write to database 1.
TEST_F(TwoPhaseTransactionTest, CommitsAndRollsBackBothDatabasesAsOne)
{
    {
        TwoPhaseTransaction transaction(both(), journals());
        transaction.execute(0, QStringLiteral("Insert Into T Values (1)"));
        transaction.execute(1, QStringLiteral("Insert Into T Values (1)"));
        transaction.commit();
    }
    {
        TwoPhaseTransaction transaction(both(), journals());
        transaction.execute(0, QStringLiteral("Insert Into T Values (2)"));
        transaction.execute(1, QStringLiteral("Insert Into T Values (2)"));
        // Left without commit: rolled back.
    }
    {
        TwoPhaseTransaction transaction(both(), journals());
        transaction.execute(0, QStringLiteral("Insert Into T Values (3)"));
        transaction.savepoint(QStringLiteral("S"));
        transaction.execute(0, QStringLiteral("Insert Into T Values (4)"));
        transaction.execute(1, QStringLiteral("Insert Into T Values (4)"));
        transaction.rollbackToSavepoint(QStringLiteral("S"));
        transaction.commit();
    }
    EXPECT_EQ(rows(0), 2);
    EXPECT_EQ(rows(1), 1);
    EXPECT_EQ(limbo(0) + limbo(1), 0);
    EXPECT_EQ(journalFiles(), 0) << "a finished commit takes its journal away";
    // Nothing is in limbo and no journal is left, so settling has nothing to do and returns 0.
    EXPECT_EQ(resolveLimboTransactions(both(), journals()), 0);
}

// One native statement is bound and executed twice to insert two rows, the second with every
// column but S null; the third execution is refused.
TEST_F(TwoPhaseTransactionTest, NativeStatementsBindTextsAndNumbersAsTheyAre)
{
    runScript(db[0], QStringLiteral("CREATE TABLE V (S VARCHAR(10), C CHAR(6), D DOUBLE PRECISION, "
                                    "N NUMERIC(15,2), M BLOB SUB_TYPE TEXT);\n"));
    TwoPhaseTransaction transaction(both(), journals());
    NativeStatement insert(transaction, 0, QStringLiteral("Insert Into V Values (?, ?, ?, ?, ?)"));
    ASSERT_EQ(insert.parameterCount(), 5);
    // bind returns the statement, so binds chain: -2.5 goes to the DOUBLE column and 1234.56 to
    // the NUMERIC(15,2) column.
    insert.bind(0, QStringLiteral("O'N \u00e9")).bind(1, QStringLiteral("ab")).bind(2, -2.5).bind(3, 1234.56);
    // The 40000-character text goes to the text blob through bindBlob; the select reads back its
    // Char_Length, 40000, rather than the text.
    insert.bindBlob(4, QString(40000, QLatin1Char('m'))).execute();
    insert.bind(0, QStringLiteral("x")).bindNull(1).bindNull(2).bindNull(3).bindNull(4).execute();
    // Longer than its column: the database's own refusal.
    EXPECT_THROW(insert.bind(0, QStringLiteral("eleven char")).execute(), DatabaseError);

    // Ordered by S, "O'N é" comes before "x" because 'O' sorts before lowercase 'x', so the first
    // row read is the fully bound one.
    NativeStatement select(transaction, 0, QStringLiteral("Select S, C, D, N, Char_Length(M) From V Order By S"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.text(0), QStringLiteral("O'N \u00e9"));
    // rawText gives the CHAR(6) value with its pad blanks; text, checked next, gives it without
    // them.
    EXPECT_TRUE(select.rawText(1).startsWith(QStringLiteral("ab  "))) << "padded as the column is";
    EXPECT_EQ(select.text(1), QStringLiteral("ab"));
    EXPECT_DOUBLE_EQ(select.number(2), -2.5);
    EXPECT_DOUBLE_EQ(select.number(3), 1234.56);
    EXPECT_EQ(select.integer(4), 40000);
    ASSERT_TRUE(select.next());
    EXPECT_TRUE(select.isNull(1));
    // A null DOUBLE comes back from value as an invalid variant.
    EXPECT_FALSE(select.value(2).isValid());
    EXPECT_FALSE(select.next());
    transaction.rollback();
}

// Variants go in and come out as the Qt driver binds and reads them:
// null variants, null texts and invalid dates as null, times to the
// millisecond.
TEST_F(TwoPhaseTransactionTest, NativeStatementsBindAndReadVariants)
{
    runScript(db[0], QStringLiteral("CREATE TABLE W (N INTEGER, D DOUBLE PRECISION, S VARCHAR(10), DA DATE, "
                                    "T TIME, TS TIMESTAMP);\n"));
    // The timestamp carries 987 milliseconds, which must survive the round trip.
    const QDateTime stamp(QDate(2026, 2, 28), QTime(23, 59, 58, 987));
    // The second row binds the integer 7 into the DOUBLE column and expects the double 7.0 back.
    // The third binds a null double, a null string and invalid date, time and timestamp, and
    // expects an invalid variant in every column.
    const struct {
        QVariantList values; // D, S, DA, T, TS
        QVariantList expected;
    } rows[] = {
        {{2.5, QStringLiteral("O'N"), QDate(1858, 11, 17), QTime(0, 0), stamp},
         {2.5, QStringLiteral("O'N"), QDate(1858, 11, 17), QTime(0, 0), stamp}},
        {{7, QStringLiteral(""), QDate(1700, 1, 1), QTime(12, 30, 1, 5), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
         {7.0, QStringLiteral(""), QDate(1700, 1, 1), QTime(12, 30, 1, 5), QDateTime(QDate(2000, 1, 1), QTime(0, 0))}},
        {{QVariant(QMetaType(QMetaType::Double)), QString(), QDate(), QTime(), QDateTime()},
         {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
    };
    TwoPhaseTransaction transaction(both(), journals());
    NativeStatement insert(transaction, 0, QStringLiteral("Insert Into W Values (?, ?, ?, ?, ?, ?)"));
    for (int n = 0; n < int(std::size(rows)); ++n) {
        // N takes the row's index, so Order By N returns the rows in array order.
        insert.bind(0, QVariant(n));
        for (int c = 0; c < 5; ++c)
            insert.bind(c + 1, rows[n].values.at(c));
        insert.execute();
    }
    NativeStatement select(transaction, 0, QStringLiteral("Select D, S, DA, T, TS From W Order By N"));
    select.execute();
    for (const auto &row : rows) {
        ASSERT_TRUE(select.next());
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(select.value(c), row.expected.at(c))
                << "column " << c << ": " << row.expected.at(c).toString().toStdString();
    }
    EXPECT_FALSE(select.next());

    // A row's RDB$DB_KEY comes out as bytes and finds the row again.
    NativeStatement key(transaction, 0, QStringLiteral("Select RDB$DB_KEY From W Where N = 1"));
    key.execute();
    ASSERT_TRUE(key.next());
    // bytes gives the key's raw bytes; the test expects eight of them.
    const QByteArray dbKey = key.bytes(0);
    EXPECT_EQ(dbKey.size(), 8);
    NativeStatement byKey(transaction, 0, QStringLiteral("Select N From W Where RDB$DB_KEY = ?"));
    // bindBytes binds those raw bytes as the parameter, and the row with N = 1 is found again.
    byKey.bindBytes(0, dbKey).execute();
    ASSERT_TRUE(byKey.next());
    EXPECT_EQ(byKey.integer(0), 1);
    transaction.rollback();
}

// How each part of a transaction cut short during its commit ended.
enum class Part { Committed, NeverPrepared, Limbo };

// One case of the limbo test: how each database's part ended, and whether settling must commit or
// roll back the parts left in limbo.
struct LimboCase {
    const char *name;
    Part one;
    Part two;
    bool committed; // what settling does with the parts in limbo
};

// Lets gtest print a case by its name.
void PrintTo(const LimboCase &c, std::ostream *out)
{
    *out << c.name;
}

class LimboTest : public TwoPhaseTransactionTest, public ::testing::WithParamInterface<LimboCase> {};

TEST_P(LimboTest, SettlingFinishesTheCommitTheWayItWent)
{
    const LimboCase &c = GetParam();
    // The handles start at zero, as isc_start_transaction requires before it fills them.
    isc_tr_handle tr[2] = {0, 0};
    qint64 ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ISC_STATUS_ARRAY status{};
        isc_db_handle dbHandle = handle(i);
        // Each part is started through the Firebird API directly, so the test, not
        // TwoPhaseTransaction, decides when it prepares and commits.
        ASSERT_EQ(isc_start_transaction(status, &tr[i], 1, &dbHandle, 0, nullptr), 0);
        const QByteArray insert("Insert Into T Values (1)");
        // Each part inserts one row, so rows(i) later shows 1 for a part that ended committed and
        // 0 otherwise.
        ASSERT_EQ(isc_dsql_execute_immediate(status, &dbHandle, &tr[i], 0, insert.constData(), SQL_DIALECT_V6, nullptr), 0);
        ISC_LONG id = 0;
        char item = isc_info_tra_id;
        char answer[16] = {};
        // The info buffer holds the item, then a two-byte little-endian length at answer+1, then
        // the value at answer+3; isc_vax_integer reads the length first and then that many bytes
        // as the transaction id.
        ASSERT_EQ(isc_transaction_info(status, &tr[i], 1, &item, sizeof answer, answer), 0);
        id = isc_vax_integer(answer + 3, short(isc_vax_integer(answer + 1, 2)));
        ids[i] = id;
    }
    // The journal the program writes before the first prepare.
    const QByteArray entry = QStringLiteral("One=%1;Two=%2").arg(ids[0]).arg(ids[1]).toUtf8();
    // mkpath makes the journals folder if it does not exist yet.
    QDir().mkpath(journals());
    // The file is named after its own entry with a .commit suffix; for ids 12 and 13 that is
    // One=12;Two=13.commit.
    QFile journal(journals() + QLatin1Char('/') + QString::fromUtf8(entry) + QStringLiteral(".commit"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(entry);
    journal.close();
    // The prepare description is the journal entry behind the "Brindler;" prefix; the last test
    // shows that a prepared transaction whose description lacks this form is not settled.
    const QByteArray description = "Brindler;" + entry;
    const Part parts[2] = {c.one, c.two};
    for (int i = 0; i < 2; ++i) {
        ISC_STATUS_ARRAY status{};
        // A part that never prepared is rolled back at once, as it would be if the process were
        // cut short before its prepare.
        if (parts[i] == Part::NeverPrepared) {
            ASSERT_EQ(isc_rollback_transaction(status, &tr[i]), 0);
            continue;
        }
        // isc_prepare_transaction2 keeps the description with the prepared transaction in the
        // database, where settling can read it.
        ASSERT_EQ(isc_prepare_transaction2(status, &tr[i], ISC_USHORT(description.size()),
                                           reinterpret_cast<const ISC_UCHAR *>(description.constData())),
                  0);
        // A committed part finishes here; a limbo part is disconnected while still prepared, which
        // leaves it undecided in the database.
        if (parts[i] == Part::Committed)
            ASSERT_EQ(isc_commit_transaction(status, &tr[i]), 0);
        else
            ASSERT_EQ(fb_disconnect_transaction(status, &tr[i]), 0); // as if the process had died
    }

    // Each comparison adds 0 or 1: BothInLimbo gives 2, FirstCommitted and SecondNeverPrepared
    // give 1, NoneInLimbo gives 0.
    const int inLimbo = (c.one == Part::Limbo) + (c.two == Part::Limbo);
    ASSERT_EQ(limbo(0) + limbo(1), inLimbo);
    // Settling returns how many parts it settled; afterwards none is left in limbo and the journal
    // file is gone.
    EXPECT_EQ(resolveLimboTransactions(both(), journals()), inLimbo);
    EXPECT_EQ(limbo(0) + limbo(1), 0);
    EXPECT_EQ(journalFiles(), 0);
    for (int i = 0; i < 2; ++i) {
        // A part keeps its row if it committed itself, or if it was in limbo and the case expects
        // a commit. For FirstCommitted both databases keep 1 row; for SecondNeverPrepared database
        // 0's limbo part is rolled back and database 1 never prepared, so both have 0.
        const bool kept = parts[i] == Part::Committed || (parts[i] == Part::Limbo && c.committed);
        EXPECT_EQ(rows(i), kept ? 1 : 0) << "database " << i;
    }
}

// The generator names each instance after its name field, such as BothInLimbo.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimboTest,
    ::testing::Values(
        LimboCase{.name = "BothInLimbo", .one = Part::Limbo, .two = Part::Limbo, .committed = true},
        // Cut short between the two commits.
        LimboCase{.name = "FirstCommitted", .one = Part::Committed, .two = Part::Limbo, .committed = true},
        // Cut short between the two prepares.
        LimboCase{.name = "SecondNeverPrepared", .one = Part::Limbo, .two = Part::NeverPrepared, .committed = false},
        // Cut short before any prepare.
        LimboCase{.name = "NoneInLimbo", .one = Part::NeverPrepared, .two = Part::NeverPrepared, .committed = false}),
    [](const ::testing::TestParamInfo<LimboCase> &info) { return std::string(info.param.name); });

// A transaction prepared on database 0 with a description not in the program's form stays in
// limbo: settling counts nothing and the limbo row remains.
TEST_F(TwoPhaseTransactionTest, PartsOfOtherProgramsAreLeftAlone)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle dbHandle = handle(0);
    isc_tr_handle tr = 0;
    ASSERT_EQ(isc_start_transaction(status, &tr, 1, &dbHandle, 0, nullptr), 0);
    const QByteArray description("another program's commit");
    ASSERT_EQ(isc_prepare_transaction2(status, &tr, ISC_USHORT(description.size()),
                                       reinterpret_cast<const ISC_UCHAR *>(description.constData())),
              0);
    ASSERT_EQ(fb_disconnect_transaction(status, &tr), 0);
    EXPECT_EQ(resolveLimboTransactions(both(), journals()), 0);
    EXPECT_EQ(limbo(0), 1);
}

} // namespace
