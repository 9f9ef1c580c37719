#pragma once
// The controller's own thread: serves the queued requests one at a time
// against the simulated robot, like a serial link would, and notifies the
// controller's subscribers of each result on this thread.
#include "RobotRequest.h"
#include "WinTypes.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

class CRobotSimulator;
class kmoObserverSubjectBase;

class CRobotLink : public QThread
{
public:
    CRobotLink(kmoObserverSubjectBase &subject, CRobotSimulator &robot);
    ~CRobotLink() override;

    // Queues a request; a debug pose still waiting at the end of the queue is
    // replaced by the newer one, so a slow link never plays stale poses.
    // Returns false once the link has stopped.
    bool post(CRobotRequest request);
    // Stops serving (pending requests are dropped, waits are cut short) and joins.
    void stop();
    // Waits until every queued request has been served; false on time-out
    // (or when called on the link's own thread).
    bool waitForIdle(int timeoutMs);

    int portOpen() const { return m_portOpen.load(); }
    int curMotorId() const { return m_curMotorId.load(); }

protected:
    void run() override;

private:
    enum class LinkState { PortClosed, NoAnswer, Ready };
    LinkState linkState() const;

    // Sleeps on the link (false when the link is stopping).
    bool pause(int ms);

    void handle(CRobotRequest &request);
    void doConnect();
    void doDisconnect();
    void doSetAngle(const CRobotRequest &request);
    void doGetAngle(const CRobotRequest &request);
    void doPose(const CRobotRequest &request);
    void doListActions(const CRobotRequest &request);
    void doDeleteAction(const CRobotRequest &request);
    void doWifiScan();
    void doConnectWifi(CRobotRequest &request);
    void doPortCheck();

    void notify(int msgId, WPARAM wParam, LPARAM lParam);
    // Hands `text` as a new[] zero-terminated buffer in lParam.
    void notifyText(int msgId, WPARAM wParam, const QByteArray &text);

    kmoObserverSubjectBase &m_subject;
    CRobotSimulator &m_robot;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<CRobotRequest> m_queue;
    bool m_busy = false;
    std::atomic<bool> m_stop{false};

    std::atomic<int> m_portOpen{0};
    std::atomic<int> m_curMotorId{0};
};
