// The drop-down lookup box over real Firebird lists: columns, value field,
// pick-only and typing, the value signal, and a terminal list that follows
// the chosen store.

#include "LookupBox.h"
#include "LookupGrid.h"
#include "SearchFixture.h"
#include "Sql.h"
#include "SqlDataset.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::test;

namespace {

// Checks LookupBox, the drop-down that lists query rows in a LookupGrid and holds the value of one
// chosen field. Columns are set with addColumn and the value field with setValueField, then
// setQuery reads the list. setValue, typing or a pick in the grid changes the value and emits
// valueChanged once per change. A pick-only box has no line edit and takes only values in the
// list. linkToMaster makes a box re-read its list whenever a master box's value changes, binding
// that value to a named parameter of its own query.
const QString StoreSql = QStringLiteral("Select M_Code, M_Desc, M_ODesc, M_DefaultPrice From Mas_Store Order By M_Code");
// Lists the terminals of one store; :M_Code is bound from the master box's value.
const QString TerminalSql = QStringLiteral(
    "Select M_Code, M_Desc, M_ODesc, M_Store From Mas_WorkStation Where M_Store=:M_Code Order By M_Code");

// Shows code, description and other description; the code column's width is given in characters,
// and M_CODE holds the value.
void addCodeColumns(LookupBox &box, int codeWidth)
{
    box.addColumn(QStringLiteral("M_CODE"), codeWidth, QStringLiteral("Code"));
    box.addColumn(QStringLiteral("M_DESC"), 30, QStringLiteral("Description"));
    box.addColumn(QStringLiteral("M_ODESC"), 30, QStringLiteral("Other Description"));
    box.setValueField(QStringLiteral("M_CODE"));
}

// The value field of each listed row, in list order.
QStringList valuesOf(const LookupBox &box)
{
    QStringList values;
    for (int row = 0; row < box.rowCount(); ++row)
        values << box.valueAt(row);
    return values;
}

TEST(DropDownLookupBox, ShowsTheListedColumnsAndTakesTheValueField)
{
    LookupBox store;
    addCodeColumns(store, 6);
    store.setQuery(sysDb(), StoreSql);
    EXPECT_EQ(valuesOf(store), (QStringList{"S01", "S02"}));
    // M_DefaultPrice is read but not added as a column, so section 3 is hidden and shownFields
    // names only the three added fields.
    EXPECT_EQ(store.grid()->shownFields(), (QStringList{"M_CODE", "M_DESC", "M_ODESC"}));
    const QHeaderView *header = store.grid()->horizontalHeader();
    EXPECT_EQ(store.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    // Widths are counted in characters and turned into pixels by the grid.
    EXPECT_EQ(header->sectionSize(0), store.grid()->pixelWidth(6));
    EXPECT_TRUE(header->isSectionHidden(3));

    QSignalSpy changes(&store, &LookupBox::valueChanged);
    store.setValue(QStringLiteral("S02"));
    EXPECT_EQ(store.value(), QStringLiteral("S02"));
    EXPECT_EQ(store.fieldValue(QStringLiteral("M_DESC")), QVariant(QStringLiteral("Harbour")));
    // fieldValue finds fields without regard to case and reads columns that are not shown.
    EXPECT_EQ(store.fieldValue(QStringLiteral("m_defaultprice")), QVariant(QStringLiteral("L2")));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toString(), QStringLiteral("S02"));
    // Setting the same value again emits nothing.
    store.setValue(QStringLiteral("S02"));
    EXPECT_EQ(changes.count(), 1);

    // Typing is allowed: a code not in the list stays as typed and has no row.
    store.lineEdit()->selectAll();
    QTest::keyClicks(store.lineEdit(), QStringLiteral("S9"));
    EXPECT_EQ(store.value(), QStringLiteral("S9"));
    // A typed value with no row has no field values.
    EXPECT_FALSE(store.fieldValue(QStringLiteral("M_DESC")).isValid());
    EXPECT_EQ(changes.last()[0].toString(), QStringLiteral("S9"));
    // The box holds no more than the value field does (CHAR(4)).
    EXPECT_EQ(store.lineEdit()->maxLength(), 4);
}

TEST(DropDownLookupBox, PickOnlyTakesRowsOfTheListOnly)
{
    LookupBox level;
    addCodeColumns(level, 8);
    level.setPickOnly(true);
    level.setQuery(sysDb(), StoreSql);
    EXPECT_TRUE(level.isPickOnly());
    // Pick-only drops the line edit, so nothing can be typed.
    EXPECT_EQ(level.lineEdit(), nullptr);

    level.setValue(QStringLiteral("S01"));
    EXPECT_EQ(level.value(), QStringLiteral("S01"));
    level.setValue(QStringLiteral("NOPE"));
    // A value not in the list is refused and the box ends up empty.
    EXPECT_EQ(level.value(), QString());

    // A pick in the drop-down grid, on a column other than the value's.
    QSignalSpy changes(&level, &LookupBox::valueChanged);
    level.showPopup();
    const QModelIndex description = level.grid()->model()->index(1, 1);
    level.grid()->setCurrentIndex(description);
    // Return on the description column still takes the row's M_CODE.
    QTest::keyClick(level.grid(), Qt::Key_Return);
    EXPECT_EQ(level.value(), QStringLiteral("S02"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toString(), QStringLiteral("S02"));
}

// A column set narrower than its texts widens to them when the list drops
// down: nothing shows as "Harb...".
TEST(DropDownLookupBox, DroppedDownColumnsFitWhatTheyShow)
{
    LookupBox store;
    addCodeColumns(store, 1);
    // Code and description are both given widths of one or two characters.
    store.addColumn(QStringLiteral("M_DESC"), 2, QStringLiteral("Description"));
    store.setQuery(sysDb(), StoreSql);
    store.show();
    store.showPopup();
    const QHeaderView *header = store.grid()->horizontalHeader();
    const QFontMetrics metrics(store.grid()->font());
    for (int row = 0; row < store.rowCount(); ++row)
        for (int column : {0, 1}) {
            const QString text = store.grid()->model()->index(row, column).data().toString();
            // Each section must be wider than the text it shows in the grid's font, for every row.
            EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    store.hidePopup();
}

TEST(DropDownLookupBox, DetailListFollowsTheMastersValue)
{
    LookupBox store;
    addCodeColumns(store, 6);
    store.setQuery(sysDb(), StoreSql);
    LookupBox terminal;
    addCodeColumns(terminal, 6);
    terminal.setQuery(appDb(), TerminalSql);
    // Before a link the :M_Code parameter is unset, and an unset parameter matches no row.
    EXPECT_EQ(terminal.rowCount(), 0);

    store.setValue(QStringLiteral("S01"));
    // Linking re-reads the list at once with the store's current value, S01.
    terminal.linkToMaster(store, QStringLiteral("M_Code"));
    EXPECT_EQ(valuesOf(terminal), (QStringList{"T1", "T2"}));
    terminal.setValue(QStringLiteral("T2"));

    store.setValue(QStringLiteral("S02"));
    EXPECT_EQ(valuesOf(terminal), (QStringList{"T9"}));
    EXPECT_EQ(terminal.value(), QStringLiteral("T2")); // typed values survive a re-read
    // T2 has no row in S02's list, so its fields are invalid until a listed value is set.
    EXPECT_FALSE(terminal.fieldValue(QStringLiteral("M_DESC")).isValid());
    terminal.setValue(QStringLiteral("T9"));
    EXPECT_EQ(terminal.fieldValue(QStringLiteral("M_DESC")), QVariant(QStringLiteral("Kiosk")));

    // A store code with a quote reaches the server as a bound value.
    store.setValue(QStringLiteral("S'1"));
    // The quote reaches the query as a bound value, so the read succeeds and finds no terminals;
    // an empty store code lists none either.
    EXPECT_EQ(terminal.rowCount(), 0);
    store.setValue(QString());
    EXPECT_EQ(terminal.rowCount(), 0);
}

TEST(DropDownLookupBox, AListThatCannotBeReadThrows)
{
    LookupBox broken;
    EXPECT_THROW(broken.setQuery(sysDb(), QStringLiteral("Select M_Nothing From Mas_Store")), DatabaseError);
    // A failed read leaves the list empty.
    EXPECT_EQ(broken.rowCount(), 0);
}

} // namespace
