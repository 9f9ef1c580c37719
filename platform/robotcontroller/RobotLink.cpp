/*
 * Runs a worker thread that serves queued requests in order against the simulated robot, using the
 * simulator's timing values to imitate a serial link's delays. post and stop are called from other
 * threads. run waits on m_wake, moves one request out and passes it to handle, which picks one
 * do-method per kind; each do-method reports through notify or notifyText. An empty queue with
 * m_busy false is what waitForIdle waits for. Every delay goes through pause so that stop cuts it
 * short, and no notification is sent once stopping.
 */
#include "RobotLink.h"

#include "MirvoRobotLog.h"
#include "RobotResultCodes.h"
#include "RobotSimulator.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <chrono>
#include <cstring>

CRobotLink::CRobotLink(kmoObserverSubjectBase &subject, CRobotSimulator &robot) : m_subject(subject), m_robot(robot)
{
    setObjectName(QStringLiteral("RobotControllerLink"));
}

CRobotLink::~CRobotLink()
{
    stop();
}

bool CRobotLink::post(CRobotRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return false;
        // Only a Debug at the tail is replaced. Debug A then Debug B leaves just B queued. Debug
        // A, GetAngle, Debug B keeps all three, and a Debug already taken by run is not in the
        // queue to be replaced.
        if (request.kind == CRobotRequest::Debug && !m_queue.empty() && m_queue.back().kind == CRobotRequest::Debug)
            m_queue.back() = std::move(request);
        else
            m_queue.push_back(std::move(request));
    }
    // The wake-up is sent after the lock is released, so the woken thread does not block at once
    // on the mutex held here.
    m_wake.notify_all();
    return true;
}

void CRobotLink::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_stop is set under the mutex, so a waiter that has just tested its predicate cannot
        // miss it. Both conditions are signalled, which wakes run, pause and waitForIdle.
        m_stop = true;
        m_wake.notify_all();
        m_idle.notify_all();
    }
    // Joining from the link's own thread would wait for itself, so that case only sets the flag. A
    // second call, as from the destructor after an explicit stop, finds the thread finished and
    // returns.
    if (isRunning() && QThread::currentThread() != this)
        wait();
}

bool CRobotLink::waitForIdle(int timeoutMs)
{
    // On the link thread, m_busy stays true for the request being served, so this wait could only
    // time out.
    if (QThread::currentThread() == this)
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    // A negative timeout becomes 0, so the predicate is tested once. The trailing !m_stop makes a
    // stopped link report false even though its predicate holds.
    return m_idle.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [this] {
        return m_stop || (m_queue.empty() && !m_busy);
    }) && !m_stop;
}

void CRobotLink::run()
{
    for (;;) {
        CRobotRequest request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // m_busy is cleared only after handle has returned, notifications included. idle is
            // signalled only when nothing is queued; otherwise the next request is taken at once.
            m_busy = false;
            if (m_queue.empty())
                m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Stop wins over queued requests: they are not served, and the queue is cleared after
            // the loop.
            if (m_stop)
                break;
            // The request is moved out under the lock and served without it, so post from other
            // threads is not blocked during the pauses in handle.
            request = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
        }
        handle(request);
    }
    // Waiters on m_idle are woken once more so waitForIdle sees the stop rather than sleeping out
    // its timeout.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_busy = false;
    m_idle.notify_all();
}

bool CRobotLink::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate tests only m_stop. A post that signals m_wake makes this wait re-check and go
    // back to sleep, so the full ms pass unless stop is called. With ms of 0 or less there is no
    // wait, but the stop state is still returned.
    if (ms > 0)
        m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
    return !m_stop;
}

CRobotLink::LinkState CRobotLink::linkState() const
{
    // Checked in order: a closed port first, then a robot that is unplugged or silent. The request
    // handlers choose between no wait, a timeout wait and a reply delay from this state.
    if (!m_portOpen)
        return LinkState::PortClosed;
    if (!m_robot.isPlugged() || !m_robot.isAnswering())
        return LinkState::NoAnswer;
    return LinkState::Ready;
}

void CRobotLink::notify(int msgId, WPARAM wParam, LPARAM lParam)
{
    // Checking here means that once stop is called, a request still being handled sends nothing
    // more to observers.
    if (m_stop)
        return;
    m_subject.NotifyObservers(msgId, 0, wParam, lParam);
}

void CRobotLink::notifyText(int msgId, WPARAM wParam, const QByteArray &text)
{
    if (m_stop)
        return;
    // Each observer that takes texts gets (and frees) a copy of its own.
    m_subject.NotifyObserversText(msgId, 0, wParam, text);
}

void CRobotLink::handle(CRobotRequest &request)
{
    // Every kind has its own case, including PortCheck, which is also the kind a default-built
    // CRobotRequest has.
    switch (request.kind) {
    case CRobotRequest::Connect:
        doConnect();
        break;
    case CRobotRequest::Disconnect:
        doDisconnect();
        break;
    case CRobotRequest::SetAngle:
        doSetAngle(request);
        break;
    case CRobotRequest::GetAngle:
        doGetAngle(request);
        break;
    case CRobotRequest::Reset:
    case CRobotRequest::Debug:
        doPose(request);
        break;
    case CRobotRequest::ListActions:
        doListActions(request);
        break;
    case CRobotRequest::DeleteAction:
        doDeleteAction(request);
        break;
    case CRobotRequest::WifiScan:
        doWifiScan();
        break;
    case CRobotRequest::ConnectWifi:
        doConnectWifi(request);
        break;
    case CRobotRequest::PortCheck:
        doPortCheck();
        break;
    }
}

void CRobotLink::doConnect()
{
    const CRobotLinkTiming t = m_robot.timing();
    // An already open port only gets a fresh success after the reply delay. Battery and card
    // status are not sent again.
    if (m_portOpen) {
        if (pause(t.replyDelayMs))
            notify(WM_MSG_ROBOT_CONNECT, 1, 0);
        return;
    }
    // The connect delay comes before any check. A false pause means stopping, and then no result
    // is sent at all.
    if (!pause(t.connectDelayMs))
        return;
    if (!m_robot.isPlugged()) {
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Robot connect: no robot found"));
        notify(WM_MSG_ROBOT_CONNECT, 0, 0);
        return;
    }
    // Each connect uses up one queued refusal. After setConnectRetryLater(2), the first two
    // connects report (0, 1) and the third goes on normally.
    if (m_robot.takeConnectRetryLater()) {
        notify(WM_MSG_ROBOT_CONNECT, 0, 1);
        return;
    }
    // A robot that is plugged in but silent costs the full timeout before the failure is reported,
    // as a read on a real line would.
    if (!m_robot.isAnswering()) {
        if (!pause(t.timeoutMs))
            return;
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Robot connect: time-out"));
        notify(WM_MSG_ROBOT_CONNECT, 0, 0);
        return;
    }
    // The port is marked open before the notifications, so an observer that calls GetPortOpenState
    // while handling them already sees 1.
    m_portOpen = 1;
    MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Robot connected"));
    notify(WM_MSG_ROBOT_CONNECT, 1, 0);
    notify(WM_MSG_ROBOT_BATTERY_STATUS_GET, WPARAM(m_robot.batteryPercent()), m_robot.batteryCharging() ? 1 : 0);
    // The card status goes on the process-wide bus instead of through notify, so the stop check is
    // done here explicitly.
    if (!m_stop)
        kmoLib::NotifyObservers(WM_MSG_ROBOT_TF_CARD_STATUS, 0, m_robot.tfCardPresent() ? 1 : 0, 0);
}

void CRobotLink::doDisconnect()
{
    if (!pause(m_robot.timing().replyDelayMs))
        return;
    // A refused disconnect leaves the port state as it was.
    if (m_robot.takeDisconnectRetryLater()) {
        notify(WM_MSG_ROBOT_DISCONNECT, 0, 1);
        return;
    }
    // exchange reads and clears the flag in one step. Success is reported even when the port was
    // already closed; only the log line depends on wasOpen.
    const bool wasOpen = m_portOpen.exchange(0) != 0;
    if (wasOpen)
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Robot disconnected"));
    notify(WM_MSG_ROBOT_DISCONNECT, 1, 0);
}

void CRobotLink::doSetAngle(const CRobotRequest &request)
{
    // A write expects no reply: a robot that does not answer only loses it.
    bool ok = false;
    // When the link is not ready there is no delay, and 0 is reported at once.
    if (linkState() == LinkState::Ready) {
        if (!pause(m_robot.timing().replyDelayMs))
            return;
        ok = m_robot.writeServo(request.servoId, request.angle);
    }
    notify(WM_MSG_ROBOT_SET_ANGLE_RST, ok ? 1 : 0, request.servoId);
}

void CRobotLink::doGetAngle(const CRobotRequest &request)
{
    const CRobotLinkTiming t = m_robot.timing();
    const LinkState state = linkState();
    int angle = 0;
    bool ok = false;
    // A silent robot costs the timeout before the failure. A closed port fails at once.
    if (state == LinkState::NoAnswer) {
        if (!pause(t.timeoutMs))
            return;
    } else if (state == LinkState::Ready) {
        if (!pause(t.replyDelayMs))
            return;
        ok = m_robot.readServo(request.servoId, angle);
    }
    // The id is stored even on failure, so GetCurMotorID always names the servo of the latest
    // angle reply.
    m_curMotorId = request.servoId;
    // Servo id in bits 16..23, the signed angle in the low 16 bits.
    const LPARAM packed = ok ? LPARAM((request.servoId & 0xFF) << 16) | LPARAM(angle & 0xFFFF) : 0;
    notify(WM_MSG_MOTOR_ANGLE_GET, ok ? 1 : 0, packed);
}

void CRobotLink::doPose(const CRobotRequest &request)
{
    const bool debug = request.kind == CRobotRequest::Debug;
    // Debug poses get no result notification, whether or not they were applied. Only Reset
    // reports, with 0 here.
    if (linkState() != LinkState::Ready) {
        if (!debug)
            notify(WM_MSG_ROBOT_RESET_RST, 0, 0);
        return;
    }
    if (!pause(m_robot.timing().replyDelayMs))
        return;
    m_robot.applyPose(request.pose, debug, request.runTime);
    if (!debug)
        notify(WM_MSG_ROBOT_RESET_RST, 1, 0);
}

void CRobotLink::doListActions(const CRobotRequest &request)
{
    const CRobotLinkTiming t = m_robot.timing();
    const QString folder = QString::fromUtf8(request.bytes);
    // Only the action resource type with a non-empty folder is served; anything else fails without
    // waiting.
    if (request.resType != eRobotResTypeAction || folder.isEmpty()) {
        notify(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 0, 0);
        return;
    }
    const LinkState state = linkState();
    if (state == LinkState::PortClosed) {
        notify(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 0, 0);
        return;
    }
    if (state == LinkState::NoAnswer) {
        if (pause(t.timeoutMs))
            notify(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 0, 0);
        return;
    }
    if (!pause(t.replyDelayMs))
        return;
    QStringList names;
    if (!m_robot.listActions(folder, names)) {
        notify(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 0, 0);
        return;
    }
    // One notification is sent per name, with the item delay between names. A stop during the list
    // ends it without the closing (1, 0).
    for (const QString &name : names) {
        notifyText(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 1, name.toUtf8());
        if (!pause(t.itemDelayMs))
            return;
    }
    // wParam 1 with lParam 0 marks the end of the folder for the receiver.
    notify(WM_MSG_GET_ROBOT_ACTION_LIST_RST, 1, 0);
}

void CRobotLink::doDeleteAction(const CRobotRequest &request)
{
    const CRobotLinkTiming t = m_robot.timing();
    const QString path = QString::fromUtf8(request.bytes);
    // An empty path is reported as eDeleteActionNullFile with an empty text, without touching the
    // link.
    if (path.isEmpty()) {
        notifyText(WM_MSG_DELETE_ROBOT_ACTION_RST, eDeleteActionNullFile, QByteArray());
        return;
    }
    // A closed port keeps eDeleteActionFailed and reports without any wait.
    int code = eDeleteActionFailed;
    const LinkState state = linkState();
    if (state == LinkState::NoAnswer) {
        if (!pause(t.timeoutMs))
            return;
        code = eDeleteActionTimeout;
    } else if (state == LinkState::Ready) {
        if (!pause(t.replyDelayMs))
            return;
        code = m_robot.deleteAction(path);
    }
    // The path goes back exactly as the caller sent it, so a receiver can match the result to its
    // request.
    notifyText(WM_MSG_DELETE_ROBOT_ACTION_RST, WPARAM(code), request.bytes);
}

void CRobotLink::doWifiScan()
{
    const CRobotLinkTiming t = m_robot.timing();
    const LinkState state = linkState();
    if (state == LinkState::PortClosed) {
        notify(WM_MSG_GET_ROBOT_WIFI_LIST_RST, 0, 0);
        return;
    }
    if (state == LinkState::NoAnswer) {
        if (pause(t.timeoutMs))
            notify(WM_MSG_GET_ROBOT_WIFI_LIST_RST, 0, 0);
        return;
    }
    // The scan uses its own delay instead of the reply delay.
    if (!pause(t.wifiScanDelayMs))
        return;
    QList<QByteArray> texts;
    if (!m_robot.scanWifi(texts)) {
        notify(WM_MSG_GET_ROBOT_WIFI_LIST_RST, 0, 0);
        return;
    }
    // No closing notification follows the last network, which matches the layout in
    // RobotResultCodes.h.
    for (const QByteArray &text : texts) {
        notifyText(WM_MSG_GET_ROBOT_WIFI_LIST_RST, 1, text);
        if (!pause(t.itemDelayMs))
            return;
    }
}

void CRobotLink::doConnectWifi(CRobotRequest &request)
{
    const CRobotLinkTiming t = m_robot.timing();
    // The password is handed to the robot only; it never reaches the log.
    const QString password = request.password;
    request.password.clear();
    // A closed port or an empty SSID fails at once, without the eWifiConnecting step.
    if (linkState() == LinkState::PortClosed || request.ssid.isEmpty()) {
        notify(WM_MSG_ROBOT_CONNECT_WIFI_RST, eWifiConnectFailed, 0);
        return;
    }
    if (!pause(t.replyDelayMs))
        return;
    // eWifiConnecting is sent before the robot's answer is checked. A silent robot therefore
    // yields eWifiConnecting and then, after the timeout, eWifiConnectFailed.
    notify(WM_MSG_ROBOT_CONNECT_WIFI_RST, eWifiConnecting, 0);
    if (linkState() != LinkState::Ready) {
        if (pause(t.timeoutMs))
            notify(WM_MSG_ROBOT_CONNECT_WIFI_RST, eWifiConnectFailed, 0);
        return;
    }
    if (!pause(t.wifiJoinDelayMs))
        return;
    // The log lines below carry only the SSID.
    const bool joined = m_robot.joinWifi(request.ssid, password);
    MirvoRobotLog::getInstance()->printDebug(
        joined ? QStringLiteral("Robot joined the wireless network %1").arg(request.ssid)
               : QStringLiteral("Robot could not join the wireless network %1").arg(request.ssid));
    notify(WM_MSG_ROBOT_CONNECT_WIFI_RST, joined ? eWifiConnected : eWifiConnectFailed, 0);
}

void CRobotLink::doPortCheck()
{
    // Only an open port whose robot is gone gets closed. A device change with the robot still
    // present sends nothing, and this check never opens the port.
    if (m_portOpen && !m_robot.isPlugged()) {
        m_portOpen = 0;
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Robot removed: port closed"));
        notify(WM_MSG_ROBOT_DISCONNECT, 1, 0);
    }
}
