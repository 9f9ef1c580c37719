/*
 * Process-wide map of repeating timers keyed by caller id, each emitting sigTimeout with its id.
 */
#include "CTimerManager.h"

#include <QTimer>

CTimerManager::CTimerManager(QObject *parent) : QObject(parent) {}

CTimerManager *CTimerManager::getInstance()
{
    static CTimerManager *manager = new CTimerManager;
    return manager;
}

void CTimerManager::addTimer(const int &id, const int &milliseconds)
{
    QTimer *timer = m_timers.value(id);
    if (!timer) {
        timer = new QTimer(this);
        const int timerId = id;
        connect(timer, &QTimer::timeout, this, [this, timerId] { emit sigTimeout(timerId); });
        m_timers.insert(id, timer);
    }
    // Reusing an id restarts its timer with the new interval; negative intervals become 0.
    timer->start(qMax(0, milliseconds));
}

void CTimerManager::removeTimer(const int &id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        // deleteLater allows removal from inside that timer's own timeout handler.
        timer->deleteLater();
    }
}

bool CTimerManager::hasTimer(int id) const
{
    return m_timers.contains(id);
}
