/*
 * Turns the controller's public calls into queued requests for its link thread and answers state
 * queries directly from the link and the simulated robot. Each Req_ method copies its arguments
 * into a CRobotRequest and posts it. Its bool only says whether the link still takes work; results
 * arrive later as observer notifications. The process-wide instance is made and removed through a
 * mutex-guarded pair of free functions.
 */
#include "RobotController.h"

#include "MirvoRobotLog.h"
#include "RobotLink.h"
#include "RobotSimulator.h"

#include <QtGlobal>
#include <cstring>
#include <mutex>

CRobotController *g_pRobotController = nullptr;

namespace {

// The mutex is a function-local static, so it is built on first use and exists before any create
// or destroy call, whatever the order of static initialization.
std::mutex &creationMutex()
{
    static std::mutex m;
    return m;
}

// The bytes up to the first zero, at most byteCount of them.
QByteArray takeBytes(const char *data, int byteCount)
{
    if (!data || byteCount <= 0)
        return QByteArray();
    // qstrnlen stops at the first zero or at byteCount. For example, "Actions\0xy" with byteCount
    // 10 yields the 7 bytes "Actions", and a buffer without a terminator is read only up to
    // byteCount.
    return QByteArray(data, int(qstrnlen(data, uint(byteCount))));
}

QVector<__stMotorInfo> takePose(const __stMotorInfo *pairs, int count)
{
    QVector<__stMotorInfo> pose;
    if (!pairs || count <= 0)
        return pose;
    // An oversized pose is logged and cut to its first kMaxPosePairs pairs rather than refused.
    if (count > CRobotController::kMaxPosePairs) {
        MirvoRobotLog::getInstance()->printError(
            QStringLiteral("Robot pose of %1 servos cut to %2").arg(count).arg(CRobotController::kMaxPosePairs));
        count = CRobotController::kMaxPosePairs;
    }
    pose.resize(count);
    // The pairs are copied here, so the request owns its pose and the caller's array is no longer
    // needed after the Req_ call.
    std::memcpy(pose.data(), pairs, sizeof(__stMotorInfo) * size_t(count));
    return pose;
}

// A request that moves the robot to a pose.
CRobotRequest poseRequest(CRobotRequest::Kind kind, const __stMotorInfo *pairs, int count, int runTime, int totalTime)
{
    CRobotRequest r;
    r.kind = kind;
    r.pose = takePose(pairs, count);
    r.runTime = runTime;
    r.totalTime = totalTime;
    return r;
}

} // namespace

// m_robot is declared before m_link, so the simulator exists before the link takes a reference to
// it. The thread starts only after both members are built.
CRobotController::CRobotController(QWidget *)
    : m_robot(std::make_unique<CRobotSimulator>()), m_link(std::make_unique<CRobotLink>(*this, *m_robot))
{
    m_link->start();
}

// After stop returns, the members are destroyed in reverse order: the link goes before the
// simulator it refers to.
CRobotController::~CRobotController()
{
    // The thread notifies through this object: stop it while it is whole.
    m_link->stop();
}

int CRobotController::GetPortOpenState() const
{
    return m_link->portOpen();
}

int CRobotController::GetTFCardStatus() const
{
    // Reads 0 after a disconnect even while the simulator still has its card, because the open
    // port is required too.
    return m_link->portOpen() && m_robot->tfCardPresent() ? 1 : 0;
}

int CRobotController::GetCurMotorID() const
{
    return m_link->curMotorId();
}

BOOL CRobotController::OnDeviceChange(MSG *message, long *result)
{
    // Any other message returns FALSE so the caller handles it itself. The check runs later on the
    // link thread, so TRUE only means the check was queued, not that a robot was found.
    if (!message || message->message != WM_DEVICECHANGE)
        return FALSE;
    CRobotRequest r;
    r.kind = CRobotRequest::PortCheck;
    m_link->post(std::move(r));
    if (result)
        *result = TRUE;
    return TRUE;
}

bool CRobotController::Req_Connect()
{
    CRobotRequest r;
    r.kind = CRobotRequest::Connect;
    return m_link->post(std::move(r));
}

bool CRobotController::Req_Disconnect()
{
    CRobotRequest r;
    r.kind = CRobotRequest::Disconnect;
    return m_link->post(std::move(r));
}

bool CRobotController::Req_RobotSetAngle(int id, int angle, int runTime)
{
    CRobotRequest r;
    r.kind = CRobotRequest::SetAngle;
    r.servoId = id;
    r.angle = angle;
    r.runTime = runTime;
    return m_link->post(std::move(r));
}

bool CRobotController::Req_RobotGetAngle(int id)
{
    CRobotRequest r;
    r.kind = CRobotRequest::GetAngle;
    r.servoId = id;
    return m_link->post(std::move(r));
}

bool CRobotController::Req_RobotReset(const __stMotorInfo *pairs, int count, int runTime, int totalTime)
{
    return m_link->post(poseRequest(CRobotRequest::Reset, pairs, count, runTime, totalTime));
}

bool CRobotController::Req_RobotDebug(const __stMotorInfo *pairs, int count, int runTime, int totalTime)
{
    return m_link->post(poseRequest(CRobotRequest::Debug, pairs, count, runTime, totalTime));
}

bool CRobotController::Req_RobotActionList(const char *folder, int byteCount)
{
    // Lists files of the action type in the given folder.
    return Req_RobotResInfos(eRobotResTypeAction, eRobotResListFiles, folder, byteCount);
}

// listMode is not passed on. A resType other than eRobotResTypeAction is still queued, and the
// link answers it with a failure notification.
bool CRobotController::Req_RobotResInfos(int resType, int, const char *folder, int byteCount)
{
    CRobotRequest r;
    r.kind = CRobotRequest::ListActions;
    r.resType = resType;
    r.bytes = takeBytes(folder, byteCount);
    return m_link->post(std::move(r));
}

bool CRobotController::Req_DeleteRobotAction(const char *path, int byteCount)
{
    CRobotRequest r;
    r.kind = CRobotRequest::DeleteAction;
    r.bytes = takeBytes(path, byteCount);
    return m_link->post(std::move(r));
}

// The flag is dropped: the request carries no scan argument.
bool CRobotController::Req_RobotWifiScan(int)
{
    CRobotRequest r;
    r.kind = CRobotRequest::WifiScan;
    return m_link->post(std::move(r));
}

bool CRobotController::Req_RobotConnectWifi(const QString &ssid, const QString &password)
{
    CRobotRequest r;
    r.kind = CRobotRequest::ConnectWifi;
    r.ssid = ssid;
    r.password = password;
    return m_link->post(std::move(r));
}

CRobotSimulator *CRobotController::simulator() const
{
    return m_robot.get();
}

bool CRobotController::waitForIdle(int timeoutMs)
{
    return m_link->waitForIdle(timeoutMs);
}

CRobotController *CreateRobotController(QWidget *parent)
{
    // Two threads creating at once get the same controller, because only the first call under the
    // lock sees a null pointer.
    std::lock_guard<std::mutex> lock(creationMutex());
    if (!g_pRobotController)
        g_pRobotController = new CRobotController(parent);
    return g_pRobotController;
}

void DestroyRobotController()
{
    // The pointer is taken and cleared under the lock but deleted outside it. The destructor's
    // wait for the link thread therefore does not hold the creation mutex.
    CRobotController *controller = nullptr;
    {
        std::lock_guard<std::mutex> lock(creationMutex());
        controller = g_pRobotController;
        g_pRobotController = nullptr;
    }
    delete controller;
}

QString CRobotController::GetRobotName() const
{
    // Reads the simulator directly instead of going through the queue, so it returns at once even
    // while requests are pending.
    return m_robot->robotName();
}

QString CRobotController::GetFirmwareVersion() const
{
    return m_robot->firmwareVersion();
}
