// The round robot panel with the simulated robot: which buttons the port
// state and robot type enable, what each button emits, the power-off
// question, and dragging by a button versus clicking it.
#include "CConfigs.h"
#include "CDialogContainer.h"
#include "CMyMirvo.h"
#include "CRobotControlWidget.h"
#include "CWifiInfoWidget.h"
#include "KVXBase.h"
#include "KVXPushButton.h"
#include "MyTitleBar.h"
#include "RobotController.h"
#include "RobotPanelResources.h"
#include "RobotSimulator.h"
#include "TestSupport.h"
#include "ui_CRobotControlWidget.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Each test slot below runs between init() and cleanup(), so every test gets a fresh robot
// controller, a product type of K8 and new scripted prompts. The panel itself is built only when a
// test calls makePanel().
class TestRobotPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enableRule_data();
    void enableRule();
    void typeChangeWhileOpenDisablesRobotFeatures();
    void buttonsEmit_data();
    void buttonsEmit();
    void nothingEmittedWithoutController();
    void powerOffAsksFirst_data();
    void powerOffAsksFirst();
    void dragVersusClick_data();
    void dragVersusClick();
    void headOpensOneDialogAndRestartsIt();
    void batteryGaugeFollowsReports();
    void wifiButtonRunsThePageInADialog();
    void everyNamedImageExists();

private:
    void openPort();
    void makePanel();

    // Created once in initTestCase() and kept for the whole run, unlike the two members below,
    // which cleanup() resets after every test.
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
    // Built by makePanel() with no parent, so this pointer is its only owner; cleanup() resets it
    // before the controller is destroyed.
    std::unique_ptr<CRobotControlWidget> m_panel;
};

void TestRobotPanel::initTestCase()
{
    // Made before CConfigs::instance() is first called, so the configuration singleton is created
    // while the temporary home exists.
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
    // QSignalSpy can only record arguments of registered meta types; without this, the BOOL
    // argument of sigOnPortOpenChanged could not be read back with value<BOOL>() in enableRule().
    qRegisterMetaType<BOOL>("BOOL");
}

void TestRobotPanel::init()
{
    CreateRobotController(nullptr);
    // Set before any request is made, so every exchange in the test uses this timing.
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
    // Reset to K8 every time because enableRule() and typeChangeWhileOpenDisablesRobotFeatures()
    // switch the type on a singleton that outlives a single test.
    KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
}

void TestRobotPanel::cleanup()
{
    // The panel goes first, while the controller it talks to still exists; the short wait then
    // lets posted events and deferred deletions run before the controller is torn down.
    m_panel.reset();
    QTest::qWait(10);
    // nothingEmittedWithoutController() destroys the controller itself, so it may already be gone
    // here.
    if (g_pRobotController)
        DestroyRobotController();
    // Checked last so a prompt raised during teardown is counted too.
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
}

void TestRobotPanel::makePanel()
{
    m_panel = std::make_unique<CRobotControlWidget>(nullptr);
    // Repeated clicks in a test are deliberate.
    for (KVXPushButton *b : m_panel->findChildren<KVXPushButton *>())
        b->enablePressInterval(false);
}

// Only opens the simulated port and waits for it to settle; the panel is not told, so callers
// follow with slotOnPortOpenChanged() themselves.
void TestRobotPanel::openPort()
{
    g_pRobotController->Req_Connect();
    QVERIFY(g_pRobotController->waitForIdle());
    QVERIFY(g_pRobotController->GetPortOpenState());
}

// Each row gives the port state and product type, then the expected enabled state of the connect
// button, of the three robot actions and of the two features. For example, "open K9" enables
// disconnect, reset and power off but neither head nor Wi-Fi.
void TestRobotPanel::enableRule_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("robotActions"); // disconnect, reset, power off
    QTest::addColumn<bool>("features");     // head, Wi-Fi
    QTest::newRow("closed") << false << int(eKvtProductTypeRobotK8) << true << false << false;
    QTest::newRow("open K8") << true << int(eKvtProductTypeRobotK8) << false << true << true;
    QTest::newRow("open K9") << true << int(eKvtProductTypeRobotK9) << false << true << false;
}

void TestRobotPanel::enableRule()
{
    QFETCH(bool, open);
    QFETCH(int, type);
    QFETCH(bool, connect);
    QFETCH(bool, robotActions);
    QFETCH(bool, features);
    makePanel();
    const Ui::CRobotControlWidget *ui = m_panel->form();
    // At construction: only connect.
    QVERIFY(ui->pbConnectRobot->isEnabled());
    // The casts give the braced list a single element type, QWidget *, for the range loop to
    // deduce.
    for (QWidget *w : {static_cast<QWidget *>(ui->pbDisconnectRobot), static_cast<QWidget *>(ui->pbResetRobot),
                       static_cast<QWidget *>(ui->pbPowerOff), static_cast<QWidget *>(ui->pbRobotHead),
                       static_cast<QWidget *>(ui->pbRobotWifi)})
        QVERIFY(!w->isEnabled());
    // The panel starts hidden; only the buttons' own enabled state is checked here.
    QVERIFY(m_panel->isHidden());

    // The type is set before the port opens and before the slot runs, so the slot sees the row's
    // final type.
    KVXBase::getInstance()->setCurrentRobotProductType(type);
    if (open)
        openPort();
    QSignalSpy relayed(m_panel.get(), &CRobotControlWidget::sigOnPortOpenChanged);
    // Called directly rather than through a controller signal, so exactly one notification reaches
    // the panel; the relayed count of 1 checks that the panel passes it on once and unchanged.
    m_panel->slotOnPortOpenChanged(open ? TRUE : FALSE);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).value<BOOL>(), open ? TRUE : FALSE);
    QCOMPARE(ui->pbConnectRobot->isEnabled(), connect);
    QCOMPARE(ui->pbDisconnectRobot->isEnabled(), robotActions);
    QCOMPARE(ui->pbResetRobot->isEnabled(), robotActions);
    QCOMPARE(ui->pbPowerOff->isEnabled(), robotActions);
    QCOMPARE(ui->pbRobotHead->isEnabled(), features);
    QCOMPARE(ui->pbRobotWifi->isEnabled(), features);
}

// After one open notification, a product type change on its own switches head and Wi-Fi off for K9
// and back on for K8, while disconnect stays enabled.
void TestRobotPanel::typeChangeWhileOpenDisablesRobotFeatures()
{
    makePanel();
    openPort();
    m_panel->slotOnPortOpenChanged(TRUE);
    QVERIFY(m_panel->form()->pbRobotWifi->isEnabled());
    m_prompts->answerButton(QMessageBox::No); // anyone asking about the angles
    KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK9);
    QVERIFY(!m_panel->form()->pbRobotHead->isEnabled());
    QVERIFY(!m_panel->form()->pbRobotWifi->isEnabled());
    QVERIFY(m_panel->form()->pbDisconnectRobot->isEnabled());
    KVXBase::getInstance()->setCurrentRobotProductType(eKvtProductTypeRobotK8);
    QVERIFY(m_panel->form()->pbRobotHead->isEnabled());
    // Drops the scripted answer before cleanup() checks the prompts.
    m_prompts->clear();
}

// The signal is kept in SIGNAL() text form so it can be matched against the list in buttonsEmit()
// and passed to QSignalSpy's string constructor.
void TestRobotPanel::buttonsEmit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("connect") << "pbConnectRobot" << QByteArray(SIGNAL(sigConnectRobot()));
    QTest::newRow("disconnect") << "pbDisconnectRobot" << QByteArray(SIGNAL(sigDisconnectRobot()));
    QTest::newRow("reset") << "pbResetRobot" << QByteArray(SIGNAL(sigResetRobot()));
}

// One spy watches each panel signal, including power off, which no row clicks. Each row passes
// only if its own signal fires once and the other three not at all.
void TestRobotPanel::buttonsEmit()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    makePanel();
    openPort();
    m_panel->slotOnPortOpenChanged(TRUE);
    m_panel->form()->pbConnectRobot->setEnabled(true); // connect is off while open; the slot is what is tested
    // Shown so the mouse click reaches a visible button.
    m_panel->show();
    const QByteArray all[] = {SIGNAL(sigConnectRobot()), SIGNAL(sigDisconnectRobot()), SIGNAL(sigResetRobot()),
                              SIGNAL(sigRobotPowerOff(bool))};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray &s : all)
        spies.push_back(std::make_unique<QSignalSpy>(m_panel.get(), s.constData()));
    // Looked up by object name, which is what the row's button column holds.
    QTest::mouseClick(m_panel->findChild<QPushButton *>(button), Qt::LeftButton);
    for (size_t i = 0; i < spies.size(); ++i)
        QCOMPARE(spies[i]->count(), all[i] == signal ? 1 : 0);
}

// Disconnect with the port closed emits nothing. After the controller is destroyed, neither
// connect nor disconnect emits, and the panel reports robot features as unavailable.
void TestRobotPanel::nothingEmittedWithoutController()
{
    makePanel();
    QSignalSpy connectSpy(m_panel.get(), &CRobotControlWidget::sigConnectRobot);
    QSignalSpy disconnectSpy(m_panel.get(), &CRobotControlWidget::sigDisconnectRobot);
    m_panel->onDisconnectRobotButtonClicked(); // port closed
    QCOMPARE(disconnectSpy.count(), 0);
    DestroyRobotController();
    m_panel->onConnectRobotButtonClicked();
    m_panel->onDisconnectRobotButtonClicked();
    QCOMPARE(connectSpy.count(), 0);
    QCOMPARE(disconnectSpy.count(), 0);
    QVERIFY(!CRobotControlWidget::robotFeaturesAvailable());
}

// "yes" expects one sigRobotPowerOff and "cancel" none.
void TestRobotPanel::powerOffAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("emitted");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << 0;
}

// The port is never opened, yet the question is still asked once, with an empty title; only a Yes
// answer lets the signal out, and it carries false.
void TestRobotPanel::powerOffAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, emitted);
    makePanel();
    QSignalSpy spy(m_panel.get(), &CRobotControlWidget::sigRobotPowerOff);
    // Scripted before the click, since the question is asked inside onPowerOffButtonClicked().
    m_prompts->answerButton(QMessageBox::StandardButton(answer));
    m_panel->onPowerOffButtonClicked();
    QCOMPARE(m_prompts->calls().size(), 1);
    QCOMPARE(m_prompts->calls().at(0).kind, QStringLiteral("question"));
    QCOMPARE(m_prompts->calls().at(0).title, QString());
    QCOMPARE(m_prompts->calls().at(0).text,
             QStringLiteral("Mirvo will loosen up after power off. Please hold it carefully!"));
    QCOMPARE(spy.count(), emitted);
    if (emitted)
        QCOMPARE(spy.at(0).at(0).toBool(), false);
}

// The limit applies to each axis separately: (10, -10) lies about 14 px away yet still counts as a
// click, while 11 px on either axis makes a drag.
void TestRobotPanel::dragVersusClick_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("10 px along x") << QPoint(10, 0) << true;
    QTest::newRow("10 px along both") << QPoint(10, -10) << true;
    QTest::newRow("11 px along x") << QPoint(11, 0) << false;
    QTest::newRow("11 px along y") << QPoint(0, -11) << false;
}

// Presses the connect button, sends one move by the row's offset and releases. The panel must move
// by exactly that offset, and the click must fire only within the limit.
void TestRobotPanel::dragVersusClick()
{
    QFETCH(QPoint, move);
    QFETCH(bool, clicks);
    makePanel();
    m_panel->move(300, 300);
    m_panel->show();
    // Waiting for exposure lets pos() and mapToGlobal() reflect the shown window before the
    // pointer is simulated.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QSignalSpy spy(m_panel.get(), &CRobotControlWidget::sigConnectRobot);
    QPushButton *button = m_panel->form()->pbConnectRobot;
    const QPoint start = button->rect().center();
    const QPoint panelStart = m_panel->pos();
    const QPoint global = button->mapToGlobal(start);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, start);
    // The panel follows the pointer, so the button stays under it.
    QMouseEvent moveEvent(QEvent::MouseMove, start + move, global + move, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &moveEvent);
    QCOMPARE(m_panel->pos(), panelStart + move);
    // The local position is start again because the panel moved with the pointer; only the global
    // position carries the offset.
    QMouseEvent release(QEvent::MouseButtonRelease, start, global + move, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    QCOMPARE(spy.count(), clicks ? 1 : 0);
    // Whether the gesture was a drag or a click, the button must not be left pressed.
    QVERIFY(!button->isDown());
}

// The head button creates the robot information dialog on first use and reuses it afterwards. Each
// click clears the dialog's action paths and starts a round that fills them to four.
void TestRobotPanel::headOpensOneDialogAndRestartsIt()
{
    makePanel();
    openPort();
    m_panel->slotOnPortOpenChanged(TRUE);
    QVERIFY(!m_panel->robotInfoDialog());
    m_panel->onRobotHeadButtonClicked();
    CMyMirvo *dialog = m_panel->robotInfoDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // QTRY_COMPARE keeps the event loop running while it polls, since the paths arrive over time.
    QTRY_COMPARE(dialog->actionPaths().size(), 4);
    m_panel->onRobotHeadButtonClicked();
    QCOMPARE(m_panel->robotInfoDialog(), dialog);
    QVERIFY(dialog->actionPaths().isEmpty()); // cleared, a new round started
    QTRY_COMPARE(dialog->actionPaths().size(), 4);
    // Closing the port closes the dialog through the panel's relay.
    m_panel->slotOnPortOpenChanged(FALSE);
    QVERIFY(!dialog->isVisible());
}

// Battery level and charging are set in the simulator before the port opens, so they are in place
// when the panel starts receiving reports.
void TestRobotPanel::batteryGaugeFollowsReports()
{
    makePanel();
    g_pRobotController->simulator()->setBattery(35, true);
    openPort();
    m_panel->slotOnPortOpenChanged(TRUE);
    QTRY_COMPARE(m_panel->form()->pbBattery->power(), 35);
    QVERIFY(m_panel->form()->pbBattery->isCharging());
    QVERIFY(!m_panel->form()->pbBattery->isHidden());
    // Closing the port hides the gauge again.
    m_panel->slotOnPortOpenChanged(FALSE);
    QVERIFY(m_panel->form()->pbBattery->isHidden());
}

// onRobotWifiButtonClicked() blocks in a modal dialog, so the checks run from a zero-delay timer
// that fires inside that dialog's event loop and ends it by clicking the close button.
void TestRobotPanel::wifiButtonRunsThePageInADialog()
{
    makePanel();
    QPointer<CWifiInfoWidget> seen;
    QString title;
    // The lambda runs before onRobotWifiButtonClicked() returns, while the captured locals are
    // still alive.
    QTimer::singleShot(0, this, [&] {
        auto *container = qobject_cast<CDialogContainer *>(QApplication::activeModalWidget());
        QVERIFY(container);
        seen = qobject_cast<CWifiInfoWidget *>(container->contentWidget());
        title = container->titleBar()->title();
        QVERIFY(!container->titleBar()->closeButton()->toolTip().isEmpty());
        container->titleBar()->closeButton()->click();
    });
    m_panel->onRobotWifiButtonClicked();
    QCOMPARE(title, QStringLiteral("WIFI"));
    // QPointer turns null when the object it tracks is deleted.
    QVERIFY(seen.isNull()); // destroyed with its dialog
}

// Collects three named images plus every url(:/res/...) in three stylesheets and loads each one.
// It then checks that every push button except pbRobotLabelFrame has a tooltip.
void TestRobotPanel::everyNamedImageExists()
{
    // Called before any :/res path is opened.
    initRobotPanelResources();
    QStringList images = {QStringLiteral(":/res/images/mymirvo.png"), QStringLiteral(":/res/images/btn_download.gif"),
                          QStringLiteral(":/res/images/btn_nav_hl.png")};
    // Group 1 is the path inside url(...); for example, url(:/res/images/a.png) gives
    // :/res/images/a.png. A quoted path does not match, since ':' must follow '(' directly.
    const QRegularExpression url(QStringLiteral("url\\((:/res/[^)]+)\\)"));
    for (const char *qss : {":/res/qss/robotpanel.qss", ":/res/qss/mymirvo.qss", ":/res/qss/robotwifi.qss"}) {
        QFile file(QString::fromLatin1(qss));
        QVERIFY2(file.open(QIODevice::ReadOnly), qss);
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = url.globalMatch(text); it.hasNext();)
            images << it.next().captured(1);
    }
    // More than 20 paths shows the pattern found stylesheet entries and not just the three named
    // images.
    QVERIFY(images.size() > 20);
    for (const QString &image : qAsConst(images)) {
        QImage loaded(image);
        QVERIFY2(!loaded.isNull(), qPrintable(image));
    }
    // Buttons without text say what they do.
    makePanel();
    for (QPushButton *b : m_panel->findChildren<QPushButton *>()) {
        if (b->objectName() != QLatin1String("pbRobotLabelFrame"))
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
    }
}

// QTEST_MAIN starts a QApplication, which the widgets need.
QTEST_MAIN(TestRobotPanel)
#include "tst_robotpanel.moc"
