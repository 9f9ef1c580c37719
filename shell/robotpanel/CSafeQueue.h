#pragma once
// A bounded first-in first-out queue that several threads may share. The
// count is readable without the lock.
#include "MirvoRobotLog.h"

#include <QString>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <deque>
#include <mutex>

template <typename T> class CSafeQueue
{
public:
    // A Push timeout of this value waits without limit.
    static constexpr qint64 kInfinite = 4294967295LL;
    static constexpr qint64 kRetryMs = 300;

    explicit CSafeQueue(int capacity) : m_capacity(capacity) {}

    bool TryPush(const T &item)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return pushLocked(item);
    }

    // Waits for room in steps of kRetryMs while the queue is full, at most
    // timeoutMs (kInfinite: no limit). Code on the thread that would pop must
    // not wait without a limit: nothing could make room.
    bool Push(const T &item, qint64 timeoutMs)
    {
        qint64 remaining = timeoutMs;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (pushLocked(item))
                    return true;
            }
            if (timeoutMs == kInfinite) {
                QThread::msleep(kRetryMs);
                continue;
            }
            if (remaining < kRetryMs) {
                if (remaining > 0)
                    QThread::msleep(static_cast<unsigned long>(remaining));
                return false;
            }
            QThread::msleep(kRetryMs);
            remaining -= kRetryMs;
            if (remaining <= 0)
                return false;
        }
    }

    bool Pop(T &item)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count.load() < 1)
            return false;
        item = m_items.front();
        m_items.pop_front();
        const int now = --m_count;
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Pop data: current size = %1").arg(now));
        return true;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.clear();
        m_count.store(0);
    }

    int count() const { return m_count.load(); }
    int capacity() const { return m_capacity; }

private:
    bool pushLocked(const T &item)
    {
        if (m_count.load() >= m_capacity)
            return false;
        m_items.push_back(item);
        const int now = ++m_count;
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Push data: current size = %1").arg(now));
        return true;
    }

    std::atomic<int> m_count{0};
    const int m_capacity;
    std::deque<T> m_items;
    mutable std::mutex m_mutex;
};
