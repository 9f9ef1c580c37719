// Pure logic of the 3D view: the drag rule, the pick box test, the smoothing
// steps and the smoothing of whole poses on the motor table (no OpenGL), and
// the servo 7 / 12 link rule without a view.
#include "CMotorLinkRule.h"
#include "KVXBase.h"
#include "MotorTable.h"
#include "PickTable.h"
#include "ScenePicking.h"
#include "SmoothMotion.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

namespace {

// Builds a named pick record at rest: dragStartAngle and latestAngle both equal start, so
// dragTargetAngle measures the drag from that angle. The offset defaults to 0.
PickRecord rec(int id, const char *name, float start, float offset = 0.0f)
{
    PickRecord r;
    r.id = id;
    r.name = name;
    r.hasName = true;
    r.offset = offset;
    r.dragStartAngle = r.latestAngle = start;
    return r;
}

} // namespace

// Every slot runs between init and cleanup. These reset the shared MotorTable singleton and stop
// any smooth motion, so no motor state or running pose carries over from one test to the next.
class TestViewLogic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dragRule_data();
    void dragRule();
    void fifthLegJointsStopAtEachOther();
    void dragAxis();
    void boxTest_data();
    void boxTest();
    void smoothSteps();
    void poseMovesEachServoById();
    void outOfRangeTargetsAreClamped();
    void zeroRunTimeAppliesAtOnce();
    void negativeRunTimeTouchesNothing();
    void newPoseCutsMotionShort();
    void incompletePoseWaits();
    void linkRuleWithoutViewRefuses();

private:
    void setMotors(int count, float angle, float offset = 0.0f);
    float current(int index);
};

void TestViewLogic::init()
{
    MotorTable::instance().reset();
}

void TestViewLogic::cleanup()
{
    stopSmoothMotion();
    MotorTable::instance().reset();
}

// Replaces the table with count servos, ids 1 to count, all at angle. The records are rewritten
// under the table's mutex, which the inner scope releases before setSceneState is called.
void TestViewLogic::setMotors(int count, float angle, float offset)
{
    MotorTable &table = MotorTable::instance();
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        table.records().clear();
        for (int i = 0; i < count; ++i) {
            MotorRecord r;
            r.id = i + 1;
            r.axisCode = 1;
            r.offset = offset;
            // initAngle keeps the servo angle without the offset: angle -90 with offset -90 gives
            // 0, the "servo angle 0" that outOfRangeTargetsAreClamped starts from.
            r.initAngle = angle - offset;
            r.currentAngle = r.startAngle = angle;
            r.hasName = true;
            r.name = "joint" + std::to_string(i + 1);
            table.records().push_back(r);
        }
    }
    table.setSceneState(true, true);
}

// Reads one record's currentAngle under the mutex. The index is zero-based, so current(0) is servo
// id 1.
float TestViewLogic::current(int index)
{
    std::lock_guard<std::mutex> lock(MotorTable::instance().mutex());
    return MotorTable::instance().records()[size_t(index)].currentAngle;
}

void TestViewLogic::dragRule_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("offset");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("expected");
    // Worked rows for a limit of 180: servo 2 follows the mouse, 90 + 30 = 120, while servo 1
    // turns against it, 90 - 30 = 60.
    QTest::newRow("servo 2 up 30") << 2 << 90.0f << 0.0f << 30 << 120;
    QTest::newRow("servo 1 turns against the mouse") << 1 << 90.0f << 0.0f << 30 << 60;
    // Each of these ids is expected to turn against the mouse like servo 1: 90 - 10 = 80.
    for (int id : {5, 6, 8, 11, 14, 15})
        QTest::newRow(qPrintable(QStringLiteral("reversed %1").arg(id))) << id << 90.0f << 0.0f << 10 << 80;
    // Results are clamped to offset .. offset + limit: 90 + 500 stops at 180, and 90 - 500 stops
    // at 0.
    QTest::newRow("500 px stops at the maximum") << 3 << 90.0f << 0.0f << 500 << 180;
    QTest::newRow("-500 px stops at the offset") << 3 << 90.0f << 0.0f << -500 << 0;
    // With offset -90 the range is -90 .. 90, so -10 + 500 stops at 90 and -10 - 500 stops at -90.
    QTest::newRow("with offset") << 4 << -10.0f << -90.0f << 500 << 90;
    QTest::newRow("below offset") << 4 << -10.0f << -90.0f << -500 << -90;
    // 10.7 + 1 = 11.7 is expected as 11, so the fraction is cut, not rounded.
    QTest::newRow("fraction truncates") << 2 << 10.7f << 0.0f << 1 << 11;
}

void TestViewLogic::dragRule()
{
    QFETCH(int, id);
    QFETCH(float, start);
    QFETCH(float, offset);
    QFETCH(int, d);
    QFETCH(int, expected);
    const std::vector<PickRecord> table{rec(id, "part", start, offset)};
    QCOMPARE(dragTargetAngle(table, table[0], d, 180), expected);
}

void TestViewLogic::fifthLegJointsStopAtEachOther()
{
    // Servo 7 starts at 80 and servo 12 at 100, and each is bounded by the other's start. So 80 +
    // 50 = 130 becomes 100 and 100 - 50 = 50 becomes 80, while 80 + 10 and 100 - 10 both reach 90
    // freely.
    const std::vector<PickRecord> table{rec(7, "rightleg5", 80), rec(12, "leftleg5", 100)};
    QCOMPARE(dragTargetAngle(table, table[0], 50, 180), 100); // right never passes left's start
    QCOMPARE(dragTargetAngle(table, table[0], 10, 180), 90);  // below it: free
    QCOMPARE(dragTargetAngle(table, table[1], -50, 180), 80); // left never below right's start
    QCOMPARE(dragTargetAngle(table, table[1], -10, 180), 90);
}

void TestViewLogic::dragAxis()
{
    // Only the two fifth leg joints are expected to be dragged horizontally; rightleg4 is not.
    QVERIFY(isHorizontalDragJoint("rightleg5"));
    QVERIFY(isHorizontalDragJoint("leftleg5"));
    QVERIFY(!isHorizontalDragJoint("rightleg4"));
}

void TestViewLogic::boxTest_data()
{
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("hit");
    // Box x in [0, 10], y in [0, 20].
    QTest::newRow("inside") << 1.0f << 1.0f << 5.0 << 5.0 << true;
    // The box spans x 0..10 and y 0..20. A low margin of 1 extends it to -1, so -0.5 hits while
    // -1.0, exactly on the edge, misses.
    QTest::newRow("in the lower margin") << 1.0f << 1.0f << -0.5 << 5.0 << true;
    QTest::newRow("on the margin's edge") << 1.0f << 1.0f << -1.0 << 5.0 << false;
    // A high margin of 2 extends the box to x 12 and y 22, so (11.5, 21.5) hits. With a high
    // margin of 1 in the next row, x ends at 11 and 11.5 misses.
    QTest::newRow("upper margin 2") << 1.0f << 2.0f << 11.5 << 21.5 << true;
    QTest::newRow("beyond upper margin 1") << 2.0f << 1.0f << 11.5 << 5.0 << false;
    QTest::newRow("outside in y") << 1.0f << 1.0f << 5.0 << 30.0 << false;
}

void TestViewLogic::boxTest()
{
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, hit);
    fbx::BoundingBox box;
    box.add({10, 0, 3});
    box.add({0, 20, -3});
    QCOMPARE(pickBoxHit(box, low, high, x, y), hit);
    // An empty default box is expected to miss every point, whatever the margins.
    QVERIFY(!pickBoxHit(fbx::BoundingBox(), low, high, x, y));
}

void TestViewLogic::smoothSteps()
{
    // 250 ms is split into 3 steps; step 0 lasts 100 ms and the last step 50 ms.
    QCOMPARE(smoothStepCount(250), 3);
    QCOMPARE(smoothStepDuration(250, 0), 100);
    QCOMPARE(smoothStepDuration(250, 2), 50);
    // Each step adds a third of the 10 degree span: 93.333336, then 96.666664, then exactly 100 at
    // the last step.
    QCOMPARE(smoothStepAngle(90, 100, 3, 0), 93.333336f);
    QCOMPARE(smoothStepAngle(90, 100, 3, 1), 96.666664f);
    QCOMPARE(smoothStepAngle(90, 100, 3, 2), 100.0f);
    // 100 ms and even 1 ms give one step, the 1 ms step lasting 1 ms; 0 ms gives no steps at all.
    QCOMPARE(smoothStepCount(100), 1);
    QCOMPARE(smoothStepCount(1), 1);
    QCOMPARE(smoothStepDuration(1, 0), 1);
    QCOMPARE(smoothStepCount(0), 0);
}

void TestViewLogic::poseMovesEachServoById()
{
    setMotors(4, 90);
    // Arrival order 4, 3, 2, 1: targets still go to their own servos.
    for (int id = 4; id >= 1; --id)
        AddSmoothTarget(id, float(10 * id), 100);
    // Targets were queued in reverse id order, yet each servo is expected to end at 10 times its
    // own id once the pose has run within 3000 ms.
    QVERIFY(waitSmoothMotion(3000));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(current(i), float(10 * (i + 1)));
    // Key 3 gives servo 3's 30, the same value current(2) holds.
    QCOMPARE(GetMotorAngles().value(3), 30);
    // Unknown ids are dropped.
    AddSmoothTarget(99, 5, 100);
    // The unknown id 99 is dropped, so the pose still holds the four earlier targets.
    QCOMPARE(smoothTargetCount(), 4);
}

void TestViewLogic::outOfRangeTargetsAreClamped()
{
    // Both servos start at servo angle 0. The target 1000 is expected to stop at servo 1's default
    // maximum, and -40 is expected to stop at 0.
    setMotors(2, -90, -90); // servo angle 0
    const int max1 = KVXBase::getInstance()->getDefaultActAngleValueMax(1);
    AddSmoothTarget(1, 1000, 100);
    AddSmoothTarget(2, -40, 100);
    QVERIFY(waitSmoothMotion(3000));
    QCOMPARE(GetMotorAngles().value(1), max1);
    QCOMPARE(GetMotorAngles().value(2), 0);
}

void TestViewLogic::zeroRunTimeAppliesAtOnce()
{
    setMotors(2, 90);
    // A run time of 0 sets the angles without stepping. The following 200 ms pose then steps from
    // 20 and 30.
    AddSmoothTarget(1, 20, 0);
    AddSmoothTarget(2, 30, 0);
    QVERIFY(waitSmoothMotion(3000));
    QCOMPARE(current(0), 20.0f);
    QCOMPARE(current(1), 30.0f);
    // The next pose starts from there.
    AddSmoothTarget(1, 40, 200);
    AddSmoothTarget(2, 40, 200);
    QVERIFY(waitSmoothMotion(3000));
    QCOMPARE(current(0), 40.0f);
}

void TestViewLogic::negativeRunTimeTouchesNothing()
{
    setMotors(1, 90);
    // A negative run time leaves servo 1 at 90.
    AddSmoothTarget(1, 10, -5);
    QVERIFY(waitSmoothMotion(3000));
    QCOMPARE(current(0), 90.0f);
}

void TestViewLogic::newPoseCutsMotionShort()
{
    setMotors(1, 0);
    QElapsedTimer clock;
    clock.start();
    // At 100 ms a step, 1000 ms makes 10 steps of 10 degrees. After 130 ms the second pose takes
    // over.
    AddSmoothTarget(1, 100, 1000); // 10 steps of 10 degrees
    QTest::qWait(130);
    AddSmoothTarget(1, 0, 100); // stops the first motion after its current step
    // Both calls together must take well under the 1000 ms the first pose would need; 600 ms
    // bounds the time from the clock's start.
    QVERIFY(clock.elapsed() < 600);
    QVERIFY(waitSmoothMotion(3000));
    QCOMPARE(current(0), 0.0f);
    // Only the newer pose's single target remains.
    QCOMPARE(smoothTargetCount(), 1); // the older pose was dropped
}

void TestViewLogic::incompletePoseWaits()
{
    setMotors(3, 90);
    // With three servos in the table, a pose holding targets for servos 1 and 2 only is not
    // started.
    AddSmoothTarget(1, 10, 100);
    AddSmoothTarget(2, 10, 100);
    QTest::qWait(150);
    QCOMPARE(current(0), 90.0f); // nothing moves before the pose is complete
    AddSmoothTarget(3, 10, 100);
    QVERIFY(waitSmoothMotion(3000));
    // The third target completes the pose, and all servos then reach 10.
    QCOMPARE(current(0), 10.0f);
    QCOMPARE(current(2), 10.0f);
}

void TestViewLogic::linkRuleWithoutViewRefuses()
{
    // With no view set, the rule refuses every request: isAllowed and checkAndCorrect return
    // false, corrected keeps its sentinel 42, and motorAngle reads 0.
    CMotorLinkRule *rule = CMotorLinkRule::instance();
    rule->setView(nullptr);
    QVERIFY(!rule->isAllowed(3, 0, 10));
    int corrected = 42;
    QVERIFY(!rule->checkAndCorrect(7, 0, 10, corrected));
    QCOMPARE(corrected, 42);
    QCOMPARE(rule->motorAngle(12), 0);
}

QTEST_MAIN(TestViewLogic)
#include "tst_viewlogic.moc"
