#pragma once
// Smooth motion of the model: the servo targets of one pose are gathered and
// the model moves from the angles it shows to the targets in steps of 100 ms
// on a short-lived worker thread (SmoothThread). A pose that arrives while
// the previous one still moves cuts that motion short.
//
// Targets are appended on the thread that plays the pose (the editor's
// playback thread, or the GUI thread); the worker writes the motor table's
// angles under its mutex and asks the render thread, through queued signals,
// to turn the nodes and draw a frame after every step.
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

struct SmoothTarget
{
    int id = 0; // servo id: a target moves the motor of this id
    int axisCode = 0;
    float target = 0.0f; // model angle
    std::string name;
    int runTime = 0; // ms
};

class SmoothThread : public QThread
{
    Q_OBJECT
public:
    SmoothThread() = default;
    // Asks the run to end after the step it is in (and wakes its sleep).
    void abort();
    bool aborted() const { return m_abort.load(); }

signals:
    void SigNextFrame();
    void SigTriggerModelFreshed();

protected:
    void run() override;

private:
    // Sleeps ms milliseconds unless aborted first.
    void pause(int ms);

    std::atomic<bool> m_abort{false};
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
};

// One servo's target (slot onRotationSmooth): the servo angle fRot becomes a
// whole model angle within the servo's limits and joins the pose being
// gathered. Dropped for unknown ids and before the model is loaded.
void AddSmoothTarget(int nID, float fRot, int nTime);
// Appends a target and starts the pose once all its motors have one.
void CollectSmoothTarget(int id, int axisCode, float target, const char *name, int runTime);
// Stops a running motion and drops every gathered target (view shut-down, tests).
void stopSmoothMotion();
// Number of targets waiting or moving (tests).
int smoothTargetCount();
// Waits until the current motion has ended; false on time-out (tests).
bool waitSmoothMotion(unsigned long ms);

// Step arithmetic of a motion of runTime ms: the number of steps (100 ms
// each, the last one shorter), the duration of step k and the model angle
// after step k (0-based) of steps.
int smoothStepCount(int runTime);
int smoothStepDuration(int runTime, int k);
float smoothStepAngle(float start, float target, int steps, int k);
