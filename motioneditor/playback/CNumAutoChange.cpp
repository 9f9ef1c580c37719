/*
 * A counter thread that, after each Start, emits values from the start to the maximum in steps,
 * one value per period, and then sleeps until the next Start. All of its state is shared under one
 * mutex. Start raises a serial, so a count in progress ends at its next check and a fresh one
 * begins. Signals are emitted from the counter's thread with the mutex held. The destructor sets
 * quit, wakes the thread and joins it.
 */
#include "CNumAutoChange.h"

#include <QMutexLocker>

CNumAutoChange::CNumAutoChange(QObject *parent) : CNumAutoChange(nullptr, parent) {}

CNumAutoChange::CNumAutoChange(std::shared_ptr<playback::PlayClock> clock, QObject *parent)
    : QThread(parent), m_pClock(clock ? std::move(clock) : playback::PlayClock::system())
{
}

CNumAutoChange::~CNumAutoChange()
{
    {
        QMutexLocker lock(&m_mutex);
        m_bQuit = true;
        m_bRunning = false;
        m_wake.wakeAll();
    }
    wait();
}

void CNumAutoChange::SetRange(int maximum, int start, bool autoStep)
{
    // An invalid range is ignored and the previous range stays.
    if (maximum <= 0 || start < 0 || start >= maximum)
        return;
    QMutexLocker lock(&m_mutex);
    m_nMax = maximum;
    m_nStart = start;
    m_nCurrent = start;
    if (autoStep) {
        // Aim for about 50 values: 200..250 gives 51 / 50 = 1, while 0..5000 gives 100, capped at
        // 50.
        const qint64 step = (qint64(maximum) - start + 1) / 50;
        m_nStep = int(qBound<qint64>(1, step, 50));
    }
}

int CNumAutoChange::GetStep() const
{
    QMutexLocker lock(&m_mutex);
    return m_nStep;
}

void CNumAutoChange::SetPeriod(int ms)
{
    if (ms <= 0)
        return;
    QMutexLocker lock(&m_mutex);
    m_nPeriodMs = ms;
}

void CNumAutoChange::SetLoops(int count)
{
    QMutexLocker lock(&m_mutex);
    m_nLoops = count;
}

void CNumAutoChange::Start()
{
    QMutexLocker lock(&m_mutex);
    if (m_bQuit)
        return;
    m_bRunning = true;
    m_nLoopsDone = 0;
    m_nPrevious = m_nStart;
    ++m_nSerial;
    if (!m_bThreadStarted) {
        m_bThreadStarted = true;
        start(InheritPriority);
    }
    m_wake.wakeAll();
}

void CNumAutoChange::Stop()
{
    QMutexLocker lock(&m_mutex);
    m_bRunning = false;
    m_wake.wakeAll();
}

bool CNumAutoChange::IsCounting() const
{
    QMutexLocker lock(&m_mutex);
    return m_bRunning;
}

void CNumAutoChange::run()
{
    QMutexLocker lock(&m_mutex);
    while (!m_bQuit) {
        if (!m_bRunning) {
            m_wake.wait(&m_mutex);
            continue;
        }
        const quint64 serial = m_nSerial;
        CountLocked(serial);
        // Goes idle only if no new Start came during the count; otherwise the loop starts the
        // newer count at once.
        if (serial == m_nSerial)
            m_bRunning = false; // this count is over; sleep until the next Start
    }
}

// One count, with the mutex held (released only while sleeping between values).
void CNumAutoChange::CountLocked(quint64 serial)
{
    const auto current = [this, serial] { return m_bRunning && !m_bQuit && serial == m_nSerial; };
    m_nCurrent = m_nStart;
    if (m_nLoops > 0)
        m_nLoopsDone = 0;
    while (current() && (m_nLoops < 0 || m_nLoops > m_nLoopsDone)) {
        if (m_nCurrent >= m_nMax) {
            // A pass ends on the maximum itself: counting 200 to 250 in steps of 30 emits 200, 230
            // and 250.
            m_nCurrent = m_nPrevious >= m_nMax ? m_nStart : m_nMax;
            ++m_nLoopsDone;
        }
        emit sigNumChange(m_nPrevious, m_nCurrent);
        const qint64 periodEndNs = m_pClock->nowNs() + qint64(m_nPeriodMs) * 1000000;
        m_pClock->waitUntil(&m_mutex, &m_wake, periodEndNs, [&current] { return !current(); });
        if (!current())
            return;
        m_nPrevious = m_nCurrent;
        // The step is cut near the int limit, so the counter cannot overflow.
        m_nCurrent += qMin(m_nStep, 0x7fffffff - m_nCurrent);
    }
}
