// The program's entry: single instance per working directory, process-wide
// start-up, main window, event loop and the ordered shut-down.
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "CIniConfig.h"
#include "RobotController.h"
#include <shell/core/MirvoApplication.h>
#include <shell/core/Startup.h>
#include <shell/mainwindow/MainWindowWidget.h>

#include <QDir>
#include <QTextCodec>
#include <QTimer>
#include <vector>

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    MirvoApplication app(QDir::currentPath(), argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QStringLiteral("raise_window_noop"), 5000);
        return 0;
    }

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

    MainWindowWidget *window = MainWindowWidget::getInstance();
    app.mainWindow = window;
    QObject::connect(&app, &QtSingleApplication::messageReceived, window,
                     &MainWindowWidget::onMessageFromOtherInstance);

    app.setActivationWindow(window, true);
    window->show();
    app.installNativeEventFilter(window);
    QTimer::singleShot(0, [] { CIniConfig::getInstance()->setSyncOnWrite(true); });

    const int result = app.exec();

    app.removeNativeEventFilter(window);
    app.mainWindow = nullptr;
    MainWindowWidget::releaseInstance();

    delete g_actupdatemgr;
    g_actupdatemgr = nullptr;

    maxAngles.clear();
    return result;
}
