#pragma once
// A playback clock that stands still until the test moves it. Moving it wakes
// every thread waiting on it at once. The test can ask whether a thread waits
// for a time still ahead (and is not about to leave its wait), so that it
// waits for a state of the run, never for an amount of real time.
#include "PlayClock.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>
#include <map>
#include <vector>

namespace mirvo::test {

class FakePlayClock : public playback::PlayClock
{
public:
    qint64 nowNs() const override
    {
        QMutexLocker lock(&m_lock);
        return m_nowNs;
    }
    // Called with mutex held; mutex is released only inside wake->wait, so
    // while a waiter is listed and the test holds its mutex, it is inside
    // that wait and its interrupted() may be asked.
    void waitUntil(QMutex *mutex, QWaitCondition *wake, qint64 atNs, const std::function<bool()> &interrupted) override
    {
        quint64 id = 0;
        {
            QMutexLocker lock(&m_lock);
            id = ++m_nLastWaiter;
            m_waiters[id] = Waiter{QThread::currentThread(), mutex, wake, atNs, &interrupted};
        }
        while (!interrupted()) {
            {
                QMutexLocker lock(&m_lock);
                if (m_nowNs >= atNs)
                    break;
            }
            // advanceToMs wakes the wait; the timeout only guards the test
            // against a wake-up that never comes.
            wake->wait(mutex, 100);
        }
        QMutexLocker lock(&m_lock);
        m_waiters.erase(id);
    }

    void advanceToMs(double ms)
    {
        std::vector<Waiter> waiters;
        {
            QMutexLocker lock(&m_lock);
            m_nowNs = qMax(m_nowNs, qint64(ms * 1e6));
            for (const auto &entry : m_waiters)
                waiters.push_back(entry.second);
        }
        // The waiters' objects live as long as the test that moves the clock
        // lets them; each wake is given under the waiter's own mutex, so it
        // cannot fall between the waiter's check of the time and its wait.
        for (const Waiter &waiter : waiters) {
            QMutexLocker lock(waiter.mutex);
            waiter.wake->wakeAll();
        }
    }
    double nowMs() const { return double(nowNs()) / 1e6; }

    // True when thread waits on this clock for a time after now and nothing
    // has asked it to leave that wait.
    bool waitsAhead(const QThread *thread) const
    {
        std::vector<std::pair<quint64, QMutex *>> candidates;
        {
            QMutexLocker lock(&m_lock);
            for (const auto &entry : m_waiters) {
                if (entry.second.thread == thread)
                    candidates.emplace_back(entry.first, entry.second.mutex);
            }
        }
        for (const auto &candidate : candidates) {
            QMutexLocker waiterLock(candidate.second);
            QMutexLocker lock(&m_lock);
            const auto it = m_waiters.find(candidate.first);
            if (it == m_waiters.end())
                continue;
            if (it->second.atNs > m_nowNs && !(*it->second.interrupted)())
                return true;
        }
        return false;
    }

private:
    struct Waiter
    {
        const QThread *thread = nullptr;
        QMutex *mutex = nullptr;
        QWaitCondition *wake = nullptr;
        qint64 atNs = 0;
        const std::function<bool()> *interrupted = nullptr;
    };

    mutable QMutex m_lock;
    qint64 m_nowNs = 0;
    quint64 m_nLastWaiter = 0;
    std::map<quint64, Waiter> m_waiters;
};

} // namespace mirvo::test
