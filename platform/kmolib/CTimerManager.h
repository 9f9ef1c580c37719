#pragma once
// Named repeating timers: addTimer starts (or restarts) timer id, sigTimeout
// reports each expiry, removeTimer stops it. GUI thread only.
#include "kmolib_global.h"
#include <QMap>
#include <QObject>

class QTimer;

class KMOLIB_EXPORT CTimerManager : public QObject
{
    Q_OBJECT
public:
    static CTimerManager *getInstance();

    void addTimer(const int &id, const int &milliseconds);
    void removeTimer(const int &id);
    bool hasTimer(int id) const;

signals:
    void sigTimeout(int id);

private:
    explicit CTimerManager(QObject *parent = nullptr);
    QMap<int, QTimer *> m_timers;
};
