#pragma once
// A media backend for the music player's tests: it records what it is asked
// and reports what the test says.
#include "IMediaBackend.h"

#include <QStringList>

class ScriptedMedia : public IMediaBackend
{
public:
    QStringList calls;
    State state = StoppedState;
    bool broken = false;
    int notifyInterval = -1;

    void SetMedia(const QString &localPath) override { calls << QStringLiteral("media ") + localPath; }
    void SetPosition(qint64 ms) override { calls << QStringLiteral("seek %1").arg(ms); }
    void Play() override
    {
        calls << QStringLiteral("play");
        if (!broken)
            setState(PlayingState);
    }
    void Pause() override
    {
        calls << QStringLiteral("pause");
        setState(PausedState);
    }
    // Like Qt Multimedia: the position drops to 0 before the state changes.
    void Stop() override
    {
        calls << QStringLiteral("stop");
        emit positionChanged(0);
        setState(StoppedState);
    }
    State GetState() const override { return state; }
    void SetNotifyInterval(int ms) override { notifyInterval = ms; }
    bool HasError() const override { return broken; }
    QString ErrorText() const override { return QStringLiteral("cannot play"); }

    void setState(State s)
    {
        if (s == state)
            return;
        state = s;
        emit stateChanged(s);
    }
    void report(qint64 position) { emit positionChanged(position); }
};
