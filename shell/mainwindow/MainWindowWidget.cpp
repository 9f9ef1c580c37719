#include "MainWindowWidget.h"

#include "GlobalConfig.h"
#include "KVXLoginGlobals.h"
#include "MirvoRobotLog.h"
#include "VersionBlock.h"

#include <QApplication>
#include <QCoreApplication>

namespace {
MainWindowWidget *s_instance = nullptr;
}

MainWindowWidget *MainWindowWidget::getInstance()
{
    if (!s_instance)
        s_instance = new MainWindowWidget;
    return s_instance;
}

void MainWindowWidget::releaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

MainWindowWidget::MainWindowWidget() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window)
{
    setObjectName(QStringLiteral("MainWindowWidget"));
    setWindowTitle(QStringLiteral("MirvoRobot"));
    resize(1280, 800);
    setMouseTracking(true);
    InitGlobalConfig();
    FillExeFileInfo();
}

MainWindowWidget::~MainWindowWidget()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void MainWindowWidget::resetResizeZone()
{
    if (m_mousePressed || !m_resizeHover)
        return;
    m_resizeHover = false;
    QApplication::restoreOverrideCursor();
}

bool MainWindowWidget::nativeEventFilter(const QByteArray &, void *, long *)
{
    return false;
}

void MainWindowWidget::onMessageFromOtherInstance(const QString &message)
{
    MirvoRobotLog::getInstance()->printInfo(QStringLiteral("Message from another instance: %1").arg(message));
}

void FillExeFileInfo()
{
    QString fields[8];
    ReadFileVersionInfo(QCoreApplication::applicationFilePath(), fields);
    for (int i = 0; i < 8; ++i)
        g_exefileinfo.field(i) = fields[i];
}
