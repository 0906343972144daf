#pragma once
// PdaPalm.ini in the program folder: which handheld target is in use,
// where its data files and Template.dbf lie, the template path shown to
// the user, and the code type of the files' CODE field.

#include <QString>

namespace brindler::handheld {

inline const QString PdaPalmIniName = QStringLiteral("PdaPalm.ini");

struct PdaPalmSettings {
    QString defaultTarget;     // GENERAL / DEFAULT_TARGET: the section of the target
    QString destinationDir;    // <target> / DESTINATION_DIR
    QString templateFilePath;  // GENERAL / TEMPLATE_FILE_PATH (shown and saved only)
    QString sourceItemsOutput; // GENERAL / SOURCE_ITEMS_OUTPUT, "P" when missing

    // Missing file, section or key give empty values (and "P").
    static PdaPalmSettings load(const QString &programFolder);

    // Writes DESTINATION_DIR into the section DEFAULT_TARGET names (read
    // from the file first) and TEMPLATE_FILE_PATH into GENERAL. Throws
    // IniWriteError when the file cannot be written.
    static void savePaths(const QString &programFolder, const QString &destinationDir,
                          const QString &templateFilePath);
};

} // namespace brindler::handheld
