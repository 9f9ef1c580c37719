/*
 * Stands in for the robot's 3D view in playback tests. Each SetMotorDatas call is kept as a
 * SentPose with its run time and the nanoseconds since construction, and the view-control,
 * play-state and GetMotorDatas calls are logged by name in call order. GetMotorDatas hands out a
 * heap copy of the start pose chosen with setStartPose, or fails when that pose is marked
 * unavailable. One mutex guards all recorded state, so the test can read the getters while another
 * thread calls the overrides. MakePose and UniformPose build encoded poses for servo ids counted
 * from 1.
 */
#pragma once
// A 3D view that records what the playback hands it, with the time of each
// call, and answers GetMotorDatas with a start pose the test chooses.
#include "IKVXRobot3DView.h"
#include "MotorDataBuffer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QVector>
#include <vector>

namespace mirvo::test {

struct SentPose
{
    QByteArray pose;
    int runTime = 0;
    // Taken from m_clock, which starts in the constructor.
    qint64 atNs = 0; // since the view was made
};

class FakeRobot3DView : public IKVXRobot3DView
{
public:
    FakeRobot3DView() { m_clock.start(); }
    ~FakeRobot3DView() = default;

    // Pose of 16 servos, servo id -> angleOf(id).
    template <typename F> static QByteArray MakePose(F angleOf, int servos = 16)
    {
        // One entry per servo id from 1 to servos, each with the angle angleOf gives for that id,
        // then encoded into the motor data buffer format.
        std::vector<__stMotorInfo> pairs;
        for (int id = 1; id <= servos; ++id) {
            __stMotorInfo pair;
            pair.id = id;
            pair.angle = angleOf(id);
            pairs.push_back(pair);
        }
        return MotorDataBuffer::Encode(pairs);
    }
    static QByteArray UniformPose(int angle, int servos = 16)
    {
        return MakePose([angle](int) { return angle; }, servos);
    }

    void setStartPose(const QByteArray &pose, bool available = true)
    {
        QMutexLocker lock(&m_mutex);
        m_start = pose;
        m_startAvailable = available;
    }
    QVector<SentPose> sent() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sent;
    }
    int sentCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sent.size();
    }
    int allAngleCalls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_allAngleCalls;
    }
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    int callCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls.size();
    }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

    void Connect(QWidget *, IKVXRobot3DViewEvent *) override {}
    void Disconnect() override {}
    // Always reports failure with an empty map.
    bool getMotorInfo(QMap<int, int> &angles) override
    {
        angles.clear();
        return false;
    }
    // Every call is logged, even when it fails; when the pose is unavailable the outputs are left
    // untouched. The buffer is at least one byte long, so an empty start pose still yields a
    // non-null pointer with nLen 0, and it comes from new[].
    bool GetMotorDatas(char **ppData, int &nLen) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("GetMotorDatas");
        if (!m_startAvailable)
            return false;
        char *data = new char[size_t(qMax(1, m_start.size()))];
        memcpy(data, m_start.constData(), size_t(m_start.size()));
        *ppData = data;
        nLen = m_start.size();
        return true;
    }
    // The bytes are copied into the record, so the caller may reuse pData; atNs lets tests measure
    // the gaps between sends.
    void SetMotorDatas(char *pData, int nLen, int nRunTime) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("SetMotorDatas");
        SentPose sent;
        sent.pose = QByteArray(pData, nLen);
        sent.runTime = nRunTime;
        sent.atNs = m_clock.nsecsElapsed();
        m_sent << sent;
    }
    void SetMotorDatasManual(char *, int, int) override {}
    void SetMotorAngle(int, int) override {}
    void Set3DModelPlayState(bool bState) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("Set3DModelPlayState(%1)").arg(bState);
    }
    void SetMotorPowerState(int, int) override {}
    // Only counts the call and keeps the last run and all times; the pose itself is not recorded.
    void SetAllMotorAngle(char *, int, int nRunTime, int nAllTime) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_allAngleCalls;
        m_lastAllAngle = qMakePair(nRunTime, nAllTime);
    }
    bool GetComConnectState() override { return false; }
    void EnableViewCtrl(bool bEnable) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("EnableViewCtrl(%1)").arg(bEnable);
    }
    int GetMotorCount() override { return 16; }
    QWidget *GetWidget() override { return nullptr; }

    QPair<int, int> lastAllAngle() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lastAllAngle;
    }

private:
    // Mutable so the const getters can lock it; every override that records takes it, as do all
    // getters.
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    // By default every one of the 16 servos starts at 90.
    QByteArray m_start = UniformPose(90);
    bool m_startAvailable = true;
    QVector<SentPose> m_sent;
    QStringList m_calls;
    int m_allAngleCalls = 0;
    QPair<int, int> m_lastAllAngle;
};

} // namespace mirvo::test
