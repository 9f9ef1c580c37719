// The 3D view where OpenGL cannot start (the offscreen platform has none):
// the user is told through the prompts layer, nothing crashes, and the pose
// interface and the control panel keep working.
#include "CConfigs.h"
#include "IKVXRobot3DView.h"
#include "KVXRobot3DContainer.h"
#include "KVXRobot3DControlWidget.h"
#include "KVXRobot3DWidget.h"
#include "MotorDataBuffer.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"

#include <QApplication>
#include <QtTest>

#include <memory>

class TestViewNoGl : public QObject
{
    Q_OBJECT

private slots:
    void failedStartIsReported();
};

void TestViewNoGl::failedStartIsReported()
{
    mirvo::test::TempHome home;
    mirvo::test::ScriptedPrompts prompts;
    CConfigs::instance();
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());

    IKVXRobot3DView *view = nullptr;
    QVERIFY(CreateKVXRobot3DView(&view));
    view->Connect(nullptr, nullptr);
    QCOMPARE(prompts.calls().size(), 1);
    QCOMPARE(prompts.calls().first().kind, QStringLiteral("critical"));
    QCOMPARE(prompts.calls().first().title, QStringLiteral("Error"));
    QCOMPARE(prompts.calls().first().text,
             QStringLiteral("OpenGL Version is lower than v1.5!,Please Update OpenGL Drive"));

    auto *container = qobject_cast<KVXRobot3DContainer *>(view->GetWidget());
    QVERIFY(container);
    container->show();
    QTest::qWait(450); // a few timer periods of the render thread
    QCOMPARE(view->GetMotorCount(), 16);
    char *data = nullptr;
    int length = 0;
    QVERIFY(view->GetMotorDatas(&data, length));
    std::unique_ptr<char[]> owned(data);
    QCOMPARE(length, 132);
    // Poses still reach the robot.
    QVERIFY(g_pRobotController->waitForIdle(5000));
    QTRY_VERIFY(g_pRobotController->GetPortOpenState());
    std::vector<__stMotorInfo> pairs{{1, 45}, {2, 400}};
    QByteArray bytes = MotorDataBuffer::Encode(pairs);
    view->SetMotorDatas(bytes.data(), bytes.size(), 100);
    QVERIFY(g_pRobotController->waitForIdle(5000));
    QCOMPARE(g_pRobotController->simulator()->servoAngle(1), 45);
    QCOMPARE(g_pRobotController->simulator()->servoAngle(2), 180);
    view->Disconnect();
    DestroyRobotController();
}

int main(int argc, char **argv)
{
    // The offscreen platform without an X display has no OpenGL at all.
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestViewNoGl test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_viewnogl.moc"
