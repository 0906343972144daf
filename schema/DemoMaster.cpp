/*
 * Writes the master side of the demo site: stores and terminals, seven code lists, stock items
 * with their price, barcode and supplier rows, and the stock-take preparation, each through a
 * BatchInsert on a connection from Databases. fillMasterData runs these steps in a fixed order,
 * with the App indexes deferred until all items are in. Every item row is rebuilt from
 * item(plan.seed, i), so the same seed and sizes always give the same rows. writeDemoHandheldFiles
 * picks its records from those same items without reading the database.
 */
#include "DemoMaster.h"

#include "BatchInsert.h"
#include "Catalogue.h"
#include "Databases.h"
#include "DemoModel.h"
#include "HandheldTemplate.h"
#include "SiteFiles.h"
#include "UserPort.h"

#include <QDateTime>
#include <QDir>

namespace brindler::demo {

namespace {

void fillCodeList(QSqlDatabase db, QLatin1String table, const std::vector<Code> &codes)
{
    namespace C = cat::MasBrand; // every code list has the same three columns
    BatchInsert insert(db, table, {C::Code, C::Desc, C::ODesc});
    for (const auto &c : codes)
        insert.add({c.code, c.desc, c.odesc});
}

void fillStores(Databases &databases, const DemoPlan &plan)
{
    const auto &levels = codeLists().priceLevels;
    {
        namespace M = cat::MasStore;
        BatchInsert insert(databases.db(M::Database), M::Table, {M::Code, M::Desc, M::ODesc, M::DefaultPrice});
        // Store s gets the second price level (MEMBER) when s % 3 == 2, so S003, S006 and so on
        // sell at member prices; closeTerminal picks its price column by the same rule, so the two
        // must change together.
        for (int s = 0; s < plan.sizes.stores; ++s) {
            const Code st = store(s);
            // Every third store sells at member prices.
            insert.add({st.code, st.desc, st.odesc, levels[s % 3 == 2 ? 1 : 0].code});
        }
    }
    namespace W = cat::MasWorkstation;
    BatchInsert insert(databases.db(W::Database), W::Table, {W::Code, W::Desc, W::ODesc, W::Store});
    // Every store gets terminals with the same codes "01" and "02", told apart only by the store
    // column; for example, the second terminal of store 0 is "Terminal 02", "Main Street counter
    // 2".
    for (int s = 0; s < plan.sizes.stores; ++s)
        for (int t = 0; t < TerminalsPerStore; ++t)
            insert.add({terminal(t), QStringLiteral("Terminal ") + terminal(t),
                        store(s).desc + QStringLiteral(" counter ") + QString::number(t + 1), store(s).code});
}

void fillItems(Databases &databases, const DemoPlan &plan, UserPort *port)
{
    const QSqlDatabase app = databases.db(LogicalDb::App);
    const auto &levels = codeLists().priceLevels;
    // Items are created well before the first trading day: with 30 days they date from 60 days
    // before lastClosing, at 09:00, while the first sales day is 29 days before it.
    const QDateTime created(plan.lastClosing.addDays(-plan.sizes.days - 30), QTime(9, 0));
    const QDate expire(2050, 1, 1);
    const QDate noOfferDate(1950, 1, 1);
    const QTime dayStart(0, 0);
    const QTime dayEnd(23, 59);
    const QString T = QStringLiteral("T");
    const QString F = QStringLiteral("F");

    namespace S = cat::MasStock;
    BatchInsert stock(app, S::Table,
                      {S::PluCode, S::LinkCode, S::PluLinkId, S::Barcode, S::Alu, S::Desc, S::ODesc, S::Color,
                       S::Size, S::Brand, S::Category, S::Group, S::Department, S::StockPack, S::Shelf,
                       S::UnitCost, S::OrderCost, S::Type, S::Remark, S::RecvUnit, S::SaleUnit, S::OrdQty,
                       S::MinLevel, S::NormLevel, S::MaxLevel, S::Discount, S::Active, S::SalesPerson,
                       S::BelowCost, S::Sn, S::Commission, S::Point, S::PointCollect, S::NoReceipt,
                       S::QtyPerRcpt, S::Tax1, S::Tax2, S::Tax3, S::Tax4, S::Expire, S::CsRow, S::CsCol,
                       S::Create, S::Update});
    namespace P = cat::MasStockPrice;
    BatchInsert price(app, P::Table,
                      {P::PluCode, P::LinkCode, P::PluLinkId, P::Level, P::Qty, P::OfQty, P::Price, P::Profit,
                       P::MarkUp, P::MarkDown, P::DiscPrice, P::DiscAmt, P::DiscPerc, P::DateActive, P::DateFrom,
                       P::DateTo, P::TimeActive, P::TimeFrom, P::TimeTo, P::MixMatch});
    namespace B = cat::MasStockBarcode;
    BatchInsert barcode(app, B::Table, {B::PluLinkId, B::Barcode});
    namespace U = cat::MasStockSupp;
    BatchInsert supplier(app, U::Table, {U::PluCode, U::LinkCode, U::PluLinkId, U::Supplier, U::CsRow, U::CsCol});

    const int total = plan.sizes.items;
    for (int i = 0; i < total; ++i) {
        const Item it = item(plan.seed, i);
        stock.add({it.pluCode, it.linkCode, it.pluLinkId, it.barcode, it.alu, it.desc, it.odesc, it.color,
                   it.size, it.brand, it.category, it.group, it.department, QStringLiteral("PCS"), it.shelf,
                   it.unitCost, it.unitCost, QStringLiteral("NM"), QString(), 1.0, 1.0, 6.0, 2.0, 10.0, 24.0,
                   T, T, F, F, F, 0.0, 0.0, 0.0, 1.0, 0.0, T, F, F, F, expire, it.csRow, it.csCol,
                   created, created});
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const double p = it.prices[l];
            // For a level price of 14.90 and a unit cost of 10.00, profit is 4.90, markup 49.00
            // (profit over cost) and markdown 32.89 (profit over price); item() keeps unit cost at
            // 1.00 or more, so neither division meets zero.
            const double profit = round2(p - it.unitCost);
            // The offer runs at the first level only.
            const double offer = l == 0 ? it.offerPrice : 0.0;
            // An item with index % 7 == 3 has an offer at 90% of retail. For example, 14.90 gives
            // an offer of 13.41, a discount of 1.49 and 10.00 percent. All other levels and items
            // write zeros.
            const double offerAmount = offer > 0 ? round2(p - offer) : 0.0;
            price.add({it.pluCode, it.linkCode, it.pluLinkId, levels[l].code, 1.0, 1.0, p, profit,
                       round2(profit / it.unitCost * 100), round2(profit / p * 100), offer, offerAmount,
                       offer > 0 ? round2(offerAmount / p * 100) : 0.0, F, noOfferDate, noOfferDate, F,
                       dayStart, dayEnd, QStringLiteral("N")});
        }
        // Some items carry further barcodes; a few were keyed with stray
        // blanks or tabs around them, as shops' data has.
        if (i % 4 == 1) {
            // For i % 4 == 1 the main barcode is repeated here, next to "99" plus the PLU code
            // ("99100002" for index 1).
            barcode.add({it.pluLinkId, it.barcode});
            barcode.add({it.pluLinkId, QStringLiteral("99") + it.pluCode});
        }
        // For i % 97 == 5 the ALU is added with a leading blank and a trailing tab, e.g. "
        // ALU-100006\t"; index 5 also meets i % 4 == 1, so an item carries at most three extra
        // barcodes.
        if (i % 97 == 5)
            barcode.add({it.pluLinkId, QStringLiteral(" ") + it.alu + QStringLiteral("\t")});
        supplier.add({it.pluCode, it.linkCode, it.pluLinkId, it.supplier, 0, 0});
        // Progress is reported after every thousandth item only, so a site with fewer than 1000
        // items reports nothing here.
        if (port && i % 1000 == 999)
            port->partDone(gaugePercent(i + 1, total));
    }
}

// Prepared items (M_CS_ROW and M_CS_COL >= 0) for the handheld of every store.
void fillStockTake(Databases &databases, const DemoPlan &plan)
{
    namespace K = cat::MasStockTake;
    // Only prepared items (index % 10 == 0) are written, once per store: 2000 items and 3 stores
    // give 600 rows.
    BatchInsert take(databases.db(K::Database), K::Table,
                     {K::Code, K::PluCode, K::Barcode, K::Alu, K::Desc, K::Color, K::Size, K::PluLinkId, K::Brand,
                      K::Category, K::Group, K::Department, K::Shelf, K::CsRow, K::CsCol, K::Type, K::UnitCost});
    for (int i = 0; i < plan.sizes.items; ++i) {
        const Item it = item(plan.seed, i);
        if (!it.prepared())
            continue;
        for (int s = 0; s < plan.sizes.stores; ++s)
            take.add({store(s).code, it.pluCode, it.barcode, it.alu, it.desc, it.color, it.size, it.pluLinkId,
                      it.brand, it.category, it.group, it.department, it.shelf, it.csRow, it.csCol,
                      QStringLiteral("NM"), it.unitCost});
    }
}

} // namespace

void fillMasterData(Databases &databases, const DemoPlan &plan, UserPort *port)
{
    const CodeLists &lists = codeLists();
    const QSqlDatabase app = databases.db(LogicalDb::App);
    // Index upkeep on App is held back while the bulk rows go in and is rebuilt once, after the
    // items; the stock-take rows are written after the rebuild.
    DeferredIndexes appIndexes(app);
    fillStores(databases, plan);
    fillCodeList(app, cat::MasPriceLevel::Table, lists.priceLevels);
    fillCodeList(app, cat::MasBrand::Table, lists.brands);
    fillCodeList(app, cat::MasCategory::Table, lists.categories);
    fillCodeList(app, cat::MasGroup::Table, lists.groups);
    fillCodeList(app, cat::MasDepartment::Table, lists.departments);
    fillCodeList(app, cat::MasSupplier::Table, lists.suppliers);
    fillCodeList(app, cat::MasShelf::Table, lists.shelves);
    fillItems(databases, plan, port);
    appIndexes.rebuild();
    fillStockTake(databases, plan);
}

void writeDemoHandheldFiles(const DemoPlan &plan)
{
    const QDir folder(plan.handheldFolder);
    const QString templatePath = folder.filePath(HandheldTemplateName);
    // Both files belong to the first store, so they are named like "S001#A01.#dt" and sit next to
    // the template in the destination folder.
    const QString storeCode = store(0).code;
    for (const QString &shelf : {QStringLiteral("A01"), QStringLiteral("B01")}) {
        std::vector<HandheldRecord> records;
        // Up to six records per shelf, from the lowest-numbered prepared items on A01 or B01; the
        // counted quantity is 3 + i % 9, so item 10 counts 4. If no prepared item is on a shelf,
        // writeHandheldFile is still called, with an empty list.
        for (int i = 0; i < plan.sizes.items && records.size() < 6; ++i) {
            const Item it = item(plan.seed, i);
            if (it.prepared() && it.shelf == shelf)
                records.push_back({it.pluCode, it.desc, double(3 + i % 9), it.prices[0], it.unitCost,
                                   QStringLiteral("F")});
        }
        // Store, "#", shelf, "." and the stock-take type.
        writeHandheldFile(templatePath, folder.filePath(storeCode + QLatin1Char('#') + shelf + QStringLiteral(".#dt")),
                          records);
    }
}

} // namespace brindler::demo
