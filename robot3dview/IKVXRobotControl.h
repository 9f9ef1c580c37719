#pragma once
// The 3D widget's pose operations as the view uses them (library-internal).
// Buffers are motor data buffers (MotorDataBuffer.h); a buffer handed in
// stays the caller's.
#include <QObject>

class IKVXRobotControl
{
public:
    // The current pose as a new[] buffer the caller frees with delete[].
    virtual bool GetMotorDatas(char **ppData, int &nLen) = 0;
    // Plays the pose on the model over nRunTime ms and, with the port open,
    // on the robot. Runs on the caller's thread.
    virtual void SetMotorDatas(char *pData, int nLen, int nRunTime) = 0;
    // Angle of the first pair of servo nID in the buffer, -1 when none.
    virtual int GetMotorAngle(char *pData, int nLen, int nID) = 0;
    virtual void SetMotorDatasManual(char *pData, int nLen, int nTime) = 0;
    virtual void SetMotorAngle(int nID, int nAngle) = 0;
    virtual void SetMotorPowerState(int nID, int nState) = 0;
    virtual void SetAllMotorPowerState(int nState) = 0;

protected:
    IKVXRobotControl() = default;
    IKVXRobotControl(const IKVXRobotControl &) = default;
    IKVXRobotControl &operator=(const IKVXRobotControl &) = default;
    ~IKVXRobotControl() = default;
};

Q_DECLARE_INTERFACE(IKVXRobotControl, "IKVXRobotControl")
