/*
 * Tests the process-wide robot controller against its built-in simulator, with each test function
 * running on the Qt main thread. init creates the controller, sets the simulator's link timing and
 * subscribes a fresh RecordingObserver. Each test then sets simulator faults, issues Req_* calls
 * and calls settle(), which waits for the controller to go idle and then flushes posted events, so
 * the recorder's messages list holds every notification. Tests compare message ids, wParam, lParam
 * and texts with simulator state. Data-driven tests pick a Setup fault per row. cleanup drops the
 * recorder before destroying the controller, then checks that the global pointer is null.
 */
#include "CConfigs.h"
#include "KVXBase.h"
#include "MirvoRobotLog.h"
#include "RecordingObserver.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QtTest>
#include <memory>
#include <thread>

// Lets QList<int> serve as a test-data column and QFETCH type, used by the states column of
// wifiJoin_data.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Collects everything written to Qt's message output, from any thread.
QMutex g_outputMutex;
// Guarded by g_outputMutex, because the handler can be called from the controller's own thread as
// well as the test thread.
QStringList g_output;
// Has the QtMessageHandler signature but keeps only the text, ignoring type and context. It does
// not chain to the previous handler, so captured lines are not printed while it is installed.
void captureOutput(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&g_outputMutex);
    g_output << text;
}

// A null or empty QString gives an empty array, so the size passed along with it is 0.
QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

} // namespace

// One Qt Test object whose private slots run in declaration order; each *_data slot feeds the slot
// of the same name one row at a time.
class TestRobotController : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase();
    // init and cleanup run around every test function and around every data row of a data-driven
    // test.
    void init();
    void cleanup();

    void createPublishesOneController();
    void connect_data();
    void connect();
    void disconnect_data();
    void disconnect();
    void deviceChangeClosesPortOfRemovedRobot();

    void setAndReadAngle_data();
    void setAndReadAngle();
    void readAngleFails_data();
    void readAngleFails();
    void resetCopiesPairsAndAnswers();
    void resetWithClosedPortIsRefused();
    void debugPoseReachesRobot();
    void debugPoseBacklogKeepsLatest();

    void actionList_data();
    void actionList();
    void actionListsOfBothFolders();
    void deleteAction_data();
    void deleteAction();

    void wifiScan();
    void wifiScanPassesRawReplies();
    void wifiScanFails_data();
    void wifiScanFails();
    void wifiJoin_data();
    void wifiJoin();
    void wifiPasswordNeverLogged();

    void silentRobotTimesOutEveryRequest();
    void destroyWhileWaitingForSilentRobot();
    void unsubscribeDuringDelivery();
    void observerLeavesFromItsOwnHandler();
    void requestsFromSeveralThreads();

private:
    // Valid only between init and cleanup, or after a test recreates the controller.
    CRobotController *ctrl() const { return g_pRobotController; }
    // Dereferences the global pointer, so it must not be called while the controller is destroyed.
    CRobotSimulator *sim() const { return g_pRobotController->simulator(); }
    // Waits for the controller, then delivers the events its observers posted.
    bool settle(int timeoutMs = 5000);
    // Connects with default simulator settings and reports whether the port ended up open, with
    // the recorded messages cleared.
    bool connectRobot();

    // Created once in initTestCase and kept for the whole run.
    std::unique_ptr<mirvo::test::TempHome> m_home;
    // Recreated for each test so that no messages carry over between tests.
    std::unique_ptr<RecordingObserver> m_rec;
};

void TestRobotController::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    // Set before any controller exists, so every controller created in init sees this product
    // type.
    KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
}

void TestRobotController::init()
{
    // A null return fails the test before sim() would dereference a null global.
    QVERIFY(CreateRobotController(nullptr));
    sim()->setTiming(CRobotLinkTiming::immediate(100));
    m_rec = std::make_unique<RecordingObserver>();
    // Subscribing here means every notification sent during the test is recorded, including the
    // ones from connectRobot.
    m_rec->AddSubscribe(ctrl(), 0, 1);
}

void TestRobotController::cleanup()
{
    // The observer goes first, so it is no longer subscribed when the controller it listens to is
    // destroyed.
    m_rec.reset();
    DestroyRobotController();
    // Delivers or drops events that observers posted before or during destruction, so none reach
    // the next test.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!g_pRobotController);
}

bool TestRobotController::settle(int timeoutMs)
{
    // Idle must come first: only after the controller has posted everything does sendPostedEvents
    // run each observer's customEvent on this thread and fill its messages list.
    const bool idle = ctrl()->waitForIdle(timeoutMs);
    QCoreApplication::sendPostedEvents();
    return idle;
}

bool TestRobotController::connectRobot()
{
    ctrl()->Req_Connect();
    // Short-circuits, so the port state is not read when settle timed out.
    const bool ok = settle() && ctrl()->GetPortOpenState() != 0;
    // Cleared even on failure, so the caller only sees what its own requests produce.
    m_rec->messages.clear();
    return ok;
}

// ---- creation, connection, port ----

void TestRobotController::createPublishesOneController()
{
    CRobotController *first = g_pRobotController;
    // A second create returns the existing controller rather than a new one.
    QCOMPARE(CreateRobotController(nullptr), first);
    // A new controller starts with its port closed.
    QCOMPARE(ctrl()->GetPortOpenState(), 0);
}

// Normal: robot plugged in and answering. Unplugged, Silent, RetryLater and NoCard each switch on
// one simulator fault in the tests that fetch it.
enum class Setup { Normal, Unplugged, RetryLater, Silent, NoCard };
// Needed so that Setup can be used as a QTest column type.
Q_DECLARE_METATYPE(Setup)

void TestRobotController::connect_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("wParam");
    QTest::addColumn<int>("lParam");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("card"); // -1: no card message

    QTest::newRow("connected") << Setup::Normal << 1 << 0 << 1 << 1;
    // Without a storage card the connection still succeeds (wParam 1), but the card status carries
    // 0.
    QTest::newRow("no storage card") << Setup::NoCard << 1 << 0 << 1 << 0;
    QTest::newRow("no robot") << Setup::Unplugged << 0 << 0 << 0 << -1;
    // A refusal shows as wParam 0 with lParam 1, while a plain failure leaves lParam 0.
    QTest::newRow("busy, retry later") << Setup::RetryLater << 0 << 1 << 0 << -1;
    QTest::newRow("robot does not answer") << Setup::Silent << 0 << 0 << 0 << -1;
}

void TestRobotController::connect()
{
    QFETCH(Setup, setup);
    QFETCH(int, wParam);
    QFETCH(int, lParam);
    QFETCH(int, port);
    QFETCH(int, card);

    // Each flag is derived from the single setup value, so every row turns on at most one fault.
    sim()->setPlugged(setup != Setup::Unplugged);
    sim()->setAnswering(setup != Setup::Silent);
    sim()->setConnectRetryLater(setup == Setup::RetryLater ? 1 : 0);
    sim()->setTfCardPresent(setup != Setup::NoCard);
    // Battery level 55 and true are expected back as wParam 55 and lParam 1 in the battery
    // message.
    sim()->setBattery(55, true);
    // Listens on the process-wide bus only for the storage card status; it lives on the stack and
    // stops listening when the test returns.
    BusRecorder bus({WM_MSG_ROBOT_TF_CARD_STATUS});

    QVERIFY(ctrl()->Req_Connect());
    QVERIFY(settle());

    const auto results = m_rec->of(WM_MSG_ROBOT_CONNECT);
    // Exactly one connect result per request, whatever the outcome.
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].wParam), wParam);
    QCOMPARE(int(results[0].lParam), lParam);
    QCOMPARE(ctrl()->GetPortOpenState(), port);

    // A failed connection sends neither a storage card status nor a battery status.
    if (card < 0) {
        QVERIFY(bus.messages.isEmpty());
        QCOMPARE(m_rec->count(WM_MSG_ROBOT_BATTERY_STATUS_GET), 0);
    } else {
        QCOMPARE(bus.messages.size(), 1);
        QCOMPARE(int(bus.messages[0].wParam), card);
        const auto battery = m_rec->of(WM_MSG_ROBOT_BATTERY_STATUS_GET);
        QCOMPARE(battery.size(), 1);
        QCOMPARE(int(battery[0].wParam), 55);
        QCOMPARE(int(battery[0].lParam), 1);
    }

    // Retry later is one answer only: the next try goes through.
    if (setup == Setup::RetryLater) {
        m_rec->messages.clear();
        // The simulator refuses only once, so connectRobot, which expects an open port, passes
        // here.
        QVERIFY(connectRobot());
    }
}

void TestRobotController::disconnect_data()
{
    QTest::addColumn<int>("retryLater");
    QTest::addColumn<int>("wParam");
    QTest::addColumn<int>("lParam");
    QTest::addColumn<int>("port");

    // A successful disconnect closes the port (0), while a refused one leaves it open (1) and
    // reports wParam 0, lParam 1.
    QTest::newRow("closed") << 0 << 1 << 0 << 0;
    QTest::newRow("busy, retry later") << 1 << 0 << 1 << 1;
}

void TestRobotController::disconnect()
{
    QFETCH(int, retryLater);
    QFETCH(int, wParam);
    QFETCH(int, lParam);
    QFETCH(int, port);

    QVERIFY(connectRobot());
    // Set after connecting, so the refusal applies only to the disconnect.
    sim()->setDisconnectRetryLater(retryLater);
    ctrl()->Req_Disconnect();
    QVERIFY(settle());
    const auto results = m_rec->of(WM_MSG_ROBOT_DISCONNECT);
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].wParam), wParam);
    QCOMPARE(int(results[0].lParam), lParam);
    QCOMPARE(ctrl()->GetPortOpenState(), port);
}

void TestRobotController::deviceChangeClosesPortOfRemovedRobot()
{
    QVERIFY(connectRobot());

    // Not a device change: ignored.
    MSG other;
    // Any message id other than WM_DEVICECHANGE is rejected with FALSE, as is a null MSG.
    other.message = WM_DEVICECHANGE + 1;
    QCOMPARE(ctrl()->OnDeviceChange(&other, nullptr), FALSE);
    QCOMPARE(ctrl()->OnDeviceChange(nullptr, nullptr), FALSE);

    // A device change while the robot is still there leaves the port open.
    MSG change;
    change.message = WM_DEVICECHANGE;
    long result = 0;
    // A real device change is accepted with TRUE even when nothing has been removed.
    QCOMPARE(ctrl()->OnDeviceChange(&change, &result), TRUE);
    QVERIFY(settle());
    QCOMPARE(ctrl()->GetPortOpenState(), 1);
    QCOMPARE(m_rec->messages.size(), 0);

    // Pulled out: the port stays open until the device change says so.
    sim()->setPlugged(false);
    // Unplugging alone leaves the port open, because the controller only rechecks the robot when a
    // device change arrives.
    QVERIFY(settle());
    QCOMPARE(ctrl()->GetPortOpenState(), 1);
    ctrl()->OnDeviceChange(&change, &result);
    QVERIFY(settle());
    QCOMPARE(ctrl()->GetPortOpenState(), 0);
    const auto results = m_rec->of(WM_MSG_ROBOT_DISCONNECT);
    QCOMPARE(results.size(), 1);
    // The port closing on removal is reported like an ordinary successful disconnect: wParam 1,
    // lParam 0.
    QCOMPARE(int(results[0].wParam), 1);
    QCOMPARE(int(results[0].lParam), 0);

    // Connecting again fails until it is plugged back in.
    ctrl()->Req_Connect();
    QVERIFY(settle());
    // value(0) gives a default RecordedMessage with wParam 0 when no connect result was recorded.
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_CONNECT).value(0).wParam), 0);
    sim()->setPlugged(true);
    QVERIFY(connectRobot());
}

// ---- servos ----

void TestRobotController::setAndReadAngle_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("angle");

    // Servo ids run from 1 to 16, and the angles include the ends of 0 to 180.
    QTest::newRow("first servo") << 1 << 0;
    QTest::newRow("middle") << 7 << 90;
    QTest::newRow("last servo, top") << 16 << 180;
    QTest::newRow("negative angle") << 12 << -5;
    // 300 does not fit in 8 bits, so it checks that the full value survives the round trip.
    QTest::newRow("beyond 8 bits") << 3 << 300;
}

void TestRobotController::setAndReadAngle()
{
    QFETCH(int, id);
    QFETCH(int, angle);

    QVERIFY(connectRobot());
    ctrl()->Req_RobotSetAngle(id, angle, 10);
    ctrl()->Req_RobotGetAngle(id);
    QVERIFY(settle());

    const auto set = m_rec->of(WM_MSG_ROBOT_SET_ANGLE_RST);
    QCOMPARE(set.size(), 1);
    QCOMPARE(int(set[0].wParam), 1);
    // The set result carries the servo id in lParam.
    QCOMPARE(int(set[0].lParam), id);
    QCOMPARE(sim()->servoAngle(id), angle);

    const auto got = m_rec->of(WM_MSG_MOTOR_ANGLE_GET);
    QCOMPARE(got.size(), 1);
    QCOMPARE(int(got[0].wParam), 1);
    // The angle is the signed low 16 bits; the rest of lParam is not the angle.
    QCOMPARE(int(qint16(got[0].lParam & 0xFFFF)), angle);
    // The controller keeps the id of the last requested read.
    QCOMPARE(ctrl()->GetCurMotorID(), id);
}

void TestRobotController::readAngleFails_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("connected");

    QTest::newRow("port closed") << Setup::Normal << 3 << false;
    // Ids 0 and 17 lie outside 1 to 16, so both are expected to fail like the fault rows.
    QTest::newRow("no such servo") << Setup::Normal << 17 << true;
    QTest::newRow("servo 0") << Setup::Normal << 0 << true;
    QTest::newRow("robot does not answer") << Setup::Silent << 3 << true;
    QTest::newRow("robot pulled out") << Setup::Unplugged << 3 << true;
}

void TestRobotController::readAngleFails()
{
    QFETCH(Setup, setup);
    QFETCH(int, id);
    QFETCH(bool, connected);

    // The "port closed" row skips connecting, so the read meets a closed port.
    if (connected)
        QVERIFY(connectRobot());
    // The faults are applied after connecting, so they hit the read and not the connect.
    sim()->setAnswering(setup != Setup::Silent);
    sim()->setPlugged(setup != Setup::Unplugged);
    ctrl()->Req_RobotGetAngle(id);
    QVERIFY(settle());
    const auto got = m_rec->of(WM_MSG_MOTOR_ANGLE_GET);
    QCOMPARE(got.size(), 1);
    QCOMPARE(int(got[0].wParam), 0);
    // The requested id is remembered even when the read fails.
    QCOMPARE(ctrl()->GetCurMotorID(), id);
}

void TestRobotController::resetCopiesPairsAndAnswers()
{
    QVERIFY(connectRobot());
    // Heap array, so it can be freed before the controller has finished with it.
    auto *pairs = new __stMotorInfo[3]{{1, 10}, {2, 20}, {16, 160}};
    ctrl()->Req_RobotReset(pairs, 3, 50, 50);
    // The caller may free the array at once.
    std::fill(pairs, pairs + 3, __stMotorInfo{99, -1});
    delete[] pairs;
    QVERIFY(settle());

    QCOMPARE(sim()->servoAngle(1), 10);
    QCOMPARE(sim()->servoAngle(2), 20);
    QCOMPARE(sim()->servoAngle(16), 160);
    // Servo 3 is not in the pose, so it keeps the simulator's default angle.
    QCOMPARE(sim()->servoAngle(3), CRobotSimulator::kDefaultAngle);
    // The three pairs travel as one reset, not as three.
    QCOMPARE(sim()->resetCount(), 1);
    const auto results = m_rec->of(WM_MSG_ROBOT_RESET_RST);
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].wParam), 1);

    // An empty reset pose (no model file) is accepted and moves nothing.
    m_rec->messages.clear();
    // A null pointer with count 0 is the empty pose.
    ctrl()->Req_RobotReset(nullptr, 0, 50, 50);
    QVERIFY(settle());
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_RESET_RST).value(0).wParam), 1);
    // Servo 1 still holds the 10 from the first reset, so the empty reset moved nothing.
    QCOMPARE(sim()->servoAngle(1), 10);
}

void TestRobotController::resetWithClosedPortIsRefused()
{
    const __stMotorInfo pairs[] = {{1, 10}};
    ctrl()->Req_RobotReset(pairs, 1, 50, 50);
    QVERIFY(settle());
    // The fallback has wParam 9, so a missing result fails the comparison: a refusal must still
    // produce a result with wParam 0.
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_RESET_RST).value(0, RecordedMessage{0, 9, 0, false, {}}).wParam), 0);
    QCOMPARE(sim()->servoAngle(1), CRobotSimulator::kDefaultAngle);
}

void TestRobotController::debugPoseReachesRobot()
{
    const __stMotorInfo pose[] = {{5, 45}, {6, 135}};
    // Port closed: the pose goes nowhere and nothing answers.
    ctrl()->Req_RobotDebug(pose, 2, 200, 200);
    QVERIFY(settle());
    // With the port closed the pose never reaches the simulator.
    QCOMPARE(sim()->debugPoseCount(), 0);

    QVERIFY(connectRobot());
    ctrl()->Req_RobotDebug(pose, 2, 200, 200);
    QVERIFY(settle());
    QCOMPARE(sim()->debugPoseCount(), 1);
    // The simulator records the run time passed as the third argument, 200.
    QCOMPARE(sim()->lastDebugRunTime(), 200);
    QCOMPARE(sim()->lastDebugPose().size(), 2);
    QCOMPARE(sim()->servoAngle(5), 45);
    QCOMPARE(sim()->servoAngle(6), 135);
    // Debug poses are fire-and-forget: no notification for them.
    QVERIFY(m_rec->messages.isEmpty());
}

void TestRobotController::debugPoseBacklogKeepsLatest()
{
    QVERIFY(connectRobot());
    CRobotLinkTiming slow = CRobotLinkTiming::immediate();
    // Each reply takes 30 ms, long enough for all 20 poses to be queued while the first is still
    // in flight.
    slow.replyDelayMs = 30;
    sim()->setTiming(slow);
    for (int angle = 1; angle <= 20; ++angle) {
        const __stMotorInfo pose[] = {{1, angle}};
        ctrl()->Req_RobotDebug(pose, 1, 20, 20);
    }
    QVERIFY(settle());
    // The link never falls behind by more than the pose it is sending.
    QVERIFY2(sim()->debugPoseCount() <= 2, qPrintable(QString::number(sim()->debugPoseCount())));
    // Whatever is dropped, the final pose (angle 20) must arrive.
    QCOMPARE(sim()->servoAngle(1), 20);
}

// ---- stored actions ----

void TestRobotController::actionList_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("resInfos");
    QTest::addColumn<int>("resType");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("listFails");
    QTest::addColumn<QStringList>("names"); // expected, one message each
    QTest::addColumn<bool>("ok");

    const QString action = CConfigs::getRobotDirAction();
    const QString download = CConfigs::getRobotDirMyDownload();
    const QStringList a{"Wave.hts", "Bow.hts", "Kick.hts"};
    // The second download name holds a non-ASCII character, which checks that names pass through
    // as UTF-8.
    const QStringList d{"Tai Chi.hts", QString::fromUtf8("Gangnam \xc3\xa9.hts")};

    // Rows with resInfos false use Req_RobotActionList and ignore resType.
    QTest::newRow("action folder, list") << Setup::Normal << false << 1 << action << false << a << true;
    QTest::newRow("download folder, list") << Setup::Normal << false << 1 << download << false << d << true;
    QTest::newRow("action folder, res infos")
        << Setup::Normal << true << int(eRobotResTypeAction) << action << false << a << true;
    QTest::newRow("download folder, res infos")
        << Setup::Normal << true << int(eRobotResTypeAction) << download << false << d << true;
    // A missing folder is not an error: it yields only the closing message, with no names.
    QTest::newRow("folder the robot lacks")
        << Setup::Normal << false << 1 << "/mnt/sdcard/none" << false << QStringList() << true;
    // Passes 1 as the resource kind and still lists the action folder when the path ends in a
    // separator.
    QTest::newRow("trailing separator") << Setup::Normal << true << 1 << action + "/" << false << a << true;
    QTest::newRow("robot refuses") << Setup::Normal << false << 1 << action << true << QStringList() << false;
    // Resource kind 7 is refused, giving a single failure result.
    QTest::newRow("unknown resource kind") << Setup::Normal << true << 7 << action << false << QStringList() << false;
    // An empty folder text has size 0 and is refused.
    QTest::newRow("empty folder text") << Setup::Normal << false << 1 << QString() << false << QStringList() << false;
    QTest::newRow("port closed") << Setup::Unplugged << false << 1 << action << false << QStringList() << false;
    QTest::newRow("robot does not answer") << Setup::Silent << true << 1 << action << false << QStringList() << false;
}

void TestRobotController::actionList()
{
    QFETCH(Setup, setup);
    QFETCH(bool, resInfos);
    QFETCH(int, resType);
    QFETCH(QString, folder);
    QFETCH(bool, listFails);
    QFETCH(QStringList, names);
    QFETCH(bool, ok);

    // Both folders are filled on every row, so rows differ only in what they ask for.
    sim()->setStoredActions(CConfigs::getRobotDirAction(), {"Wave.hts", "Bow.hts", "Kick.hts"});
    sim()->setStoredActions(CConfigs::getRobotDirMyDownload(),
                            {"Tai Chi.hts", QString::fromUtf8("Gangnam \xc3\xa9.hts")});
    if (setup != Setup::Unplugged)
        QVERIFY(connectRobot());
    // Set after connecting, so connectRobot itself is never silenced; for Unplugged the port is
    // simply never opened.
    sim()->setAnswering(setup != Setup::Silent);
    sim()->setActionListFails(listFails);

    const QByteArray bytes = utf8(folder);
    if (resInfos)
        ctrl()->Req_RobotResInfos(resType, eRobotResListFiles, bytes.constData(), bytes.size());
    else
        ctrl()->Req_RobotActionList(bytes.constData(), bytes.size());
    QVERIFY(settle());

    const auto results = m_rec->of(WM_MSG_GET_ROBOT_ACTION_LIST_RST);
    // Failure is a single result with wParam 0 and no text.
    if (!ok) {
        QCOMPARE(results.size(), 1);
        QCOMPARE(int(results[0].wParam), 0);
        QVERIFY(!results[0].hasText);
        return;
    }
    // Success is one message per name in the robot's order, followed by a closing message with no
    // text. For the action folder that makes 3 + 1 = 4 results.
    QCOMPARE(results.size(), names.size() + 1);
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(results[i].wParam != 0);
        QVERIFY(results[i].hasText);
        QCOMPARE(QString::fromUtf8(results[i].text), names[i]);
    }
    QVERIFY(results.last().wParam != 0);
    QVERIFY(!results.last().hasText);
    // lParam 0 on the closing message shows no text pointer was attached.
    QCOMPARE(results.last().lParam, LPARAM(0));
}

void TestRobotController::actionListsOfBothFolders()
{
    // The default robot has actions in both folders; the folders are read one
    // after the other, as the robot information dialog does.
    QVERIFY(connectRobot());
    QStringList paths;
    for (const QString &folder : {CConfigs::getRobotDirAction(), CConfigs::getRobotDirMyDownload()}) {
        m_rec->messages.clear();
        const QByteArray bytes = utf8(folder);
        // A terminating zero inside the count is not part of the folder.
        ctrl()->Req_RobotResInfos(eRobotResTypeAction, eRobotResListFiles, bytes.constData(), bytes.size() + 1);
        QVERIFY(settle());
        const auto results = m_rec->of(WM_MSG_GET_ROBOT_ACTION_LIST_RST);
        // At least one name plus the closing message.
        QVERIFY(results.size() >= 2);
        QVERIFY(!results.last().hasText);
        // Stops one short of the end to skip the closing message, which has no text.
        for (int i = 0; i + 1 < results.size(); ++i)
            paths << CConfigs::getFilePath(folder, QString::fromUtf8(results[i].text));
    }
    // The simulator's default robot is expected to hold four actions across the two folders.
    QCOMPARE(paths.size(), 4);
    for (const QString &path : paths)
        QVERIFY2(sim()->hasAction(path), qPrintable(path));
}

void TestRobotController::deleteAction_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("path");
    // A value of -1 leaves the simulator to decide the result; anything else forces that code.
    QTest::addColumn<int>("forced"); // -1: none
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stillThere");

    const QString hello = CConfigs::getRobotDirAction() + "/Hello.hts";
    const QString taichi = CConfigs::getRobotDirMyDownload() + "/Tai Chi.hts";

    // The leading digit of each row name is the code the result must carry.
    QTest::newRow("0 deleted") << Setup::Normal << hello << -1 << false << 0 << false;
    QTest::newRow("0 deleted, download folder") << Setup::Normal << taichi << -1 << false << 0 << false;
    QTest::newRow("1 not found") << Setup::Normal << CConfigs::getRobotDirAction() + "/Nope.hts" << -1 << false << 1
                                 << false;
    QTest::newRow("2 failed") << Setup::Normal << hello << 2 << false << 2 << true;
    QTest::newRow("3 playing") << Setup::Normal << hello << -1 << true << 3 << true;
    // An empty path is sent as a null pointer and answered with code 4.
    QTest::newRow("4 null file") << Setup::Normal << QString() << -1 << false << 4 << false;
    QTest::newRow("5 time-out") << Setup::Silent << hello << -1 << false << 5 << true;
    // With the port closed the request fails with code 2, and the file stays on the robot.
    QTest::newRow("port closed") << Setup::Unplugged << hello << -1 << false << 2 << true;
}

void TestRobotController::deleteAction()
{
    QFETCH(Setup, setup);
    QFETCH(QString, path);
    QFETCH(int, forced);
    QFETCH(bool, playing);
    QFETCH(int, code);
    QFETCH(bool, stillThere);

    if (setup != Setup::Unplugged)
        QVERIFY(connectRobot());
    sim()->setAnswering(setup != Setup::Silent);
    if (forced >= 0)
        sim()->setDeleteResult(path, forced);
    if (playing)
        sim()->setPlayingAction(path);

    const QByteArray bytes = utf8(path);
    // Maps an empty path to nullptr, with size 0 from the empty bytes.
    ctrl()->Req_DeleteRobotAction(path.isEmpty() ? nullptr : bytes.constData(), bytes.size());
    QVERIFY(settle());

    const auto results = m_rec->of(WM_MSG_DELETE_ROBOT_ACTION_RST);
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].wParam), code);
    // Every result echoes the requested path as its text, even a failed one; for the null file the
    // text is empty.
    QVERIFY(results[0].hasText);
    QCOMPARE(QString::fromUtf8(results[0].text), path);
    // Skipped for the empty path, which names no action.
    if (!path.isEmpty())
        QCOMPARE(sim()->hasAction(path), stillThere);
}

// ---- wireless networks ----

void TestRobotController::wifiScan()
{
    QVERIFY(connectRobot());
    CSimWifiNetwork secured{"Home \xc3\xa9", "on", "WPA2", "60/70", "-50 dBm", "secret"};
    CSimWifiNetwork open{"Cafe", "off", "", "20/70", "-80 dBm", ""};
    sim()->setWifiNetworks({secured, open});

    ctrl()->Req_RobotWifiScan(0);
    QVERIFY(settle());
    const auto results = m_rec->of(WM_MSG_GET_ROBOT_WIFI_LIST_RST);
    // One message per network in reach, in the order the simulator lists them.
    QCOMPARE(results.size(), 2);
    const QList<CSimWifiNetwork> expected{secured, open};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(results[i].wParam != 0);
        QVERIFY(results[i].hasText);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(results[i].text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isObject());
        const QJsonObject o = doc.object();
        // Exactly five keys, so no field beyond these (such as the password) is passed on.
        QCOMPARE(o.size(), 5);
        QCOMPARE(o.value("ESSID").toString(), expected[i].essid);
        QCOMPARE(o.value("EncryptionKey").toString(), expected[i].encryptionKey);
        QCOMPARE(o.value("IE").toString(), expected[i].ie);
        QCOMPARE(o.value("Quality").toString(), expected[i].quality);
        QCOMPARE(o.value("SignalLevel").toString(), expected[i].signalLevel);
        // The reply must not contain the network's password unless that password is empty.
        QVERIFY(!results[i].text.contains(expected[i].password.toUtf8()) || expected[i].password.isEmpty());
    }

    // No networks in reach: no message at all.
    m_rec->messages.clear();
    sim()->setWifiNetworks({});
    ctrl()->Req_RobotWifiScan(0);
    QVERIFY(settle());
    QCOMPARE(m_rec->messages.size(), 0);
}

void TestRobotController::wifiScanPassesRawReplies()
{
    QVERIFY(connectRobot());
    // Invalid JSON, an array, a numeric field and an empty reply are each passed on byte for byte
    // and not checked.
    const QList<QByteArray> raw{"not json", "[1,2]", "{\"ESSID\":\"A\",\"SignalLevel\":-40}", ""};
    sim()->setRawWifiScanReplies(raw);
    ctrl()->Req_RobotWifiScan(0);
    QVERIFY(settle());
    const auto results = m_rec->of(WM_MSG_GET_ROBOT_WIFI_LIST_RST);
    // Even the empty reply becomes its own message with a text attached.
    QCOMPARE(results.size(), raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        QVERIFY(results[i].hasText);
        QCOMPARE(results[i].text, raw[i]);
    }
}

void TestRobotController::wifiScanFails_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("scanFails");
    QTest::newRow("robot refuses") << Setup::Normal << true;
    QTest::newRow("port closed") << Setup::Unplugged << false;
    QTest::newRow("robot does not answer") << Setup::Silent << false;
}

void TestRobotController::wifiScanFails()
{
    QFETCH(Setup, setup);
    QFETCH(bool, scanFails);
    if (setup != Setup::Unplugged)
        QVERIFY(connectRobot());
    sim()->setAnswering(setup != Setup::Silent);
    sim()->setWifiScanFails(scanFails);
    ctrl()->Req_RobotWifiScan(0);
    QVERIFY(settle());
    const auto results = m_rec->of(WM_MSG_GET_ROBOT_WIFI_LIST_RST);
    // Each failure is one result with wParam 0 and no text.
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].wParam), 0);
    QVERIFY(!results[0].hasText);
}

void TestRobotController::wifiJoin_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    // The wParam of each connect-wifi message, in arrival order.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("joined");

    // A working join reports 1 then 2; a failed one reports 1 then 3, and the simulator then has
    // no network joined.
    QTest::newRow("secured, right password") << Setup::Normal << "MirvoLab"
                                             << "mirvo1234" << QList<int>{1, 2} << "MirvoLab";
    QTest::newRow("secured, wrong password") << Setup::Normal << "MirvoLab"
                                             << "guess" << QList<int>{1, 3} << "";
    QTest::newRow("open network") << Setup::Normal << "Guest"
                                  << "" << QList<int>{1, 2} << "Guest";
    QTest::newRow("unknown network") << Setup::Normal << "Elsewhere"
                                     << "" << QList<int>{1, 3} << "";
    // A silent robot still gets the first state before the failure.
    QTest::newRow("robot does not answer") << Setup::Silent << "Guest"
                                           << "" << QList<int>{1, 3} << "";
    // With the port closed only the failing state is sent.
    QTest::newRow("port closed") << Setup::Unplugged << "Guest"
                                 << "" << QList<int>{3} << "";
}

void TestRobotController::wifiJoin()
{
    QFETCH(Setup, setup);
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QList<int>, states);
    QFETCH(QString, joined);

    if (setup != Setup::Unplugged)
        QVERIFY(connectRobot());
    sim()->setAnswering(setup != Setup::Silent);
    ctrl()->Req_RobotConnectWifi(ssid, password);
    QVERIFY(settle());
    QList<int> got;
    for (const RecordedMessage &m : m_rec->of(WM_MSG_ROBOT_CONNECT_WIFI_RST))
        got << int(m.wParam);
    QCOMPARE(got, states);
    QCOMPARE(sim()->joinedWifi(), joined);
}

void TestRobotController::wifiPasswordNeverLogged()
{
    // A value unlikely to appear in any other output, so finding it anywhere means it leaked.
    const QString password = QStringLiteral("Pa55-unique-7f3e");
    // Logging is switched on so that the join requests are actually written out.
    MirvoRobotLog::getInstance()->setEnabled(true);
    {
        QMutexLocker lock(&g_outputMutex);
        g_output.clear();
    }
    // Captures everything written from the connect through both joins; the previous handler is
    // restored right after settle.
    const QtMessageHandler previous = qInstallMessageHandler(captureOutput);
    QVERIFY(connectRobot());
    sim()->setWifiNetworks({{"Lab", "on", "WPA2", "70/70", "-40 dBm", password}});
    ctrl()->Req_RobotConnectWifi("Lab", password);
    // A second, wrong password, so that the failing path is checked too.
    ctrl()->Req_RobotConnectWifi("Lab", password + "x");
    QVERIFY(settle());
    qInstallMessageHandler(previous);

    // Two joins with two states each: 1, 2 for the right password and 1, 3 for the wrong one.
    QCOMPARE(m_rec->count(WM_MSG_ROBOT_CONNECT_WIFI_RST), 4);
    {
        QMutexLocker lock(&g_outputMutex);
        // Non-empty output shows the check below had something to look at.
        QVERIFY(!g_output.isEmpty());
        for (const QString &line : qAsConst(g_output))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
    QFile log(MirvoRobotLog::getInstance()->logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray content = log.readAll();
    // The network name is logged, which shows the joins reached the log file at all.
    QVERIFY(content.contains("Lab"));
    QVERIFY(!content.contains(password.toUtf8()));
}

// ---- a robot that stops answering, threads, observers ----

void TestRobotController::silentRobotTimesOutEveryRequest()
{
    QVERIFY(connectRobot());
    sim()->setAnswering(false);
    const QByteArray folder = utf8(CConfigs::getRobotDirAction());
    const QByteArray path = utf8(CConfigs::getRobotDirAction() + "/Hello.hts");
    // One request of each kind, all queued at once against a robot that no longer answers.
    ctrl()->Req_RobotGetAngle(1);
    ctrl()->Req_RobotActionList(folder.constData(), folder.size());
    ctrl()->Req_DeleteRobotAction(path.constData(), path.size());
    ctrl()->Req_RobotWifiScan(0);
    ctrl()->Req_RobotConnectWifi("Guest", "");
    ctrl()->Req_RobotSetAngle(1, 10, 10);
    const __stMotorInfo pose[] = {{1, 10}};
    ctrl()->Req_RobotDebug(pose, 1, 10, 10);
    ctrl()->Req_RobotReset(pose, 1, 50, 50);
    // Every queued request must time out within settle's wait.
    QVERIFY(settle());

    QCOMPARE(int(m_rec->of(WM_MSG_MOTOR_ANGLE_GET).value(0).wParam), 0);
    QCOMPARE(m_rec->of(WM_MSG_GET_ROBOT_ACTION_LIST_RST).size(), 1);
    QCOMPARE(int(m_rec->of(WM_MSG_GET_ROBOT_ACTION_LIST_RST).value(0).wParam), 0);
    // A timed-out delete reports eDeleteActionTimeout rather than the plain failure code.
    QCOMPARE(int(m_rec->of(WM_MSG_DELETE_ROBOT_ACTION_RST).value(0).wParam), int(eDeleteActionTimeout));
    // The fallback of wParam 9 makes a missing result fail, so each of these requests must still
    // answer with 0.
    QCOMPARE(int(m_rec->of(WM_MSG_GET_ROBOT_WIFI_LIST_RST).value(0, RecordedMessage{0, 9, 0, false, {}}).wParam), 0);
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_CONNECT_WIFI_RST).last().wParam), int(eWifiConnectFailed));
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_SET_ANGLE_RST).value(0, RecordedMessage{0, 9, 0, false, {}}).wParam), 0);
    QCOMPARE(int(m_rec->of(WM_MSG_ROBOT_RESET_RST).value(0, RecordedMessage{0, 9, 0, false, {}}).wParam), 0);
    // Neither the angle set nor the reset moved servo 1, and the debug pose was never delivered.
    QCOMPARE(sim()->servoAngle(1), CRobotSimulator::kDefaultAngle);
    QCOMPARE(sim()->debugPoseCount(), 0);

    // Once it answers again, so does the controller.
    sim()->setAnswering(true);
    // Cleared so the read below is the only angle result.
    m_rec->messages.clear();
    ctrl()->Req_RobotGetAngle(1);
    QVERIFY(settle());
    QCOMPARE(int(m_rec->of(WM_MSG_MOTOR_ANGLE_GET).value(0).wParam), 1);
}

void TestRobotController::destroyWhileWaitingForSilentRobot()
{
    QVERIFY(connectRobot());
    // With this timing and a silent robot, the five reads remain outstanding for the rest of the
    // test.
    sim()->setTiming(CRobotLinkTiming::immediate(600000));
    sim()->setAnswering(false);
    for (int i = 1; i <= 5; ++i)
        ctrl()->Req_RobotGetAngle(i);
    // A false result shows the controller is still busy with the reads.
    QVERIFY(!ctrl()->waitForIdle(50));
    // Stopping cuts the wait short: no hang, no late result.
    DestroyRobotController();
    QCoreApplication::sendPostedEvents();
    // No late result is posted for any abandoned read.
    QCOMPARE(m_rec->count(WM_MSG_MOTOR_ANGLE_GET), 0);
    // cleanup destroys the controller and checks the global is cleared, so one must exist again.
    QVERIFY(CreateRobotController(nullptr)); // for cleanup()
}

void TestRobotController::unsubscribeDuringDelivery()
{
    QVERIFY(connectRobot());
    constexpr int kRequests = 400;
    // Counts on the notifying thread alongside m_rec, so removal races with live deliveries.
    CountingObserver counter(ctrl());
    for (int i = 0; i < kRequests; ++i)
        ctrl()->Req_RobotGetAngle(1 + i % 16);
    // Polls until at least 20 messages have arrived, so deliveries are already under way.
    QTRY_VERIFY(counter.received >= 20);
    counter.RemoveSubscribe(ctrl());
    // After RemoveSubscribe returns no delivery is running or will start.
    QVERIFY(!counter.inside);
    // Read only after removal; later deliveries would raise it.
    const int atRemoval = counter.received;
    QVERIFY(settle());
    QCOMPARE(counter.received.load(), atRemoval);
    // Fewer than all 400, which shows the removal happened mid-stream.
    QVERIFY(atRemoval < kRequests);
    // The other subscriber got everything.
    QCOMPARE(m_rec->count(WM_MSG_MOTOR_ANGLE_GET), kRequests);

    // An observer destroyed while texts are being delivered; m_rec alone frees them.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("a%1.hts").arg(i);
    sim()->setStoredActions(CConfigs::getRobotDirAction(), many);
    CRobotLinkTiming paced = CRobotLinkTiming::immediate();
    // A 1 ms gap between list items keeps the listing running long enough to destroy an observer
    // partway through.
    paced.itemDelayMs = 1;
    sim()->setTiming(paced);
    m_rec->messages.clear();
    // ownsTexts false declines texts, so destroying it cannot lose or double-free one.
    auto transient = std::make_unique<RecordingObserver>(false);
    transient->AddSubscribe(ctrl(), 0, 1);
    const QByteArray folder = utf8(CConfigs::getRobotDirAction());
    ctrl()->Req_RobotActionList(folder.constData(), folder.size());
    // notified counts on the notifying thread, before the posted events are delivered.
    QTRY_VERIFY(transient->notified >= 10);
    transient.reset(); // its events still queued are dropped with it
    QVERIFY(settle());
    const auto results = m_rec->of(WM_MSG_GET_ROBOT_ACTION_LIST_RST);
    // 300 names plus the closing message.
    QCOMPARE(results.size(), 301);
    // Index 299 is the last name, so none went missing after the observer left.
    QCOMPARE(results[299].text, QByteArray("a299.hts"));
}

void TestRobotController::observerLeavesFromItsOwnHandler()
{
    QVERIFY(connectRobot());
    // Unsubscribes itself from inside OnNotify after its third message.
    CountingObserver counter(ctrl(), 3);
    for (int i = 0; i < 10; ++i)
        ctrl()->Req_RobotGetAngle(1);
    QVERIFY(settle());
    // Exactly 3, so no delivery reached it after it left.
    QCOMPARE(counter.received.load(), 3);
    // Only m_rec remains subscribed.
    QCOMPARE(ctrl()->ObserverCount(), 1);
}

void TestRobotController::requestsFromSeveralThreads()
{
    QVERIFY(connectRobot());
    constexpr int kReads = 200;
    // A second thread sends 500 debug poses while this thread queues 200 reads.
    std::thread playback([c = ctrl()] {
        for (int i = 0; i < 500; ++i) {
            // The first pair walks servos 1 to 16. The second always sets servo 2 to 45, so even a
            // pose such as i = 497, which gives {2, 137}, ends with servo 2 at 45.
            const __stMotorInfo pose[] = {{1 + i % 16, i % 180}, {2, 45}};
            c->Req_RobotDebug(pose, 2, 20, 20);
        }
    });
    for (int i = 0; i < kReads; ++i)
        ctrl()->Req_RobotGetAngle(2);
    // Joined before settle, so every pose has been queued before the wait starts.
    playback.join();
    QVERIFY(settle());
    // Every read is answered despite the poses sent at the same time.
    QCOMPARE(m_rec->count(WM_MSG_MOTOR_ANGLE_GET), kReads);
    // Poses may be dropped in the backlog, but at least one must reach the robot.
    QVERIFY(sim()->debugPoseCount() >= 1);
    QCOMPARE(sim()->servoAngle(2), 45);
}

// Runs the suite under QCoreApplication with no GUI, which is enough for the posted events that
// settle flushes.
QTEST_GUILESS_MAIN(TestRobotController)
#include "tst_robotcontroller.moc"
