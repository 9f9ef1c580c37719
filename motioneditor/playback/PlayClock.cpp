/*
 * Supplies one process-wide system clock and a replaceable clock for players made later; the
 * replacement sits behind its own mutex, so setForNewPlayers and forNewPlayer may be called from
 * any thread.
 */
#include "PlayClock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QWaitCondition>
#include <mutex>

namespace playback {

namespace {

class SystemClock : public PlayClock
{
public:
    SystemClock() { m_timer.start(); }
    qint64 nowNs() const override { return m_timer.nsecsElapsed(); }
    void waitUntil(QMutex *mutex, QWaitCondition *wake, qint64 atNs,
                   const std::function<bool()> &interrupted) override
    {
        // The clock is read again after every wake, so a spurious wake or an early signal only
        // recomputes the time still owed; the loop returns once interrupted() holds or that time
        // reaches 0.
        while (!interrupted()) {
            const qint64 owedNs = atNs - nowNs();
            if (owedNs <= 0)
                return;
            QDeadlineTimer deadline;
            deadline.setPreciseRemainingTime(0, owedNs, Qt::PreciseTimer);
            wake->wait(mutex, deadline);
        }
    }

private:
    QElapsedTimer m_timer;
};

std::mutex g_overrideMutex;
std::shared_ptr<PlayClock> g_override;

} // namespace

std::shared_ptr<PlayClock> PlayClock::system()
{
    static const std::shared_ptr<PlayClock> clock = std::make_shared<SystemClock>();
    return clock;
}

void PlayClock::setForNewPlayers(std::shared_ptr<PlayClock> clock)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_override = std::move(clock);
}

std::shared_ptr<PlayClock> PlayClock::forNewPlayer()
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    return g_override ? g_override : system();
}

} // namespace playback
