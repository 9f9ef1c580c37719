/*
 * On the GUI thread, Play or PlayFrame copies the action data into a script, and StartRun hands
 * that script to the playback thread. The thread's run() takes the view's current pose and walks
 * the copy one piece at a time. After sending each piece to the view, it sleeps on m_mutex until
 * the piece's planned wall-clock time, while m_clock counts through the piece's ticks and
 * OnClockChange turns each value into a cursor report. Pause and Stop set flags under the mutex,
 * wake the sleeper and join the thread; a pause then derives its pause point from the last
 * recorded RunPosition. Every report is queued back with its run number and dropped unless it
 * still belongs to the current run.
 */
#include "CMotionDataPlay.h"

#include "CActionBlockDataManager.h"
#include "IKVXRobot3DView.h"
#include "MirvoCheck.h"
#include "MotorDataBuffer.h"
#include <shell/helpers/SharedHelpers.h>

#include <QDebug>
#include <QMutexLocker>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace playback;

namespace {

constexpr int kMotionLayerType = 1;
constexpr int kStatusPause = 2;
constexpr int kStatusStop = 3;
constexpr int kStatusFinished = 4;
constexpr int kPositionSourceMotion = 1;

// A frame counts as posed only when its bytes hold at least one motor pair; unposed frames do not
// replace the pose that the next frame is interpolated from.
bool hasPose(const PlayFrameData &frame)
{
    return MotorDataBuffer::PairCount(frame.pose.constData(), frame.pose.size()) > 0;
}

} // namespace

// Returns false instead of throwing when allocation fails, and leaves *ppPlay untouched in that
// case.
bool CreateGroupDataPlay(IGroupDataPlay **ppPlay)
{
    if (!ppPlay)
        return false;
    CMotionDataPlay *player = new (std::nothrow) CMotionDataPlay();
    if (!player)
        return false;
    *ppPlay = player;
    return true;
}

CMotionDataPlay::CMotionDataPlay(int motorCount, QObject *parent)
    : QThread(parent), m_nMotorCount(motorCount < 0 ? GetRobotMotorCount() : motorCount),
      m_pClock(PlayClock::forNewPlayer()), m_clock(m_pClock)
{
    // One pass per Start: a count goes from a piece's first tick to its last once and then sleeps
    // until the next Start.
    m_clock.SetLoops(1);
    // Direct, so OnClockChange runs on the counter's thread and queues each cursor report the
    // moment the value comes.
    connect(&m_clock, &CNumAutoChange::sigNumChange, this, &CMotionDataPlay::OnClockChange, Qt::DirectConnection);
}

CMotionDataPlay::~CMotionDataPlay()
{
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = true;
        m_bPause = false;
        m_wake.wakeAll();
    }
    // The flags are set under the mutex so that a run sleeping in WaitUntilLocked wakes and
    // returns. Joining it before stopping the counter matters, because the run itself may still
    // start the counter.
    wait();
    m_clock.Stop();
    disconnect(&m_clock, nullptr, this, nullptr);
    // m_clock joins its thread when it is destroyed.
}

bool CMotionDataPlay::Init(CActionBlockDataManager *data, int mode, int msPerTick, IGroupDataPlayEvent *pEvent)
{
    m_settings.data = data;
    m_settings.mode = mode;
    // A scale below 1 becomes 1, so each later division by msPerTick stays defined.
    m_settings.msPerTick = qMax(1, msPerTick);
    m_settings.event = pEvent;
    // Only when no run is active, so a run that was told to stop is not let go on.
    if (!isRunning())
        m_bStop = false;
    return true;
}

// Stops and joins any run, then destroys the object; the pointer is dead afterwards.
void CMotionDataPlay::Release()
{
    Stop();
    delete this;
}

void CMotionDataPlay::Play(CActionBlockGroupManager *group, IKVXRobot3DView *view)
{
    PlayScript script;
    // Any other mode, or a null group, leaves the script empty; that run plays nothing but still
    // reports that it finished.
    if (m_settings.mode == eGroupPlayAll)
        script = copyLayer(m_settings.data, m_settings.startGroup);
    else if (m_settings.mode == eGroupPlayGroup && group)
        script.groups.push_back(copyGroup(group));
    StartRun(std::move(script), view);
}

void CMotionDataPlay::PlayFrame(CActionBlockData *frame, IKVXRobot3DView *view)
{
    // The single frame is wrapped in a one-group script, so PlaySingleFrame finds it at
    // groups[0].frames[0].
    PlayScript script;
    if (m_settings.mode == eGroupPlayAll) {
        script = copyLayer(m_settings.data, m_settings.startGroup);
    } else if (m_settings.mode == eGroupPlayFrame && frame) {
        ScriptGroup group;
        group.present = true;
        ScriptFrame copy;
        copy.present = true;
        copy.frame = copyFrame(*frame);
        group.frames.push_back(std::move(copy));
        script.groups.push_back(std::move(group));
    }
    StartRun(std::move(script), view);
}

void CMotionDataPlay::Pause()
{
    EndRun(kStatusPause);
}

void CMotionDataPlay::Stop()
{
    EndRun(kStatusStop);
}

void CMotionDataPlay::SetPlayOption(int nOption, int nValue)
{
    Q_UNUSED(nOption);
    Q_UNUSED(nValue);
}

// Serves the next run only: StartRun copies these values into m_run and then clears them.
void CMotionDataPlay::SetStartPosition(int nGroupIndex, int nFrameIndex, int nOffsetMs)
{
    m_settings.startGroup = nGroupIndex;
    m_settings.startFrame = nFrameIndex;
    m_settings.startOffsetMs = nOffsetMs;
}

bool CMotionDataPlay::GetPausePoint(PlayPausePoint *point) const
{
    // Set only by a Pause that interrupted a running run with a valid position; each EndRun and
    // StartRun clears it first.
    if (!m_bHavePausePoint)
        return false;
    if (point)
        *point = m_pausePoint;
    return true;
}

void CMotionDataPlay::StartRun(PlayScript script, IKVXRobot3DView *view)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    {
        // A new number first: whatever the running run still reports is dropped.
        QMutexLocker lock(&m_mutex);
        ++m_nGeneration;
        m_nPositionGeneration = 0;
        m_bStop = true;
        m_bPause = false;
        m_wake.wakeAll();
    }
    // The previous run is joined before its members are reset, because until it returns it may
    // still read m_script, m_run and m_position.
    wait();
    m_bHavePausePoint = false;
    m_position = RunPosition();
    m_bStop = false;
    m_bPause = false;
    // Finished is the status a run reports when it reaches its end without a Pause or Stop
    // changing it.
    m_nStatus = kStatusFinished;
    // A snapshot, so later Init or SetStartPosition calls cannot change a run already in progress.
    m_run = m_settings;
    // The start position serves one run.
    m_settings.startGroup = 0;
    m_settings.startFrame = 0;
    m_settings.startOffsetMs = 0;
    m_pView = view;
    m_script = std::move(script);
    // Both numbers are set before start(), so each report of the new run carries a number its
    // deliveries accept.
    m_nRunGeneration = m_nGeneration.load();
    m_nPositionGeneration = m_nRunGeneration;
    start(InheritPriority);
}

void CMotionDataPlay::EndRun(int status)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    // Read before the join, so a pause point is noted only when a run was still playing, not after
    // one had already ended on its own.
    const bool wasRunning = isRunning();
    {
        QMutexLocker lock(&m_mutex);
        // Taken at the request, before the join, so the pause point reflects when pause was asked
        // for rather than when the thread stopped.
        m_nPauseAtNs = m_pClock->nowNs();
        m_bStop = status == kStatusStop;
        m_bPause = status == kStatusPause;
        // A run still in progress returns from run() with this status as its finish report.
        m_nStatus = status;
        // The ended run moves the cursor no more: what it still has on its
        // way to the GUI thread is dropped.
        m_nPositionGeneration = 0;
        m_wake.wakeAll();
    }
    wait();
    m_bHavePausePoint = false;
    if (status == kStatusPause && wasRunning)
        NotePausePoint();
    if (m_settings.event)
        m_settings.event->SetPositionSource(kPositionSourceMotion);
    // The copy is freed only after the join, when no thread reads it.
    m_script = PlayScript();
}

void CMotionDataPlay::NotePausePoint()
{
    const RunPosition &at = m_position;
    if (!at.valid)
        return;
    const int scale = qMax(1, m_run.msPerTick);
    // Offset into the frame: for example, a frame whose part began at planned 2000 ms with base
    // offset 0, paused 2750 ms after the run start, gives 750. The ticks are then the frame's
    // start plus offset / scale: 40 + 750 / 10 = 115.
    double offset = at.baseOffsetMs + (double(m_nPauseAtNs.load() - m_nRunStartNs) / 1e6 - at.frameStartMs);
    // Kept inside the frame, from 0 to allMs - 1, in case the pause fell after the frame's last
    // piece had ended.
    offset = qBound(0.0, offset, qMax(0.0, at.frameAllMs - 1.0));
    m_pausePoint.groupIndex = at.group;
    m_pausePoint.frameIndex = at.frame;
    m_pausePoint.offsetMs = toInt(offset);
    m_pausePoint.ticks = toInt(at.frameStartTicks + double(m_pausePoint.offsetMs) / scale);
    m_bHavePausePoint = true;
}

void CMotionDataPlay::RaiseThreadPriority()
{
#ifdef Q_OS_LINUX
    // Wake-ups as close to the deadline as the kernel allows, and ahead of
    // ordinary busy processes where the system lets this process ask for it.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // The kernel thread id makes setpriority change this thread alone, not the whole process.
    const pid_t tid = pid_t(syscall(SYS_gettid));
    // A nice value of -10 is tried first, then -1; if both are refused, the thread runs at its
    // inherited priority.
    if (setpriority(PRIO_PROCESS, id_t(tid), -10) != 0)
        setpriority(PRIO_PROCESS, id_t(tid), -1);
#endif
}

void CMotionDataPlay::run()
{
    RaiseThreadPriority();
    IKVXRobot3DView *view = m_pView;
    IGroupDataPlayEvent *event = m_run.event;
    // The view is locked and put into play state for the whole run; both are undone after
    // playback.
    if (view) {
        view->EnableViewCtrl(false);
        view->Set3DModelPlayState(true);
    }
    // Stops a count left from an earlier run before any new value can be reported.
    StopClock();

    char *data = nullptr;
    int length = 0;
    // Without a pose from the view, nothing plays, but the cleanup and the finish report below
    // still happen.
    const bool havePose = view && view->GetMotorDatas(&data, length) && data && length > 0;
    PlayFrameData start;
    if (havePose)
        start.pose = QByteArray(data, length);
    delete[] data;
    // Every planned time and deadline of the run counts from this instant.
    m_nRunStartNs = m_pClock->nowNs();

    if (havePose) {
        switch (m_run.mode) {
        case eGroupPlayAll:
            PlayAll(start);
            break;
        case eGroupPlayGroup:
            // Group and frame runs tell the event state 0 before playing and state 1 after;
            // play-all runs do not.
            if (event)
                event->OnPlayStateChanged(kMotionLayerType, 0);
            PlayGroup(start);
            if (event)
                event->OnPlayStateChanged(kMotionLayerType, 1);
            break;
        case eGroupPlayFrame:
            if (event)
                event->OnPlayStateChanged(kMotionLayerType, 0);
            PlaySingleFrame(start);
            if (event)
                event->OnPlayStateChanged(kMotionLayerType, 1);
            break;
        default:
            break;
        }
    }

    // No cursor report may follow the end of the run.
    StopClock();
    if (event)
        event->SetPositionSource(kPositionSourceMotion);
    if (view) {
        view->Set3DModelPlayState(false);
        view->EnableViewCtrl(true);
    }
    // Finished, unless Pause or Stop changed the status during the run.
    ReportFinished(m_nStatus.load());
}

void CMotionDataPlay::PlayAll(const PlayFrameData &start)
{
    const int scale = m_run.msPerTick;
    const int firstGroup = m_run.startGroup;
    const int firstFrame = m_run.startFrame;
    const double startOffset = qMax(0, m_run.startOffsetMs);
    // A negative start position gives an empty run.
    if (firstGroup < 0 || firstFrame < 0)
        return;

    // planned is the run time in ms at which the latest piece ends; startTicks is the tick of the
    // first played point, and it turns planned ms back into cursor ticks.
    double planned = 0.0;
    double startTicks = 0.0;
    bool firstOfRun = true;
    PlayFrameData prev = start;
    const int groupCount = int(m_script.groups.size());
    for (int g = firstGroup; g < groupCount; ++g) {
        const ScriptGroup &group = m_script.groups[size_t(g)];
        const int frameCount = int(group.frames.size());
        // Only the first group starts at firstFrame; later groups play from their frame 0.
        for (int f = g == firstGroup ? firstFrame : 0; f < frameCount; ++f) {
            if (Interrupted())
                return;
            const ScriptFrame &frame = group.frames[size_t(f)];
            if (!frame.present) {
                qDebug().noquote() << QString::fromUtf8("Error:ActionData is empty\xEF\xBC\x81");
                // A frame without data ends its group; play goes on with the next group.
                break;
            }
            const double offset = firstOfRun ? startOffset : 0.0;
            if (firstOfRun)
                startTicks = double(frame.startTicks) + startOffset / scale;
            // The first frame goes on from where the model is.
            const std::vector<PlayPiece> pieces =
                firstOfRun ? buildRestOfFramePieces(prev, frame.frame, offset, scale, m_nMotorCount)
                           : buildFramePieces(prev, frame.frame, offset, scale, m_nMotorCount);
            if (hasPose(frame.frame))
                prev = frame.frame;
            // Recorded before the pieces play, so a pause during this frame computes its offset
            // from here.
            m_position = {true, g, f, planned, offset, double(frame.startTicks), ticksToMs(frame.frame.allTime, scale)};
            for (const PlayPiece &piece : pieces) {
                if (Interrupted())
                    return;
                const double pieceStart = planned;
                // Lengths are summed as whole numbers from toInt, so deadlines follow that sum and
                // do not drift with per-piece timing.
                planned += toInt(piece.allMs);
                StartClock(pieceStart, planned, startTicks, piece.runMs);
                Send(piece);
                // The mutex is taken only after Send and only for the wait; it is released at the
                // end of each loop pass.
                QMutexLocker lock(&m_mutex);
                WaitUntilLocked(planned);
            }
            StopClock();
            firstOfRun = false;
            const bool last = g == groupCount - 1 && f == frameCount - 1;
            // After a frame, the cursor goes one tick past its end, onto the next frame; after the
            // very last frame it goes one tick before the end. For example, planned 3000 ms at
            // scale 10 with startTicks 0 gives 301, or 299 for the last frame.
            ReportPosition(toInt(planned / scale + startTicks + (last ? -1 : 1)));
        }
    }
}

void CMotionDataPlay::PlayGroup(const PlayFrameData &start)
{
    if (m_script.groups.empty() || !m_script.groups.front().present)
        return;
    const ScriptGroup &group = m_script.groups.front();
    const int scale = m_run.msPerTick;
    IGroupDataPlayEvent *event = m_run.event;
    const int frameCount = int(group.frames.size());
    const int firstFrame = qMax(0, m_run.startFrame);
    const double startOffset = qMax(0, m_run.startOffsetMs);
    if (firstFrame >= frameCount)
        return;

    // Planned times are absolute (from the timeline's 0), so the clock counts
    // in absolute ticks; a start inside the group begins at that frame.
    double planned = toInt(ticksToMs(group.startTime, scale));
    // For example, a start at frame 2 with 100 ms offset begins at frame 2's start in ms plus 100,
    // instead of at the group's start.
    if (firstFrame > 0 || startOffset > 0.0) {
        const ScriptFrame &first = group.frames[size_t(firstFrame)];
        planned = toInt(ticksToMs(first.startTicks, scale)) + startOffset;
    }
    // The run clock's zero is this first played point, so waits use planned - base while the
    // cursor uses absolute planned.
    const double base = planned;
    PlayFrameData prev = start;
    for (int f = firstFrame; f < frameCount; ++f) {
        const ScriptFrame &frame = group.frames[size_t(f)];
        if (!frame.present || Interrupted())
            return;
        const bool firstOfRun = f == firstFrame;
        const double offset = firstOfRun ? startOffset : 0.0;
        const std::vector<PlayPiece> pieces =
            firstOfRun ? buildRestOfFramePieces(prev, frame.frame, offset, scale, m_nMotorCount)
                       : buildFramePieces(prev, frame.frame, 0.0, scale, m_nMotorCount);
        if (hasPose(frame.frame))
            prev = frame.frame;
        m_position = {
            true, 0, f, planned - base, offset, double(frame.startTicks), ticksToMs(frame.frame.allTime, scale)};
        for (const PlayPiece &piece : pieces) {
            if (Interrupted())
                return;
            const double pieceStart = planned;
            planned += toInt(piece.allMs);
            // The base is 0 ticks because planned is already counted from the timeline's start.
            StartClock(pieceStart, planned, 0.0, piece.runMs);
            Send(piece);
            QMutexLocker lock(&m_mutex);
            WaitUntilLocked(planned - base);
        }
        StopClock(); // the report after the frame is the last word on it
        // The cursor is moved only while the motion layer is the position source, with the same
        // one-past or one-before rule as play-all.
        if (event && event->GetPositionSource() == kPositionSourceMotion)
            ReportPosition(toInt(planned / scale + (f == frameCount - 1 ? -1 : 1)));
    }
}

void CMotionDataPlay::PlaySingleFrame(const PlayFrameData &start)
{
    if (m_script.groups.empty() || m_script.groups.front().frames.empty())
        return;
    const ScriptFrame &frame = m_script.groups.front().frames.front();
    if (!frame.present)
        return;
    const std::vector<PlayPiece> pieces = buildSingleFramePieces(start, frame.frame, m_run.msPerTick, m_nMotorCount);
    double planned = 0.0;
    for (const PlayPiece &piece : pieces) {
        if (Interrupted())
            return;
        Send(piece);
        // Each deadline counts from the moment of sending rather than from a planned sum, so a
        // late Send pushes later pieces back; no cursor counter runs in this mode.
        planned = ElapsedMs() + piece.lengthMs;
        QMutexLocker lock(&m_mutex);
        WaitUntilLocked(planned);
    }
}

void CMotionDataPlay::StartClock(double fromMs, double toMs, double baseTicks, double runMs)
{
    const int scale = m_run.msPerTick;
    m_clock.Stop();
    // For example, a piece from 2000 ms to 2500 ms at 10 ms per tick with base 0 counts ticks 200
    // to 250.
    const int startTick = toInt(fromMs / scale + baseTicks);
    const int endTick = toInt(toMs / scale + baseTicks);
    // CNumAutoChange ignores a range whose start is not below its maximum, as with a piece shorter
    // than one tick.
    m_clock.SetRange(endTick, startTick, true);
    // For ticks 200 to 250 the auto step is 51 / 50 = 1, so 51 values come, each runMs / 51 apart.
    qint64 values = (qint64(endTick) - startTick + 1) / m_clock.GetStep();
    if (values == 0)
        values = 1;
    m_clock.SetPeriod(int(toInt(runMs) / values));
    // Active before the count starts: its first value (the piece's start)
    // comes at once on the counter's thread and must not be dropped.
    m_bClockActive = true;
    m_clock.Start();
}

void CMotionDataPlay::StopClock()
{
    m_bClockActive = false;
    m_clock.Stop();
}

void CMotionDataPlay::Send(const PlayPiece &piece)
{
    if (!m_pView)
        return;
    const double remaining = piece.runMs;
    // Pieces with a short run time (run ms times msPerTick not above kSendThreshold) are skipped,
    // but their time is still waited.
    if (!(remaining * m_run.msPerTick > kSendThreshold))
        return;
    // The view gets a buffer of its own; the piece stays untouched.
    QByteArray pose = piece.pose;
    char *data = pose.data();
    m_pView->SetAllMotorAngle(data, pose.size(), toInt(remaining), toInt(piece.allMs));
    // Both view calls get the same copied buffer and the same run time.
    m_pView->SetMotorDatas(data, pose.size(), toInt(remaining));
}

void CMotionDataPlay::WaitUntilLocked(double atMs)
{
    // Converts ms after the run start to an absolute deadline in ns, capped at kMaxFrameMs * 1000
    // ms.
    const qint64 atNs = m_nRunStartNs + qint64(qMin(atMs, kMaxFrameMs * 1000.0) * 1e6);
    // Returns at the deadline, or earlier once a wake on m_wake finds Pause or Stop set.
    m_pClock->waitUntil(&m_mutex, &m_wake, atNs, [this] { return Interrupted(); });
}

double CMotionDataPlay::ElapsedMs() const
{
    return double(m_pClock->nowNs() - m_nRunStartNs) / 1e6;
}

void CMotionDataPlay::OnClockChange(int nOld, int nNew)
{
    Q_UNUSED(nOld);
    IGroupDataPlayEvent *event = m_run.event;
    // Values that arrive after StopClock are dropped through m_bClockActive, as are values when
    // the motion layer is not the position source.
    if (m_bClockActive.load() && event && event->GetPositionSource() == kPositionSourceMotion)
        ReportPosition(nNew);
}

void CMotionDataPlay::ReportPosition(int nTicks)
{
    // The run number is read on the reporting thread and compared again on delivery.
    const quint64 generation = m_nRunGeneration;
    QMetaObject::invokeMethod(
        this, [this, generation, nTicks] { DeliverPosition(generation, nTicks); }, Qt::QueuedConnection);
}

void CMotionDataPlay::ReportFinished(int nStatus)
{
    const quint64 generation = m_nRunGeneration;
    QMetaObject::invokeMethod(
        this, [this, generation, nStatus] { DeliverFinished(generation, nStatus); }, Qt::QueuedConnection);
}

void CMotionDataPlay::DeliverPosition(quint64 generation, int nTicks)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    // Dropped when a newer run has started, or when EndRun set the position number to 0 for the
    // ended run.
    if (generation != m_nGeneration.load() || generation != m_nPositionGeneration.load())
        return;
    if (m_run.event)
        m_run.event->OnPlayPosition(nTicks);
    emit sigPlayPosition(nTicks);
}

void CMotionDataPlay::DeliverFinished(quint64 generation, int nStatus)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    // Only the run number is checked, so a paused or stopped run still delivers its finish.
    if (generation != m_nGeneration.load())
        return;
    if (m_run.event)
        m_run.event->OnPlayFinished(kMotionLayerType, nStatus);
    emit sigPlayFinished(kMotionLayerType, nStatus);
}
