#pragma once
// A 3D view stand-in for window tests without OpenGL: a plain widget behind
// the view interface.
#include "IKVXRobot3DView.h"

#include <QWidget>

class FakeRobot3DView : public QWidget, public IKVXRobot3DView
{
public:
    FakeRobot3DView() { setObjectName(QStringLiteral("FakeRobot3DView")); }
    ~FakeRobot3DView() override = default;

    void Connect(QWidget *, IKVXRobot3DViewEvent *event) override { m_event = event; }
    void Disconnect() override { delete this; }
    bool getMotorInfo(QMap<int, int> &angles) override
    {
        angles.clear();
        return false;
    }
    bool GetMotorDatas(char **, int &) override { return false; }
    void SetMotorDatas(char *, int, int) override {}
    void SetMotorDatasManual(char *, int, int) override {}
    void SetMotorAngle(int, int) override {}
    void Set3DModelPlayState(bool) override {}
    void SetMotorPowerState(int, int) override {}
    void SetAllMotorAngle(char *, int, int, int) override {}
    bool GetComConnectState() override { return false; }
    void EnableViewCtrl(bool) override {}
    int GetMotorCount() override { return 0; }
    QWidget *GetWidget() override { return this; }

    IKVXRobot3DViewEvent *m_event = nullptr;
};
