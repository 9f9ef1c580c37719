#pragma once
// How the 3D widget reports to the view that holds it. Only UpdateNodeDate
// is used: every angle change of the model passes through it on the GUI
// thread.
#include "KVXRobot3DViewGlobal.h"
#include "MotorTypes.h"

#include <QObject>

class KVXROBOT3DVIEW_EXPORT IKVXRobotViewControlNotify
{
public:
    virtual void Set3DViewRotationSmooth(int nID, float fRot, int nTime) = 0;
    virtual void Set3DViewRotationManual(int nID, float fRot, const char *pData, int nLen) = 0;
    virtual void SetRotation(float fX, float fY, float fZ, float fAngle, char *szNodeName) = 0;
    virtual void OnSetRotation(int nID, int nAngle, int nTime) = 0;
    virtual bool IsComConnectted() = 0;
    virtual bool IsRobotDebuging() = 0;
    virtual void OnReadRotation(int nID) = 0;
    virtual void LostPowerForRobot(int nID) = 0;
    virtual void ResetAllAngle() = 0;
    // One servo of the model changed: node name, model angle, the servo's
    // offset (servo angle = angle - offset) and why it changed.
    virtual void UpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType) = 0;

protected:
    IKVXRobotViewControlNotify() = default;
    IKVXRobotViewControlNotify(const IKVXRobotViewControlNotify &) = default;
    IKVXRobotViewControlNotify &operator=(const IKVXRobotViewControlNotify &) = default;
    ~IKVXRobotViewControlNotify() = default;
};

Q_DECLARE_INTERFACE(IKVXRobotViewControlNotify, "IKVXRobotViewControlNotify")
