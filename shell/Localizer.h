#pragma once
// The language files of the programs: brindler's own translation and Qt's
// (standard buttons and dialogs), read from the folder "Language" beside
// the programs.

#include <QString>

class QCoreApplication;

namespace brindler {

// programFolder/Language.
QString languageFolder(const QString &programFolder);

// Installs the translation `language` (Language/<language>.qm), or with no
// language the one of the system locale (Language/brindler_<locale>.qm),
// and beside it Qt's own translation of the same language (qtbase_<lang>.qm
// from the Language folder, else from Qt's). The translators belong to
// `application`. False, and the texts stay English, when there is no file.
bool installTranslations(QCoreApplication &application, const QString &programFolder, const QString &language);

} // namespace brindler
