/*
 * Reads and writes PdaPalm.ini through IniFile, using the section and key names below; the
 * target's own section is found indirectly, through the name GENERAL's DEFAULT_TARGET holds.
 */
#include "PdaPalmSettings.h"

#include "IniFile.h"

#include <QDir>

namespace brindler::handheld {

namespace {

const QString General = QStringLiteral("GENERAL");
const QString DefaultTarget = QStringLiteral("DEFAULT_TARGET");
const QString DestinationDir = QStringLiteral("DESTINATION_DIR");
const QString TemplateFilePath = QStringLiteral("TEMPLATE_FILE_PATH");
const QString SourceItemsOutput = QStringLiteral("SOURCE_ITEMS_OUTPUT");

QString iniPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(PdaPalmIniName);
}

} // namespace

PdaPalmSettings PdaPalmSettings::load(const QString &programFolder)
{
    const IniFile ini(iniPath(programFolder));
    PdaPalmSettings settings;
    settings.defaultTarget = ini.readString(General, DefaultTarget);
    // Must follow the read of defaultTarget, since that value is the section name read here.
    settings.destinationDir = ini.readString(settings.defaultTarget, DestinationDir);
    settings.templateFilePath = ini.readString(General, TemplateFilePath);
    settings.sourceItemsOutput = ini.readString(General, SourceItemsOutput, QStringLiteral("P"));
    return settings;
}

void PdaPalmSettings::savePaths(const QString &programFolder, const QString &destinationDir,
                                const QString &templateFilePath)
{
    IniFile ini(iniPath(programFolder));
    // The target is read again from the file, not taken from loaded settings, so DESTINATION_DIR
    // goes to the section the file names when it is written.
    const QString target = ini.readString(General, DefaultTarget);
    ini.writeString(target, DestinationDir, destinationDir);
    ini.writeString(General, TemplateFilePath, templateFilePath);
}

} // namespace brindler::handheld
