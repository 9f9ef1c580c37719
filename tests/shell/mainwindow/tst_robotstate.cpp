// One truth about the robot: after every start of the real main window (with
// the simulated robot connecting at different moments of the start-up) and
// after every connect, disconnect, reset and robot-type change, the robot
// panel, the title bar, the Syncing page and the servo panel show what the
// robot controller says. Also: a panel made after the robot connected learns
// it, and a robot that connects while the window is being built is not lost.
#include "CIniConfig.h"
#include "CardSyncPanel.h"
#include "FakeRobot3DView.h"
#include "KVXBase.h"
#include "MainWindowWidget.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include <shell/robotpanel/CRobotControlWidget.h>

#include <QAbstractButton>
#include <QAction>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using mirvo::test::ScriptedPrompts;
using mirvo::test::TempHome;

namespace {

// What each panel shows about the robot, and what the controller says.
struct RobotStateView
{
    bool controllerOpen = false;
    bool controllerCard = false;
    QStringList disagreements;
};

QAbstractButton *button(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

// Lists every panel that does not show the controller's state.
QStringList disagreements(MainWindowWidget &window)
{
    QStringList wrong;
    CRobotController *controller = g_pRobotController;
    const bool open = controller && controller->GetPortOpenState();
    const bool card = controller && controller->GetTFCardStatus();
    const bool k8 = KVXBase::getInstance()->getCurrentRobotProductType() == eKvtProductTypeRobotK8;
    auto expect = [&wrong](bool shown, bool truth, const char *what) {
        if (shown != truth)
            wrong << QStringLiteral("%1 is %2").arg(QLatin1String(what)).arg(shown);
    };
    if (QWidget *panel = window.robotPanel()) {
        expect(button(panel, "pbConnectRobot")->isEnabled(), !open, "robot panel Connect");
        expect(button(panel, "pbDisconnectRobot")->isEnabled(), open, "robot panel Disconnect");
        expect(button(panel, "pbResetRobot")->isEnabled(), open, "robot panel Reset");
        expect(button(panel, "pbPowerOff")->isEnabled(), open, "robot panel Power off");
        expect(button(panel, "pbRobotHead")->isEnabled(), open && k8, "robot panel head");
        expect(button(panel, "pbRobotWifi")->isEnabled(), open && k8, "robot panel Wi-Fi");
    }
    expect(window.titleBar()->firmwareVersionAction()->isEnabled(), open, "Help's firmware entry");
    if (auto *sync = dynamic_cast<CardSyncPanel *>(window.cardSyncPanel())) {
        expect(sync->isPortOpenShown(), open, "Syncing page's port");
        expect(sync->hasStorageCard(), open && card, "Syncing page's storage card");
    }
    if (QWidget *servo = window.controlPanel()) {
        expect(button(servo, "pushButtonPowerOff")->isEnabled(), open, "servo panel power off");
        expect(button(servo, "pushButtonReadAll")->isEnabled(), open, "servo panel read-back");
    }
    return wrong;
}

// Lets the controller serve everything and the window take every answer (an
// answer may ask for more, as a connect asks for the reset pose).
void settle()
{
    for (int round = 0; round < 4; ++round) {
        QVERIFY(g_pRobotController->waitForIdle(5000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

#define VERIFY_AGREEMENT(window, when)                                                                                 \
    do {                                                                                                               \
        settle();                                                                                                      \
        const QStringList wrong = disagreements(window);                                                               \
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(when, wrong.join(QStringLiteral("; ")))));   \
    } while (0)

// A 3D view whose creation connects the robot at once, as a fast robot does
// while the window is still being built.
bool makeConnectingView(IKVXRobot3DView **out)
{
    g_pRobotController->Req_Connect();
    g_pRobotController->waitForIdle(5000);
    *out = new FakeRobot3DView;
    return true;
}

bool makeNothing(IKVXMotionEditor **)
{
    return false;
}
bool makeNoDock(ILibTreeNavigation **)
{
    return false;
}

MainWindowComponents robotOnlyComponents(bool (*view)(IKVXRobot3DView **))
{
    MainWindowComponents c = defaultComponents();
    c.createRobot3DView = view;
    c.createMotionEditor = &makeNothing;
    c.createTemplateDock = &makeNoDock;
    return c;
}

bool makeQuietView(IKVXRobot3DView **out)
{
    *out = new FakeRobot3DView;
    return true;
}

void disconnectRobot()
{
    g_pRobotController->Req_Disconnect();
    QVERIFY(g_pRobotController->waitForIdle(5000));
    QCoreApplication::processEvents();
}

} // namespace

class TestRobotState : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TempHome>();
        qRegisterMetaType<BOOL>("BOOL");
        qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
        CIniConfig::getInstance()->setValueRobotType(QStringLiteral("RobotK8"));
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
        CreateRobotController(nullptr);
    }

    void cleanup()
    {
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
        g_pRobotController->simulator()->resetToDefaults();
        disconnectRobot();
    }

    void cleanupTestCase() { DestroyRobotController(); }

    // The real window, 50 starts in a row; the robot answers at once, after a
    // few milliseconds or late, with and without a storage card, so its
    // connect lands before, during and after the window is wired.
    void everyStartAgrees()
    {
        ScriptedPrompts prompts;
        CRobotSimulator *robot = g_pRobotController->simulator();
        for (int start = 0; start < 50; ++start) {
            CRobotLinkTiming timing = CRobotLinkTiming::immediate();
            timing.connectDelayMs = (start % 5) * 4;
            robot->setTiming(timing);
            robot->setTfCardPresent(start % 3 != 0);
            auto window = std::make_unique<MainWindowWidget>(nullptr);
            QVERIFY(window->robotPanel() && window->controlPanel() && window->cardSyncPanel());
            VERIFY_AGREEMENT(*window, QStringLiteral("start %1").arg(start));
            QVERIFY2(g_pRobotController->GetPortOpenState(), "the 3D view connects the robot at start");
            window.reset();
            settle();
        }
    }

    // After start: disconnect, connect, a Connect press on a connected robot,
    // reset and robot-type changes, each followed by the same agreement.
    void everyChangeAgrees()
    {
        ScriptedPrompts prompts;
        g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
        auto window = std::make_unique<MainWindowWidget>(nullptr);
        auto *panel = qobject_cast<CRobotControlWidget *>(window->robotPanel());
        QVERIFY(panel);
        VERIFY_AGREEMENT(*window, QStringLiteral("start"));
        QVERIFY(g_pRobotController->GetPortOpenState());

        panel->onDisconnectRobotButtonClicked();
        VERIFY_AGREEMENT(*window, QStringLiteral("disconnect"));
        QVERIFY(!g_pRobotController->GetPortOpenState());

        panel->onConnectRobotButtonClicked();
        VERIFY_AGREEMENT(*window, QStringLiteral("connect"));
        QVERIFY(g_pRobotController->GetPortOpenState());

        // Pressed again while connected: the robot stays connected.
        panel->onConnectRobotButtonClicked();
        VERIFY_AGREEMENT(*window, QStringLiteral("connect while connected"));
        QVERIFY(g_pRobotController->GetPortOpenState());

        const int resets = g_pRobotController->simulator()->resetCount();
        panel->onResetRobotBodyButtonClicked();
        VERIFY_AGREEMENT(*window, QStringLiteral("reset"));
        QVERIFY(g_pRobotController->simulator()->resetCount() > resets);

        prompts.answerButton(QMessageBox::No); // the robot-type question
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK9);
        VERIFY_AGREEMENT(*window, QStringLiteral("robot type K9"));
        QVERIFY(!button(panel, "pbRobotHead")->isEnabled());
        prompts.answerButton(QMessageBox::No);
        KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
        VERIFY_AGREEMENT(*window, QStringLiteral("robot type K8"));
        QVERIFY(button(panel, "pbRobotHead")->isEnabled());

        // A disconnect that the robot first answers with "busy, retry later".
        g_pRobotController->simulator()->setDisconnectRetryLater(1);
        panel->onDisconnectRobotButtonClicked();
        settle();
        QTRY_VERIFY(!g_pRobotController->GetPortOpenState());
        VERIFY_AGREEMENT(*window, QStringLiteral("delayed disconnect"));
    }

    // A panel made after the robot connected shows it at once, and so does a
    // window built then (nothing in it connects the robot).
    void lateSubscriberLearnsTheState()
    {
        ScriptedPrompts prompts;
        g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
        g_pRobotController->Req_Connect();
        QVERIFY(g_pRobotController->waitForIdle(5000));
        QVERIFY(g_pRobotController->GetPortOpenState());
        QCOMPARE(g_pRobotController->GetTFCardStatus(), 1);

        ICardSyncPanel *late = nullptr;
        QVERIFY(CreateCardSyncPanel(&late));
        QVERIFY(late->Connect(nullptr, nullptr));
        auto *sync = dynamic_cast<CardSyncPanel *>(late);
        QVERIFY(sync->isPortOpenShown());
        QVERIFY(sync->hasStorageCard());
        late->Disconnect();

        auto window = std::make_unique<MainWindowWidget>(nullptr, robotOnlyComponents(&makeQuietView));
        // Before any event is handled.
        const QStringList wrong = disagreements(*window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        VERIFY_AGREEMENT(*window, QStringLiteral("late window"));
    }

    // The robot connects while the window is being built: before the Syncing
    // page exists and before the storage-card message had anyone to reach.
    void connectDuringConstructionIsNotLost()
    {
        ScriptedPrompts prompts;
        g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
        QVERIFY(!g_pRobotController->GetPortOpenState());
        auto window = std::make_unique<MainWindowWidget>(nullptr, robotOnlyComponents(&makeConnectingView));
        QSignalSpy card(window.get(), &MainWindowWidget::sigOnRcvRobotTFCardStatus);
        VERIFY_AGREEMENT(*window, QStringLiteral("connected while built"));
        QVERIFY(g_pRobotController->GetPortOpenState());
        auto *sync = dynamic_cast<CardSyncPanel *>(window->cardSyncPanel());
        QVERIFY(sync->isPortOpenShown());
        QVERIFY(sync->hasStorageCard());
        // The storage-card message of that connect reached the window.
        QCOMPARE(card.size(), 1);
        QCOMPARE(card[0][0].toBool(), true);
        QVERIFY(window->titleBar()->firmwareVersionAction()->isEnabled());
        QVERIFY(!button(window->robotPanel(), "pbConnectRobot")->isEnabled());
    }
};

QTEST_MAIN(TestRobotState)
#include "tst_robotstate.moc"
