// A report filled from a query on a real site: the comparison table of a
// demo site, loaded from its stock master and printed with the built-in
// stock balance layout.

#include "Databases.h"
#include "HandheldLayouts.h"
#include "QueryRows.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"
#include "Sql.h"
#include "TempSite.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::report;

// A demo site's stock master is copied into Tmp_Stock_Pda under one store, with S_Balance n and
// P_Balance n + 1 for the nth item. Those rows are queried back into ReportData and printed with
// the stock balance layout. The last page must show totals of count(count+1)/2, that plus count,
// and count, e.g. 6, 9 and 3 for three items.
TEST(QueryReport, ComparisonRowsFromTheTmpDatabasePrintWithTheirTotals)
{
    brindler::test::TempSite site(brindler::test::SiteContent::Demo);
    Databases &databases = site.databases();
    // The apostrophe checks the quoting of both the bound parameter and the literal in the later
    // select.
    const QString store = QStringLiteral("S'01");  // a quote on the way through SQL

    SqlQuery items(databases.db(LogicalDb::App));
    items.setForwardOnly(true);
    items.exec(QStringLiteral("Select M_PluCode, M_PluLinkID, M_Desc, M_Color, M_Size From Mas_Stock Order By M_PluLinkID"));
    {
        // All inserts go through one transaction, committed before the block ends.
        Transaction transaction(databases.db(LogicalDb::Tmp));
        SqlQuery insert(databases.db(LogicalDb::Tmp));
        insert.prepare(QStringLiteral("Insert Into Tmp_Stock_Pda (M_PluCode, M_PluLinkID, M_Desc, M_Color, M_Size, "
                                      "S_Store, S_Balance, P_Balance) Values (?, ?, ?, ?, ?, ?, ?, ?)"));
        int n = 0;
        while (items.next()) {
            ++n;
            for (int i = 0; i < 5; ++i)
                insert.bind(i, items.value(i));
            // n starts at 1, so every row's P_Balance exceeds its S_Balance by exactly 1.
            insert.bind(5, store).bind(6, double(n)).bind(7, double(n + 1)).exec();
        }
        transaction.commit();
    }

    SqlQuery rows(databases.db(LogicalDb::Tmp));
    rows.setForwardOnly(true);
    // q turns the store into an SQL literal, whose apostrophe would otherwise end the string
    // early.
    rows.exec(QStringLiteral("Select * From Tmp_Stock_Pda Where S_Store = ") + q(store) +
              QStringLiteral(" Order By M_PluLinkID"));
    const ReportData data = rowsOfQuery(rows.raw());
    // The count covers the whole table, so the query for the store must return every inserted row.
    const int count = SqlQuery::scalar(databases.db(LogicalDb::Tmp),
                                       QStringLiteral("Select Count(*) From Tmp_Stock_Pda")).toInt();
    ASSERT_GT(count, 0);
    EXPECT_EQ(data.rowCount(), count);
    // The column is looked up in lower case although the query returned it in another case.
    EXPECT_GE(data.columnIndex(QStringLiteral("m_plucode")), 0);

    Report report(pdaPalmStockBalanceLayout(), data);
    report.editLayout().setText(stockbalance::Store, store);
    const QString pdf = site.path(QStringLiteral("balance.pdf"));
    writePdf(report, pdf);
    report::test::keepCopy(pdf);
    const int pages = report::test::pdfPageCount(pdf);
    const QString last = report::test::pdfText(pdf, pages);
    const int pcTotal = count * (count + 1) / 2;
    EXPECT_TRUE(last.contains(QRegularExpression(
        QStringLiteral("TOTAL :\\s+%1\\s+%2\\s+%3\\b").arg(pcTotal).arg(pcTotal + count).arg(count))))
        << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Page : %1 of %1").arg(pages)));
    const QString first = report::test::pdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("STORE :\\s+S'01"))));
    // The code of the first row, trimmed, must appear on page 1.
    EXPECT_TRUE(first.contains(data.value(0, QStringLiteral("M_PLUCODE")).toString().trimmed()));
}
