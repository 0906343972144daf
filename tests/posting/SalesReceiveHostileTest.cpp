// Sales text files whose store, PLU code, link code and link id fields
// carry quotes, statement pieces, control characters, a NUL, text longer
// than their column, or bytes that are not UTF-8. The receive phase stores
// each field as it stands in the line (read back with bound queries) or
// refuses the line with a code-9 log row and posts nothing after it; the
// next store is posted as usual.

#include "HostileTexts.h"
#include "MovementPosting.h"
#include "PostingFixture.h"
#include "SalesFiles.h"
#include "SalesUpdateLog.h"

using namespace brindler;
using namespace brindler::posting;
using namespace brindler::test;

namespace {

struct Field {
    const char *name;
    int index;
    int width;
};
void PrintTo(const Field &field, std::ostream *out)
{
    *out << field.name;
}
constexpr Field Fields[] = {{"Store", 0, 4}, {"PluCode", 1, 15}, {"LinkCode", 2, 40}, {"LinkId", 3, 56}};

// A line of store A001 with `value` in the field; its link id is ID-n
// unless the field is the link id.
QByteArray lineWith(const Field &field, const QString &value, int n)
{
    QStringList parts{QStringLiteral("A001"), QStringLiteral("P%1").arg(n), QStringLiteral("L%1").arg(n),
                      QStringLiteral("ID-%1").arg(n), QStringLiteral("1.00"), QStringLiteral("0.00"),
                      QStringLiteral("2.00"), QStringLiteral("1.00")};
    parts[field.index] = value;
    return parts.join(QLatin1Char('|')).toUtf8() + "\r\n";
}

class SalesReceiveHostileTest : public PostingFixture, public ::testing::WithParamInterface<Field> {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        addStore(QStringLiteral("A001"), QStringLiteral("Main"));
        addStore(QStringLiteral("B002"), QStringLiteral("Bay"));
        SalesUpdateRun::openSalesFolder(site->folder());
        writeFile(QStringLiteral("B002"), "B002|1|1|1-1|1.00|0.00|2.00|1.00\r\n");
    }

    UpdateStatus receive(const QString &store)
    {
        SalesUpdateLog log(dbs().db(LogicalDb::His));
        MovementPosting posting(dbs(), user, log, noPause());
        const UpdateStatus status =
            posting.receive({store, QStringLiteral("Store"), true}, Closing, salesFolder(site->folder()));
        posting.commitGroup();
        return status;
    }

    // "store|plu|link|id" of the movement row, looked up with bound values.
    QString stored(const QString &store, const QString &linkId)
    {
        SqlQuery query(stk());
        query.prepare(QStringLiteral("Select S_Store, S_PluCode, S_LinkCode, S_PluLinkId From Stk_Movement "
                                     "Where S_Store = ? And S_PluLinkId = ?"));
        query.bind(0, store).bind(1, linkId).exec();
        return query.next() ? QStringList{query.text(0), query.text(1), query.text(2), query.text(3)}.join('|')
                            : QStringLiteral("<none>");
    }

    // B002 posted as usual after A001, whatever A001's file held.
    void expectNextStorePosted()
    {
        EXPECT_EQ(receive(QStringLiteral("B002")), UpdateStatus::NormalEnd);
        EXPECT_EQ(stored(QStringLiteral("B002"), QStringLiteral("1-1")), QStringLiteral("B002|1|1|1-1"));
    }
};

TEST_P(SalesReceiveHostileTest, FieldsThatFitAreStoredAsTheyStand)
{
    const Field &field = GetParam();
    QByteArray file;
    QStringList expected;
    int lines = 0;
    for (const HostileText &t : hostileTexts()) {
        if (t.text.size() > field.width)
            continue;
        file += lineWith(field, t.text, lines);
        QStringList row{QStringLiteral("A001"), QStringLiteral("P%1").arg(lines), QStringLiteral("L%1").arg(lines),
                        QStringLiteral("ID-%1").arg(lines)};
        row[field.index] = t.text;
        expected << row.join('|');
        ++lines;
    }
    writeFile(QStringLiteral("A001"), file);
    EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::NormalEnd) << logRows().back().memo.toString().toStdString();
    for (const QString &row : expected) {
        const QStringList key = row.split('|');
        EXPECT_EQ(stored(key[0], key[3]), row);
    }
    EXPECT_EQ(movementRows(), lines);
    expectNextStorePosted();
}

TEST_P(SalesReceiveHostileTest, LongerFieldsEndTheStoreWithCode9)
{
    const Field &field = GetParam();
    std::vector<HostileText> tooLong{{"TextAfterBlanks", blanksThenText(field.width)}};
    for (const HostileText &t : hostileTexts())
        if (t.text.size() > field.width)
            tooLong.push_back(t);
    for (const HostileText &t : tooLong) {
        SCOPED_TRACE(t.name);
        SetUp();
        writeFile(QStringLiteral("A001"), lineWith(field, QStringLiteral("ok"), 1) + lineWith(field, t.text, 2) +
                                              lineWith(field, QStringLiteral("late"), 3));
        EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::ErrorEnd);
        EXPECT_EQ(movementRows(), 0) << "a store is posted whole or not at all";
        const auto log = logRows();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].store, QStringLiteral("A001"));
        EXPECT_EQ(log[0].status, 9);
        EXPECT_TRUE(log[0].memo.toString().contains(QLatin1String("string right truncation")))
            << log[0].memo.toString().toStdString();
        expectNextStorePosted();
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, SalesReceiveHostileTest, ::testing::ValuesIn(Fields),
                         [](const auto &info) { return std::string(info.param.name); });

class SalesReceiveRefusalTest : public SalesReceiveHostileTest {};

TEST_F(SalesReceiveRefusalTest, LinesThatCannotBePostedAreLoggedUnderThePostedStore)
{
    const struct {
        const char *name;
        QByteArray line;
        const char *memoStarts;
    } cases[] = {
        // The log row names the line's store field unless no statement can carry it.
        {"NulInTheStoreOfABadLine", QByteArray("N\0|X|X|X-X|one|0|0|0", 20), "Line 2: field 4 (quantity) is not a number"},
        {"NotUtf8", "A001|CAF\xc9|L|X-X|1.00|0|0|0", "Line 2 is not UTF-8 text\r"},
        {"NotUtf8InTheStore", "A\xff|P|L|X-X|1.00|0|0|0", "Line 2 is not UTF-8 text\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        writeFile(QStringLiteral("A001"), "A001|P1|L1|ID-1|1.00|0.00|2.00|1.00\r\n" + c.line +
                                              "\r\nA001|P3|L3|ID-3|1.00|0.00|2.00|1.00\r\n");
        EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::ErrorEnd);
        EXPECT_EQ(movementRows(), 0) << "a store is posted whole or not at all";
        const auto log = logRows();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].store, QStringLiteral("A001"));
        EXPECT_EQ(log[0].status, 9);
        EXPECT_TRUE(log[0].memo.toString().startsWith(QLatin1String(c.memoStarts)))
            << log[0].memo.toString().toStdString();
        expectNextStorePosted();
    }
}

} // namespace
