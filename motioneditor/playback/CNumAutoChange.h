#pragma once
// A counter on its own thread: counts from a start value to a maximum in steps,
// one step per period, and reports each value with sigNumChange. The playback
// uses it to move the timeline cursor while a long piece plays.
//
// The thread is started by the first Start() and lives until the object is
// destroyed; between counts it sleeps. The periods are kept on a PlayClock
// (the monotonic clock unless the owner hands over the clock of its run). All setters may be called from any
// thread. sigNumChange is emitted on the counter's thread with the counter's
// lock held, so that once Stop() has returned no further value of the stopped
// count is reported; a directly connected handler must therefore not call the
// counter itself.
#include "PlayClock.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <memory>

class CNumAutoChange : public QThread
{
    Q_OBJECT
public:
    explicit CNumAutoChange(QObject *parent = nullptr);
    // Counts its periods on clock (null: the monotonic clock).
    explicit CNumAutoChange(std::shared_ptr<playback::PlayClock> clock, QObject *parent = nullptr);
    // Stops the count and joins the thread.
    ~CNumAutoChange() override;

    // Ignored unless maximum > 0 and 0 <= start < maximum. Sets the maximum,
    // the start and the current value; with autoStep the step becomes
    // (maximum - start + 1) / 50, kept within 1 .. 50.
    void SetRange(int maximum, int start, bool autoStep);
    int GetStep() const;
    // Milliseconds between two values; values not above 0 are ignored.
    void SetPeriod(int ms);
    // How often the count runs up to the maximum; negative for no limit.
    void SetLoops(int count);
    // Begins a new count from the start value.
    void Start();
    // Ends the count; returns after any report in progress has finished.
    void Stop();
    // Whether a count is running.
    bool IsCounting() const;

signals:
    void sigNumChange(int nOld, int nNew);

protected:
    void run() override;

private:
    void CountLocked(quint64 serial);

    const std::shared_ptr<playback::PlayClock> m_pClock;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    int m_nMax = 100;
    int m_nStart = 0;
    int m_nStep = 1;
    int m_nCurrent = 0;
    int m_nPeriodMs = 100;
    int m_nLoops = -1;
    int m_nLoopsDone = 0;
    int m_nPrevious = 0;
    bool m_bRunning = false;
    bool m_bQuit = false;
    bool m_bThreadStarted = false;
    quint64 m_nSerial = 0; // grows with every Start, so a running count sees a restart
};
