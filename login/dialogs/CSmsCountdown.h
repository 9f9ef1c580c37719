#pragma once
// The countdown that keeps a verification-code button disabled after a code
// was sent: every tick takes one second off; the tick after the one that
// reached 0 s ends the countdown. Ticks come from a timer (one second by
// default); tick() may also be called directly.
#include <QBasicTimer>
#include <QObject>

class CSmsCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTotalMs = 60000;

    explicit CSmsCountdown(QObject *parent = nullptr);

    // Starts (or restarts) the countdown at the full time.
    void start();
    // Stops a running countdown where it is.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int remainingMs() const { return m_nLeftMs; }
    void setTickInterval(int ms) { m_nIntervalMs = ms; }
    int tickInterval() const { return m_nIntervalMs; }

public slots:
    void tick();

signals:
    // Whole seconds left after a tick.
    void sigSecondsLeft(int seconds);
    // The countdown is over; the button may be used again.
    void sigFinished();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_timer;
    int m_nLeftMs = 0;
    int m_nIntervalMs = 1000;
};
