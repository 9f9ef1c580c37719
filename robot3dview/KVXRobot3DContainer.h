#pragma once
// The 3D robot view: a title, the OpenGL view of the robot model and the
// servo control panel, stacked. The program reaches it through
// IKVXRobot3DView (CreateKVXRobot3DView); the host casts GetWidget() to this
// class to wire the control panel.
#include "IKVXRobot3DView.h"
#include "IKVXRobotViewControlNotify.h"
#include "KVXRobot3DViewGlobal.h"
#include "KVXWidget.h"

#include <memory>

class KVXRobot3DWidget;
class KVXRobot3DControlWidget;
class QLabel;
class QVBoxLayout;

class KVXROBOT3DVIEW_EXPORT KVXRobot3DContainer : public KVXWidget,
                                                  public IKVXRobot3DView,
                                                  public IKVXRobotViewControlNotify
{
    Q_OBJECT
    Q_INTERFACES(IKVXRobot3DView IKVXRobotViewControlNotify)
public:
    explicit KVXRobot3DContainer(QWidget *parent = nullptr, IKVXRobot3DViewEvent *pEvent = nullptr);
    ~KVXRobot3DContainer() override;

    KVXRobot3DControlWidget *GetCtrlWidget();
    KVXRobot3DWidget *get3DWidget();
    void setDefaultStyle();
    void retranslateUi() override;

    // IKVXRobot3DView
    void Connect(QWidget *parent, IKVXRobot3DViewEvent *pEvent) override;
    void Disconnect() override;
    bool getMotorInfo(QMap<int, int> &motorAngles) override;
    bool GetMotorDatas(char **ppData, int &nLen) override;
    void SetMotorDatas(char *pData, int nLen, int nRunTime) override;
    void SetMotorDatasManual(char *pData, int nLen, int nTime) override;
    void SetMotorAngle(int nID, int nAngle) override;
    void Set3DModelPlayState(bool bState) override;
    void SetMotorPowerState(int nID, int nState) override;
    void SetAllMotorAngle(char *pData, int nLen, int nRunTime, int nAllTime) override;
    bool GetComConnectState() override;
    void EnableViewCtrl(bool bEnable) override;
    int GetMotorCount() override;
    QWidget *GetWidget() override;

    // IKVXRobotViewControlNotify
    void Set3DViewRotationSmooth(int nID, float fRot, int nTime) override;
    void Set3DViewRotationManual(int nID, float fRot, const char *pData, int nLen) override;
    void SetRotation(float fX, float fY, float fZ, float fAngle, char *szNodeName) override;
    void OnSetRotation(int nID, int nAngle, int nTime) override;
    bool IsComConnectted() override;
    bool IsRobotDebuging() override;
    void OnReadRotation(int nID) override;
    void LostPowerForRobot(int nID) override;
    void ResetAllAngle() override;
    void UpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType) override;

signals:
    void SigEnable(bool bEnable);

protected slots:
    void OnFirstFrameFinished();
    void OnRobotFilesProblem(int problem, const QString &detail);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *labelMirvoK7 = nullptr;
        QLabel *labelRobotFiles = nullptr; // why the robot is not shown
        QWidget *widgetTemp = nullptr;
    };
    void setupForm();
    void showRobotFilesProblems();
    void releaseWidgets();

    std::unique_ptr<Form> m_form;
    // Both sit in the layout (so they are Qt children too) but are deleted at
    // a set point, panel first, by releaseWidgets().
    std::unique_ptr<KVXRobot3DWidget> m_p3DWidget;
    std::unique_ptr<KVXRobot3DControlWidget> m_pCtrlWidget;
    QMap<int, QString> m_robotFilesProblems; // problem kind -> reader's reason
    IKVXRobot3DViewEvent *m_pEvent = nullptr;
};
