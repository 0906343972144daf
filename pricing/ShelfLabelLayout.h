#pragma once
// The built-in layout of the shelf labels and the names of its elements
// and data columns. A layout file of the same name in the report folder
// replaces it (LayoutFile.h). It keeps the report module's namespace, as
// the element names are read beside its types.

#include "ReportLayout.h"

namespace brindler::report
{

// One label per stock item: description, unit price, the offer with its
// dates where one applies, PLU code and barcode.
namespace shelflabels
{
inline const QString FileName = QStringLiteral("Shelf Labels.rtm");
// The data columns the labels print.
inline const QString PluCodeColumn = QStringLiteral("M_PLUCODE");
inline const QString DescriptionColumn = QStringLiteral("M_DESC");
inline const QString PriceColumn = QStringLiteral("M_PRICE");
inline const QString OfferPriceColumn = QStringLiteral("OFFER_PRICE");     // null without an offer
inline const QString OfferFromColumn = QStringLiteral("OFFER_FROM");       // date, null without an offer
inline const QString OfferToColumn = QStringLiteral("OFFER_TO");           // date, null without an offer
inline const QString OfferCaptionColumn = QStringLiteral("OFFER_CAPTION"); // "Offer", empty without one
inline const QString OfferDatesColumn = QStringLiteral("OFFER_DATES");     // the dates as one text
inline const QString BarcodeColumn = QStringLiteral("BARCODE");
// The elements that take the amount picture.
inline const QStringList AmountElements{QStringLiteral("Price"), QStringLiteral("Offer Price")};
} // namespace shelflabels

// A4, 3 columns by 8 rows of 70 x 37 mm labels.
ReportLayout shelfLabelLayout();

// Registers it as a built-in layout (BuiltInLayouts.h); the programs call
// it once at start.
void registerPricingLayouts();

} // namespace brindler::report
