#pragma once
// Number display pictures as the settings files write them: "0", "0.00",
// "#,##0.00", "#,###,##0". "0" is a digit always shown, "#" a digit shown
// only when significant, a "," in the whole part groups thousands, the
// "." starts the decimals. Other characters before or after the digits
// are printed as they stand ("$0.00", "0.0 %"). Halves round away from zero.

#include <QString>

namespace brindler::report {

// The value through the picture; an empty picture gives the shortest
// plain decimal form.
QString formatPicture(double value, const QString &picture);

} // namespace brindler::report
