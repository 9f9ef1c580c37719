#include "CMotionDataPlay.h"

#include "CActionBlockDataManager.h"
#include "IKVXRobot3DView.h"
#include "MirvoCheck.h"
#include "MotorDataBuffer.h"
#include <shell/helpers/SharedHelpers.h>

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <new>

using namespace playback;

namespace {

constexpr int kMotionLayerType = 1;
constexpr int kStatusPause = 2;
constexpr int kStatusStop = 3;
constexpr int kStatusFinished = 4;
constexpr int kPositionSourceMotion = 1;

bool hasPose(const PlayFrameData &frame)
{
    return MotorDataBuffer::PairCount(frame.pose.constData(), frame.pose.size()) > 0;
}

} // namespace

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
    : QThread(parent), m_nMotorCount(motorCount < 0 ? GetRobotMotorCount() : motorCount)
{
    m_clock.SetLoops(1);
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
    wait();
    m_clock.Stop();
    disconnect(&m_clock, nullptr, this, nullptr);
    // m_clock joins its thread when it is destroyed.
}

bool CMotionDataPlay::Init(CActionBlockDataManager *data, int mode, int msPerTick, IGroupDataPlayEvent *pEvent)
{
    m_settings.data = data;
    m_settings.mode = mode;
    m_settings.msPerTick = qMax(1, msPerTick);
    m_settings.event = pEvent;
    if (!isRunning())
        m_bStop = false;
    return true;
}

void CMotionDataPlay::Release()
{
    Stop();
    delete this;
}

void CMotionDataPlay::Play(CActionBlockGroupManager *group, IKVXRobot3DView *view)
{
    PlayScript script;
    if (m_settings.mode == eGroupPlayAll)
        script = copyLayer(m_settings.data, m_settings.startGroup);
    else if (m_settings.mode == eGroupPlayGroup && group)
        script.groups.push_back(copyGroup(group));
    StartRun(std::move(script), view);
}

void CMotionDataPlay::PlayFrame(CActionBlockData *frame, IKVXRobot3DView *view)
{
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

void CMotionDataPlay::SetStartPosition(int nGroupIndex, int nFrameIndex, int nOffsetMs)
{
    m_settings.startGroup = nGroupIndex;
    m_settings.startFrame = nFrameIndex;
    m_settings.startOffsetMs = nOffsetMs;
}

void CMotionDataPlay::StartRun(PlayScript script, IKVXRobot3DView *view)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    {
        // A new number first: whatever the running run still reports is dropped.
        QMutexLocker lock(&m_mutex);
        ++m_nGeneration;
        m_bStop = true;
        m_bPause = false;
        m_wake.wakeAll();
    }
    wait();
    m_bStop = false;
    m_bPause = false;
    m_nStatus = kStatusFinished;
    m_run = m_settings;
    // The start position serves one run.
    m_settings.startGroup = 0;
    m_settings.startFrame = 0;
    m_settings.startOffsetMs = 0;
    m_pView = view;
    m_script = std::move(script);
    m_nRunGeneration = m_nGeneration.load();
    start(InheritPriority);
}

void CMotionDataPlay::EndRun(int status)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = status == kStatusStop;
        m_bPause = status == kStatusPause;
        m_nStatus = status;
        m_wake.wakeAll();
    }
    wait();
    if (m_settings.event)
        m_settings.event->SetPositionSource(kPositionSourceMotion);
    m_script = PlayScript();
}

void CMotionDataPlay::run()
{
    IKVXRobot3DView *view = m_pView;
    IGroupDataPlayEvent *event = m_run.event;
    if (view) {
        view->EnableViewCtrl(false);
        view->Set3DModelPlayState(true);
    }
    StopClock();

    char *data = nullptr;
    int length = 0;
    const bool havePose = view && view->GetMotorDatas(&data, length) && data && length > 0;
    PlayFrameData start;
    if (havePose)
        start.pose = QByteArray(data, length);
    delete[] data;

    if (havePose) {
        switch (m_run.mode) {
        case eGroupPlayAll:
            PlayAll(start);
            break;
        case eGroupPlayGroup:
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
    ReportFinished(m_nStatus.load());
}

void CMotionDataPlay::PlayAll(const PlayFrameData &start)
{
    const int scale = m_run.msPerTick;
    const int firstGroup = m_run.startGroup;
    const int firstFrame = m_run.startFrame;
    const double startOffset = qMax(0, m_run.startOffsetMs);
    if (firstGroup < 0 || firstFrame < 0)
        return;

    QElapsedTimer clock;
    clock.start();
    double planned = 0.0;
    double startTicks = 0.0;
    bool firstOfRun = true;
    PlayFrameData prev = start;
    const int groupCount = int(m_script.groups.size());
    for (int g = firstGroup; g < groupCount; ++g) {
        const ScriptGroup &group = m_script.groups[size_t(g)];
        const int frameCount = int(group.frames.size());
        for (int f = g == firstGroup ? firstFrame : 0; f < frameCount; ++f) {
            if (Interrupted())
                return;
            const ScriptFrame &frame = group.frames[size_t(f)];
            if (!frame.present) {
                qDebug().noquote() << QString::fromUtf8("Error:ActionData is empty\xEF\xBC\x81");
                break;
            }
            const double offset = firstOfRun ? startOffset : 0.0;
            if (firstOfRun)
                startTicks = double(frame.startTicks) + startOffset / scale;
            const std::vector<PlayPiece> pieces = buildFramePieces(prev, frame.frame, offset, scale, m_nMotorCount);
            if (hasPose(frame.frame))
                prev = frame.frame;
            for (const PlayPiece &piece : pieces) {
                if (Interrupted())
                    return;
                const double pieceStart = planned;
                planned += toInt(piece.allMs);
                StartClock(pieceStart, planned, startTicks, piece.runMs);
                Send(piece);
                QMutexLocker lock(&m_mutex);
                WaitUntilLocked(clock, planned);
            }
            StopClock();
            firstOfRun = false;
            const bool last = g == groupCount - 1 && f == frameCount - 1;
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

    QElapsedTimer clock;
    clock.start();
    const double base = toInt(ticksToMs(group.startTime, scale));
    double planned = base;
    PlayFrameData prev = start;
    const int frameCount = int(group.frames.size());
    for (int f = 0; f < frameCount; ++f) {
        const ScriptFrame &frame = group.frames[size_t(f)];
        if (!frame.present || Interrupted())
            return;
        const std::vector<PlayPiece> pieces = buildFramePieces(prev, frame.frame, 0.0, scale, m_nMotorCount);
        if (hasPose(frame.frame))
            prev = frame.frame;
        for (const PlayPiece &piece : pieces) {
            if (Interrupted())
                return;
            const double pieceStart = planned;
            planned += toInt(piece.allMs);
            StartClock(pieceStart, planned, 0.0, piece.runMs);
            Send(piece);
            QMutexLocker lock(&m_mutex);
            WaitUntilLocked(clock, planned - base);
        }
        StopClock(); // the report after the frame is the last word on it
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
    for (const PlayPiece &piece : pieces) {
        if (Interrupted())
            return;
        Send(piece);
        QElapsedTimer clock;
        clock.start();
        QMutexLocker lock(&m_mutex);
        WaitUntilLocked(clock, piece.lengthMs);
    }
}

void CMotionDataPlay::StartClock(double fromMs, double toMs, double baseTicks, double runMs)
{
    const int scale = m_run.msPerTick;
    m_clock.Stop();
    const int startTick = toInt(fromMs / scale + baseTicks);
    const int endTick = toInt(toMs / scale + baseTicks);
    m_clock.SetRange(endTick, startTick, true);
    qint64 values = (qint64(endTick) - startTick + 1) / m_clock.GetStep();
    if (values == 0)
        values = 1;
    m_clock.SetPeriod(int(toInt(runMs) / values));
    m_clock.Start();
    m_bClockActive = true;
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
    if (!(remaining * m_run.msPerTick > kSendThreshold))
        return;
    // The view gets a buffer of its own; the piece stays untouched.
    QByteArray pose = piece.pose;
    char *data = pose.data();
    m_pView->SetAllMotorAngle(data, pose.size(), toInt(remaining), toInt(piece.allMs));
    m_pView->SetMotorDatas(data, pose.size(), toInt(remaining));
}

void CMotionDataPlay::WaitUntilLocked(const QElapsedTimer &clock, double atMs)
{
    const qint64 atNs = qint64(qMin(atMs, kMaxFrameMs * 1000.0) * 1e6);
    while (!Interrupted()) {
        const qint64 owedNs = atNs - clock.nsecsElapsed();
        if (owedNs <= 0)
            return;
        QDeadlineTimer deadline;
        deadline.setPreciseRemainingTime(0, owedNs, Qt::PreciseTimer);
        m_wake.wait(&m_mutex, deadline);
    }
}

void CMotionDataPlay::OnClockChange(int nOld, int nNew)
{
    Q_UNUSED(nOld);
    IGroupDataPlayEvent *event = m_run.event;
    if (m_bClockActive.load() && event && event->GetPositionSource() == kPositionSourceMotion)
        ReportPosition(nNew);
}

void CMotionDataPlay::ReportPosition(int nTicks)
{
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
    if (generation != m_nGeneration.load())
        return;
    if (m_run.event)
        m_run.event->OnPlayPosition(nTicks);
    emit sigPlayPosition(nTicks);
}

void CMotionDataPlay::DeliverFinished(quint64 generation, int nStatus)
{
    MIRVO_CHECK_THREAD_OR_RETURN(this);
    if (generation != m_nGeneration.load())
        return;
    if (m_run.event)
        m_run.event->OnPlayFinished(kMotionLayerType, nStatus);
    emit sigPlayFinished(kMotionLayerType, nStatus);
}
