#pragma once
// The action sync panel: shows whether the robot port is open and whether the
// robot has a storage card, opens and closes the port on request, and keeps
// the list of actions queued for the robot.
//
// Port state: onPortOpenClick asks the robot controller to connect or to
// disconnect, openPort and closePort only to connect or only to disconnect;
// the controller's answers (WM_MSG_ROBOT_CONNECT and WM_MSG_ROBOT_DISCONNECT,
// whoever asked) are re-announced as PortOpenChanged. Connect reads the
// controller's current port and storage-card state, so a panel made after
// the robot connected shows it too (it announces nothing then: the host
// hands the state it reads itself to everyone once it is wired).
// OnPortOpenChanged only updates the panel and never emits PortOpenChanged,
// so a host that relays PortOpenChanged back to OnPortOpenChanged cannot
// start a loop.
#include "ICardSyncPanel.h"
#include "WinTypes.h"
#include "kmoObserver.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class CardSyncPanel : public QWidget, public ICardSyncPanel, public kmoObserverBase
{
    Q_OBJECT
public:
    CardSyncPanel();
    ~CardSyncPanel() override;

    bool Connect(QWidget *parent, ICardSyncPanelEvent *event) override;
    void Disconnect() override;
    QWidget *GetWidget() override { return this; }

    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    // Only connection results are handled here: result texts are not taken.
    bool TakesNotifyText(int) const override { return false; }

    bool isPortOpenShown() const { return m_portOpen; }
    bool hasStorageCard() const { return m_hasCard; }
    QStringList syncingActions() const { return m_actions; }

signals:
    void PortOpenChanged(BOOL bOpen);
    void SigAddedAction(const QString &name);
    void SigRemoveAction(const QString &name);

public slots:
    // Opens the robot port when it is closed, closes it when it is open.
    void onPortOpenClick();
    // Asks the controller to connect; a robot already connected stays so
    // (the controller answers with the connection, which every panel shows).
    void openPort();
    // Asks the controller to disconnect when the port is open.
    void closePort();
    void OnPortOpenChanged(BOOL bOpen);
    void slotOnReceiveRobotTFCardStatus(bool bHasTFCard);
    void slotOnIsSystemEmbedVersionNeedCopyUpdate(bool bNeed);
    // Queues actions (by name) for the robot's storage card.
    void OnSyncingAction(const QStringList &names);
    void OnRemoveSyncingAction(const QString &name);

protected:
    void customEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void retranslateUi();
    void showPortState();
    // Takes the port and storage-card state from the controller.
    void readControllerState();

    ICardSyncPanelEvent *m_event = nullptr;
    bool m_connected = false;
    bool m_subscribed = false;
    bool m_portOpen = false;
    bool m_hasCard = false;
    bool m_needCopyUpdate = false;
    QStringList m_actions;
    QLabel *m_title = nullptr;
    QLabel *m_portLabel = nullptr;
    QLabel *m_cardLabel = nullptr;
    QPushButton *m_portButton = nullptr;
    QListWidget *m_list = nullptr;
};
