/*
 * Drives the countdown with a QBasicTimer whose events timerEvent passes to tick.
 */
#include "CSmsCountdown.h"

#include <QTimerEvent>

CSmsCountdown::CSmsCountdown(QObject *parent) : QObject(parent) {}

void CSmsCountdown::start()
{
    m_nLeftMs = kTotalMs;
    m_timer.start(m_nIntervalMs, Qt::CoarseTimer, this);
}

void CSmsCountdown::stop()
{
    m_timer.stop();
}

void CSmsCountdown::tick()
{
    // A direct call while stopped does nothing.
    if (!m_timer.isActive())
        return;
    // Starting from 60000 ms, sixty ticks emit 59 down to 0, and the sixty-first tick emits
    // sigFinished and resets the time.
    if (m_nLeftMs <= 0) {
        m_timer.stop();
        m_nLeftMs = kTotalMs;
        emit sigFinished();
        return;
    }
    m_nLeftMs -= 1000;
    emit sigSecondsLeft(m_nLeftMs / 1000);
}

void CSmsCountdown::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        tick();
    else
        QObject::timerEvent(event);
}
