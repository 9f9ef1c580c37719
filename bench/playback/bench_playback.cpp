// Playback pacing: plays an action of about 130 s (frames of about 180 ms,
// and a few long ones that are cut into pieces) against a view that records
// when each pose arrives, and prints how far each arrival lies from its
// planned time. By default 8 busy processes run beside it.
//
//   bench_playback [--seconds N] [--view-delay-ms D] [--busy B]
//
// --view-delay-ms makes every pose hand-over take D ms, as a slow robot link
// would; the pacing must not drift because of it. --busy starts B processes
// that keep a core busy each for the whole run and stops them (by their
// process ids) afterwards.
#include "CActionBlockDataManager.h"
#include "CMotionDataPlay.h"
#include "IKVXRobot3DView.h"
#include "MotorDataBuffer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Servo count used by the poses, by the view's reported motor count and by the player.
constexpr int kServos = 16;
// Frame times are stored in ticks of this many ms, so a 180 ms frame is written as 18; the same
// value is handed to the player's Init.
constexpr int kMsPerTick = 10;

// Builds one pair per servo id from 1 to kServos, all at the same angle, in MotorDataBuffer's
// encoding.
QByteArray Pose(int angle)
{
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= kServos; ++id)
        pairs.push_back({id, angle});
    return MotorDataBuffer::Encode(pairs);
}

// One pose hand-over as the view saw it.
struct Arrival
{
    // Time on the view's own clock when SetMotorDatas was entered.
    qint64 atNs = 0;
    int allMs = 0; // the piece's all time as the playback handed it over
};

// Records when each pose arrives and with which all time. SetMotorDatas runs on the playback
// thread, while main reads the results, so the shared fields sit behind m_mutex.
class TimingView : public IKVXRobot3DView
{
public:
    explicit TimingView(int delayMs) : m_delayMs(delayMs) { m_clock.start(); }

    std::vector<Arrival> arrivals() const
    {
        QMutexLocker lock(&m_mutex);
        return m_arrivals;
    }
    qint64 startNs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_startNs;
    }

    void Connect(QWidget *, IKVXRobot3DViewEvent *) override {}
    void Disconnect() override {}
    bool getMotorInfo(QMap<int, int> &angles) override
    {
        angles.clear();
        return false;
    }
    // Hands out a fresh new[] copy of a 90-degree pose. Every call overwrites m_startNs, and main
    // measures all arrivals from that value, so the latest call is planned time zero.
    bool GetMotorDatas(char **ppData, int &nLen) override
    {
        const QByteArray pose = Pose(90);
        *ppData = new char[size_t(pose.size())];
        memcpy(*ppData, pose.constData(), size_t(pose.size()));
        nLen = pose.size();
        QMutexLocker lock(&m_mutex);
        m_startNs = m_clock.nsecsElapsed();
        return true;
    }
    // The time is taken before the lock and before the optional sleep. The delay therefore never
    // counts toward this arrival, but it holds up the playback thread before the next one, which
    // the pacing has to absorb.
    void SetMotorDatas(char *, int, int) override
    {
        const qint64 now = m_clock.nsecsElapsed();
        {
            QMutexLocker lock(&m_mutex);
            m_arrivals.push_back({now, m_pendingAllMs});
        }
        if (m_delayMs > 0)
            QThread::msleep(ulong(m_delayMs));
    }
    void SetMotorDatasManual(char *, int, int) override {}
    void SetMotorAngle(int, int) override {}
    void Set3DModelPlayState(bool) override {}
    void SetMotorPowerState(int, int) override {}
    // Keeps the all time for the next SetMotorDatas to record. main adds it up as milliseconds of
    // planned time.
    void SetAllMotorAngle(char *, int, int, int nAllTime) override { m_pendingAllMs = nAllTime; }
    bool GetComConnectState() override { return false; }
    void EnableViewCtrl(bool) override {}
    int GetMotorCount() override { return kServos; }
    QWidget *GetWidget() override { return nullptr; }

private:
    // Mutable so the const accessors can lock it.
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    const int m_delayMs;
    qint64 m_startNs = 0;
    int m_pendingAllMs = 0; // written and read on the playback thread
    std::vector<Arrival> m_arrivals;
};

// Moves no cursor, but lets the clock report as it does in the editor.
class CursorEvent : public IGroupDataPlayEvent
{
public:
    // Only counts the reports; the count is printed beside the pieces sent.
    void OnPlayPosition(int) override { ++positions; }
    int GetPositionSource() override { return 1; }
    int positions = 0; // GUI thread
};

// Frames of about 180 ms filling about totalMs (so that a run of 120 s sends
// well over 500 poses), with a few long ones (12000 ms and 7000 ms) that play
// as several pieces.
CActionBlockDataManager *MakeAction(int totalMs, int *frames)
{
    // The short frame lengths, cycled by frame count, average about 180 ms.
    static const int kShortMs[] = {180, 160, 200, 180, 220, 150, 190, 170};
    auto *layer = new CActionBlockDataManager();
    int planned = 0;
    int count = 0;
    float start = 0.0f;
    int angle = 0;
    // Groups of up to 12 frames are added until the planned total reaches totalMs. The caller owns
    // the returned layer.
    while (planned < totalMs) {
        auto *group = new CActionBlockGroupManager();
        group->SetStartTime(start);
        for (int i = 0; i < 12 && planned < totalMs; ++i) {
            int ms = kShortMs[count % 8];
            // Frame 5 and frame 165 of each 320 are the long ones that the player cuts into
            // pieces.
            if (count % 320 == 5)
                ms = 12000;
            else if (count % 320 == 165)
                ms = 7000;
            // Caps a frame at the time still left, but never below 150 ms, so the total can
            // overshoot slightly. With 100 ms left, a 180 ms frame becomes 150 and the total ends
            // 50 ms past totalMs.
            ms = std::min(ms, std::max(totalMs - planned, 150));
            auto *frame = new CActionBlockData();
            // Run and all time are equal, so a frame plays no hold after its move.
            frame->SetRunTime(float(ms) / kMsPerTick);
            frame->SetAllTime(float(ms) / kMsPerTick);
            // Steps the angle by 37 degrees modulo 180, so consecutive poses differ.
            angle = (angle + 37) % 180;
            const QByteArray pose = Pose(angle);
            frame->SetExtBlockData(pose.size(), pose.constData());
            group->AddLayerBlock(frame);
            planned += ms;
            ++count;
        }
        group->RecalculateTime();
        // The next group starts where this one ends, so the groups lie end to end.
        start = group->GetEndTime();
        layer->AddLayerBlock(group);
    }
    *frames = count;
    return layer;
}

// Takes its own copy and sorts it, then interpolates linearly between neighbouring ranks. For 5
// values and p = 0.99, rank = 3.96, giving s[3] + 0.96 × (s[4] − s[3]). An empty input yields 0.
double Percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0.0;
    std::sort(sorted.begin(), sorted.end());
    const double rank = p * double(sorted.size() - 1);
    const size_t low = size_t(std::floor(rank));
    const size_t high = std::min(sorted.size() - 1, low + 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (rank - double(low));
}

// Drift: the least-squares slope of the error over the planned time, in ms
// per minute.
double DriftPerMinute(const std::vector<Arrival> &arrivals, const std::vector<double> &errors)
{
    double sumT = 0, sumE = 0, sumTT = 0, sumTE = 0;
    // t is each arrival's planned time: the sum of the all times before it, the same sum main
    // builds in plannedMs.
    double t = 0.0;
    for (size_t i = 0; i < arrivals.size(); ++i) {
        sumT += t;
        sumE += errors[i];
        sumTT += t * t;
        sumTE += t * errors[i];
        t += arrivals[i].allMs;
    }
    const double n = double(arrivals.size());
    const double denominator = n * sumTT - sumT * sumT;
    // The slope is in error ms per planned ms; multiplying by 60000 gives ms per minute. An error
    // growing 1 ms every planned minute reports 1.0. With a single arrival the denominator is 0,
    // and the result is 0.
    return denominator > 0 ? (n * sumTE - sumT * sumE) / denominator * 60000.0 : 0.0;
}

// Processes that spin until they are killed.
std::vector<pid_t> StartBusyProcesses(int count)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        // A failed fork (negative pid) is skipped, so fewer pids than count can come back.
        const pid_t pid = fork();
        if (pid == 0) {
            // volatile keeps the spin loop from being optimized away. The child never leaves this
            // loop.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

void StopBusyProcesses(const std::vector<pid_t> &pids)
{
    // All processes are signalled before any is reaped, so they stop together and none is left
    // unreaped.
    for (pid_t pid : pids)
        kill(pid, SIGKILL);
    for (pid_t pid : pids)
        waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption("seconds", "Length of the action in seconds.", "N", "130");
    QCommandLineOption delayOption("view-delay-ms", "Time each pose hand-over takes.", "D", "0");
    QCommandLineOption busyOption("busy", "Busy processes running beside the playback.", "B", "8");
    parser.addOption(secondsOption);
    parser.addOption(delayOption);
    parser.addOption(busyOption);
    parser.process(app);
    // At most 64 busy processes; a bad or negative value gives 0.
    const int busy = qBound(0, parser.value(busyOption).toInt(), 64);
    // At least one second of action.
    const int totalMs = std::max(1, parser.value(secondsOption).toInt()) * 1000;
    const int delayMs = std::max(0, parser.value(delayOption).toInt());

    int frames = 0;
    CActionBlockDataManager *action = MakeAction(totalMs, &frames);
    TimingView view(delayMs);
    CMotionDataPlay player(kServos);
    CursorEvent cursor;
    player.Init(action, eGroupPlayAll, kMsPerTick, &cursor);

    QEventLoop loop;
    QObject::connect(&player, &CMotionDataPlay::sigPlayFinished, &loop, &QEventLoop::quit);
    // Backstop that ends the loop 30 s after the planned end if sigPlayFinished never comes.
    QTimer::singleShot(totalMs + 30000, &loop, &QEventLoop::quit);
    std::printf("playing %d frames, %d ms, view delay %d ms, %d busy processes ...\n", frames, totalMs, delayMs, busy);
    // Flushed so the line is printed before the busy processes and the playback start.
    std::fflush(stdout);
    const std::vector<pid_t> busyPids = StartBusyProcesses(busy);
    player.Play(nullptr, &view);
    loop.exec();
    // Reached on finish and on the backstop alike.
    player.Stop();
    StopBusyProcesses(busyPids);

    const std::vector<Arrival> arrivals = view.arrivals();
    if (arrivals.empty()) {
        std::printf("no pose arrived\n");
        return 1;
    }
    std::vector<double> errors;
    std::vector<double> absErrors;
    std::vector<double> lateness;
    double plannedMs = 0.0;
    // Arrivals are measured from the moment the player last fetched the current pose.
    const double startMs = double(view.startNs()) / 1e6;
    // Each piece's planned time is the sum of the all times before it. The first is planned at 0;
    // after pieces of 180 and 160 ms, the third is planned at 340.
    for (const Arrival &arrival : arrivals) {
        const double actualMs = double(arrival.atNs) / 1e6 - startMs;
        errors.push_back(actualMs - plannedMs);
        absErrors.push_back(std::fabs(actualMs - plannedMs));
        // Early arrivals count as zero lateness.
        lateness.push_back(std::max(0.0, actualMs - plannedMs));
        plannedMs += arrival.allMs;
    }
    const double slopePerMinute = DriftPerMinute(arrivals, errors);
    // Compares the mean error of the first and last quarter, each at least one piece. With 3
    // arrivals, each quarter is a single piece.
    const size_t quarter = std::max<size_t>(1, errors.size() / 4);
    double firstQuarter = 0, lastQuarter = 0;
    for (size_t i = 0; i < quarter; ++i) {
        firstQuarter += errors[i];
        lastQuarter += errors[errors.size() - 1 - i];
    }
    firstQuarter /= double(quarter);
    lastQuarter /= double(quarter);

    // Setting this variable prints every piece's error.
    if (qEnvironmentVariableIsSet("BENCH_PLAYBACK_VERBOSE")) {
        for (size_t i = 0; i < errors.size(); ++i)
            std::printf("  piece %3zu  all %5d ms  error %7.3f ms\n", i + 1, arrivals[i].allMs, errors[i]);
    }
    std::printf("pieces sent:                    %zu (planned end %.0f ms, %d cursor reports)\n", arrivals.size(),
                plannedMs, cursor.positions);
    std::printf("poses sent:                     %zu   (goal >= 500)\n", arrivals.size());
    std::printf("run length:                     %.1f s   (goal >= 120 s)\n", plannedMs / 1000.0);
    std::printf("p99 lateness of a pose:         %.3f ms   (goal < 10 ms)\n", Percentile(lateness, 0.99));
    std::printf("median |actual - planned|:      %.3f ms   (goal < 2 ms)\n", Percentile(absErrors, 0.5));
    std::printf("p99    |actual - planned|:      %.3f ms   (goal < 10 ms)\n", Percentile(absErrors, 0.99));
    // Index of the largest absolute error, printed 1-based.
    const size_t worst = size_t(std::max_element(absErrors.begin(), absErrors.end()) - absErrors.begin());
    std::printf("max    |actual - planned|:      %.3f ms (piece %zu of %zu)\n", absErrors[worst], worst + 1,
                absErrors.size());
    std::printf("first piece error:              %.3f ms\n", errors.front());
    std::printf("last piece error:               %.3f ms\n", errors.back());
    std::printf("mean error first/last quarter:  %.3f / %.3f ms\n", firstQuarter, lastQuarter);
    std::printf("drift (error slope):            %.3f ms per minute   (goal: none)\n", slopePerMinute);
    delete action;
    return 0;
}
