// The repair dialog on a real site: the list with its record count, Find,
// Update Now under the run flag that refuses closing, and the refresh.

#include "Databases.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "TempSite.h"
#include "dlg_SalesUpdate.h"

#include <QDateEdit>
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
    QDialog *dialog = nullptr;
    bool stillOpenDuringRun = false;
    void keepResponsive() override
    {
        RecordingUserPort::keepResponsive();
        dialog->close();
        dialog->reject();
        stillOpenDuringRun = dialog->isVisible();
    }
};

} // namespace

TEST(SalesRepairDialog, ListsFindsUpdatesAndRefusesToCloseWhileRunning)
{
    TempSite site;
    QSqlDatabase stk = site.databases().db(LogicalDb::Stk);
    const QDate today = QDate::currentDate();
    for (const auto &[plu, sold, posted] : {std::tuple{"P1", 10, 7}, {"P2", 4, 1}}) {
        SqlQuery(stk).exec(QStringLiteral("INSERT INTO POS_SALESDTL (SDTL_STORE, SDTL_CTRNO, SDTL_CLOSEDATE, SDTL_STATUS, "
                                          "SDTL_ITEMTYPE, SDTL_UPDATE, SDTL_PLUNO, SDTL_PLULINKID, SDTL_QTY) VALUES "
                                          "('S001', '01', %1, 'NS', 'NM', 'T', %2, %3, %4)")
                               .arg(qDate(today), q(plu), q(QString(plu) + "-" + plu))
                               .arg(sold));
        SqlQuery(stk).exec(QStringLiteral("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_SALE) VALUES ('S001', %1, %2)")
                               .arg(q(QString(plu) + "-" + plu))
                               .arg(posted));
    }

    ClosingPort user;
    TdlgSalesUpdate dialog(site.databases(), user, site.folder(), nullptr, " And ( Sdtl_Store='S001') ", false);
    user.dialog = &dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Sales Update");
    EXPECT_EQ(dialog.fromDate().date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(dialog.recordCount().text(), "Record : 2");

    dialog.searchBox().setText("P9");
    QTest::keyClick(&dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(user.texts(), QStringList{"Plu Code Not Found!"});
    dialog.searchBox().setText("P2");
    dialog.FindClick();
    ASSERT_TRUE(dialog.grid().currentIndex().isValid());
    EXPECT_EQ(dialog.grid().model()->index(dialog.grid().currentIndex().row(), 1).data().toString(), "P2");

    user.messages.clear();
    dialog.UpdateNowClick();
    EXPECT_TRUE(user.stillOpenDuringRun) << "closing is refused during the run";
    EXPECT_EQ(user.texts(), QStringList{"Update Completed!"});
    EXPECT_FALSE(dialog.running());
    EXPECT_EQ(dialog.recordCount().text(), "Record : 0") << "filtered again after the update";
    dialog.CloseClick();
    EXPECT_FALSE(dialog.isVisible());
}
