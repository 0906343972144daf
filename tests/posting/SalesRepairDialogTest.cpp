// The repair dialog on a real site: the list with its record count, Find,
// Update Now under the run flag that refuses closing, the rows it reads
// again under the sales update's lock, and the refresh.

#include "Databases.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "TempSite.h"
#include "dlg_SalesUpdate.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::posting;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// Tries to close the dialog while the update asks its question.
class ClosingPort : public RecordingUserPort {
public:
    // The dialog under test; it is set after construction because the port has to exist first, as
    // it is passed to the dialog's constructor by reference.
    QDialog *dialog = nullptr;
    // Holds the visibility read right after the close attempts in the latest callback; the first
    // test expects it still true.
    bool stillOpenDuringRun = false;
    // Called back while Update Now runs. The base call keeps the recording behaviour, then both
    // close() and reject() are tried, since either one would normally end a QDialog.
    void keepResponsive() override
    {
        RecordingUserPort::keepResponsive();
        dialog->close();
        dialog->reject();
        stillOpenDuringRun = dialog->isVisible();
    }
};

// Notes the record count shown while the update corrects.
class CountingPort : public RecordingUserPort {
public:
    // Points at the dialog's record-count label and is set from dialog.recordCount() once the
    // dialog exists.
    QLabel *count = nullptr;
    // Gets one label text per callback, so the test sees the count at that moment, e.g. "Record :
    // 1" when only P2 is left to correct.
    QStringList countsDuringRun;
    void keepResponsive() override
    {
        RecordingUserPort::keepResponsive();
        countsDuringRun << count->text();
    }
};

// Builds the link id from the PLU code, so "P1" gives "P1-P1"; sold, posted and movementSale all
// key on it and must agree.
QString linkOf(const QString &plu)
{
    return plu + "-" + plu;
}

// A sales line of today marked as sent.
void sold(QSqlDatabase stk, const QString &plu, double qty, const QString &itemType = "NM")
{
    // Store S001, counter 01, status NS and update flag T with today's close date; the dialog's
    // range starts on the first of the month, so today's line is inside it.
    SqlQuery(stk)
        .prepare("INSERT INTO POS_SALESDTL (SDTL_STORE, SDTL_CTRNO, SDTL_CLOSEDATE, SDTL_STATUS, SDTL_ITEMTYPE, "
                 "SDTL_UPDATE, SDTL_PLUNO, SDTL_PLULINKID, SDTL_QTY) VALUES ('S001', '01', ?, 'NS', ?, 'T', ?, ?, ?)")
        .bind(0, QDate::currentDate()).bind(1, itemType).bind(2, plu).bind(3, linkOf(plu)).bind(4, qty)
        .exec();
}

// UPDATE OR INSERT … MATCHING keeps one movement row per store and link id, so a second call for
// P1 overwrites S_SALE, as the second test does to bring P1 from 7 to 10.
void posted(QSqlDatabase stk, const QString &plu, double sale)
{
    SqlQuery(stk)
        .prepare("UPDATE OR INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_SALE) VALUES ('S001', ?, ?) "
                 "MATCHING (S_STORE, S_PLULINKID)")
        .bind(0, linkOf(plu)).bind(1, sale)
        .exec();
}

// Looks the row up by link id alone, with the id quoted through q.
double movementSale(QSqlDatabase stk, const QString &plu)
{
    return SqlQuery::scalar(stk, "SELECT S_SALE FROM STK_MOVEMENT WHERE S_PLULINKID = " + q(linkOf(plu))).toDouble();
}

// Finds the grid row whose column 1 holds the PLU code and returns the asked column's text; "<not
// listed>" can never equal an expected value such as "" or "7".
QString cell(const TdlgSalesUpdate &dialog, const QString &plu, int column)
{
    const QAbstractItemModel &model = *dialog.grid().model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 1).data().toString() == plu)
            return model.index(row, column).data().toString();
    return "<not listed>";
}

} // namespace

// P1 is sold 10 and posted 7, and P2 is sold 4 and posted 1; both differ, so two records are
// listed.
TEST(SalesRepairDialog, ListsFindsUpdatesAndRefusesToCloseWhileRunning)
{
    TempSite site;
    QSqlDatabase stk = site.databases().db(LogicalDb::Stk);
    const QDate today = QDate::currentDate();
    for (const auto &[plu, qty, sale] : {std::tuple{"P1", 10, 7}, {"P2", 4, 1}}) {
        sold(stk, plu, qty);
        posted(stk, plu, sale);
    }

    ClosingPort user;
    TdlgSalesUpdate dialog(site.databases(), user, site.folder(), nullptr, " And ( Sdtl_Store='S001') ", false);
    user.dialog = &dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Sales Update");
    EXPECT_EQ(dialog.fromDate().date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(dialog.recordCount().text(), "Record : 2");
    // Every column and heading shows whole, one line per row.
    const QTableView &grid = dialog.grid();
    // The header is no wider than the viewport, so no column needs horizontal scrolling.
    EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width());
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GT(grid.columnWidth(column), grid.horizontalHeader()->fontMetrics().horizontalAdvance(title))
            << title.toStdString();
    }
    // A row lower than two font lines means no cell text is wrapped.
    EXPECT_LT(grid.rowHeight(0), 2 * grid.fontMetrics().height());

    // Return in the search box runs the same Find as the button; the unknown code P9 gives exactly
    // one message.
    dialog.searchBox().setText("P9");
    QTest::keyClick(&dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(user.texts(), QStringList{"Plu Code Not Found!"});
    dialog.searchBox().setText("P2");
    dialog.onFindClicked();
    ASSERT_TRUE(dialog.grid().currentIndex().isValid());
    EXPECT_EQ(dialog.grid().model()->index(dialog.grid().currentIndex().row(), 1).data().toString(), "P2");

    // Only the messages of the update itself are compared after this.
    user.messages.clear();
    dialog.onUpdateNowClicked();
    EXPECT_TRUE(user.stillOpenDuringRun) << "closing is refused during the run";
    EXPECT_EQ(user.texts(), QStringList{"Update Completed!"});
    EXPECT_FALSE(dialog.running());
    EXPECT_EQ(dialog.recordCount().text(), "Record : 0") << "filtered again after the update";
    dialog.onCloseClicked();
    EXPECT_FALSE(dialog.isVisible());
}

// P2 is sold as 4 NM plus 3 CS, so its column 3 shows 7, and column 4 stays empty without a
// movement row.
TEST(SalesRepairDialog, UpdateNowShowsAndCorrectsTheListReadAgainUnderTheLock)
{
    TempSite site;
    QSqlDatabase stk = site.databases().db(LogicalDb::Stk);
    sold(stk, "P1", 10);
    posted(stk, "P1", 7);
    sold(stk, "P2", 4, "NM"); // sold under two item types, never posted
    sold(stk, "P2", 3, "CS");

    CountingPort user;
    TdlgSalesUpdate dialog(site.databases(), user, site.folder(), nullptr, " And ( Sdtl_Store='S001') ", false);
    user.count = &dialog.recordCount();
    EXPECT_EQ(dialog.recordCount().text(), "Record : 2");
    EXPECT_EQ(cell(dialog, "P2", 3), "7");
    EXPECT_EQ(cell(dialog, "P2", 4), "") << "no movement row: nothing posted";

    // P1 now matches its sales before the update starts; because the update reads its list again,
    // only P2 is corrected and P2's movement row is created with 7.
    posted(stk, "P1", 10); // a run posts P1 before Update Now is pressed
    dialog.onUpdateNowClicked();
    EXPECT_EQ(user.countsDuringRun, QStringList{"Record : 1"}) << "only P2 is left to correct";
    EXPECT_EQ(user.texts(), QStringList{"Update Completed!"});
    EXPECT_EQ(movementSale(stk, "P1"), 10.0);
    EXPECT_EQ(movementSale(stk, "P2"), 7.0);
    EXPECT_EQ(dialog.recordCount().text(), "Record : 0");
}
