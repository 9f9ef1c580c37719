#pragma once
// The media playing the music player drives: Qt Multimedia in the program, a
// scripted stand-in in tests. Positions and durations are in milliseconds.
#include <QObject>
#include <QString>

class IMediaBackend : public QObject
{
    Q_OBJECT
public:
    enum State { StoppedState, PlayingState, PausedState };
    Q_ENUM(State)

    using QObject::QObject;
    ~IMediaBackend() override = default;

    virtual void SetMedia(const QString &localPath) = 0;
    virtual void SetPosition(qint64 ms) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual State GetState() const = 0;
    virtual void SetNotifyInterval(int ms) = 0;
    // The media cannot be played (missing, unreadable or of an unknown kind).
    virtual bool HasError() const = 0;
    virtual QString ErrorText() const = 0;

signals:
    void durationChanged(qint64 duration);
    void positionChanged(qint64 position);
    void stateChanged(IMediaBackend::State state);
    // The media cannot be played; sent once per failure.
    void errorOccurred(const QString &text);
};
