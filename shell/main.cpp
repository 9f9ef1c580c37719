// The program's entry: single instance per working directory, process-wide
// start-up, main window, event loop and the ordered shut-down.
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "RobotController.h"
#include <shell/core/DialogStyle.h>
#include <shell/core/MirvoApplication.h>
#include <shell/core/Startup.h>
#include <shell/mainwindow/MainWindowWidget.h>

#include <QDir>
#include <QTextCodec>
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

    const int result = app.exec();

    app.removeNativeEventFilter(window);
    app.mainWindow = nullptr;
    MainWindowWidget::releaseInstance();

    delete g_actupdatemgr;
    g_actupdatemgr = nullptr;

    maxAngles.clear();
    return result;
}
