#pragma once
// Where the handheld dialogs send their reports: the settings' printer and
// the site's report folder for files.

#include "ReportFolder.h"
#include "ReportWindows.h"
#include "Settings.h"

namespace brindler::handheld {

inline report::PrintTarget reportTarget(const Settings &settings)
{
    return {settings.DefaultPrinter, reportFolder(settings)};
}

} // namespace brindler::handheld
