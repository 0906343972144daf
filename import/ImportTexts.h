#pragma once
// The stock import's own texts, shown by both front ends.

#include <QCoreApplication>
#include <QString>

namespace brindler::import {

// The one customer layout the import knows.
inline const QString MerleCustomer = QStringLiteral("MERLE");

// Followed by the file name.
inline QString fileNotFoundText()
{
    return QCoreApplication::translate("StockImport", "File Not Found !\r\n");
}
inline QString customerCodeEmptyText()
{
    return QCoreApplication::translate("StockImport", "Customer Code Empty !\r\nPlease key in the customer code.");
}

// Progress labels, each followed by its value.
inline QString totalRecordCaption()
{
    return QCoreApplication::translate("StockImport", "Total Record # : ");
}
inline QString pluCodeCaption()
{
    return QCoreApplication::translate("StockImport", "Plu Code : ");
}

} // namespace brindler::import
