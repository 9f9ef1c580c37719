#pragma once
// The time a playback run keeps to. The real clock reads the monotonic clock
// and sleeps with precise timers; tests put a clock of their own in its place
// (setForNewPlayers) so that a run moves only when the test moves the time.
#include <QtGlobal>
#include <functional>
#include <memory>

class QMutex;
class QWaitCondition;

namespace playback {

class PlayClock
{
public:
    virtual ~PlayClock() = default;
    // Nanoseconds on this clock; only differences count.
    virtual qint64 nowNs() const = 0;
    // With mutex held: returns once the clock reached atNs or interrupted()
    // is true. wake is what a stop or pause signals (under mutex).
    virtual void waitUntil(QMutex *mutex, QWaitCondition *wake, qint64 atNs,
                           const std::function<bool()> &interrupted) = 0;

    // The monotonic clock with precise timed waits.
    static std::shared_ptr<PlayClock> system();
    // The clock players made from now on use (null: the system clock).
    static void setForNewPlayers(std::shared_ptr<PlayClock> clock);
    static std::shared_ptr<PlayClock> forNewPlayer();
};

} // namespace playback
