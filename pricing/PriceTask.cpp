/*
 * Computes the new price columns of one stock-price row for each of the six price tasks, and
 * supplies the captions and rounding those tasks use. applyPriceTask changes the row in place: the
 * unit-price tasks set price and profit, then recompute mark-up, mark-down and the discount amount
 * and percentage around the unchanged offer price. The offer tasks copy the offer window's
 * activation fields and derive offer price, amount and percentage from the current unit price.
 * PriceRounding, built from Settings, rounds prices with the price rounding method and everything
 * else with the general one.
 */
#include "PriceTask.h"

#include "Settings.h"
#include "uni_Message.h"

namespace brindler::pricing {

namespace {

// A column without a value counts as 0 in every calculation below.
double valueOf(const std::optional<double> &column)
{
    return column.value_or(0.0);
}

// Margin block of the unit-price tasks: mark-up and mark-down from the
// profit, guarded against a zero cost or price.
void marginBlock(double cost, const PriceRounding &rounding, PriceValues &row)
{
    const double price = valueOf(row.price);
    const double profit = valueOf(row.profit);
    // Example: cost 8, price 10, profit 2 give mark-up 25 and mark-down 20; cost 0 with price 10
    // gives mark-up 0 and mark-down 100.
    if (cost == 0 && price == 0) {
        row.markUp = 0.0;
        row.markDown = 0.0;
    } else if (cost == 0) {
        row.markUp = 0.0;
        row.markDown = 100.0;
    } else if (price == 0) {
        row.markUp = -100.0;
        row.markDown = 0.0;
    } else {
        row.markUp = rounding.rate(profit / cost * 100);
        row.markDown = rounding.rate(profit / price * 100);
    }
}

// Discount block: the offer price stays, its amount and percentage follow
// the new unit price.
void discountBlock(const PriceRounding &rounding, PriceValues &row)
{
    const double price = valueOf(row.price);
    // Example: price 12 with offer price 9 gives amount 3 and percentage 25; a zero price gives
    // percentage 0.
    row.discAmt = rounding.amount(price - valueOf(row.discPrice));
    row.discPerc = price != 0 ? rounding.rate(valueOf(row.discAmt) / price * 100) : 0.0;
}

void activationFields(const OfferWindow &window, PriceValues &row)
{
    // The flags are stored as the strings "T" and "F".
    row.dateActive = window.dateActive ? QStringLiteral("T") : QStringLiteral("F");
    row.dateFrom = window.dateFrom;
    row.dateTo = window.dateTo;
    row.timeActive = window.timeActive ? QStringLiteral("T") : QStringLiteral("F");
    row.timeFrom = window.timeFrom;
    row.timeTo = window.timeTo;
}

} // namespace

const QStringList &priceTaskCaptions()
{
    // Looked up by int(task), so the order must follow the PriceTask values; value() returns an
    // empty string for an index out of range.
    static const QStringList captions{
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Unit Price By %")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Mark-Up Margin %")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Fixed Unit Price")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Offer Price By %")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Offer Price By -")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Set Fixed Offer Price")),
    };
    return captions;
}

QString priceTaskCaption(PriceTask task)
{
    return priceTaskCaptions().value(int(task));
}

QString priceTaskInputCaption(PriceTask task)
{
    static const QStringList captions{
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Unit Price %")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Mark-Up %")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Fixed Unit Price")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Discount (%)")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Discount (-)")),
        QStringLiteral(QT_TRANSLATE_NOOP("PriceTask", "Fixed Offer Price")),
    };
    return captions.value(int(task));
}

bool isUnitPriceTask(PriceTask task)
{
    // Relies on every unit-price task having an enum value no greater than FixedUnitPrice and
    // every offer task a greater one.
    return int(task) <= int(PriceTask::FixedUnitPrice);
}

bool takesRate(PriceTask task)
{
    // These tasks take a percentage as input; the others take an amount or a price.
    return task == PriceTask::UnitPriceByPercent || task == PriceTask::MarkUpMargin ||
           task == PriceTask::OfferPriceByPercent;
}

PriceRounding PriceRounding::from(const Settings &settings)
{
    PriceRounding rounding;
    rounding.amountDecimals = settings.AmountDecimals;
    rounding.costDecimals = settings.CostDecimals;
    rounding.rateDecimals = settings.RateDecimals;
    rounding.priceRounding = settings.PriceRounding;
    rounding.priceMethod = settings.PriceRoundingMethod;
    rounding.generalRounding = settings.GeneralRounding;
    rounding.generalMethod = settings.GeneralRoundingMethod;
    return rounding;
}

double PriceRounding::price(double value) const
{
    // Only prices use the price rounding setting and method; amounts, costs and rates share the
    // general ones and differ only in decimals.
    return RoundValue(-amountDecimals, priceMethod, priceRounding, value);
}

double PriceRounding::amount(double value) const
{
    return RoundValue(-amountDecimals, generalMethod, generalRounding, value);
}

double PriceRounding::cost(double value) const
{
    return RoundValue(-costDecimals, generalMethod, generalRounding, value);
}

double PriceRounding::rate(double value) const
{
    return RoundValue(-rateDecimals, generalMethod, generalRounding, value);
}

void applyPriceTask(PriceTask task, double value, double unitCost, const OfferWindow &window,
                    const PriceRounding &rounding, PriceValues &row)
{
    const double cost = unitCost;
    switch (task) {
    case PriceTask::UnitPriceByPercent: {
        const double before = valueOf(row.price);
        // Example: price 10 with value 15 gives 10 + 1.5 = 11.5 before rounding.
        row.price = rounding.price(before + (value * before / 100));
        row.profit = rounding.cost(valueOf(row.price) - cost);
        marginBlock(cost, rounding, row);
        discountBlock(rounding, row);
        break;
    }
    case PriceTask::MarkUpMargin: {
        // The entered mark-up is kept unrounded. Example: cost 8 at 25 gives profit 2, price 10,
        // mark-down 20; a zero cost gives profit 0 and so price 0.
        row.markUp = value;
        row.profit = cost != 0 ? rounding.cost(cost * (valueOf(row.markUp) / 100)) : 0.0;
        row.price = rounding.price(cost + valueOf(row.profit));
        const double price = valueOf(row.price);
        row.markDown = price != 0 ? rounding.rate(valueOf(row.profit) / price * 100) : 0.0;
        discountBlock(rounding, row);
        break;
    }
    case PriceTask::FixedUnitPrice:
        // The fixed price is stored as given, without price rounding.
        row.price = value;
        row.profit = rounding.cost(valueOf(row.price) - cost);
        marginBlock(cost, rounding, row);
        discountBlock(rounding, row);
        break;
    case PriceTask::OfferPriceByPercent: {
        // The activation fields are set before the price check below, so they change even when the
        // discount columns do not.
        activationFields(window, row);
        const double price = valueOf(row.price);
        row.discPerc = value;
        // Example: price 20 at 10 percent gives offer price 18 and amount 2.
        row.discPrice = rounding.price(price - (valueOf(row.discPerc) * price / 100));
        row.discAmt = rounding.amount(price - valueOf(row.discPrice));
        break;
    }
    case PriceTask::OfferPriceByAmount: {
        activationFields(window, row);
        const double price = valueOf(row.price);
        // With a zero unit price the amount is not applied and the discount columns keep their
        // values.
        if (price != 0) {
            row.discAmt = value;
            row.discPrice = rounding.price(price - valueOf(row.discAmt));
            row.discPerc = rounding.rate(valueOf(row.discAmt) / price * 100);
        }
        break;
    }
    case PriceTask::FixedOfferPrice: {
        activationFields(window, row);
        const double price = valueOf(row.price);
        if (price != 0) {
            row.discPrice = value;
            row.discAmt = rounding.amount(price - valueOf(row.discPrice));
            row.discPerc = rounding.rate(valueOf(row.discAmt) / price * 100);
        }
        break;
    }
    }
}

} // namespace brindler::pricing
