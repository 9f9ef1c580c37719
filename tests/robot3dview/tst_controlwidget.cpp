// The servo control panel against the simulated robot: connecting at start
// and its retry, delayed disconnect, port state, setting an angle with its
// debounce, the servo 7 / 12 link rule, read-back chains and reset.
#include "CConfigs.h"
#include "CMotorLinkRule.h"
#include "KVXRobot3DControlWidget.h"
#include "NullRobot3DView.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// The model as the link rule sees it.
class FakeView : public mirvo::test::NullRobot3DView
{
public:
    // CMotorLinkRule reads servo angles from here, so tests set angles directly to steer the rule.
    bool getMotorInfo(QMap<int, int> &motorAngles) override
    {
        motorAngles = angles;
        return true;
    }

    // Keyed by servo id 1 to 16. init sets every entry back to 90.
    QMap<int, int> angles;
};

// Counts the robot's set-angle results (one per Req_RobotSetAngle).
class SetAngleCounter : public kmoObserverBase
{
public:
    ~SetAngleCounter() override
    {
        // Unsubscribes only while the controller still exists. Counters are local to a test, so
        // they go away before cleanup destroys the controller.
        if (g_pRobotController)
            RemoveSubscribe(g_pRobotController);
    }
    void OnNotify(int nMsgID, DWORD, WPARAM, LPARAM) override
    {
        // Only set-angle results are counted; every other message is ignored.
        if (nMsgID == WM_MSG_ROBOT_SET_ANGLE_RST)
            ++count;
    }
    bool TakesNotifyText(int) const override { return false; } // counts only
    std::atomic<int> count{0};
};

// Index is the servo id and slot 0 is unused, so kNames[id] gives the node name that
// UpdateNodeDate expects for servos 1 to 16.
const char *const kNames[17] = {"",          "righthand3", "righthand2", "righthand1", "lefthand3", "lefthand2",
                                "lefthand1", "rightleg5",  "rightleg4",  "rightleg3",  "rightleg2", "rightleg1",
                                "leftleg5",  "leftleg4",   "leftleg3",   "leftleg2",   "liftleg1"};

} // namespace

class TestControlWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectsAndResetsAtStart();
    void connectRetriesWhenBusy();
    void delayedDisconnectTellsHost();
    void portStateEnablesButtons();
    void sliderSendsOncePerDebounce();
    void nothingSentWithoutSelection();
    void linkRuleKeepsServo7BelowServo12();
    void readBack_data();
    void readBack();
    void powerOffReadsWithoutUpdatingModel();
    void doubleClickReadsSelectedServo();
    void readBackAngleIsNotSentBack();
    void resetButtonResetsModelAndRobot();
    void modelReportsUpdatePanel();
    void modelAnglesAreNotSentBack_data();
    void modelAnglesAreNotSentBack();

private:
    void makePanel(bool waitConnected = true);
    QAbstractButton *button(const char *name) { return m_panel->findChild<QAbstractButton *>(name); }
    QSlider *slider() { return m_panel->findChild<QSlider *>("horizontalSliderAngle"); }
    bool waitIdle() { return g_pRobotController->waitForIdle(5000); }
    bool robotButtonsEnabled(bool enabled);
    void select(int id);

    std::unique_ptr<mirvo::test::TempHome> m_home;
    FakeView m_view;
    std::unique_ptr<KVXRobot3DControlWidget> m_panel;
    std::unique_ptr<QSignalSpy> m_angles;
};

void TestControlWidget::initTestCase()
{
    // The temporary home is created before CConfigs::instance() is first called.
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
    // Registration lets QSignalSpy store TypeAngleChanged arguments so that
    // value<TypeAngleChanged>() can read them back.
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    // The link rule reads m_view for the whole run, so m_view must outlive every panel.
    CMotorLinkRule::instance()->setView(&m_view);
}

void TestControlWidget::init()
{
    // Each test gets a new controller whose simulator answers with immediate timing.
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
    // With all servos at 90, the 7 / 12 rule passes unless a test changes those two entries.
    for (int id = 1; id <= 16; ++id)
        m_view.angles[id] = 90;
}

void TestControlWidget::cleanup()
{
    // The spy and the panel go first. The 20 ms wait lets queued events run before the controller
    // they may use is destroyed.
    m_angles.reset();
    m_panel.reset();
    QTest::qWait(20);
    DestroyRobotController();
}

void TestControlWidget::makePanel(bool waitConnected)
{
    m_panel = std::make_unique<KVXRobot3DControlWidget>();
    m_angles = std::make_unique<QSignalSpy>(m_panel.get(), &KVXRobot3DControlWidget::angleChanged);
    m_panel->show();
    // Waits for the connect, for the buttons to be enabled, and then for the reset that connecting
    // sends, so a test starts with the controller idle.
    if (waitConnected) {
        QVERIFY(waitIdle());
        QTRY_VERIFY(robotButtonsEnabled(true));
        QVERIFY(waitIdle()); // the reset sent on connecting has been served
    }
}

bool TestControlWidget::robotButtonsEnabled(bool enabled)
{
    // Returns false as soon as one of the four differs, so both true and false require all four to
    // agree.
    for (const char *name :
         {"pushButtonPowerOff", "pushButtonHandReadBack", "pushButtonReadAll", "pushButtonLegReadback"})
        if (button(name)->isEnabled() != enabled)
            return false;
    return true;
}

void TestControlWidget::select(int id)
{
    // Servo buttons are named btnMotor1 to btnMotor16. A click must leave the button checked.
    QTest::mouseClick(button(qPrintable(QStringLiteral("btnMotor%1").arg(id))), Qt::LeftButton);
    QVERIFY(button(qPrintable(QStringLiteral("btnMotor%1").arg(id)))->isChecked());
}

void TestControlWidget::connectsAndResetsAtStart()
{
    CRobotSimulator *robot = g_pRobotController->simulator();
    // Servo 3 is moved to 10 so that the reset sent on connecting shows by returning it to 90.
    robot->setServoAngle(3, 10);
    const int resets = robot->resetCount();
    m_panel = std::make_unique<KVXRobot3DControlWidget>();
    QSignalSpy reset(m_panel.get(), &KVXRobot3DControlWidget::reset);
    QVERIFY(robotButtonsEnabled(false)); // until the robot answers
    QVERIFY(waitIdle());
    QTRY_VERIFY(robotButtonsEnabled(true));
    QVERIFY(g_pRobotController->GetPortOpenState());
    // One reset signal from the panel, and one more reset counted by the robot.
    QCOMPARE(reset.count(), 1);
    QVERIFY(waitIdle());
    QCOMPARE(robot->resetCount(), resets + 1);
    QCOMPARE(robot->servoAngle(3), 90); // the model file's initial pose
    QCOMPARE(KVXRobot3DControlWidget::groupNameID.value("liftleg1"), 16);
    // groupNameID maps the 16 node names to ids 1 to 16.
    QCOMPARE(KVXRobot3DControlWidget::groupNameID.size(), 16);
}

void TestControlWidget::connectRetriesWhenBusy()
{
    // The simulator answers the first connect with "retry later". The port is still closed after
    // 300 ms and must open within 4 s.
    g_pRobotController->simulator()->setConnectRetryLater(1);
    makePanel(false);
    QVERIFY(waitIdle());
    QTest::qWait(300);
    QVERIFY(!g_pRobotController->GetPortOpenState()); // waiting for the retry
    QTRY_VERIFY_WITH_TIMEOUT(g_pRobotController->GetPortOpenState(), 4000);
    QTRY_VERIFY(robotButtonsEnabled(true));
}

void TestControlWidget::delayedDisconnectTellsHost()
{
    makePanel();
    QSignalSpy port(m_panel.get(), &KVXRobot3DControlWidget::PortOpenChanged);
    g_pRobotController->simulator()->setDisconnectRetryLater(1);
    g_pRobotController->Req_Disconnect(); // the robot is busy: the panel tries again
    // PortOpenChanged arrives once, with 0, and leaves the robot buttons disabled.
    QTRY_COMPARE(port.count(), 1);
    QCOMPARE(port.first().first().toInt(), 0);
    QVERIFY(robotButtonsEnabled(false));
    QVERIFY(waitIdle());
    QVERIFY(!g_pRobotController->GetPortOpenState());
}

void TestControlWidget::portStateEnablesButtons()
{
    makePanel();
    // Calling the slot directly switches the four buttons off and on.
    m_panel->OnPortOpenChanged(FALSE);
    QVERIFY(robotButtonsEnabled(false));
    m_panel->OnPortOpenChanged(TRUE);
    QVERIFY(robotButtonsEnabled(true));
    // A plain disconnect result disables them too.
    g_pRobotController->Req_Disconnect();
    QVERIFY(waitIdle());
    QTRY_VERIFY(robotButtonsEnabled(false));
}

void TestControlWidget::sliderSendsOncePerDebounce()
{
    makePanel();
    SetAngleCounter counter;
    counter.AddSubscribe(g_pRobotController, 0, 1);
    QSignalSpy click(m_panel.get(), &KVXRobot3DControlWidget::clickNode);
    select(2);
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.first().first().toInt(), 2);
    // Two quick changes produce one angleChanged with the last value, 110, for servo 2 and of type
    // eAnglePanelEdit.
    slider()->setValue(100);
    slider()->setValue(110);
    QTRY_COMPARE(m_angles->count(), 1);
    const QList<QVariant> a = m_angles->first();
    QCOMPARE(a.at(0).toInt(), 2);
    QCOMPARE(a.at(1).toInt(), 110);
    QCOMPARE(a.at(2).toInt(), 50);
    QCOMPARE(a.at(3).value<TypeAngleChanged>(), eAnglePanelEdit);
    QVERIFY(waitIdle());
    // Exactly one set-angle result reaches the robot, and the simulator holds 110.
    QTRY_COMPARE(counter.count.load(), 1);
    QCOMPARE(g_pRobotController->simulator()->servoAngle(2), 110);
    // Plus sends at once, and again when its debounce ends.
    QTest::mouseClick(button("pushButtonPlus"), Qt::LeftButton);
    QCOMPARE(slider()->value(), 111);
    // 1 from the slider plus 2 from Plus gives 3.
    QTRY_COMPARE(m_angles->count(), 3);
    QVERIFY(waitIdle());
    QCOMPARE(g_pRobotController->simulator()->servoAngle(2), 111);
}

void TestControlWidget::nothingSentWithoutSelection()
{
    makePanel();
    // No servo is selected, so neither the slider nor the buttons emit anything, even after 120
    // ms.
    slider()->setValue(33);
    QTest::mouseClick(button("pushButtonPlus"), Qt::LeftButton);
    QTest::mouseClick(button("pushButtonMinus"), Qt::LeftButton);
    QTest::qWait(120);
    QCOMPARE(m_angles->count(), 0);
}

void TestControlWidget::linkRuleKeepsServo7BelowServo12()
{
    makePanel();
    // Servo 7 at 50 and servo 12 at 60, so a slider value of 70 for servo 7 breaks the rule.
    m_view.angles[7] = 50;
    m_view.angles[12] = 60;
    select(7);
    slider()->setValue(70);
    QCOMPARE(slider()->value(), 60); // snapped back to servo 12's angle
    QTest::qWait(100);
    // Clears emissions from the snap so that only the Plus click is counted.
    m_angles->clear();
    QTest::mouseClick(button("pushButtonPlus"), Qt::LeftButton); // 61 > 60: refused
    QCOMPARE(slider()->value(), 60);
    QTest::qWait(100);
    QCOMPARE(m_angles->count(), 0);
    // Servo 12 may not go below servo 7.
    m_view.angles[7] = 60;
    select(12);
    slider()->setValue(40);
    QCOMPARE(slider()->value(), 60);
    QVERIFY(CMotorLinkRule::instance()->isAllowed(3, 0, 170));
}

void TestControlWidget::readBack_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Each row is a button and the inclusive range of servo ids it reads.
    QTest::newRow("all") << "pushButtonReadAll" << 1 << 16;
    QTest::newRow("hand") << "pushButtonHandReadBack" << 1 << 6;
    QTest::newRow("leg") << "pushButtonLegReadback" << 7 << 16;
}

void TestControlWidget::readBack()
{
    QFETCH(QString, buttonName);
    QFETCH(int, first);
    QFETCH(int, last);
    makePanel();
    for (int id = 1; id <= 16; ++id)
        g_pRobotController->simulator()->setServoAngle(id, id * 5);
    m_angles->clear();
    QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
    // One report per servo, in id order, each of type eAngleReadBack, with 1000 as the third
    // argument.
    QTRY_COMPARE(m_angles->count(), last - first + 1);
    for (int i = 0; i < m_angles->count(); ++i) {
        const QList<QVariant> a = m_angles->at(i);
        QCOMPARE(a.at(0).toInt(), first + i);
        QCOMPARE(a.at(1).toInt(), (first + i) * 5);
        QCOMPARE(a.at(2).toInt(), 1000);
        QCOMPARE(a.at(3).value<TypeAngleChanged>(), eAngleReadBack);
    }
    QTRY_VERIFY(robotButtonsEnabled(true)); // the chain has ended
    QTest::qWait(50);
    // Count unchanged 50 ms after the buttons came back, so the chain does not run again.
    QCOMPARE(m_angles->count(), last - first + 1);
}

void TestControlWidget::powerOffReadsWithoutUpdatingModel()
{
    makePanel();
    // After this call, a hand read-back emits no angle while Read All still emits all 16.
    m_panel->slotOnRobotPowerOff(false);
    QVERIFY(waitIdle());
    QTRY_VERIFY(robotButtonsEnabled(true));
    QTest::mouseClick(button("pushButtonHandReadBack"), Qt::LeftButton);
    QVERIFY(waitIdle());
    QTest::qWait(100);
    QCOMPARE(m_angles->count(), 0);
    QTest::mouseClick(button("pushButtonReadAll"), Qt::LeftButton);
    QTRY_COMPARE(m_angles->count(), 16);
}

void TestControlWidget::doubleClickReadsSelectedServo()
{
    makePanel();
    g_pRobotController->simulator()->setServoAngle(4, 44);
    select(4);
    QTest::qWait(80);
    m_angles->clear();
    QWidget *other = button("btnMotor9");
    // A double click on another servo's button reads the selected servo, 4 at 44, once.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other, &dbl);
    QTRY_COMPARE(m_angles->count(), 1);
    QCOMPARE(m_angles->first().at(0).toInt(), 4);
    QCOMPARE(m_angles->first().at(1).toInt(), 44);
    QTest::qWait(80);
    QCOMPARE(m_angles->count(), 1); // one servo, no chain
}

void TestControlWidget::readBackAngleIsNotSentBack()
{
    makePanel();
    // Stand-in for the model: every change comes back as a report.
    connect(
        m_panel.get(), &KVXRobot3DControlWidget::angleChanged, this,
        [this](int id, int value, int, TypeAngleChanged type) {
            if (id >= 1 && id <= 16)
                m_panel->UpdateNodeDate(kNames[id], float(value), 0.0f, type);
        },
        Qt::QueuedConnection);
    select(5);
    QTest::qWait(100);
    g_pRobotController->simulator()->setServoAngle(5, 70);
    SetAngleCounter counter;
    counter.AddSubscribe(g_pRobotController, 0, 1);
    m_angles->clear();
    // Power Off reads servo 5 back: the slider shows 70, there is one eAngleReadBack emission, and
    // the robot counts no set-angle result.
    QTest::mouseClick(button("pushButtonPowerOff"), Qt::LeftButton);
    QTRY_COMPARE(slider()->value(), 70);
    // Nor is the model, which reported it, told it again.
    QVERIFY(waitIdle());
    QTest::qWait(100);
    QCOMPARE(m_angles->count(), 1);
    QCOMPARE(m_angles->first().at(3).value<TypeAngleChanged>(), eAngleReadBack);
    QCOMPARE(counter.count.load(), 0);
}

void TestControlWidget::resetButtonResetsModelAndRobot()
{
    makePanel();
    QVERIFY(waitIdle());
    const int resets = g_pRobotController->simulator()->resetCount();
    QSignalSpy reset(m_panel.get(), &KVXRobot3DControlWidget::reset);
    QTest::mouseClick(button("pushButtonReset"), Qt::LeftButton);
    QCOMPARE(reset.count(), 1);
    // The gesture acts like the button: two reset signals and two robot resets.
    m_panel->onResetGesture();
    QCOMPARE(reset.count(), 2);
    QVERIFY(waitIdle());
    QCOMPARE(g_pRobotController->simulator()->resetCount(), resets + 2);
}

void TestControlWidget::modelReportsUpdatePanel()
{
    makePanel();
    auto *idLabel = m_panel->findChild<QLabel *>("labelIDOperationValue");
    // An unknown node changes nothing.
    m_panel->UpdateNodeDate("Object001", 40.0f, 0.0f, eAngle3DPick);
    QCOMPARE(idLabel->text(), QString());
    QCOMPARE(m_panel->findChild<QAbstractButton *>("btnMotor1")->isChecked(), false);
    // A pick selects the servo and shows its servo angle (angle - offset).
    m_panel->UpdateNodeDate("righthand2", 20.0f, -90.0f, eAngle3DPick);
    QVERIFY(button("btnMotor2")->isChecked());
    QCOMPARE(idLabel->text(), QStringLiteral("2"));
    QCOMPARE(slider()->value(), 110);
    // After a pose set without smoothing, slider changes do nothing.
    QTest::qWait(100);
    m_angles->clear();
    // After eAngleManualData the slider shows 30, and the later move to 31 emits nothing within
    // 100 ms.
    m_panel->UpdateNodeDate("righthand2", 30.0f, 0.0f, eAngleManualData);
    QCOMPARE(slider()->value(), 30);
    slider()->setValue(31);
    QTest::qWait(100);
    QCOMPARE(m_angles->count(), 0);
    // A disabled panel ignores reports.
    m_panel->setEnabled(false);
    // The panel is disabled, so the slider stays at 31.
    m_panel->UpdateNodeDate("righthand2", 70.0f, 0.0f, eAngleReadBack);
    QCOMPARE(slider()->value(), 31);
}

void TestControlWidget::modelAnglesAreNotSentBack_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("robotFollows");
    // robotFollows says whether the robot is moved to a reported angle of this type.
    QTest::newRow("drag on the model") << int(eAngle3DPick) << true;
    QTest::newRow("model reset") << int(eAngleModelReset) << true;
    QTest::newRow("servo set through the view") << int(eAngleSetMotor) << true;
    QTest::newRow("read back from the robot") << int(eAngleReadBack) << false;
    QTest::newRow("pose without smoothing") << int(eAngleManualData) << false;
}

// The model reports angles it already shows. Sending them back would let a
// stale one undo a newer change of the model (a drag moves on while the echo
// travels); only a link-rule correction goes back to the model.
void TestControlWidget::modelAnglesAreNotSentBack()
{
    QFETCH(int, type);
    QFETCH(bool, robotFollows);
    const auto kind = static_cast<TypeAngleChanged>(type);
    makePanel();
    m_view.angles[12] = 60;
    select(7);
    QTest::qWait(100);
    m_angles->clear();
    // Two reports (40, then 45) leave the slider at 45 and emit nothing. The robot ends at 45 only
    // for types that follow.
    m_panel->UpdateNodeDate(kNames[7], 40.0f, 0.0f, kind);
    m_panel->UpdateNodeDate(kNames[7], 45.0f, 0.0f, kind);
    QCOMPARE(slider()->value(), 45);
    QTest::qWait(150);
    QCOMPARE(m_angles->count(), 0);
    QVERIFY(waitIdle());
    QCOMPARE(g_pRobotController->simulator()->servoAngle(7) == 45, robotFollows);

    // Above servo 12: the slider shows servo 12's angle and the model is
    // corrected to it.
    m_panel->UpdateNodeDate(kNames[7], 70.0f, 0.0f, kind);
    // 70 is above servo 12's 60. Manual data keeps 70; every other type snaps to 60 and emits that
    // one correction.
    if (kind == eAngleManualData) {
        QCOMPARE(slider()->value(), 70); // a whole pose is taken as it is
    } else {
        QCOMPARE(slider()->value(), 60);
        QTRY_COMPARE(m_angles->count(), 1);
        QCOMPARE(m_angles->first().at(1).toInt(), 60);
    }
}

QTEST_MAIN(TestControlWidget)
#include "tst_controlwidget.moc"
