#pragma once
// The built-in layouts of the handheld count sheet and the stock balance
// report, and the names of the elements their dialogs fill, show and hide.
// A layout file of the same name in the report folder replaces the
// built-in one (LayoutFile.h). They keep the report module's namespace, as
// the element names are read beside its types.

#include "ReportLayout.h"

namespace brindler::report {

// The handheld data listing, one handheld file (one shelf) per report.
// Data columns: CODE, DESCRIP, COST, PRICE, QUANTITY.
namespace pdadata {
inline const QString FileName = QStringLiteral("Pda Palm Data.rtm");
inline const QString Company = QStringLiteral("Company");
inline const QString Store = QStringLiteral("Store");       // "code (description)"
inline const QString File = QStringLiteral("File");         // full path of the file
inline const QString Shelf = QStringLiteral("Shelf");
inline const QString CodeType = QStringLiteral("Code Type");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString UnitPrice = QStringLiteral("Unit Price");
inline const QString UnitCost = QStringLiteral("Unit Cost");
inline const QString TotalQuantity = QStringLiteral("Total Quantity");
inline const QString UnitPriceHeading = QStringLiteral("Unit Price Heading");
inline const QString UnitCostHeading = QStringLiteral("Unit Cost Heading");
inline const QString CertifyLine = QStringLiteral("Certify Line");
// What the "Unit Price", "Unit Cost" and "Certify Line" boxes show or hide.
inline const QStringList UnitPriceSwitch{UnitPrice, UnitPriceHeading};
inline const QStringList UnitCostSwitch{UnitCost, UnitCostHeading};
inline const QStringList CertifyLineSwitch{CertifyLine};
} // namespace pdadata

// The stock balance variance report of one store.
// Data columns: M_PLUCODE, M_DESC, M_COLOR, M_SIZE, S_BALANCE, P_BALANCE;
// the variance is computed by the layout as P_BALANCE - S_BALANCE.
namespace stockbalance {
inline const QString FileName = QStringLiteral("Pda Palm Stock Balance.rtm");
inline const QString Company = QStringLiteral("Company");
inline const QString Store = QStringLiteral("Store");
// The elements that take the quantity picture.
inline const QStringList QuantityElements{QStringLiteral("PC Qty"), QStringLiteral("PDA Qty"),
                                          QStringLiteral("Variance"), QStringLiteral("Total PC Qty"),
                                          QStringLiteral("Total PDA Qty"), QStringLiteral("Total Variance")};
} // namespace stockbalance

ReportLayout pdaPalmDataLayout();
ReportLayout pdaPalmStockBalanceLayout();

// Registers both as built-in layouts (BuiltInLayouts.h); the programs call
// it once at start.
void registerHandheldLayouts();

} // namespace brindler::report
