// The search dialog over a real Firebird query and over a plain model:
// the three match modes, Enter and second Enter, the empty result, the
// query's own text and position afterwards, and the dialog's set-up.

#include "DialogScript.h"
#include "LookupGrid.h"
#include "ModelDataset.h"
#include "RecordingUserPort.h"
#include "SearchFixture.h"
#include "SqlDataset.h"
#include "frm_LookupDlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

using namespace brindler;
using namespace brindler::test;
using Match = TfrmLookupDlg::Match;

namespace {

// Each line holds field, width and title, separated by tabs. The titles are what the search-by
// list shows, so chooseSearchBy must use "Code", "Description" or "Other Description".
const QStringList brandColumns{QStringLiteral("M_CODE\t6\tCode"), QStringLiteral("M_DESC\t30\tDescription"),
                               QStringLiteral("M_ODESC\t30\tOther Description")};

// Reads column 0 (M_CODE in the brand query) of every row in the dataset's current order. The
// result therefore shows both the filter and the sort after a search.
QStringList codesOf(const LookupDataset &dataset)
{
    QStringList codes;
    for (int row = 0; row < dataset.rowCount(); ++row)
        codes << dataset.value(row, 0).toString();
    return codes;
}

// Keys are appended to whatever the edit already holds, because nothing clears it first. For
// example, "BAN" followed by "x" searches "BANx".
void typeAndEnter(TfrmLookupDlg &dialog, const QString &text)
{
    QTest::keyClicks(dialog.searchEdit(), text);
    QTest::keyClick(dialog.searchEdit(), Qt::Key_Return);
}

void chooseSearchBy(TfrmLookupDlg &dialog, const QString &title)
{
    // The entry is chosen by its shown title. A title that is not in the list gives findText -1.
    dialog.searchByList()->setCurrentIndex(dialog.searchByList()->findText(title));
}

// Runs the search over `dataset` with the brand columns; the script drives it.
bool search(LookupDataset &dataset, QVariantList &values, QStringList &names, const QString &match,
            std::function<void(TfrmLookupDlg &)> script, UserPort *userPort = nullptr)
{
    // The script has to be registered before the call, because ExecuteLookupDialog blocks until
    // the dialog closes and the script runs while it is shown.
    whenShown<TfrmLookupDlg>(std::move(script));
    // Returns true only when a row is picked, and in that case fills values and names from it.
    return ExecuteLookupDialog(dataset, brandColumns, QString(), values, names, {}, {}, {}, {}, QString(), QString(),
                               match, nullptr, userPort);
}

// The case of defaultMatch is ignored ("b" and "e" work like "B" and "E"). An unknown letter such
// as "x" gives the partial form, as the QuoteFindsItsRow condition shows.
struct MatchCase {
    const char *name;
    const char *defaultMatch;
    const char *searchBy;
    const char *text;
    const char *condition;
    QStringList codes;
};

class MatchModeTest : public ::testing::TestWithParam<MatchCase> {};

// After the first Enter the dialog stays open, the condition is built, and the query is re-run on
// the spliced text. Escape then closes the dialog without a pick. Afterwards the query has its
// base text and all six rows again.
TEST_P(MatchModeTest, EnterNarrowsTheRowsOfTheQuery)
{
    const MatchCase &c = GetParam();
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    QVariantList values;
    QStringList names;
    const bool picked = search(brands, values, names, QString::fromUtf8(c.defaultMatch), [&](TfrmLookupDlg &dialog) {
        chooseSearchBy(dialog, QString::fromUtf8(c.searchBy));
        typeAndEnter(dialog, QString::fromUtf8(c.text));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.condition(), QString::fromUtf8(c.condition));
        EXPECT_TRUE(brands.isOpen()) << "the spliced query ran";
        EXPECT_EQ(codesOf(brands), c.codes);
        EXPECT_EQ(dialog.grid()->model()->rowCount(), c.codes.size());
        // The spliced text is the base text in upper case, sorted by the search field first.
        EXPECT_EQ(brands.sqlText(), QStringLiteral("SELECT M_CODE, M_DESC, M_ODESC FROM MAS_BRAND  WHERE ")
                                        + dialog.condition() + QStringLiteral(" ORDER BY ")
                                        + dialog.searchField() + QStringLiteral(", M_CODE"));
        // Escape in the search edit closes the dialog without a pick, so picked is false.
        QTest::keyClick(dialog.searchEdit(), Qt::Key_Escape);
    });
    EXPECT_FALSE(picked);
    EXPECT_EQ(brands.sqlText(), brandListSql());
    EXPECT_EQ(brands.rowCount(), BrandCount);
}

// Partial wraps the text in %...%, Begin appends %, and Exact compares with =. A typed quote is
// doubled, so the text stays inside the literal. An underscore stays a LIKE wildcard: 'n_%'
// matches NIKE as well as N_B, and NIKE sorts first by M_CODE. Partial "a" on Description matches
// Adidas, Admiral, Bata and New Balance, which gives AD, ADM, BATA, N_B.
INSTANTIATE_TEST_SUITE_P(
    Modes, MatchModeTest,
    ::testing::Values(MatchCase{.name = "PartialDescription",
                                .defaultMatch = "P",
                                .searchBy = "Description",
                                .text = "a",
                                .condition = "Upper(M_DESC) LIKE Upper('%a%')",
                                .codes = {"AD", "ADM", "BATA", "N_B"}},
                      MatchCase{.name = "BeginDescription",
                                .defaultMatch = "b",
                                .searchBy = "Description",
                                .text = "ad",
                                .condition = "Upper(M_DESC) LIKE Upper('ad%')",
                                .codes = {"AD", "ADM"}},
                      MatchCase{.name = "ExactDescription",
                                .defaultMatch = "E",
                                .searchBy = "Description",
                                .text = "nike",
                                .condition = "Upper(M_DESC) = Upper('nike')",
                                .codes = {"NIKE"}},
                      MatchCase{.name = "ExactNeedsTheWholeText",
                                .defaultMatch = "e",
                                .searchBy = "Code",
                                .text = "ad",
                                .condition = "Upper(M_CODE) = Upper('ad')",
                                .codes = {"AD"}},
                      MatchCase{.name = "UnderscoreStaysAWildcard",
                                .defaultMatch = "B",
                                .searchBy = "Code",
                                .text = "n_",
                                .condition = "Upper(M_CODE) LIKE Upper('n_%')",
                                .codes = {"NIKE", "N_B"}},
                      MatchCase{.name = "QuoteInTheTextIsQuoted",
                                .defaultMatch = "P",
                                .searchBy = "Other Description",
                                .text = "o'",
                                .condition = "Upper(M_ODESC) LIKE Upper('%o''%')",
                                .codes = {}},
                      MatchCase{.name = "QuoteFindsItsRow",
                                .defaultMatch = "x",
                                .searchBy = "Description",
                                .text = "o'n",
                                .condition = "Upper(M_DESC) LIKE Upper('%o''n%')",
                                .codes = {"O'NEIL"}},
                      MatchCase{.name = "NothingFound",
                                .defaultMatch = "P",
                                .searchBy = "Description",
                                .text = "zzz",
                                .condition = "Upper(M_DESC) LIKE Upper('%zzz%')",
                                .codes = {}},
                      // Typed statement pieces stay text inside the literal: they find nothing and change nothing.
                      MatchCase{.name = "TextThatWouldBeTrue",
                                .defaultMatch = "P",
                                .searchBy = "Description",
                                .text = "x' or '1'='1",
                                .condition = "Upper(M_DESC) LIKE Upper('%x'' or ''1''=''1%')",
                                .codes = {}},
                      MatchCase{.name = "StatementIsText",
                                .defaultMatch = "E",
                                .searchBy = "Code",
                                .text = "'; delete from Mas_Brand; --",
                                .condition = "Upper(M_CODE) = Upper('''; delete from Mas_Brand; --')",
                                .codes = {}},
                      MatchCase{.name = "UnionIsText",
                                .defaultMatch = "P",
                                .searchBy = "Other Description",
                                .text = "' union select m_code from mas_brand --",
                                .condition = "Upper(M_ODESC) LIKE Upper('%'' union select m_code from mas_brand --%')",
                                .codes = {}},
                      MatchCase{.name = "ParameterMarkIsText",
                                .defaultMatch = "B",
                                .searchBy = "Code",
                                .text = ":M_Code",
                                .condition = "Upper(M_CODE) LIKE Upper(':M_Code%')",
                                .codes = {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Begin "n" on Description finds New Balance and Nike, sorted by description. The second Return on
// the same text picks N_B, the first row shown. The values come back in the order of the field
// names.
TEST(LookupDialog, SecondEnterOnTheSameTextPicksTheFirstRowFound)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    QVariantList values;
    QStringList names;
    const bool picked = search(brands, values, names, QStringLiteral("B"), [&](TfrmLookupDlg &dialog) {
        chooseSearchBy(dialog, QStringLiteral("Description"));
        typeAndEnter(dialog, QStringLiteral("n"));
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(codesOf(brands), (QStringList{"N_B", "NIKE"}));
        QTest::keyClick(dialog.searchEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(names, (QStringList{"M_CODE", "M_DESC", "M_ODESC"}));
    EXPECT_EQ(values, (QVariantList{"N_B", "New Balance", "new_balance"}));
    // The query has its own text back and stands on the pick.
    EXPECT_TRUE(brands.isOpen());
    EXPECT_EQ(brands.sqlText(), brandListSql());
    // In the base code order the rows are AD 0, ADM 1, BATA 2, NIKE 3, N_B 4, O'NEIL 5, so N_B is
    // row 4.
    EXPECT_EQ(brands.currentRow(), 4);
    EXPECT_EQ(brands.currentValue(QStringLiteral("M_CODE")), QVariant(QStringLiteral("N_B")));
}

class GridKeyTest : public ::testing::TestWithParam<Qt::Key> {};

// Down or PageDown in the edit moves focus to the grid, which starts on row 0 of the narrowed
// result. Down moves to row 1 (NIKE), and Return picks it. Back on the base text, NIKE is row 3.
TEST_P(GridKeyTest, EnterThenIntoTheGridDownAndEnterPicksTheRowMovedTo)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    QVariantList values;
    QStringList names;
    const bool picked = search(brands, values, names, QStringLiteral("B"), [&](TfrmLookupDlg &dialog) {
        chooseSearchBy(dialog, QStringLiteral("Description"));
        typeAndEnter(dialog, QStringLiteral("n"));
        QTest::keyClick(dialog.searchEdit(), GetParam());
        EXPECT_EQ(dialog.focusWidget(), dialog.grid());
        EXPECT_EQ(brands.currentRow(), 0);
        QTest::keyClick(dialog.grid(), Qt::Key_Down);
        EXPECT_EQ(brands.currentRow(), 1);
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(values.value(0), QVariant(QStringLiteral("NIKE")));
    EXPECT_EQ(brands.currentRow(), 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridKeyTest, ::testing::Values(Qt::Key_Down, Qt::Key_PageDown),
                         [](const auto &info) { return info.param == Qt::Key_Down ? "Down" : "PageDown"; });

// OK on an empty result acts as a cancel: the result is Rejected and values are left alone. The
// query ends on the NIKE row named by the previous values.
TEST(LookupDialog, OkOnAnEmptyResultCancelsAndKeepsThePreviousPick)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    QStringList names{"M_CODE", "M_DESC", "M_ODESC"};
    QVariantList values{"NIKE", "Nike", "nike inc"};
    const bool picked = search(brands, values, names, QStringLiteral("P"), [&](TfrmLookupDlg &dialog) {
        typeAndEnter(dialog, QStringLiteral("zzz"));
        EXPECT_TRUE(brands.isEmpty());
        dialog.okButton()->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_FALSE(picked);
    EXPECT_EQ(values, (QVariantList{"NIKE", "Nike", "nike inc"}));
    EXPECT_EQ(brands.sqlText(), brandListSql());
    EXPECT_EQ(brands.currentRow(), 3);
}

// A query that was closed is opened for the dialog and closed again once the dialog ends.
// Ctrl+Return picks the current row without a search, which here is AD, first in code order.
TEST(LookupDialog, AClosedQueryIsOpenedForTheSearchAndClosedAgain)
{
    SqlDataset brands(appDb(), brandListSql());
    QVariantList values;
    QStringList names;
    const bool picked = search(brands, values, names, QStringLiteral("P"), [&](TfrmLookupDlg &dialog) {
        EXPECT_TRUE(brands.isOpen());
        QTest::keyClick(dialog.searchEdit(), Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(values.value(0), QVariant(QStringLiteral("AD")));
    EXPECT_FALSE(brands.isOpen());
    EXPECT_EQ(brands.sqlText(), brandListSql());
}

// Begin "a" on Description gives Adidas and Admiral. The steps below show that neither a new
// search-by entry nor a match button re-runs the query. Only Enter does, and Enter on empty text
// drops the condition.
TEST(LookupDialog, EmptyTextClearsTheConditionAndSearchByKeepsIt)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    QVariantList values;
    QStringList names;
    search(brands, values, names, QStringLiteral("B"), [&](TfrmLookupDlg &dialog) {
        chooseSearchBy(dialog, QStringLiteral("Description"));
        typeAndEnter(dialog, QStringLiteral("a"));
        EXPECT_EQ(codesOf(brands), (QStringList{"AD", "ADM"}));
        // Another search-by entry clears the text, keeps the condition and sorts by the new field.
        chooseSearchBy(dialog, QStringLiteral("Other Description"));
        EXPECT_TRUE(dialog.searchEdit()->text().isEmpty());
        EXPECT_EQ(dialog.condition(), QStringLiteral("Upper(M_DESC) LIKE Upper('a%')"));
        // The grid shows the new search field first.
        EXPECT_EQ(dialog.grid()->shownFields().value(0), QStringLiteral("M_ODESC"));
        EXPECT_EQ(codesOf(brands), (QStringList{"AD", "ADM"}));
        // A match button clears the text and runs nothing.
        QTest::keyClicks(dialog.searchEdit(), QStringLiteral("xyz"));
        dialog.matchButton(Match::Exact)->click();
        EXPECT_TRUE(dialog.searchEdit()->text().isEmpty());
        EXPECT_EQ(codesOf(brands), (QStringList{"AD", "ADM"}));
        // Enter on no text lifts the condition.
        QTest::keyClick(dialog.searchEdit(), Qt::Key_Return);
        EXPECT_TRUE(dialog.condition().isEmpty());
        EXPECT_EQ(brands.rowCount(), BrandCount);
        EXPECT_TRUE(dialog.isVisible());
        dialog.cancelButton()->click();
    });
}

// The titles "-" and " - " make both columns unsearchable, so the search-by list is empty and the
// condition gets an empty field name. The query then fails and leaves the dataset empty, with no
// message to the user. Return on the empty grid rejects the dialog. Afterwards the base text and
// all rows are back.
TEST(LookupDialog, WithoutSearchByEntriesTheQueryFailsQuietly)
{
    SqlDataset brands(appDb(), brandListSql());
    brands.open();
    RecordingUserPort user;
    QVariantList values;
    QStringList names;
    whenShown<TfrmLookupDlg>([&](TfrmLookupDlg &dialog) {
        EXPECT_EQ(dialog.searchByList()->count(), 0);
        EXPECT_EQ(dialog.grid()->shownFields(), (QStringList{"M_CODE", "M_DESC"}));
        typeAndEnter(dialog, QStringLiteral("a"));
        EXPECT_EQ(dialog.condition(), QStringLiteral("Upper() LIKE Upper('%a%')"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(brands.isEmpty());
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    const bool picked = ExecuteLookupDialog(brands, {QStringLiteral("M_CODE\t6\t-"), QStringLiteral("M_DESC\t30\t - ")},
                                            QString(), values, names, {}, {}, {}, {}, QString(), QString(),
                                            QStringLiteral("P"), nullptr, &user);
    EXPECT_FALSE(picked);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(brands.sqlText(), brandListSql());
    EXPECT_EQ(brands.rowCount(), BrandCount);
}

// With no column list, every field of the query is shown and titled from its name, so M_CODE
// becomes "M Code". Default "b" checks Begin, and the first search-by entry is M_CODE. The init
// handler runs once before the dialog is shown and narrows the query to codes after 'N'. The close
// handler refuses the first close.
TEST(LookupDialog, SetUpCaptionColumnsButtonsAndHandlers)
{
    SqlDataset brands(appDb(), QStringLiteral("Select M_Code, M_Desc From Mas_Brand Order By M_Code"));
    brands.open();
    QVariantList values;
    QStringList names;
    int inits = 0;
    int userClicks = 0;
    int closeAsks = 0;
    whenShown<TfrmLookupDlg>([&](TfrmLookupDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Trimming Search Record"));
        EXPECT_EQ(inits, 1);
        EXPECT_TRUE(dialog.matchButton(Match::Begin)->isChecked());
        // No column list: every field, titled from its name.
        EXPECT_EQ(dialog.columnList(), (QStringList{"M_CODE\t8\tM Code", "M_DESC\t40\tM Desc"}));
        EXPECT_EQ(dialog.searchByList()->count(), 2);
        EXPECT_EQ(dialog.searchField(), QStringLiteral("M_CODE"));
        // The init handler narrowed the text: that is the base now.
        EXPECT_EQ(codesOf(brands), (QStringList{"NIKE", "N_B", "O'NEIL"}));
        // Only the second user button has a caption; it stands where the first would.
        EXPECT_FALSE(dialog.userButton1()->isVisible());
        ASSERT_TRUE(dialog.userButton2()->isVisible());
        EXPECT_LE(dialog.userButton2()->x(), 12);
        dialog.userButton2()->click();
        EXPECT_EQ(userClicks, 1);
        // The match buttons stand 176, 88 and 4 pixels left of Cancel, or
        // further left when their texts need it; none overlaps the next and
        // all stay inside the dialog.
        const int cancelLeft = dialog.cancelButton()->mapTo(&dialog, QPoint()).x();
        int rightOfPrevious = 0;
        // Offsets are measured back from Cancel's left edge. rightOfPrevious carries each button's
        // right edge to the next check, which catches overlaps.
        const std::pair<Match, int> places[] = {{Match::Exact, 176}, {Match::Begin, 88}, {Match::Partial, 4}};
        for (const auto &[match, offset] : places) {
            const QRadioButton *button = dialog.matchButton(match);
            const int left = button->mapTo(&dialog, QPoint()).x();
            EXPECT_LE(left, cancelLeft - offset);
            EXPECT_GE(left, rightOfPrevious);
            rightOfPrevious = left + button->width();
        }
        EXPECT_LE(rightOfPrevious, dialog.width());
        // The size follows the columns; the height is 0.6 of the width, within the limits.
        EXPECT_EQ(dialog.width(), qMax(183, dialog.grid()->columnsWidth() + 38));
        EXPECT_EQ(dialog.height(), qMax(338, int(dialog.width() * 0.6)));
        // The close query refuses once.
        dialog.cancelButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.cancelButton()->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // The close handler sets canClose only from the second ask onward, so the first Cancel leaves
    // the dialog open.
    ExecuteLookupDialog(
        brands, {}, QString(), values, names,
        [&](TfrmLookupDlg &, bool &canClose) { canClose = ++closeAsks > 1; },
        [&](TfrmLookupDlg &dialog) {
            ++inits;
            // The dataset given to the dialog is the same brands query, so the cast holds here.
            // Its new text becomes the base that later searches splice into.
            auto &query = static_cast<SqlDataset &>(dialog.dataset());
            query.setSqlText(QStringLiteral("Select M_Code, M_Desc From Mas_Brand Where M_Code > 'N'"));
            query.open();
        },
        [&](TfrmLookupDlg &) { ++userClicks; }, {}, QStringLiteral("Clear"), QString(), QStringLiteral("b"));
    EXPECT_EQ(closeAsks, 2);
    // What the init handler set is the text the query keeps.
    EXPECT_EQ(brands.sqlText(), QStringLiteral("Select M_Code, M_Desc From Mas_Brand Where M_Code > 'N'"));
}

// On a model the search does not narrow the rows. It moves the current row to the first match. BAN
// finds banana at row 1. "BANx" finds nothing, gives an information message and leaves the row at
// 1. Quantity 7 finds cherry at row 2. "seven" in the integer field gives a conversion error, and
// the dialog stays open.
TEST(LookupDialog, AModelIsPositionedInPlace)
{
    QStandardItemModel rows(0, 2);
    rows.setHorizontalHeaderLabels({QStringLiteral("NAME"), QStringLiteral("QTY")});
    const std::pair<const char *, int> items[] = {{"apple", 3}, {"banana", 12}, {"cherry", 7}};
    for (const auto &[name, qty] : items) {
        auto *qtyItem = new QStandardItem;
        qtyItem->setData(qty, Qt::EditRole);
        rows.appendRow({new QStandardItem(QString::fromUtf8(name)), qtyItem});
    }
    ModelDataset fruit(&rows);
    FieldDef name;
    name.name = QStringLiteral("NAME");
    FieldDef qty;
    qty.name = QStringLiteral("QTY");
    // Marking QTY as Integer makes the typed text go through TextToFieldValue, which is why the
    // error text matches the UtilsTest conversion message.
    qty.type = FieldType::Integer;
    fruit.setFields({name, qty});

    RecordingUserPort user;
    QVariantList values;
    QStringList names;
    whenShown<TfrmLookupDlg>([&](TfrmLookupDlg &dialog) {
        typeAndEnter(dialog, QStringLiteral("BAN"));
        EXPECT_EQ(fruit.currentRow(), 1);
        EXPECT_EQ(dialog.grid()->currentIndex().row(), 1);
        typeAndEnter(dialog, QStringLiteral("x"));
        EXPECT_EQ(fruit.currentRow(), 1);
        // Choosing another search-by entry clears the edit, so "7" is typed on its own. The edit
        // must be cleared by hand before "seven" below.
        chooseSearchBy(dialog, QStringLiteral("Quantity"));
        typeAndEnter(dialog, QStringLiteral("7"));
        EXPECT_EQ(fruit.currentRow(), 2);
        dialog.searchEdit()->clear();
        typeAndEnter(dialog, QStringLiteral("seven"));
        EXPECT_TRUE(dialog.isVisible());
        dialog.okButton()->click();
    });
    const bool picked = ExecuteLookupDialog(fruit, {QStringLiteral("NAME\t10\tName"), QStringLiteral("QTY\t5\tQuantity")},
                                            QStringLiteral("Fruit"), values, names, {}, {}, {}, {}, QString(),
                                            QString(), QStringLiteral("P"), nullptr, &user);
    ASSERT_TRUE(picked);
    EXPECT_EQ(names, (QStringList{"NAME", "QTY"}));
    EXPECT_EQ(values.value(0), QVariant(QStringLiteral("cherry")));
    EXPECT_EQ(fruit.currentRow(), 2);
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(user.messages[0].text, QStringLiteral("Name BANx Not Found !"));
    EXPECT_EQ(user.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(user.messages[1].text, QStringLiteral("'seven' is not a valid integer value"));
}

} // namespace
