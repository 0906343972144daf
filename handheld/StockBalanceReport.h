#pragma once
// Step C of the stock balance comparison, "Pda Palm Stock Balance Report":
// a store's rows of TMP_STOCK_PDA in M_PLULINKID order with the PC
// balance, the handheld count and the variance (handheld less PC), their
// totals and the signature footer. The layout is "Pda Palm Stock
// Balance.rtm" in the report folder, or the built-in one.
//
// For the shops that ask for it, the report can also show the variance
// valued at cost: the variance times the item's average cost, or its unit
// cost when the store holds no average cost for it (an item counted but
// not on the PC's books has none). The column and its total are hidden in
// the built-in layout; the designer or an option shows them.

#include "Report.h"

#include <QString>

namespace brindler {
class Databases;
struct Settings;
}

namespace brindler::handheld {

struct StockBalanceSkips {
    bool zeroBalance = false;  // "Skip Zero Balance": keeps S_BALANCE > 0 only
    bool zeroPda = false;      // "Skip Zero PdaPalm": keeps P_BALANCE > 0 only
};

// Data columns beyond those of TMP_STOCK_PDA.
inline const QString VarianceColumn = QStringLiteral("VARIANCE");
inline const QString ValuationCostColumn = QStringLiteral("VALUATION_COST");
inline const QString ValuedVarianceColumn = QStringLiteral("VALUED_VARIANCE");

// The valued-variance elements of the layout.
inline const QString ValuedVarianceHeading = QStringLiteral("Valued Variance Heading");
inline const QString ValuedVariance = QStringLiteral("Valued Variance");
inline const QString TotalValuedVariance = QStringLiteral("Total Valued Variance");
inline const QString ValuedVarianceRule = QStringLiteral("Valued Variance Rule");
inline const QString ValuedVarianceDoubleRule = QStringLiteral("Valued Variance Double Rule");
inline const QStringList ValuedVarianceElements{ValuedVarianceHeading, ValuedVariance, TotalValuedVariance,
                                                ValuedVarianceRule, ValuedVarianceDoubleRule};

// The report's query on Tmp with its filter.
QString stockBalanceQueryText(const QString &store, const StockBalanceSkips &skips);
// The rows of the query with the computed columns. Throws DatabaseError.
report::ReportData stockBalanceData(Databases &databases, const QString &store, const StockBalanceSkips &skips);

QString stockBalanceLayoutPath(const Settings &settings);
// The report module's layout with room made on the right for the valued
// variance column, which starts hidden.
report::ReportLayout stockBalanceBuiltInLayout();
// The layout as printed (file or built-in) with the company line and the
// pictures of the settings applied; `problem` receives a message when a
// layout file exists but cannot be used.
report::ReportLayout stockBalanceLayout(const Settings &settings, QString *problem = nullptr);
bool hasValuedVariance(const report::ReportLayout &layout);

struct StockBalanceReportOptions {
    StockBalanceSkips skips;
    // Shows the valued variance whatever the layout says; otherwise the
    // layout decides.
    bool forceValued = false;
};

report::Report buildStockBalanceReport(const Settings &settings, Databases &databases, const QString &store,
                                       const StockBalanceReportOptions &options, QString *problem = nullptr);

} // namespace brindler::handheld
