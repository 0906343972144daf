// The window program: one running copy per user, the splash window while
// the site's databases open, then the main window until it is closed.

#include "FunctionRegistry.h"
#include "InstalledFunctions.h"
#include "InstanceLock.h"
#include "ProgramIcon.h"
#include "StartUp.h"
#include "WidgetUserPort.h"
#include "frm_Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace brindler;
    QApplication application(argc, argv);
    WidgetUserPort userPort;
    const QString programFolder = programFolderOf(QCoreApplication::applicationDirPath());
    startLocalizer(application, programFolder);

    InstanceLock lock(singleInstanceLockPath(InstanceLock::runtimeFolder()));
    if (!acquireSingleInstance(lock, userPort))
        return 1;

    QCoreApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(programIcon());

    FunctionRegistry registry;
    registerInstalledFunctions(registry);

    std::unique_ptr<TfrmMain> mainWindow = createMainWindow(programFolder, registry, userPort);
    if (!mainWindow)
        return 1;
    userPort.setOwner(mainWindow.get());
    mainWindow->show();
    return QApplication::exec();
}
