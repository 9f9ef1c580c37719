// The program's entry: single instance per working directory, process-wide
// start-up, main window, event loop and the ordered shut-down.
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "CIniConfig.h"
#include "HeapReuse.h"
#include "RobotController.h"
#include <shell/core/DialogStyle.h>
#include <shell/core/MirvoApplication.h>
#include <shell/core/Startup.h>
#include <shell/core/TerminationSignal.h>
#include <shell/mainwindow/MainWindowWidget.h>

#include <QDir>
#include <QTextCodec>
#include <QTimer>
#include <vector>

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    catchTerminationSignals();
    ignoreFileSizeSignal();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    // The 3D view's GL window makes its ancestors native; their siblings
    // overlap nothing native and stay plain widgets (cheaper to create).
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    MirvoApplication app(QDir::currentPath(), argc, argv);
    // Before anything makes or uses the data folder.
    if (!checkDataFolderName())
        return 1;
    // The running instance raises its window. One that was closing never
    // answers: once it has ended, this start goes on as the running instance.
    if (app.isRunning() && (app.sendMessage(QStringLiteral("raise_window_noop"), 5000) || !app.takeOver(5000)))
        return 0;
    watchTerminationSignals(&app);

    registerStartupMetaTypes();
    CConfigs::instance();
    // The defaults a first start writes reach the settings file together,
    // after the window is up, instead of each with its own flush before it.
    CIniConfig::getInstance()->setSyncOnWrite(false);
    applyRobotTypeSetting();

    std::vector<__stMotorInfo> maxAngles;
    loadServoMaxAngles(maxAngles);

    g_actupdatemgr = new CActUpdateMangr;
    g_actupdatemgr->SetUserID(-1);

    CreateRobotController(nullptr);

    applyLanguageSetting(&app);
    applyDialogStyleSheet(&app);

    MainWindowWidget *window = MainWindowWidget::getInstance();
    app.mainWindow = window;
    QObject::connect(&app, &QtSingleApplication::messageReceived, window,
                     &MainWindowWidget::onMessageFromOtherInstance);

    app.setActivationWindow(window, true);
    window->show();
    app.installNativeEventFilter(window);
    QTimer::singleShot(0, [] { CIniConfig::getInstance()->setSyncOnWrite(true); });

    // A termination signal during the start-up skips the event loop; one
    // that comes later quits it. Either way the shut-down below runs.
    const int result = terminationRequested() ? 0 : app.exec();

    app.removeNativeEventFilter(window);
    app.mainWindow = nullptr;
    MainWindowWidget::releaseInstance();
    // The robot link's thread ends here, once the window's last requests (the
    // servo panel disconnects the robot) are served: left running, it would
    // still notify while the process tears down its statics.
    if (g_pRobotController)
        g_pRobotController->waitForIdle(2000);
    DestroyRobotController();

    delete g_actupdatemgr;
    g_actupdatemgr = nullptr;

    maxAngles.clear();
    return result;
}
