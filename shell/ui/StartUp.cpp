/*
 * The start-up steps: finding the program folder, naming and taking the single-instance lock,
 * reading the chosen language and installing it, and creating the main window behind a splash
 * window. Lock and creation failures are told to the user through the UserPort, and the caller
 * gets false or null.
 */
#include "StartUp.h"

#include "InstanceLock.h"
#include "Localizer.h"
#include "UserPort.h"
#include "frm_Main.h"
#include "frm_StartLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace brindler {

QString programFolderOf(const QString &applicationDirPath)
{
    // canonicalFilePath is empty when the path does not exist; the fallback is the absolute,
    // cleaned path.
    QString folder = QFileInfo(applicationDirPath).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(applicationDirPath).absolutePath());
    // Trailing slashes are removed but a lone "/" is kept, because the size must stay above 1.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString singleInstanceLockPath(const QString &runtimeFolder)
{
    return QDir(runtimeFolder).filePath(QStringLiteral("TAVORA_POS_BRINDLER.lock"));
}

bool acquireSingleInstance(InstanceLock &lock, UserPort &userPort)
{
    if (lock.tryLock())
        return true;
    userPort.message(MessageKind::Error, alreadyRunningMessage());
    return false;
}

QString alreadyRunningMessage()
{
    return QCoreApplication::translate("StartUp", "Program Already Running !");
}

QString localizerLanguage()
{
    const QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavora Pos Zedudi"));
    // The value is trimmed, so a value made only of blanks counts as no language chosen.
    return registry.value(QStringLiteral("Localizer")).toString().trimmed();
}

bool startLocalizer(QCoreApplication &application, const QString &programFolder)
{
    return installTranslations(application, programFolder, localizerLanguage());
}

std::unique_ptr<TfrmMain> createMainWindow(const QString &programFolder, const FunctionRegistry &registry,
                                           UserPort &userPort)
{
    auto splash = std::make_unique<TfrmStartLoad>();
    splash->showNow();
    try {
        auto mainWindow = std::make_unique<TfrmMain>(programFolder, registry, userPort);
        // On both paths the splash is destroyed before returning, so it never stays over the main
        // window or over the error box.
        splash.reset();
        return mainWindow;
    } catch (const std::exception &error) {
        splash.reset();
        userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
        return nullptr;
    }
}

} // namespace brindler
