#pragma once
// The 3D robot view as the program sees it. The program creates it with
// CreateKVXRobot3DView and uses it only through IKVXRobot3DView; the host
// implements IKVXRobot3DViewEvent and hands it to Connect.
//
// Poses cross these interfaces as motor data buffers (see MotorDataBuffer.h).
// A buffer handed in stays the caller's; a buffer handed out by GetMotorDatas
// was allocated with new[] and is freed by the caller with delete[].
//
// Neither interface has a virtual destructor: the view is destroyed through
// Disconnect or as a child widget of the host, never through an interface
// pointer (the destructors are protected so that this cannot happen by mistake).
#include "KVXRobot3DViewGlobal.h"

#include <QMap>
#include <QObject>

class QWidget;
class IKVXRobot3DViewEvent;

class KVXROBOT3DVIEW_EXPORT IKVXRobot3DView
{
public:
    // Builds the view (3D widget, render thread, servo control panel) and keeps
    // pEvent as its event sink. The parent is not used: the host places
    // GetWidget() in its own layout.
    virtual void Connect(QWidget *parent, IKVXRobot3DViewEvent *pEvent) = 0;
    // Deletes the view; the interface pointer is invalid afterwards.
    virtual void Disconnect() = 0;
    // Empties motorAngles, then fills it with servo id -> current servo angle.
    // False before Connect or without a scene.
    virtual bool getMotorInfo(QMap<int, int> &motorAngles) = 0;
    // The current pose as a new[] motor data buffer the caller frees with
    // delete[]. False (outputs untouched) before Connect.
    virtual bool GetMotorDatas(char **ppData, int &nLen) = 0;
    // Plays a pose over nRunTime ms on the model and, when the robot's port is
    // open, on the robot. May be called from the playback thread.
    virtual void SetMotorDatas(char *pData, int nLen, int nRunTime) = 0;
    // Sets a pose on the model without smoothing; the robot is not addressed.
    virtual void SetMotorDatasManual(char *pData, int nLen, int nTime) = 0;
    // Moves one servo of the model (only a servo whose power state is known).
    virtual void SetMotorAngle(int nID, int nAngle) = 0;
    // Records whether a playback is running.
    virtual void Set3DModelPlayState(bool bState) = 0;
    virtual void SetMotorPowerState(int nID, int nState) = 0;
    // Kept for the playback's calling sequence; has no effect.
    virtual void SetAllMotorAngle(char *pData, int nLen, int nRunTime, int nAllTime) = 0;
    virtual bool GetComConnectState() = 0;
    // Enables or disables the whole view (model, mouse handling, control panel).
    virtual void EnableViewCtrl(bool bEnable) = 0;
    // Number of servos in the model's motor table; 0 before Connect.
    virtual int GetMotorCount() = 0;
    // The view's widget, to be laid out by the host.
    virtual QWidget *GetWidget() = 0;

protected:
    IKVXRobot3DView() = default;
    IKVXRobot3DView(const IKVXRobot3DView &) = default;
    IKVXRobot3DView &operator=(const IKVXRobot3DView &) = default;
    ~IKVXRobot3DView() = default;
};

// Implemented by the host of the view.
class KVXROBOT3DVIEW_EXPORT IKVXRobot3DViewEvent
{
public:
    // Not called by the view.
    virtual void OnViewNotify() = 0;
    // Whether the host is debugging the robot.
    virtual bool IsRobotDebuging() = 0;

protected:
    IKVXRobot3DViewEvent() = default;
    IKVXRobot3DViewEvent(const IKVXRobot3DViewEvent &) = default;
    IKVXRobot3DViewEvent &operator=(const IKVXRobot3DViewEvent &) = default;
    ~IKVXRobot3DViewEvent() = default;
};

Q_DECLARE_INTERFACE(IKVXRobot3DView, "IKVXRobot3DView")

// Creates an unconnected view and stores its interface in *ppView.
// False (output unchanged) when the view cannot be created.
KVXROBOT3DVIEW_EXPORT bool CreateKVXRobot3DView(IKVXRobot3DView **ppView);
