#pragma once
// A playback clock that stands still until the test moves it. The playback
// thread waiting on it checks the time every millisecond of real time, so a
// move reaches it at once; waitingFor() tells the test where the run has got to.
#include "PlayClock.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace mirvo::test {

class FakePlayClock : public playback::PlayClock
{
public:
    qint64 nowNs() const override
    {
        QMutexLocker lock(&m_lock);
        return m_nowNs;
    }
    void waitUntil(QMutex *mutex, QWaitCondition *wake, qint64 atNs,
                   const std::function<bool()> &interrupted) override
    {
        while (!interrupted()) {
            {
                QMutexLocker lock(&m_lock);
                if (m_nowNs >= atNs)
                    break;
                m_waitingForNs = atNs;
            }
            wake->wait(mutex, 1);
        }
        QMutexLocker lock(&m_lock);
        m_waitingForNs = -1;
    }

    void advanceToMs(double ms)
    {
        QMutexLocker lock(&m_lock);
        m_nowNs = qMax(m_nowNs, qint64(ms * 1e6));
    }
    double nowMs() const { return double(nowNs()) / 1e6; }
    // The deadline the playback thread waits for, in ms; -1 when it does not wait.
    double waitingForMs() const
    {
        QMutexLocker lock(&m_lock);
        return m_waitingForNs < 0 ? -1.0 : double(m_waitingForNs) / 1e6;
    }

private:
    mutable QMutex m_lock;
    qint64 m_nowNs = 0;
    qint64 m_waitingForNs = -1;
};

} // namespace mirvo::test
