// The 3D container owns its 3D widget and servo panel through std::unique_ptr
// and frees them panel first, before itself, because the 3D widget's render
// thread reports to the container. The view is opened and closed, through
// Disconnect and as a Qt child of a host, where OpenGL cannot start (the
// offscreen platform has none, so this runs in the unit and sanitizer runs):
// nothing is used after it was freed and nothing is left behind.
#include "CConfigs.h"
#include "IKVXRobot3DView.h"
#include "KVXRobot3DContainer.h"
#include "KVXRobot3DControlWidget.h"
#include "KVXRobot3DWidget.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"

#include <QApplication>
#include <QtTest>

#include <memory>

class TestViewOpenClose : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts; // answers the "no OpenGL" box

    static KVXRobot3DContainer *openView()
    {
        IKVXRobot3DView *view = nullptr;
        if (!CreateKVXRobot3DView(&view))
            return nullptr;
        view->Connect(nullptr, nullptr);
        auto *container = qobject_cast<KVXRobot3DContainer *>(view->GetWidget());
        if (container)
            container->show();
        return container;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
        CConfigs::instance();
        qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
        CreateRobotController(nullptr);
        g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
    }
    void cleanupTestCase() { DestroyRobotController(); }

    void closedThroughDisconnect()
    {
        for (int round = 0; round < 2; ++round) {
            KVXRobot3DContainer *container = openView();
            QVERIFY(container);
            QVERIFY(container->get3DWidget());
            QVERIFY(container->GetCtrlWidget());
            QTest::qWait(150); // a few timer periods of the render thread
            container->Disconnect();
            QCoreApplication::processEvents();
        }
    }

    void closedWithItsHost()
    {
        auto host = std::make_unique<QWidget>();
        KVXRobot3DContainer *container = openView();
        QVERIFY(container);
        container->setParent(host.get());
        host->show();
        QTest::qWait(150);
        host.reset(); // the container is a Qt child of the host now
        QCoreApplication::processEvents();
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform without an X display has no OpenGL at all.
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestViewOpenClose test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_viewopenclose.moc"
