/*
 * Gathers per-servo targets into poses and plays each pose on a new SmoothThread. AddSmoothTarget
 * turns a servo angle into a clamped model angle and hands it to CollectSmoothTarget. That
 * function appends under the motor table's mutex and starts a worker once the deque holds exactly
 * one or two poses' worth of targets. The worker moves each record's currentAngle from its
 * startAngle towards the target, signalling the display per record and per step. At its end it
 * copies currentAngle into startAngle for named records. The control mutex is always taken before
 * the table mutex.
 */
#include "SmoothMotion.h"

#include "KVXBase.h"
#include "MotorTable.h"
#include "RobotScene.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace {

struct SmoothModule
{
    // Gathered targets: the pose that moved last plus the one being gathered.
    // Guarded by the motor table's mutex.
    std::deque<SmoothTarget> targets;
    // Serialises starting and stopping motions between appending threads.
    // The worker never takes it, so waiting for the worker under it is safe.
    std::mutex control;
    // Owned worker; stays set after its run ends, until the next stop replaces or clears it.
    std::unique_ptr<SmoothThread> thread;
    QElapsedTimer timer;
    qint64 last = 0; // timer reading (ns) at the end of the last step
};

SmoothModule &module()
{
    // Function-local static: one module per process, created on first use.
    static SmoothModule m;
    return m;
}

// Caller holds module().control.
void stopThreadLocked(SmoothModule &m)
{
    if (!m.thread)
        return;
    // abort wakes a worker sleeping in pause, so wait returns after the current step instead of
    // the whole remaining motion.
    m.thread->abort();
    m.thread->quit();
    m.thread->wait();
    m.thread.reset();
}

// Linear search; index of the first record with this id, or -1.
int findRecord(const std::vector<MotorRecord> &records, int id)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].id == id)
            return int(i);
    return -1;
}

} // namespace

int smoothStepCount(int runTime)
{
    if (runTime <= 0)
        return 0;
    // Ceiling of runTime / 100: 250 gives 2 + 1 = 3 steps, 300 gives 3, and 0 or less gives none.
    return runTime / 100 + (runTime % 100 ? 1 : 0);
}

int smoothStepDuration(int runTime, int k)
{
    const int steps = smoothStepCount(runTime);
    // Every step but the last lasts 100 ms and the last takes the rest: 250 gives 100, 100, 50.
    return k < steps - 1 ? 100 : runTime - 100 * (steps - 1);
}

float smoothStepAngle(float start, float target, int steps, int k)
{
    // The last step returns target exactly, so float error in step sizes never leaves the motion
    // short.
    if (steps <= 0 || k >= steps - 1)
        return target;
    const float step = (target - start) / float(steps);
    // From 0 to 90 in 3 steps: 30, 60, then 90.
    return start + step * float(k + 1);
}

void SmoothThread::abort()
{
    {
        // Setting the flag under the wait mutex keeps it from slipping between pause's predicate
        // check and its wait, which would lose the wakeup.
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_abort = true;
    }
    m_wake.notify_all();
}

void SmoothThread::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_waitMutex);
    // The predicate ends the sleep early on abort and sends spurious wakeups back to waiting.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_abort.load(); });
}

void SmoothThread::run()
{
    MotorTable &table = MotorTable::instance();
    SmoothModule &m = module();
    struct Move
    {
        int record;
        float target;
    };
    std::vector<Move> moves;
    int runTime = 0;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        auto &records = table.records();
        const size_t motors = records.size();
        if (motors < 1 || m.targets.empty())
            return;
        // The front target's runTime times the whole pose; a negative one plays nothing.
        runTime = m.targets.front().runTime;
        if (runTime < 0)
            return;
        // Each target moves the motor of its own servo id; the position of a
        // target in the pose says nothing about which motor it is for.
        const size_t count = std::min(motors, m.targets.size());
        for (size_t j = 0; j < count; ++j) {
            const SmoothTarget &t = m.targets[j];
            const int r = findRecord(records, t.id);
            if (r < 0)
                continue;
            // The target's axis code overwrites the record's.
            records[size_t(r)].axisCode = t.axisCode;
            // A pose naming one id twice keeps the later target.
            auto same = std::find_if(moves.begin(), moves.end(), [r](const Move &mv) { return mv.record == r; });
            if (same != moves.end())
                same->target = t.target;
            else
                moves.push_back({r, t.target});
        }
        if (runTime == 0) {
            // No steps: the pose applies at once.
            for (const Move &mv : moves) {
                records[size_t(mv.record)].currentAngle = mv.target;
                records[size_t(mv.record)].startAngle = mv.target;
            }
        }
    }
    if (runTime == 0) {
        // Signals go out after the table lock is released.
        emit SigTriggerModelFreshed();
        emit SigNextFrame();
        return;
    }

    const int steps = smoothStepCount(runTime);
    for (int k = 0; k < steps; ++k) {
        const int duration = smoothStepDuration(runTime, k);
        // startAngle stays fixed during the motion, so each step interpolates from the pose's
        // start. The lock is held for one record at a time.
        for (const Move &mv : moves) {
            {
                std::lock_guard<std::mutex> lock(table.mutex());
                MotorRecord &rec = table.records()[size_t(mv.record)];
                rec.currentAngle = smoothStepAngle(rec.startAngle, mv.target, steps, k);
            }
            emit SigTriggerModelFreshed();
        }
        emit SigNextFrame();
        // Milliseconds since the previous step ended; the pause tops the step up to its duration,
        // so a step whose signals took 30 ms sleeps 70 of 100.
        const qint64 elapsed = (m.timer.nsecsElapsed() - m.last) / 1000000;
        if (m_abort)
            break;
        if (duration - elapsed > 0)
            pause(int(duration - elapsed));
        m.last = m.timer.nsecsElapsed();
    }
    // Also reached on abort, so the next pose starts from the angle the model stopped at.
    std::lock_guard<std::mutex> lock(table.mutex());
    for (auto &rec : table.records())
        if (rec.hasName)
            rec.startAngle = rec.currentAngle;
}

void AddSmoothTarget(int nID, float fRot, int nTime)
{
    MotorTable &table = MotorTable::instance();
    // Targets before a scene and loaded model are dropped.
    if (!table.sceneExists() || !table.modelLoaded())
        return;
    int axis = 0;
    float offset = 0.0f;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        const int r = findRecord(table.records(), nID);
        if (r < 0)
            return;
        const MotorRecord &rec = table.records()[size_t(r)];
        axis = rec.axisCode;
        offset = rec.offset;
        name = rec.name;
    }
    // The model angle is the servo angle plus the record's offset, truncated toward zero. It is
    // clamped to [o, o + max], where max comes from getDefaultActAngleValueMax. With offset 12.7
    // and max 240, fRot 50 gives 62, while fRot 300 gives 312, clamped to 252.
    const long long o = static_cast<long long>(std::trunc(offset));
    const double raw = double(fRot) + double(o);
    if (!std::isfinite(raw))
        return;
    // Within the servo's limits, whatever the pose file said.
    const long long max = KVXBase::getInstance()->getDefaultActAngleValueMax(nID);
    // The inner clamp keeps the double within range before converting to long long.
    const long long target = std::clamp(static_cast<long long>(std::clamp(raw, -1e9, 1e9)), o, o + max);
    CollectSmoothTarget(nID, axis, float(target), name.c_str(), nTime);
}

void CollectSmoothTarget(int id, int axisCode, float target, const char *name, int runTime)
{
    SmoothModule &m = module();
    MotorTable &table = MotorTable::instance();
    // Held throughout, so two appending threads cannot both start a worker.
    std::lock_guard<std::mutex> control(m.control);
    size_t n = 0, motors = 0;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        SmoothTarget t;
        t.id = id;
        t.axisCode = axisCode;
        t.target = target;
        t.name = name ? name : "";
        t.runTime = runTime;
        m.targets.push_back(std::move(t));
        n = m.targets.size();
        motors = table.records().size();
    }
    // With 3 motors, targets 1 and 2 wait and the third starts the pose. The fourth and fifth
    // wait, and the sixth stops the worker, drops the first three and plays the second pose.
    if (motors < 1 || (n != motors && n != 2 * motors))
        return;
    // Stopping first lets the old run store its reached angles as startAngle before the new worker
    // reads them.
    stopThreadLocked(m);
    if (n == 2 * motors) {
        std::lock_guard<std::mutex> lock(table.mutex());
        m.targets.erase(m.targets.begin(), m.targets.begin() + std::ptrdiff_t(motors));
    }
    m.thread = std::make_unique<SmoothThread>();
    if (QObject *display = getRobotSceneDisplay()) {
        QObject::connect(m.thread.get(), SIGNAL(SigTriggerModelFreshed()), display, SLOT(onTriggerModelFreshed()));
        QObject::connect(m.thread.get(), SIGNAL(SigNextFrame()), display, SLOT(onNextFrame()));
    }
    // Elapsed time of the first step counts from this start.
    m.timer.restart();
    m.last = m.timer.nsecsElapsed();
    m.thread->start(QThread::InheritPriority);
}

void stopSmoothMotion()
{
    SmoothModule &m = module();
    std::lock_guard<std::mutex> control(m.control);
    stopThreadLocked(m);
    std::lock_guard<std::mutex> lock(MotorTable::instance().mutex());
    // Same lock order as CollectSmoothTarget: control, then the table mutex.
    m.targets.clear();
}

int smoothTargetCount()
{
    std::lock_guard<std::mutex> lock(MotorTable::instance().mutex());
    return int(module().targets.size());
}

bool waitSmoothMotion(unsigned long ms)
{
    SmoothModule &m = module();
    std::lock_guard<std::mutex> control(m.control);
    // True when no worker exists or it ended within ms; appenders block on control meanwhile.
    return !m.thread || m.thread->wait(ms);
}
