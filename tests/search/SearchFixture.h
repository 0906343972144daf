#pragma once
// A site shared by the search tests: an empty site whose brand list holds
// a few known rows, so a search can be checked row by row.

#include "TempSite.h"

#include <QSqlDatabase>
#include <QString>

namespace brindler::test {

// The brand rows of the fixture, in code order:
//   AD      Adidas           ad sport
//   ADM     Admiral          admiral uk
//   BATA    Bata             bata shoes
//   NIKE    Nike             nike inc
//   N_B     New Balance      new_balance
//   O'NEIL  O'Neill          oneill
inline constexpr int BrandCount = 6;

// Stores on Sys and their terminals on App:
//   S01  Main Street  Flagship   terminals T1 Front till, T2 Back till
//   S02  Harbour      Outlet     terminal  T9 Kiosk

// The site, built on first use and kept for the whole test program.
TempSite &searchSite();
// The App connection of that site, where the brands live.
QSqlDatabase appDb();
QSqlDatabase sysDb();

// "Select M_Code, M_Desc, M_ODesc From Mas_Brand Order By M_Code".
QString brandListSql();

} // namespace brindler::test
