#pragma once
// A small shop for the shelf label tests, written straight into a site's
// App database (dates count from the day the test runs):
//
//   item  plu   brand  M_Barcode      further barcodes  RETAIL 1/1: price, offer, active, offer dates
//   I1    P003  B1     4006381333931                    1.99  1.50  T  yesterday .. in 10 days
//   I2    P001  O'B    (none)         B-200, B-100      5.00  4.00  F  (an offer without dates)
//   I3    P002  B2     (blank)                          3.00  0     T  (no offer: 0)      + a 2/1 row
//   I4    P004  B2     (none)                           2.00  1.00  T  ended yesterday (no offer)
//   I5    P005  B3     5901234123457                    none (MEMBER 8.00 only)
//   I6    P006  B3     (none)                           4.00  4.50  T  (no offer: not below the price)
//   I7    P007  B3     SHELF-7                          3.00  2.00  T  from tomorrow, no end


#include <QDate>
#include <QSqlDatabase>

namespace brindler::test {

inline const QDate Today = QDate::currentDate();

void buildLabelShop(const QSqlDatabase &app);

} // namespace brindler::test
