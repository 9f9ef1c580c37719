/*
 * Builds the round, frameless robot panel and keeps its buttons' enabled state in step with the
 * robot's port and product type. Clicks on connect, disconnect, reset and power off become signals
 * for the main window to route. The head button creates the robot information dialog once, then on
 * every click shows it, resets it and starts the version check and the action-list reads, in that
 * order. The Wi-Fi button runs a modal container around a new CWifiInfoWidget. An event filter on
 * every button lets the panel be dragged by them, and battery reports are reposted as events and
 * applied in customEvent.
 */
#include "CRobotControlWidget.h"
#include "ui_CRobotControlWidget.h"

#include "CDialogContainer.h"
#include "CMessageBox.h"
#include "CMyMirvo.h"
#include "CWifiInfoWidget.h"
#include "KVXBase.h"
#include "KVXUpdateAdministrator.h"
#include "RobotController.h"
#include "RobotPanelResources.h"
#include "kmoEvent.h"

#include <QMouseEvent>
#include <QPointer>
#include <QRegion>

namespace {
// Pairs a pointer to a button member of the generated form with its press interval in
// milliseconds, so the constructor can set every interval from one table.
struct PressInterval
{
    KVXPushButton *Ui::CRobotControlWidget::*button;
    int ms;
};
// Connect gets 4000 ms and disconnect 2000 ms; head, reset, power off and Wi-Fi get 1000 ms each.
constexpr PressInterval kPressIntervals[] = {
    {&Ui::CRobotControlWidget::pbRobotHead, 1000},       {&Ui::CRobotControlWidget::pbConnectRobot, 4000},
    {&Ui::CRobotControlWidget::pbDisconnectRobot, 2000}, {&Ui::CRobotControlWidget::pbResetRobot, 1000},
    {&Ui::CRobotControlWidget::pbPowerOff, 1000},        {&Ui::CRobotControlWidget::pbRobotWifi, 1000},
};
} // namespace

QWidget *createRobotControlWidget(QWidget *parent)
{
    return new CRobotControlWidget(parent);
}

CRobotControlWidget::CRobotControlWidget(QWidget *parent)
    : KVXWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(new Ui::CRobotControlWidget)
{
    // The panel's resources are initialised before setupUi, which may refer to them.
    initRobotPanelResources();
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CRobotControlWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Round also where the window system cannot blend a translucent window.
    setMask(QRegion(rect(), QRegion::Ellipse));

    connect(m_ui->pbResetRobot, &QPushButton::clicked, this, &CRobotControlWidget::onResetRobotBodyButtonClicked);
    connect(m_ui->pbDisconnectRobot, &QPushButton::clicked, this, &CRobotControlWidget::onDisconnectRobotButtonClicked);
    connect(m_ui->pbConnectRobot, &QPushButton::clicked, this, &CRobotControlWidget::onConnectRobotButtonClicked);
    connect(m_ui->pbPowerOff, &QPushButton::clicked, this, &CRobotControlWidget::onPowerOffButtonClicked);
    connect(m_ui->pbRobotHead, &QPushButton::clicked, this, &CRobotControlWidget::onRobotHeadButtonClicked);
    connect(m_ui->pbRobotWifi, &QPushButton::clicked, this, &CRobotControlWidget::onRobotWifiButtonClicked);
    connect(KVXBase::getInstance(), &KVXBase::sigRobotProductTypeChange, this,
            &CRobotControlWidget::onRobotProductTypeChange);

    // A title bar as tall as the panel, together with setEnableMove, makes the whole panel a place
    // to drag from.
    setTitleBarHeight(height());
    setEnableMove(true);
    // With tracking on, the frame gets move events even when no button is held, and the filter
    // sees them.
    m_ui->pbRobotLabelFrame->setMouseTracking(true);
    // The filter is installed on each control so that presses and moves on the buttons also reach
    // the panel's own mouse handlers, which do the dragging.
    for (QWidget *control :
         {static_cast<QWidget *>(m_ui->pbRobotLabelFrame), static_cast<QWidget *>(m_ui->pbRobotHead),
          static_cast<QWidget *>(m_ui->pbConnectRobot), static_cast<QWidget *>(m_ui->pbDisconnectRobot),
          static_cast<QWidget *>(m_ui->pbResetRobot), static_cast<QWidget *>(m_ui->pbPowerOff),
          static_cast<QWidget *>(m_ui->pbRobotWifi), static_cast<QWidget *>(m_ui->pbBattery)})
        control->installEventFilter(this);

    // Starts in the disconnected state: only connect is enabled and the battery gauge is hidden
    // until slotOnPortOpenChanged reports an open port.
    m_ui->pbConnectRobot->setEnabled(true);
    m_ui->pbDisconnectRobot->setEnabled(false);
    m_ui->pbResetRobot->setEnabled(false);
    m_ui->pbPowerOff->setEnabled(false);
    m_ui->pbRobotWifi->setEnabled(false);
    m_ui->pbRobotHead->setEnabled(false);
    m_ui->pbBattery->hide();
    emit sigOnPortOpenChanged(FALSE);
    hide();

    // The subscription is made only when a controller already exists, and the destructor removes
    // it under the same condition.
    if (g_pRobotController)
        AddSubscribe(g_pRobotController, 0, 1);

    // Every button in kPressIntervals gets its interval and has it switched on.
    for (const PressInterval &p : kPressIntervals) {
        (m_ui.get()->*p.button)->setPressInterval(p.ms);
        (m_ui.get()->*p.button)->enablePressInterval(true);
    }
    KVXWidget::setDefaultStyle(this, QStringLiteral(":/res/qss/robotpanel.qss"));
    retranslateUi();
}

CRobotControlWidget::~CRobotControlWidget()
{
    if (g_pRobotController)
        RemoveSubscribe(g_pRobotController);
}

void CRobotControlWidget::retranslateUi()
{
    m_ui->pbConnectRobot->setToolTip(tr("Connect Robot"));
    m_ui->pbDisconnectRobot->setToolTip(tr("Disconnect Robot"));
    m_ui->pbResetRobot->setToolTip(tr("Reset Robot"));
    m_ui->pbPowerOff->setToolTip(tr("Power Off"));
    m_ui->pbRobotWifi->setToolTip(tr("Robot WIFI"));
    m_ui->pbRobotHead->setToolTip(tr("Robot information"));
}

bool CRobotControlWidget::robotFeaturesAvailable()
{
    return g_pRobotController && g_pRobotController->GetPortOpenState() != 0 &&
           KVXBase::getInstance()->getCurrentRobotProductType() == eKvtProductTypeRobotK8;
}

// Connect is enabled only while the port is closed, the other three only while it is open. Head
// and Wi-Fi also need robotFeaturesAvailable, which reads the controller's own port state and the
// product type. For example, with an open port and a robot that is not a K8, disconnect, reset and
// power off are on, but head and Wi-Fi stay off.
void CRobotControlWidget::slotOnPortOpenChanged(BOOL bOpen)
{
    const bool open = bOpen != 0;
    m_ui->pbConnectRobot->setEnabled(!open);
    m_ui->pbDisconnectRobot->setEnabled(open);
    m_ui->pbResetRobot->setEnabled(open);
    m_ui->pbPowerOff->setEnabled(open);
    const bool features = open && robotFeaturesAvailable();
    m_ui->pbRobotHead->setEnabled(features);
    m_ui->pbRobotWifi->setEnabled(features);
    // The gauge shows the last report of a connected robot only.
    m_ui->pbBattery->setVisible(open);
    // Forwards the state, which reaches the information dialog once it exists (it is connected in
    // onRobotHeadButtonClicked).
    emit sigOnPortOpenChanged(bOpen);
}

// Both type arguments are ignored; availability is read afresh, so a type change while connected
// turns head and Wi-Fi on or off.
void CRobotControlWidget::onRobotProductTypeChange(int, int)
{
    const bool features = robotFeaturesAvailable();
    m_ui->pbRobotHead->setEnabled(features);
    m_ui->pbRobotWifi->setEnabled(features);
}

void CRobotControlWidget::onResetRobotBodyButtonClicked()
{
    emit sigResetRobot();
}

void CRobotControlWidget::onDisconnectRobotButtonClicked()
{
    // Disconnect is requested only while the controller reports an open port, and connect only
    // when a controller exists.
    if (g_pRobotController && g_pRobotController->GetPortOpenState())
        emit sigDisconnectRobot();
}

void CRobotControlWidget::onConnectRobotButtonClicked()
{
    if (g_pRobotController)
        emit sigConnectRobot();
}

void CRobotControlWidget::onPowerOffButtonClicked()
{
    // Yes is the default button. Only Yes emits the power-off; Cancel or closing the box does
    // nothing.
    const auto answer =
        CMessageBox::question(nullptr, QString(), tr("Mirvo will loosen up after power off. Please hold it carefully!"),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        emit sigRobotPowerOff(false);
}

void CRobotControlWidget::onBatteryButtonClicked() {}

void CRobotControlWidget::onGetBatteryStatus() {}

void CRobotControlWidget::onRobotHeadButtonClicked()
{
    KVXUpdateAdministrator *updates = KVXUpdateAdministrator::getInstance();
    // The dialog has no parent and is owned by m_myMirvo. Its two connections are made only on
    // creation, so repeat clicks do not duplicate them.
    if (!m_myMirvo) {
        m_myMirvo = std::make_unique<CMyMirvo>(nullptr);
        connect(updates, &KVXUpdateAdministrator::sigOnGetSystemEmbedVersionInfo, m_myMirvo.get(),
                &CMyMirvo::slotOnGetSystemEmbedVersionInfo);
        connect(this, &CRobotControlWidget::sigOnPortOpenChanged, m_myMirvo.get(), &CMyMirvo::slotOnPortOpenChanged);
        // Centred over the program's window the first time.
        const QRect over =
            parentWidget() ? parentWidget()->window()->frameGeometry() : QRect(QPoint(0, 0), m_myMirvo->size());
        // A window frame at (100,100) of size 1000x800 has its centre at (599,499), so a 400x300
        // dialog moves to (399,349). Without a parent widget the rectangle is the dialog's own
        // size at the origin, which puts the dialog near the screen origin.
        m_myMirvo->move(over.center() - QPoint(m_myMirvo->width() / 2, m_myMirvo->height() / 2));
    }
    // Shown application-modal without waiting for it to close: its contents
    // are reset and the requests started while it is on screen.
    m_myMirvo->setWindowModality(Qt::ApplicationModal);
    m_myMirvo->show();
    m_myMirvo->raise();
    m_myMirvo->activateWindow();
    // The reset comes before both requests: it empties the dialog's queues, so resetting after
    // RequestActionLists would drop the folders just queued.
    m_myMirvo->ResetContents();
    updates->checkUpdateSystemsEmbedded(false);
    m_myMirvo->RequestActionLists();
}

void CRobotControlWidget::onRobotWifiButtonClicked()
{
    // The container lives on the stack and exec blocks until it closes. Each click builds a new
    // page, so scan results are not kept from one opening to the next.
    CDialogContainer container(nullptr);
    container.setObjectName(QStringLiteral("RobotWifiContainer"));
    KVXWidget::setDefaultStyle(&container, QStringLiteral(":/res/qss/robotwifi.qss"));
    auto *page = new CWifiInfoWidget(nullptr);
    container.setContentWidget(page);
    container.exec();
    // The page goes with the container.
}

bool CRobotControlWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // The press is forwarded so the panel can start a drag, and it returns false so the button
    // still sees it.
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        KVXWidget::mousePressEvent(me);
        // Kept so the release can be measured against it.
        m_pressPos = me->globalPos();
        return false;
    }
    case QEvent::MouseMove:
        KVXWidget::mouseMoveEvent(static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        KVXWidget::mouseReleaseEvent(me);
        // Press at (100,100) and release at (108,112): y moved 12, more than kClickSlop, so it is
        // a drag and the release is swallowed. Release at (105,105) stays within 10 on both axes
        // and the click goes through.
        const QPoint moved = me->globalPos() - m_pressPos;
        if (qAbs(moved.x()) > kClickSlop || qAbs(moved.y()) > kClickSlop) {
            // A drag: the button must not click, nor stay pressed.
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                button->setDown(false);
            return true;
        }
        return false;
    }
    default:
        // Every other event goes to the base class filter.
        return KVXWidget::eventFilter(watched, event);
    }
}

void CRobotControlWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // Only battery reports are handled, and they are not applied here: they are reposted so that
    // customEvent applies them.
    if (nMsgID == WM_MSG_ROBOT_BATTERY_STATUS_GET)
        kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void CRobotControlWidget::customEvent(QEvent *event)
{
    if (int(event->type()) != WM_MSG_ROBOT_BATTERY_STATUS_GET)
        return KVXWidget::customEvent(event);
    // The charge in percent and whether it charges; nothing is allocated.
    auto *e = static_cast<kmoEvent *>(event);
    m_ui->pbBattery->setPower(int(e->wParam));
    m_ui->pbBattery->setCharging(e->lParam != 0);
}
