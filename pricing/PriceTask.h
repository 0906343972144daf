#pragma once
// The arithmetic of price presetting: one of six tasks applied to the
// single-unit price row of an item. The unit-price tasks set M_Price and
// keep profit, margins and the offer discount consistent with it; the
// offer-price tasks set the offer price, its discount and the window in
// which the offer is active. Every step reads back what earlier steps
// wrote, as the row stores it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace brindler {
struct Settings;
}

namespace brindler::pricing {

// In the order of the "Task Functions" radio group.
enum class PriceTask : int {
    UnitPriceByPercent = 0,  // "Set Unit Price By %"
    MarkUpMargin = 1,        // "Set Mark-Up Margin %"
    FixedUnitPrice = 2,      // "Set Fixed Unit Price"
    OfferPriceByPercent = 3, // "Set Offer Price By %"
    OfferPriceByAmount = 4,  // "Set Offer Price By -"
    FixedOfferPrice = 5,     // "Set Fixed Offer Price"
};
inline constexpr int PriceTaskCount = 6;

// The radio group's captions, in task order: English source texts of the
// context "PriceTask" (the command line's --task takes them as they are;
// the dialog shows them translated).
const QStringList &priceTaskCaptions();
QString priceTaskCaption(PriceTask task);
// The caption of the task's value input ("Unit Price %", "Discount (-)").
QString priceTaskInputCaption(PriceTask task);
bool isUnitPriceTask(PriceTask task);
// The value input shows the rate picture (percentages) rather than the
// amount picture.
bool takesRate(PriceTask task);

// The four roundings of calculated values, each RoundValue with the
// settings' decimals, method and switch.
struct PriceRounding {
    int amountDecimals = 2;
    int costDecimals = 2;
    int rateDecimals = 2;
    bool priceRounding = false;
    int priceMethod = 0;
    bool generalRounding = false;
    int generalMethod = 0;

    static PriceRounding from(const Settings &settings);

    double price(double value) const;  // M_Price, M_DiscPrice
    double amount(double value) const; // M_DiscAmt
    double cost(double value) const;   // M_Profit
    double rate(double value) const;   // M_MarkUp, M_MarkDown, M_DiscPerc
};

// The offer window that the offer-price tasks write first.
struct OfferWindow {
    bool dateActive = false;
    QDate dateFrom;
    QDate dateTo;
    bool timeActive = false;
    QTime timeFrom;
    QTime timeTo;
};

// The price columns a task reads and writes. A null column is empty here
// and counts as 0 in the arithmetic; a column no step writes keeps what it
// held, null included.
struct PriceValues {
    std::optional<double> price;     // M_Price
    std::optional<double> profit;    // M_Profit
    std::optional<double> markUp;    // M_MarkUp
    std::optional<double> markDown;  // M_MarkDown
    std::optional<double> discPrice; // M_DiscPrice
    std::optional<double> discAmt;   // M_DiscAmt
    std::optional<double> discPerc;  // M_DiscPerc
    QString dateActive;              // M_DateActive
    QDate dateFrom;                  // M_DateFrom (null when invalid)
    QDate dateTo;                    // M_DateTo
    QString timeActive;              // M_TimeActive
    QTime timeFrom;                  // M_TimeFrom
    QTime timeTo;                    // M_TimeTo
};

// Applies `task` with its input `value` to `row`; `unitCost` is the item's
// M_UnitCost (0 when null). `window` is used by the offer-price tasks only.
void applyPriceTask(PriceTask task, double value, double unitCost, const OfferWindow &window,
                    const PriceRounding &rounding, PriceValues &row);

} // namespace brindler::pricing
