// The datasets the search works on: a query on a real Firebird database
// (its fields, trimmed text, bound parameters, errors) and any item model;
// positioning by values after a pick.

#include "Catalogue.h"
#include "ModelDataset.h"
#include "SearchFixture.h"
#include "Sql.h"
#include "SqlDataset.h"

#include <QSignalSpy>
#include <QAbstractTableModel>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::test;

namespace {

// Rows of texts: a model that is not a query.
class TextRows : public QAbstractTableModel {
public:
    // Exercises the datasets a search reads from: SqlDataset over the test Firebird database and
    // ModelDataset over a plain item model, with LocateByValues working on either. A SqlDataset is
    // built closed with no current row; open() runs its text, fills the rows and field definitions
    // and makes row 0 current, while close() empties it again. Named parameters are turned into
    // positional ones by toPositional() and bound by name without regard to case. LocateByValues
    // moves the current row to a matching row and leaves it where it was on failure. TextRows
    // keeps its rows in a list and serves them for display and edit roles.
    explicit TextRows(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    int rowCount(const QModelIndex & = {}) const override { return int(m_rows.size()); }
    // Column count comes from the first row; an empty model has no columns.
    int columnCount(const QModelIndex & = {}) const override { return m_rows.isEmpty() ? 0 : int(m_rows[0].size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Other roles get an invalid value, so only display and edit text reaches a dataset.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return m_rows[index.row()][index.column()];
    }

private:
    QList<QStringList> m_rows;
};

TEST(SqlDataset, OpensWithFieldsTrimmedTextAndTheFirstRowCurrent)
{
    SqlDataset brands(appDb(), brandListSql());
    EXPECT_FALSE(brands.isOpen());
    EXPECT_EQ(brands.currentRow(), -1);
    brands.open();
    ASSERT_TRUE(brands.isOpen());
    EXPECT_EQ(brands.rowCount(), BrandCount);
    EXPECT_EQ(brands.currentRow(), 0);

    const QList<FieldDef> fields = brands.fields();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, QStringLiteral("M_CODE"));
    EXPECT_EQ(fields[0].type, FieldType::String);
    EXPECT_EQ(fields[0].size, 6);
    EXPECT_EQ(fields[1].size, 40);
    EXPECT_EQ(fields[1].displayWidth, 40);
    // fieldIndex ignores case and gives -1 for an unknown name.
    EXPECT_EQ(brands.fieldIndex(QStringLiteral("m_desc")), 1);
    EXPECT_EQ(brands.fieldIndex(QStringLiteral("M_NONE")), -1);

    // CHAR(6) codes come without their padding.
    EXPECT_EQ(brands.value(0, 0), QVariant(QStringLiteral("AD")));
    EXPECT_EQ(brands.currentValue(QStringLiteral("M_DESC")), QVariant(QStringLiteral("Adidas")));
    brands.setCurrentRow(5);
    EXPECT_EQ(brands.currentValue(QStringLiteral("M_CODE")), QVariant(QStringLiteral("O'NEIL")));
    // A row past the end leaves no current row rather than keeping the old one.
    brands.setCurrentRow(99);
    EXPECT_EQ(brands.currentRow(), -1);

    // close() also drops the rows, so the dataset reads as empty and without a current row.
    brands.close();
    EXPECT_FALSE(brands.isOpen());
    EXPECT_EQ(brands.currentRow(), -1);
    EXPECT_TRUE(brands.isEmpty());
}

TEST(SqlDataset, BindsParametersByNameWithoutRegardToCase)
{
    // ':M_From' is inside quotes, so it is text, not a third parameter.
    SqlDataset brands(appDb(), QStringLiteral("Select M_Code From Mas_Brand Where M_Code >= :M_From and "
                                              "M_Code <= :m_to and M_ODesc <> ':M_From' Order By M_Code"));
    brands.setParam(QStringLiteral("m_from"), QStringLiteral("B"));
    brands.setParam(QStringLiteral("M_TO"), QStringLiteral("NIKE"));
    brands.open();
    // The brands from B up to NIKE are two rows.
    EXPECT_EQ(brands.rowCount(), 2);

    // The search upper-cases the text; the values still find their places.
    brands.setSqlText(brands.sqlText().toUpper());
    // O'NEIL is bound as a value, so its quote goes to the server as part of the text.
    brands.setParam(QStringLiteral("M_From"), QStringLiteral("O'NEIL"));
    brands.setParam(QStringLiteral("M_To"), QStringLiteral("Z"));
    brands.open();
    ASSERT_EQ(brands.rowCount(), 1);
    EXPECT_EQ(brands.value(0, 0), QVariant(QStringLiteral("O'NEIL")));

    // A parameter nobody set is null: no row matches.
    SqlDataset unset(appDb(), QStringLiteral("Select M_Code From Mas_Brand Where M_Code = :M_Code"));
    unset.open();
    EXPECT_TRUE(unset.isEmpty());
}

TEST(SqlDataset, PlaceholdersOutsideQuotesOnly)
{
    const struct {
        const char *sql, *text;
        QStringList names;
    } cases[] = {
        {"Where A=:P1 and B = :p_2", "Where A=? and B = ?", {"P1", "p_2"}},
        {"Where A = ':P1' and B=\":P2\"", "Where A = ':P1' and B=\":P2\"", {}},
        {"Where A = 'it''s' and B=:B", "Where A = 'it''s' and B=?", {"B"}},
        {"Where T = '10:30' and X::int", "Where T = '10:30' and X::int", {}},
    };
    // A colon starts a parameter only outside single or double quotes and not when doubled: a
    // doubled quote ('') stays inside its literal, '10:30' is text, and X::int keeps both colons.
    for (const auto &c : cases) {
        const PositionalSql positional = toPositional(QString::fromUtf8(c.sql));
        EXPECT_EQ(positional.text, QString::fromUtf8(c.text));
        // Names are kept in the order they appear and in their written case.
        EXPECT_EQ(positional.names, c.names);
    }
}

TEST(SqlDataset, AFailingTextThrowsTheClientsMessageAndStaysClosed)
{
    SqlDataset broken(appDb(), QStringLiteral("Select M_Code From Mas_Brand Where Upper() Like 'A%'"));
    // Counts reloaded signals: a failed open must not emit one.
    QSignalSpy reloaded(&broken, &LookupDataset::reloaded);
    try {
        broken.open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError &error) {
        EXPECT_FALSE(error.message().isEmpty());
        // The error carries the statement text as the dataset holds it.
        EXPECT_EQ(error.statement(), broken.sqlText());
    }
    EXPECT_FALSE(broken.isOpen());
    EXPECT_TRUE(broken.isEmpty());
    EXPECT_EQ(reloaded.count(), 0);
}

TEST(LocateByValues, PositionsOnThePickedRecord)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    // Both loose options are set; the exact-match calls after the loop show the difference.
    const LocateOptions loose{true, true};
    const struct {
        const char *names;
        QVariantList values;
        bool found;
        int row;
    } cases[] = {
        {"M_CODE,M_DESC,M_ODESC", {"NIKE", "Nike", "nike inc"}, true, 3},
        {"M_CODE;M_DESC", {"n_b", "new"}, true, 4},
        {"M_CODE M_DESC", {QVariant(), "bata"}, true, 2},
        {"M_NONE,M_CODE", {"x", "O'NEIL"}, true, 5},
        {"M_CODE", {"ADM"}, true, 1},
        {"M_CODE", {"ZZ"}, false, 1},
        {"M_CODE,M_DESC", {QVariant(), QVariant()}, false, 1},
        {"M_CODE", {}, false, 1},
    };
    // Names may be split by commas, semicolons or spaces. A null value skips its field and an
    // unknown field is skipped with its value. A failed search leaves the row the previous case
    // left, row 1, and all-null or no values find nothing.
    for (const auto &c : cases) {
        EXPECT_EQ(LocateByValues(brands, QString::fromUtf8(c.names), c.values, loose), c.found) << c.names;
        EXPECT_EQ(brands.currentRow(), c.row) << c.names;
    }

    // Without the loose options a key must match exactly.
    EXPECT_FALSE(LocateByValues(brands, QStringLiteral("M_CODE"), {QStringLiteral("ad")}, {}));
    EXPECT_TRUE(LocateByValues(brands, QStringLiteral("M_CODE"), {QStringLiteral("AD")}, {}));
    EXPECT_EQ(brands.currentRow(), 0);
}

TEST(LocateByValues, LeavesOutMemoLookupAndCalculatedFields)
{
    TextRows rows({{"A", "note one", "x"}, {"B", "note two", "y"}, {"C", "note three", "z"}});
    ModelDataset dataset(&rows);
    // CODE keeps the default type and kind, so it is the only field compared; NOTE is a memo and
    // LOOKED a lookup field.
    FieldDef code;
    code.name = QStringLiteral("CODE");
    FieldDef memo;
    memo.name = QStringLiteral("NOTE");
    memo.type = FieldType::Memo;
    FieldDef looked;
    looked.name = QStringLiteral("LOOKED");
    looked.kind = FieldKind::Lookup;
    dataset.setFields({code, memo, looked});
    dataset.open();
    EXPECT_EQ(dataset.currentRow(), 0);

    // Only CODE is compared: the other keys would match no row.
    EXPECT_TRUE(LocateByValues(dataset, QStringLiteral("CODE,NOTE,LOOKED"),
                               {QStringLiteral("c"), QStringLiteral("nothing"), QStringLiteral("nothing")},
                               {true, true}));
    EXPECT_EQ(dataset.currentRow(), 2);
    // With a memo field as its only key nothing is compared, so the search fails and row 2 stays
    // current.
    EXPECT_FALSE(LocateByValues(dataset, QStringLiteral("NOTE"), {QStringLiteral("note one")}, {true, true}));
    EXPECT_EQ(dataset.currentRow(), 2);
}

} // namespace
