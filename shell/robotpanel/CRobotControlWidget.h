#pragma once
// The round robot panel floating over the main window: connect, disconnect,
// reset, power off, Wi-Fi, and the robot's head for the robot information.
// The panel only emits requests; the main window routes them. It can be
// dragged by any of its buttons without clicking them.
#include "KVXWidget.h"
#include "WinTypes.h"
#include "kmoObserver.h"

#include <QPoint>
#include <memory>

namespace Ui {
class CRobotControlWidget;
}
class CMyMirvo;

class CRobotControlWidget : public KVXWidget, public kmoObserverBase
{
    Q_OBJECT
public:
    // A release farther than this from the press (along x or y) is a drag.
    static constexpr int kClickSlop = 10;

    explicit CRobotControlWidget(QWidget *parent = nullptr);
    ~CRobotControlWidget() override;

    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    // The panel reads no result texts.
    bool TakesNotifyText(int) const override { return false; }
    void retranslateUi() override;

    Ui::CRobotControlWidget *form() const { return m_ui.get(); }
    // The robot information dialog, null before the first head click.
    CMyMirvo *robotInfoDialog() const { return m_myMirvo.get(); }

    // Whether the robot features (information, Wi-Fi) are available: a
    // controller exists, its port is open and the robot type is the K8.
    static bool robotFeaturesAvailable();

signals:
    void sigConnectRobot();
    void sigDisconnectRobot();
    void sigResetRobot();
    void sigRobotPowerOff(bool bUpdateUI);
    void sigOnPortOpenChanged(BOOL bOpen);

public slots:
    void slotOnPortOpenChanged(BOOL bOpen);
    void onResetRobotBodyButtonClicked();
    void onDisconnectRobotButtonClicked();
    void onConnectRobotButtonClicked();
    void onPowerOffButtonClicked();
    void onBatteryButtonClicked();
    void onRobotHeadButtonClicked();
    void onRobotWifiButtonClicked();
    void onGetBatteryStatus();
    void onRobotProductTypeChange(int eKvtProductTypeOld, int eKvtProductTypeNew);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::CRobotControlWidget> m_ui;
    std::unique_ptr<CMyMirvo> m_myMirvo;
    QPoint m_pressPos{-1, -1};
};

// Factory for the main window's robot panel hook.
QWidget *createRobotControlWidget(QWidget *parent);
