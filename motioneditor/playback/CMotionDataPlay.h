#pragma once
// The motion playback thread. A run takes the current pose of the 3D view as
// start pose, walks a private copy of the frames (all groups from a start
// position, one group or one frame), cuts frames longer than 5000 ms into
// interpolated pieces and hands each pose with its run time to the view,
// keeping to the wall clock. A counter thread (CNumAutoChange) moves the
// timeline cursor through the ticks of the piece being played.
//
// Runs are numbered: starting a run supersedes the previous one, and the
// position and finish reports of a superseded run are dropped; once Pause or
// Stop has returned, the ended run's positions are dropped too. Reports reach
// IGroupDataPlayEvent and the signals below queued on the player's own thread.
//
// The run and its cursor counter keep to one PlayClock (the monotonic clock
// with precise timed waits; tests set a clock of their own before the player
// is made) and asks for a
// raised scheduling priority and fine timer slack where the system permits.
#include "CNumAutoChange.h"
#include "IGroupDataPlay.h"
#include "PlayClock.h"
#include "PlaybackScript.h"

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
    bool GetPausePoint(PlayPausePoint *point) const override;

    int GetMotorCount() const { return m_nMotorCount; }
    // Number of the latest run (0 before the first).
    quint64 GetRunNumber() const { return m_nGeneration.load(); }
    // The counter that moves the cursor through a piece (inspection).
    const CNumAutoChange &GetCursorCounter() const { return m_clock; }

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

    // Where the run stands: frame (group, frame index), the planned run time
    // (ms) at which the frame's part from baseOffsetMs on began, the frame's
    // start in ticks and its all time in ms. Playback thread; read by the GUI
    // thread once the run has ended.
    struct RunPosition
    {
        bool valid = false;
        int group = -1;
        int frame = -1;
        double frameStartMs = 0.0;
        double baseOffsetMs = 0.0;
        double frameStartTicks = 0.0;
        double frameAllMs = 0.0;
    };

    void StartRun(playback::PlayScript script, IKVXRobot3DView *view);
    void EndRun(int status);
    void OnClockChange(int nOld, int nNew);
    void NotePausePoint();
    static void RaiseThreadPriority();

    // Playback thread.
    void PlayAll(const playback::PlayFrameData &start);
    void PlayGroup(const playback::PlayFrameData &start);
    void PlaySingleFrame(const playback::PlayFrameData &start);
    void StartClock(double fromMs, double toMs, double baseTicks, double runMs);
    void StopClock();
    // Without m_mutex: the view may take its own locks or block, and a stop
    // or pause from the GUI thread must not wait for it.
    void Send(const playback::PlayPiece &piece);
    // With m_mutex held: waits until atMs after the run's start or a flag is set.
    void WaitUntilLocked(double atMs);
    double ElapsedMs() const;
    bool Interrupted() const { return m_bStop.load() || m_bPause.load(); }
    void ReportPosition(int nTicks);
    void ReportFinished(int nStatus);
    void DeliverPosition(quint64 generation, int nTicks);
    void DeliverFinished(quint64 generation, int nStatus);

    const int m_nMotorCount;
    const std::shared_ptr<playback::PlayClock> m_pClock;
    qint64 m_nRunStartNs = 0;                      // playback thread
    RunPosition m_position;                        // see RunPosition
    std::atomic<qint64> m_nPauseAtNs{0};           // when Pause was asked for
    PlayPausePoint m_pausePoint;                   // GUI thread
    bool m_bHavePausePoint = false;                // GUI thread
    std::atomic<quint64> m_nPositionGeneration{0}; // run whose positions are still wanted (0: none)
    Settings m_settings;                           // GUI thread: what the next run uses
    Settings m_run;                                // written before a run starts, read by it
    IKVXRobot3DView *m_pView = nullptr;            // the run's view, not owned
    playback::PlayScript m_script;                 // the run's copy of the action data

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
