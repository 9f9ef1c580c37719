#pragma once
// The media player of a module the program opens when the first song plays
// (Qt Multimedia's), behind a plain interface: start-up loads neither Qt
// Multimedia nor the sound libraries it brings in. No Qt object crosses
// between the program and the module.
#include <QString>
#include <QtGlobal>

// What the engine reports; called on the thread the engine lives on.
class MediaEngineListener
{
public:
    enum State { Stopped, Playing, Paused };

    virtual void OnDurationChanged(qint64 ms) = 0;
    virtual void OnPositionChanged(qint64 ms) = 0;
    virtual void OnStateChanged(State state) = 0;
    // The media cannot be played.
    virtual void OnError() = 0;

protected:
    ~MediaEngineListener() = default;
};

class MediaEngine
{
public:
    virtual ~MediaEngine() = default;
    virtual void SetMedia(const QString &localPath) = 0;
    virtual void SetPosition(qint64 ms) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual MediaEngineListener::State GetState() const = 0;
    virtual void SetNotifyInterval(int ms) = 0;
    // The media is missing, unreadable or of an unknown kind.
    virtual bool HasError() const = 0;
    // The player's own words about the error (may be empty).
    virtual QString ErrorDetail() const = 0;
};

// The module's one entry: a new engine that reports to listener, which
// outlives it.
using CreateMediaEngineFunction = MediaEngine *(*)(MediaEngineListener *listener);
#define MIRVO_MEDIA_ENGINE_ENTRY "mirvoCreateMediaEngine"
