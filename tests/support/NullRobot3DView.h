#pragma once
// A 3D view that accepts every call and does nothing with it: no angles, no
// pose to hand out, 16 servos and no widget. The fakes of the tests and
// benchmarks derive from it and override only what they answer or observe.
#include "IKVXRobot3DView.h"

#include <QMap>

namespace mirvo::test {

class NullRobot3DView : public IKVXRobot3DView
{
public:
    void Connect(QWidget *, IKVXRobot3DViewEvent *) override {}
    void Disconnect() override {}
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
    int GetMotorCount() override { return 16; }
    QWidget *GetWidget() override { return nullptr; }

protected:
    NullRobot3DView() = default;
    NullRobot3DView(const NullRobot3DView &) = default;
    NullRobot3DView &operator=(const NullRobot3DView &) = default;
    ~NullRobot3DView() = default;
};

} // namespace mirvo::test
