#pragma once
// Names of a site's folders and files that the jobs find their way by.

#include <QString>

namespace brindler {

// Folder names below the site.
inline const QString ReportsFolderName = QStringLiteral("Reports");
inline const QString HandheldFolderName = QStringLiteral("Pda");
inline const QString HandheldTemplateName = QStringLiteral("Template.dbf");
// PdaPalm.ini's section of the handheld target in use.
inline const QString HandheldTargetSection = QStringLiteral("PDA_PALM");

} // namespace brindler
