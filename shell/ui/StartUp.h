#pragma once
// The steps of the window program's start-up that main() strings together.

#include <QString>
#include <memory>

class QCoreApplication;

namespace brindler {

class FunctionRegistry;
class InstanceLock;
class TfrmMain;
class UserPort;

inline const QString ApplicationTitle = QStringLiteral("Tavora POS Brindler");
QString alreadyRunningMessage();

// The folder of the running program file, resolved, without a trailing separator.
QString programFolderOf(const QString &applicationDirPath);

// runtimeFolder/TAVORA_POS_BRINDLER.lock: one running copy per user.
QString singleInstanceLockPath(const QString &runtimeFolder);

// Takes the single-instance lock. When another live process holds it, says
// "Program Already Running !" and returns false.
bool acquireSingleInstance(InstanceLock &lock, UserPort &userPort);

// The language chosen under "Tavora Pos Zedudi" / "Localizer", or empty.
QString localizerLanguage();
// Installs that language from programFolder/Language (Language/<name>.qm),
// or with none chosen the system locale's file; see installTranslations.
bool startLocalizer(QCoreApplication &application, const QString &programFolder);

// Shows the splash window while the main window is created, then removes
// it. A site or database error is shown through the UserPort and gives null.
std::unique_ptr<TfrmMain> createMainWindow(const QString &programFolder, const FunctionRegistry &registry,
                                           UserPort &userPort);

} // namespace brindler
