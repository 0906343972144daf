/*
 * Assembles the catalogue's tables into one list and looks up a table's logical database by name.
 * Each header namespace contributes its Table, Database and Columns through entry(), which copies
 * the fixed-size column array into a QList so tables of different widths fit the one TableInfo
 * type.
 */
#include "Catalogue.h"

namespace brindler::cat {

namespace {

template <std::size_t N>
TableInfo entry(QLatin1String name, LogicalDb database, const std::array<QLatin1String, N> &columns)
{
    // The QList holds copies of the QLatin1String views; the characters stay in the header's
    // string literals.
    return {name, database, QList<QLatin1String>(columns.begin(), columns.end())};
}

} // namespace

const QList<TableInfo> &tables()
{
    // A function-local static is built once, on the first call, and lives for the rest of the
    // program, so the returned reference stays valid. TmpStockPrice::Columns resolves to
    // MasStockPrice::Columns through that namespace's using-directive.
    static const QList<TableInfo> all{
        entry(MasStock::Table, MasStock::Database, MasStock::Columns),
        entry(MasStockPrice::Table, MasStockPrice::Database, MasStockPrice::Columns),
        entry(MasStockSupp::Table, MasStockSupp::Database, MasStockSupp::Columns),
        entry(MasStockBarcode::Table, MasStockBarcode::Database, MasStockBarcode::Columns),
        entry(MasBrand::Table, MasBrand::Database, MasBrand::Columns),
        entry(MasCategory::Table, MasCategory::Database, MasCategory::Columns),
        entry(MasGroup::Table, MasGroup::Database, MasGroup::Columns),
        entry(MasDepartment::Table, MasDepartment::Database, MasDepartment::Columns),
        entry(MasSupplier::Table, MasSupplier::Database, MasSupplier::Columns),
        entry(MasPriceLevel::Table, MasPriceLevel::Database, MasPriceLevel::Columns),
        entry(MasShelf::Table, MasShelf::Database, MasShelf::Columns),
        entry(MasWorkstation::Table, MasWorkstation::Database, MasWorkstation::Columns),
        entry(PosCloseInfo::Table, PosCloseInfo::Database, PosCloseInfo::Columns),
        entry(PosPayment::Table, PosPayment::Database, PosPayment::Columns),
        entry(PosPaySumm::Table, PosPaySumm::Database, PosPaySumm::Columns),
        entry(PosSales::Table, PosSales::Database, PosSales::Columns),
        entry(PosSalesDtl::Table, PosSalesDtl::Database, PosSalesDtl::Columns),
        entry(PosTransVoid::Table, PosTransVoid::Database, PosTransVoid::Columns),
        entry(StkMovement::Table, StkMovement::Database, StkMovement::Columns),
        entry(CtrAudit::Table, CtrAudit::Database, CtrAudit::Columns),
        entry(MasStockLog::Table, MasStockLog::Database, MasStockLog::Columns),
        entry(MasStockTake::Table, MasStockTake::Database, MasStockTake::Columns),
        entry(StkSalesUpdate::Table, StkSalesUpdate::Database, StkSalesUpdate::Columns),
        entry(MasStore::Table, MasStore::Database, MasStore::Columns),
        entry(TmpStockPrice::Table, TmpStockPrice::Database, TmpStockPrice::Columns),
        entry(TmpStockPda::Table, TmpStockPda::Database, TmpStockPda::Columns),
    };
    return all;
}

std::optional<LogicalDb> databaseOf(QAnyStringView table)
{
    // A linear search over the 26 entries; the names are distinct, so at most one matches, and
    // databaseOf("mas_stock_log") gives His.
    for (const TableInfo &info : tables())
        if (QAnyStringView::compare(table, info.name, Qt::CaseInsensitive) == 0)
            return info.database;
    return std::nullopt;
}

} // namespace brindler::cat
