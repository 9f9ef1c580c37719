/*
 * The sync panel widget is created unconnected, filled in by Connect and deleted by Disconnect.
 * Connect builds the widgets, subscribes to the robot controller and reads its port and
 * storage-card state. After that, connection results reach OnNotify, go to kmoEvent::post with the
 * panel as receiver, and are applied in customEvent. m_portOpen and m_hasCard hold the state on
 * screen: every update path writes them and then calls retranslateUi, which redraws all texts from
 * them.
 */
#include "CardSyncPanel.h"

#include "RobotController.h"
#include "kmoEvent.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool CreateCardSyncPanel(ICardSyncPanel **out)
{
    // A null out gives false and creates nothing; otherwise the caller owns the panel until it
    // calls Disconnect.
    if (!out)
        return false;
    *out = new CardSyncPanel;
    return true;
}

CardSyncPanel::CardSyncPanel() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("CardSyncPanel"));
}

CardSyncPanel::~CardSyncPanel()
{
    if (m_subscribed && g_pRobotController)
        RemoveSubscribe(g_pRobotController);
}

bool CardSyncPanel::Connect(QWidget *, ICardSyncPanelEvent *event)
{
    // A second Connect keeps the first event pointer and does not build the widgets again, which
    // would add a second layout.
    if (m_connected)
        return true;
    m_event = event;
    buildUi();
    if (g_pRobotController) {
        // Subscribed first, read second: a change in between is both read
        // and notified, never missed.
        AddSubscribe(g_pRobotController);
        m_subscribed = true;
    }
    // Runs with or without a controller; with none, both flags stay false and the panel shows the
    // robot as not connected.
    readControllerState();
    m_connected = true;
    retranslateUi();
    return true;
}

void CardSyncPanel::readControllerState()
{
    CRobotController *controller = g_pRobotController;
    m_portOpen = controller && controller->GetPortOpenState() != 0;
    m_hasCard = m_portOpen && controller->GetTFCardStatus() != 0;
}

void CardSyncPanel::Disconnect()
{
    delete this;
}

void CardSyncPanel::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelSyncTitle"));
    m_portLabel = new QLabel(this);
    m_portLabel->setObjectName(QStringLiteral("labelPortState"));
    m_cardLabel = new QLabel(this);
    m_cardLabel->setObjectName(QStringLiteral("labelCardState"));
    m_portButton = new QPushButton(this);
    m_portButton->setObjectName(QStringLiteral("pbPortOpen"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listSyncing"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_portLabel, 1);
    row->addWidget(m_portButton);
    layout->addWidget(m_title);
    layout->addLayout(row);
    layout->addWidget(m_cardLabel);
    layout->addWidget(m_list, 1);
    setMinimumSize(360, 240);
    connect(m_portButton, &QPushButton::clicked, this, &CardSyncPanel::onPortOpenClick);
    retranslateUi();
}

void CardSyncPanel::retranslateUi()
{
    // Widgets exist only after Connect, yet a language change can arrive before it.
    if (!m_title)
        return;
    m_title->setText(tr("Sync actions to the robot"));
    m_cardLabel->setText(m_hasCard ? tr("Storage card found") : tr("No storage card detected"));
    showPortState();
}

void CardSyncPanel::showPortState()
{
    if (!m_portLabel)
        return;
    m_portLabel->setText(m_portOpen ? tr("Robot connected") : tr("Robot not connected"));
    m_portButton->setText(m_portOpen ? tr("Disconnect") : tr("Connect"));
}

void CardSyncPanel::onPortOpenClick()
{
    CRobotController *controller = g_pRobotController;
    if (!controller)
        return;
    // Chooses from the controller's live state, not the shown m_portOpen, so a stale label cannot
    // invert the request; the label changes only when the result comes back.
    if (controller->GetPortOpenState())
        controller->Req_Disconnect();
    else
        controller->Req_Connect();
}

void CardSyncPanel::openPort()
{
    if (g_pRobotController)
        g_pRobotController->Req_Connect();
}

void CardSyncPanel::closePort()
{
    if (g_pRobotController && g_pRobotController->GetPortOpenState())
        g_pRobotController->Req_Disconnect();
}

// When the port is reported open but the controller is missing or reports it closed, m_hasCard
// keeps its previous value.
void CardSyncPanel::OnPortOpenChanged(BOOL bOpen)
{
    // Display only: emitting PortOpenChanged here would echo the host's relay.
    m_portOpen = bOpen != 0;
    // Without a robot there is no card; a connected robot's card comes with
    // the storage-card message (or from the controller).
    if (!m_portOpen)
        m_hasCard = false;
    else if (g_pRobotController && g_pRobotController->GetPortOpenState())
        m_hasCard = g_pRobotController->GetTFCardStatus() != 0;
    retranslateUi();
}

void CardSyncPanel::slotOnReceiveRobotTFCardStatus(bool bHasTFCard)
{
    m_hasCard = bHasTFCard;
    retranslateUi();
}

void CardSyncPanel::slotOnIsSystemEmbedVersionNeedCopyUpdate(bool bNeed)
{
    m_needCopyUpdate = bNeed;
}

void CardSyncPanel::OnSyncingAction(const QStringList &names)
{
    for (const QString &name : names) {
        // Empty and already queued names are skipped: passing wave, an empty name and wave again
        // to an empty queue adds one item and emits SigAddedAction once.
        if (name.isEmpty() || m_actions.contains(name))
            continue;
        m_actions << name;
        if (m_list)
            m_list->addItem(name);
        emit SigAddedAction(name);
    }
}

void CardSyncPanel::OnRemoveSyncingAction(const QString &name)
{
    // Names are unique in m_actions, so removing one occurrence clears the name; an unknown name
    // changes nothing and emits no signal.
    if (!m_actions.removeOne(name))
        return;
    if (m_list)
        qDeleteAll(m_list->findItems(name, Qt::MatchExactly));
    emit SigRemoveAction(name);
}

void CardSyncPanel::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    if (nMsgID != WM_MSG_ROBOT_CONNECT && nMsgID != WM_MSG_ROBOT_DISCONNECT)
        return;
    // Only connection results are passed on; customEvent recognises them by their event type,
    // which is the message id.
    kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void CardSyncPanel::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id != WM_MSG_ROBOT_CONNECT && id != WM_MSG_ROBOT_DISCONNECT)
        return QWidget::customEvent(event);
    const auto *msg = static_cast<kmoEvent *>(event);
    if (msg->wParam != 1)
        return; // not done (or "busy, retry later"): the port state is unchanged
    // Example: a disconnect result with wParam 1 clears both flags and emits PortOpenChanged(0);
    // the card state is read again only on connect.
    const bool open = id == WM_MSG_ROBOT_CONNECT;
    m_portOpen = open;
    if (!open)
        m_hasCard = false;
    else if (g_pRobotController)
        m_hasCard = g_pRobotController->GetTFCardStatus() != 0;
    retranslateUi();
    emit PortOpenChanged(open ? 1 : 0);
}

void CardSyncPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
