#pragma once
// The stock import's own texts, shown by both front ends.

#include <QString>

namespace brindler::import {

// The one customer layout the import knows.
inline const QString MerleCustomer = QStringLiteral("MERLE");

// Followed by the file name.
inline const QString FileNotFoundText = QStringLiteral("File Not Found !\r\n");
inline const QString CustomerCodeEmptyText =
    QStringLiteral("Customer Code Empty !\r\nPlease key in the customer code.");

// Progress labels, each followed by its value.
inline const QString TotalRecordLabel = QStringLiteral("Total Record # : ");
inline const QString PluCodeLabel = QStringLiteral("Plu Code : ");

} // namespace brindler::import
