/*
 * Loads the program's translation and then Qt's own for the same language. Both translators are
 * parented to the application, so they live as long as it does.
 */
#include "Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brindler {

QString languageFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Language"));
}

namespace {

bool installQtTranslation(QCoreApplication &application, const QLocale &locale, const QString &folder)
{
    // Qt's file is looked for in the program's Language folder first, then in Qt's translations
    // path; the translator is deleted when neither loads.
    auto *translator = new QTranslator(&application);
    const QString prefix = QStringLiteral("qtbase");
    const QString separator = QStringLiteral("_");
    if (translator->load(locale, prefix, separator, folder) ||
        translator->load(locale, prefix, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

} // namespace

bool installTranslations(QCoreApplication &application, const QString &programFolder, const QString &language)
{
    const QString folder = languageFolder(programFolder);
    auto *translator = new QTranslator(&application);
    // With no language, QTranslator tries brindler_<name>.qm for the system locale's UI languages;
    // with one, `language` is taken as a file name in the folder.
    const bool loaded = language.isEmpty()
                            ? translator->load(QLocale(), QStringLiteral("brindler"), QStringLiteral("_"), folder)
                            : translator->load(language, folder);
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Qt's standard buttons follow the program's language, not the system's:
    // an English program keeps English buttons.
    const QString target = translator->language();
    // language() is the language recorded in the loaded file, and the system locale stands in when
    // it records none. installQtTranslation's result is ignored, so a missing Qt file still
    // returns true.
    installQtTranslation(application, target.isEmpty() ? QLocale() : QLocale(target), folder);
    return true;
}

} // namespace brindler
