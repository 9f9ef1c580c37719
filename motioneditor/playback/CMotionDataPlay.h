#pragma once
// The motion playback thread. A run takes the current pose of the 3D view as
// start pose, walks a private copy of the frames (all groups from a start
// position, one group or one frame), cuts frames longer than 5000 ms into
// interpolated pieces and hands each pose with its run time to the view,
// keeping to the wall clock. A counter thread (CNumAutoChange) moves the
// timeline cursor through the ticks of the piece being played.
//
// Runs are numbered: starting a run supersedes the previous one, and the
// position and finish reports of a superseded run are dropped. Reports reach
// IGroupDataPlayEvent and the signals below queued on the player's own thread.
#include "CNumAutoChange.h"
#include "IGroupDataPlay.h"
#include "PlaybackScript.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

class CMotionDataPlay : public QThread, public IGroupDataPlay
{
    Q_OBJECT
public:
    // motorCount: servos of the robot model; -1 reads it from the motor file.
    explicit CMotionDataPlay(int motorCount = -1, QObject *parent = nullptr);
    // Stops a run and joins the playback and the clock thread.
    ~CMotionDataPlay() override;

    bool Init(CActionBlockDataManager *data, int mode, int msPerTick, IGroupDataPlayEvent *pEvent) override;
    void Release() override;
    void Play(CActionBlockGroupManager *group, IKVXRobot3DView *view) override;
    void PlayFrame(CActionBlockData *frame, IKVXRobot3DView *view) override;
    void Pause() override;
    void Stop() override;
    void SetPlayOption(int nOption, int nValue) override;
    void SetStartPosition(int nGroupIndex, int nFrameIndex, int nOffsetMs) override;

    int GetMotorCount() const { return m_nMotorCount; }
    // Number of the latest run (0 before the first).
    quint64 GetRunNumber() const { return m_nGeneration.load(); }

signals:
    // Emitted on the player's thread, after the event interface got the same report.
    void sigPlayPosition(int nTicks);
    void sigPlayFinished(int nLayerType, int nStatus);

protected:
    void run() override;

private:
    struct Settings
    {
        CActionBlockDataManager *data = nullptr;
        int mode = eGroupPlayAll;
        int msPerTick = 500;
        IGroupDataPlayEvent *event = nullptr;
        int startGroup = 0;
        int startFrame = 0;
        int startOffsetMs = 0;
    };

    void StartRun(playback::PlayScript script, IKVXRobot3DView *view);
    void EndRun(int status);
    void OnClockChange(int nOld, int nNew);

    // Playback thread.
    void PlayAll(const playback::PlayFrameData &start);
    void PlayGroup(const playback::PlayFrameData &start);
    void PlaySingleFrame(const playback::PlayFrameData &start);
    void StartClock(double fromMs, double toMs, double baseTicks, double runMs);
    void StopClock();
    // Without m_mutex: the view may take its own locks or block, and a stop
    // or pause from the GUI thread must not wait for it.
    void Send(const playback::PlayPiece &piece);
    // With m_mutex held: waits until the run's clock reaches atMs or a flag is set.
    void WaitUntilLocked(const QElapsedTimer &clock, double atMs);
    bool Interrupted() const { return m_bStop.load() || m_bPause.load(); }
    void ReportPosition(int nTicks);
    void ReportFinished(int nStatus);
    void DeliverPosition(quint64 generation, int nTicks);
    void DeliverFinished(quint64 generation, int nStatus);

    const int m_nMotorCount;
    Settings m_settings;                // GUI thread: what the next run uses
    Settings m_run;                     // written before a run starts, read by it
    IKVXRobot3DView *m_pView = nullptr; // the run's view, not owned
    playback::PlayScript m_script;      // the run's copy of the action data

    QMutex m_mutex;
    QWaitCondition m_wake;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bPause{false};
    std::atomic<int> m_nStatus{4};
    std::atomic<quint64> m_nGeneration{0}; // latest run
    quint64 m_nRunGeneration = 0;          // the run being played
    std::atomic<bool> m_bClockActive{false};
    CNumAutoChange m_clock;
};
