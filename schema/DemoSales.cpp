/*
 * Generates the trading history of the demo site. Every closed day, store and terminal gets
 * receipts with lines, payments, a void, a payment summary, a closing record and an audit row,
 * written by the writers of PosWriters. Lines of posted days are flagged as updated and summed per
 * store and item into postedSums. writeMovement turns those sums into STK_MOVEMENT rows, and
 * writePostingLog adds send and receive log rows for the posted days. One Rng drives all sales in
 * the fixed order day, store, terminal, so the same seed and sizes give the same history.
 */
#include "DemoMaster.h"

#include "BatchInsert.h"
#include "Catalogue.h"
#include "Databases.h"
#include "DemoModel.h"
#include "Sql.h"
#include "UserPort.h"

#include <QDateTime>
#include <map>

namespace brindler::demo {

namespace {

// What the posting has added to STK_MOVEMENT for one store and item.
struct Posted {
    // Sums over posted lines only; amount is net of the subtotal discount, and lastDate stays
    // invalid when the item never sold on a posted day.
    double qty = 0;
    double disc = 0;
    double amount = 0;
    double cost = 0;
    QDate lastDate;
};

// What a sales line needs of an item, kept for every item: cheaper than
// rebuilding the whole item for each of millions of lines.
struct SaleItem {
    QString pluCode;
    QString shortDesc;
    QString linkCode;
    QString pluLinkId;
    double unitCost;
    std::vector<double> prices;
};

// One entry per item index, so items[i] matches item(plan.seed, i) and the index drawn per line
// picks straight into it.
std::vector<SaleItem> saleItems(const DemoPlan &plan)
{
    std::vector<SaleItem> items;
    items.reserve(std::size_t(plan.sizes.items));
    for (int i = 0; i < plan.sizes.items; ++i) {
        Item it = item(plan.seed, i);
        items.push_back({it.pluCode, it.desc.left(20), it.linkCode, it.pluLinkId, it.unitCost, std::move(it.prices)});
    }
    return items;
}

// The POS tables of Stk, and the closing audit of His, written together.
struct PosWriters {
    explicit PosWriters(Databases &databases)
        : closeInfo(databases.db(LogicalDb::Stk), cat::PosCloseInfo::Table,
                    {cat::PosCloseInfo::Store, cat::PosCloseInfo::CtrNo, cat::PosCloseInfo::CloseDate,
                     cat::PosCloseInfo::Gross, cat::PosCloseInfo::NetSales}),
          payment(databases.db(LogicalDb::Stk), cat::PosPayment::Table,
                  {cat::PosPayment::Store, cat::PosPayment::CtrNo, cat::PosPayment::CloseDate,
                   cat::PosPayment::RcptNo, cat::PosPayment::Type, cat::PosPayment::Amount}),
          paySumm(databases.db(LogicalDb::Stk), cat::PosPaySumm::Table,
                  {cat::PosPaySumm::Store, cat::PosPaySumm::CtrNo, cat::PosPaySumm::CloseDate,
                   cat::PosPaySumm::Type, cat::PosPaySumm::Amount}),
          sales(databases.db(LogicalDb::Stk), cat::PosSales::Table,
                {cat::PosSales::Store, cat::PosSales::CtrNo, cat::PosSales::CloseDate, cat::PosSales::RcptNo,
                 cat::PosSales::Amount}),
          lines(databases.db(LogicalDb::Stk), cat::PosSalesDtl::Table,
                {cat::PosSalesDtl::Store, cat::PosSalesDtl::CtrNo, cat::PosSalesDtl::CloseDate,
                 cat::PosSalesDtl::RcptNo, cat::PosSalesDtl::Status, cat::PosSalesDtl::ItemType,
                 cat::PosSalesDtl::Update, cat::PosSalesDtl::PluNo, cat::PosSalesDtl::ShortDesc,
                 cat::PosSalesDtl::StkLinkCode, cat::PosSalesDtl::PluLinkId, cat::PosSalesDtl::Qty,
                 cat::PosSalesDtl::UnitCost, cat::PosSalesDtl::NetPrice, cat::PosSalesDtl::DiscByMny,
                 cat::PosSalesDtl::DiscSubTotal, cat::PosSalesDtl::DiscAmt},
                20000),
          voids(databases.db(LogicalDb::Stk), cat::PosTransVoid::Table,
                {cat::PosTransVoid::Store, cat::PosTransVoid::CtrNo, cat::PosTransVoid::CloseDate,
                 cat::PosTransVoid::RcptNo, cat::PosTransVoid::Amount}),
          audit(databases.db(LogicalDb::His), cat::CtrAudit::Table,
                {cat::CtrAudit::Store, cat::CtrAudit::Code, cat::CtrAudit::CloseDate})
    {
    }
    // Six writers use the Stk connection; audit uses His.
    BatchInsert closeInfo, payment, paySumm, sales, lines, voids, audit;
};

const char *const PaymentTypes[] = {"CASH", "CARD", "VOUCHER"};

double lineQuantity(Rng &rng)
{
    // Out of 100 draws: 2 returns of −1, 70 singles, 18 pairs, 7 of three and 3 of five.
    const int r = rng.below(100);
    if (r < 2)
        return -1; // a return
    if (r < 72)
        return 1;
    if (r < 90)
        return 2;
    return r < 97 ? 3 : 5;
}

// One terminal's trading day: receipts of one to five lines, their
// payments, a void, the payment summary and the closing record.
void closeTerminal(PosWriters &out, Rng &rng, const DemoPlan &plan, const std::vector<SaleItem> &items,
                   int storeIndex, int terminalIndex, const QDate &date, bool posted, int lineCount,
                   std::vector<Posted> &postedSums)
{
    const QString storeCode = store(storeIndex).code;
    const QString ctr = terminal(terminalIndex);
    // Same rule as fillStores: stores with index % 3 == 2 sell at the member level.
    const int level = storeIndex % 3 == 2 ? 1 : 0;
    double gross = 0;
    double net = 0;
    std::map<int, double> byPaymentType;
    int receipt = 0;
    // The last receipt is cut to fit; for example, 3 lines left and a draw of 5 gives 3. With
    // lineCount 0 no receipt is written, but the void, a zero closing and an audit row still are.
    for (int written = 0; written < lineCount;) {
        ++receipt;
        const int receiptLines = std::min(lineCount - written, 1 + rng.below(5));
        const bool subtotalDiscount = rng.chance(0.08);
        double receiptAmount = 0;
        for (int l = 0; l < receiptLines; ++l, ++written) {
            // The per-line draw order is item, quantity, void, type and money discount; changing
            // it changes every later line of the history.
            const int index = rng.below(plan.sizes.items);
            const SaleItem &it = items[std::size_t(index)];
            const double qty = lineQuantity(rng);
            const bool voided = rng.chance(0.01);
            const int typeRoll = rng.below(100);
            const QString itemType = typeRoll < 93 ? QStringLiteral("NM")
                                     : typeRoll < 98 ? QStringLiteral("CS") : QStringLiteral("SV");
            // At 14.90 with qty 2, gross is 29.80, a 10% money discount of 2.98 leaves 26.82, and
            // a subtotal discount of 1.34 brings the receipt share to 25.48; returns give negative
            // amounts the same way.
            const double lineGross = round2(qty * it.prices[level]);
            const double discByMoney = rng.chance(0.1) ? round2(lineGross * 0.1) : 0.0;
            const double netPrice = round2(lineGross - discByMoney);
            const double discSubTotal = subtotalDiscount ? round2(netPrice * 0.05) : 0.0;
            // The posting sends and marks "NS" lines of items "NM" and "CS" only.
            const bool postable = !voided && itemType != QLatin1String("SV");
            const QString update = posted && postable ? QStringLiteral("T") : QStringLiteral("F");
            out.lines.add({storeCode, ctr, date, receipt, voided ? QStringLiteral("VD") : QStringLiteral("NS"),
                           itemType, update, it.pluCode, it.shortDesc, it.linkCode, it.pluLinkId, qty,
                           it.unitCost, netPrice, discByMoney, discSubTotal, round2(discByMoney + discSubTotal)});
            // Voided lines are kept with status "VD" but left out of gross, net, the receipt
            // amount and the posted sums.
            if (voided)
                continue;
            gross += lineGross;
            receiptAmount += netPrice - discSubTotal;
            if (posted && postable) {
                // Store-major layout: store s, item i sits at s * items + i, as writeMovement
                // reads it.
                Posted &sum = postedSums[std::size_t(storeIndex) * plan.sizes.items + index];
                sum.qty += qty;
                sum.disc += discByMoney + discSubTotal;
                sum.amount += netPrice - discSubTotal;
                sum.cost += qty * it.unitCost;
                sum.lastDate = date;
            }
        }
        receiptAmount = round2(receiptAmount);
        // The second draw happens only when the first misses: 60% cash, about 36% card and 4%
        // voucher.
        const int payType = rng.below(10) < 6 ? 0 : rng.below(10) < 9 ? 1 : 2;
        out.sales.add({storeCode, ctr, date, receipt, receiptAmount});
        out.payment.add({storeCode, ctr, date, receipt, QLatin1String(PaymentTypes[payType]), receiptAmount});
        byPaymentType[payType] += receiptAmount;
        net += receiptAmount;
    }
    // One void per terminal and day, numbered after the last receipt, for 5.00 to 44.99.
    out.voids.add({storeCode, ctr, date, receipt + 1, round2(5 + rng.below(4000) / 100.0)});
    // The map writes summary rows in payment-type order and none for a type that was never used.
    for (const auto &[type, amount] : byPaymentType)
        out.paySumm.add({storeCode, ctr, date, QLatin1String(PaymentTypes[type]), round2(amount)});
    out.closeInfo.add({storeCode, ctr, date, round2(gross), round2(net)});
    out.audit.add({storeCode, ctr, date});
}

void writeMovement(Databases &databases, const DemoPlan &plan, const std::vector<Posted> &postedSums)
{
    namespace M = cat::StkMovement;
    BatchInsert movement(databases.db(M::Database), M::Table,
                         {M::Store, M::PluLinkId, M::PluCode, M::LinkCode, M::Sale, M::SaleDisc, M::SaleAmt,
                          M::SaleCost, M::YSale, M::YSaleDisc, M::YSaleAmt, M::YSaleCost, M::Balance, M::AvgCost,
                          M::LsDate, M::Update},
                         20000);
    const QVariant noDate(QMetaType::fromType<QDateTime>());
    for (int i = 0; i < plan.sizes.items; ++i) {
        const Item it = item(plan.seed, i);
        // A generator per item, apart from the sales one, draws opening stock of 20 to 119 per
        // store.
        Rng stockRng(plan.seed ^ (0xba1a9ceULL + std::uint64_t(i)));
        for (int s = 0; s < plan.sizes.stores; ++s) {
            const Posted &p = postedSums[std::size_t(s) * plan.sizes.items + i];
            const double opening = 20 + stockRng.below(100);
            // Items without a posted sale in a store get null timestamps of QDateTime type.
            const QVariant lastSale = p.lastDate.isValid() ? QVariant(QDateTime(p.lastDate, QTime(0, 0))) : noDate;
            const QVariant updated =
                p.lastDate.isValid() ? QVariant(QDateTime(p.lastDate, QTime(23, 45))) : noDate;
            // The same sums fill the plain and Y columns; balance is opening less the posted
            // quantity, so 50 less 7 leaves 43.
            movement.add({store(s).code, it.pluLinkId, it.pluCode, it.linkCode, p.qty, round2(p.disc),
                          round2(p.amount), round2(p.cost), p.qty, round2(p.disc), round2(p.amount), round2(p.cost),
                          opening - p.qty, it.unitCost, lastSale, updated});
        }
    }
}

// The send and receive rows the sales posting wrote for each posted day.
void writePostingLog(Databases &databases, const DemoPlan &plan, const QDate &firstDay, int postedDays)
{
    namespace L = cat::StkSalesUpdate;
    BatchInsert log(databases.db(L::Database), L::Table, {L::Date, L::Store, L::Message, L::Memo, L::Status});
    for (int d = 0; d < postedDays; ++d) {
        const QDate date = firstDay.addDays(d);
        for (int s = 0; s < plan.sizes.stores; ++s) {
            // Stores log ten seconds apart, and each receive row follows its send row by 5
            // seconds.
            const QDateTime at(date, QTime(23, 30, s * 10));
            log.add({at, store(s).code, QStringLiteral("Process Out Sales Date ") + sqlDateText(date), QString(), 0});
            log.add({at.addSecs(5), store(s).code, QStringLiteral("Process In Sales Date ") + sqlDateText(date),
                     QString(), 0});
        }
    }
}

} // namespace

void fillSalesData(Databases &databases, const DemoPlan &plan, UserPort *port)
{
    const DemoSizes &sizes = plan.sizes;
    // With 30 days, the run spans lastClosing − 29 to lastClosing; the last 3 days stay unposted,
    // leaving 27 posted.
    const QDate firstDay = plan.lastClosing.addDays(-(sizes.days - 1));
    const int postedDays = sizes.days - unpostedDays(sizes);
    std::vector<Posted> postedSums(std::size_t(sizes.stores) * sizes.items);
    Rng rng(plan.seed ^ 0x5a1e5ULL);
    const std::vector<SaleItem> items = saleItems(plan);
    DeferredIndexes stkIndexes(databases.db(LogicalDb::Stk));
    {
        // The braces end PosWriters before the movement is written and the Stk indexes are
        // rebuilt.
        PosWriters out(databases);
        for (int d = 0; d < sizes.days; ++d) {
            const QDate date = firstDay.addDays(d);
            for (int s = 0; s < sizes.stores; ++s)
                for (int t = 0; t < TerminalsPerStore; ++t) {
                    // The remainder goes to the first terminals: 201 lines a day gives 101 and
                    // 100.
                    const int lines = sizes.linesPerDay / TerminalsPerStore +
                                      (t < sizes.linesPerDay % TerminalsPerStore ? 1 : 0);
                    closeTerminal(out, rng, plan, items, s, t, date, d < postedDays, lines, postedSums);
                }
            if (port) {
                // Overall progress climbs from just above 10 to 80 over the days (12 after day 1
                // of 30), then moves to 85 before the movement rows.
                port->stepped(10 + 70 * (d + 1) / sizes.days, 100, QString());
                port->partDone(gaugePercent(d + 1, sizes.days));
            }
        }
    }
    if (port)
        port->stepped(85, 100, QString());
    writeMovement(databases, plan, postedSums);
    stkIndexes.rebuild();
    writePostingLog(databases, plan, firstDay, postedDays);
}

} // namespace brindler::demo
