#pragma once
// The site's report folder, in which the print dialog suggests the files
// of the printed reports.

#include <QString>

namespace brindler {
struct Settings;
}

namespace brindler::handheld {

// Register.ini's MISC (MiscReportFolder), counted from the program folder
// when relative. Without one, the site's Reports folder below the program
// folder when there is one, else the program folder itself.
QString reportFolder(const Settings &settings);

} // namespace brindler::handheld
