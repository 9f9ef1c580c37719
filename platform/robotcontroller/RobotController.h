#pragma once
// The robot controller: one per process, published as g_pRobotController.
//
// Requests return at once; they are served in order on the controller's own
// thread, and their results reach the subscribers of this subject (see
// kmoObserverBase::AddSubscribe) as notifications on that thread. The
// message ids are in kmoMessageIds.h, the meaning of wParam and lParam in
// RobotResultCodes.h. Requests may be made from any thread.
//
// Behind the controller sits a simulated robot (simulator()) that tests and
// demonstrations script.
#include "MotorTypes.h"
#include "RobotResultCodes.h"
#include "WinTypes.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"
#include "robotcontroller_global.h"

#include <QString>
#include <memory>

class QWidget;
class CRobotLink;
class CRobotSimulator;

class ROBOTCONTROLLER_EXPORT CRobotController : public kmoObserverSubjectBase
{
public:
    static constexpr int kMaxPosePairs = 256;

    explicit CRobotController(QWidget *parent = nullptr);
    ~CRobotController() override;

    // Non-zero while the robot port is open.
    int GetPortOpenState() const;
    // Non-zero while the robot port is open and the robot has its storage
    // card: what WM_MSG_ROBOT_TF_CARD_STATUS announced on the latest connect,
    // for whoever starts listening after it.
    int GetTFCardStatus() const;
    // The servo whose angle the latest WM_MSG_MOTOR_ANGLE_GET reports.
    int GetCurMotorID() const;
    // A device arrived or left: the port is checked again and closed (with
    // WM_MSG_ROBOT_DISCONNECT) when the robot is gone. TRUE when handled.
    BOOL OnDeviceChange(MSG *message, long *result);

    // The attached robot's name and firmware version as it reports them.
    QString GetRobotName() const;
    QString GetFirmwareVersion() const;

    bool Req_Connect();
    bool Req_Disconnect();
    bool Req_RobotSetAngle(int id, int angle, int runTime);
    bool Req_RobotGetAngle(int id);
    // The pairs are copied: the caller may free them after the call.
    bool Req_RobotReset(const __stMotorInfo *pairs, int count, int runTime, int totalTime);
    bool Req_RobotDebug(const __stMotorInfo *pairs, int count, int runTime, int totalTime);
    // folder: UTF-8 bytes (byteCount of them, a terminating zero not needed).
    bool Req_RobotActionList(const char *folder, int byteCount);
    bool Req_RobotResInfos(int resType, int listMode, const char *folder, int byteCount);
    bool Req_DeleteRobotAction(const char *path, int byteCount);
    bool Req_RobotWifiScan(int flag);
    bool Req_RobotConnectWifi(const QString &ssid, const QString &password);

    // ---- for tests and tools ----
    CRobotSimulator *simulator() const;
    // Waits until every request made so far has been served and its results
    // notified; false on time-out. Must not be called from an observer.
    bool waitForIdle(int timeoutMs = 5000);

private:
    std::unique_ptr<CRobotSimulator> m_robot;
    std::unique_ptr<CRobotLink> m_link;
};

// The process's controller; null until CreateRobotController.
extern ROBOTCONTROLLER_EXPORT CRobotController *g_pRobotController;

// Creates the controller once (later calls return the same one) and
// publishes it in g_pRobotController. The parent is not used.
ROBOTCONTROLLER_EXPORT CRobotController *CreateRobotController(QWidget *parent);
// Stops the controller's thread, deletes it and clears g_pRobotController.
// The program never calls it; tests do, between cases. Call it only when no
// other thread uses the controller any more.
ROBOTCONTROLLER_EXPORT void DestroyRobotController();
