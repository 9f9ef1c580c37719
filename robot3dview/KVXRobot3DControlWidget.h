#pragma once
// The servo control panel below the 3D model: sixteen servo buttons over a
// picture of the robot, the selected servo's angle (slider, minus and plus),
// reset, and reading servo angles back from the robot. It talks to the robot
// controller on its own: it connects at start, sets single servo angles,
// resets the robot and runs the read-back chain, and keeps the model in step
// through angleChanged / UpdateNodeDate.
#include "KVXRobot3DViewGlobal.h"
#include "KVXWidget.h"
#include "MotorTypes.h"
#include "WinTypes.h"
#include "kmoObserver.h"

#include <QButtonGroup>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

// The panel answers qobject_cast / qt_metacast for its observer part too.
Q_DECLARE_INTERFACE(kmoObserverBase, "kmoObserverBase")

class QAbstractButton;
class QLabel;
class QTimer;
struct KVXRobot3DControlForm;

class KVXROBOT3DVIEW_EXPORT KVXRobot3DControlWidget : public KVXWidget, public kmoObserverBase
{
    Q_OBJECT
    Q_INTERFACES(kmoObserverBase)
public:
    explicit KVXRobot3DControlWidget(QWidget *parent = nullptr);
    ~KVXRobot3DControlWidget() override;

    // Model node group name -> servo id.
    static QMap<QString, int> groupNameID;

    void EnableCtrls(bool bEnable);
    // Sends the initial pose of the model file to the robot.
    void ResetRobot();
    // Appends a new record {ID, InitAngle} per Motor of the model file.
    void ReadDefaultAngle(std::vector<__stMotorInfo *> &vecMotorInfo);
    // The model reports one servo (GUI thread).
    void UpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType);
    void retranslateUi() override;

    // kmoObserverBase (robot controller thread)
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    // Only connection results are handled here: result texts are not taken.
    bool TakesNotifyText(int) const override { return false; }

signals:
    void clickNode(int nID);
    void angleChanged(int nID, int value, int nTime, TypeAngleChanged nType);
    void reset();
    void PortOpenChanged(BOOL bOpen);

public slots:
    void onResetGesture();
    void slotOnRobotPowerOff(bool bUpdateUI);

private slots:
    void onButtonToggled(int id, bool checked);
    void onSliderAnglevalueChanged(int value);
    void on_pushButtonMinus_clicked();
    void on_pushButtonPlus_clicked();
    void on_pushButtonReset_clicked();
    void on_pushButtonLegReadback_clicked();
    void on_pushButtonHandReadBack_clicked();
    void on_pushButtonReadAll_clicked();
    void slotOnReadAll(bool bUpdateUI);
    void onPowerOffCurrentNode();
    void on_pushButtonPowerOff_clicked();

public slots:
    void OnPortOpenChanged(BOOL bOpen);
    void slotOnChangedRobotAngleTimeout();

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool changeRobotAngle(bool bSendSignal, int nTime);
    // Continues the read-back chain after servo id answered.
    void readNextMotor(int id);
    void setReadBackButtonStatus(bool bEnable);
    void startChangedAngleProcessTimer(int nTime, bool bSendSignal);
    void startReadBack(int mode, int firstId);
    void placeSliderNumber();
    // Shows an angle reported by the model (see the definition).
    void showModelAngle(int id, int value, int nTime);

    QMap<int, QAbstractButton *> m_buttonById;
    std::unique_ptr<KVXRobot3DControlForm> m_form;
    QButtonGroup m_buttonGroup;
    QLabel *m_labelSliderNum = nullptr;
    std::vector<__stMotorInfo *> m_defaultAngles;
    int m_readBackMode = 0;
    int m_lastChangeType = eAngle3DPick;
    int m_connectTimerId = 0;
    int m_disconnectTimerId = 0;
    bool m_bUpdateUI = true;
    bool m_bFromRobot = false;
    int m_motorCount = 0;
    std::unique_ptr<QTimer> m_debounceTimer;
};
