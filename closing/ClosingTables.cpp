/*
 * Describes the seven tables that hold a closing: each table's name, its database, its store,
 * terminal and date columns, and a label for the reports. Each accessor builds a function-local
 * static on its first call, so the references it returns stay valid for the rest of the program.
 * Table and column names are read from the catalogue.
 */
#include "ClosingTables.h"

#include "Catalogue.h"

namespace brindler {

const ClosingTable &closeInfoTable()
{
    namespace t = cat::PosCloseInfo;
    // The closing record lives on Stk, and its terminal column is CtrNo.
    static const ClosingTable table{t::Table, LogicalDb::Stk, t::Store, t::CtrNo, t::CloseDate,
                                    QStringLiteral("POS_CloseInfo")};
    return table;
}

const ClosingTable &auditTable()
{
    namespace t = cat::CtrAudit;
    // The audit record lives on His, and its terminal column is Code rather than CtrNo.
    static const ClosingTable table{t::Table, LogicalDb::His, t::Store, t::Code, t::CloseDate,
                                    QStringLiteral("CTRAudit")};
    return table;
}

const std::array<ClosingTable, 5> &transactionTables()
{
    namespace pay = cat::PosPayment;
    namespace sum = cat::PosPaySumm;
    namespace sal = cat::PosSales;
    namespace dtl = cat::PosSalesDtl;
    namespace tv = cat::PosTransVoid;
    // This order sets the order of the report lines and of the Update statements in moveClosing.
    // All five tables are on Stk, so their statements run in transaction part 0.
    static const std::array<ClosingTable, 5> tables{{
        {pay::Table, LogicalDb::Stk, pay::Store, pay::CtrNo, pay::CloseDate, QStringLiteral("POS_Payment")},
        {sum::Table, LogicalDb::Stk, sum::Store, sum::CtrNo, sum::CloseDate, QStringLiteral("POS_PaySumm")},
        {sal::Table, LogicalDb::Stk, sal::Store, sal::CtrNo, sal::CloseDate, QStringLiteral("POS_Sales")},
        {dtl::Table, LogicalDb::Stk, dtl::Store, dtl::CtrNo, dtl::CloseDate, QStringLiteral("POS_SalesDtl")},
        {tv::Table, LogicalDb::Stk, tv::Store, tv::CtrNo, tv::CloseDate, QStringLiteral("POS_TransVoid")},
    }};
    return tables;
}

} // namespace brindler
