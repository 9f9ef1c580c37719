#pragma once
// Plays a range of the music (the decoded WAV copy), reports the position as
// often as the media allows and stops by itself at the end of the range.
#include "IMediaBackend.h"

#include <QObject>
#include <QString>

class MP3Player : public QObject
{
    Q_OBJECT
public:
    // Re-seeks after Play while the media still reports positions before the
    // range start; beyond this many such reports are only ignored until the
    // media plays into the range (or runs out, which finishes playing).
    static constexpr int kMaxReseeks = 3;

    // Plays through Qt Multimedia.
    explicit MP3Player(QObject *parent = nullptr);
    // Plays through the given backend (taken over as a child).
    MP3Player(IMediaBackend *backend, QObject *parent);
    ~MP3Player() override;

    // Media to play; the same path again changes nothing.
    void SetMedia(QString path);
    // Plays from start to end (ms); equal start and end play from 0 to end.
    void Play(qint64 start, qint64 end);
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const;

    QString GetMediaPath() const { return m_strMediaPath; }
    qint64 GetDuration() const { return m_nDuration; }

signals:
    void SigPositionChanged(qulonglong position);
    void SigFinishPlaying();
    // The media cannot be played; playback has stopped (SigFinishPlaying follows).
    void SigPlayError(QString text);

private slots:
    void OnDurationChanged(qlonglong duration);
    void OnPositionChanged(qlonglong position);
    void OnStateChanged(IMediaBackend::State state);
    void OnError(const QString &text);

private:
    void Init();
    void FinishOnce();
    void StopMedia();

    IMediaBackend *m_pPlayer = nullptr; // child
    QString m_strMediaPath;
    bool m_bPaused = false;
    bool m_bStopped = true;
    qint64 m_nStart = 0;
    qint64 m_nEnd = 0;
    qint64 m_nDuration = 0;
    bool m_bSeeking = false;
    int m_nReseeks = 0;
    bool m_bInStop = false; // inside the media's Stop (which reports back at once)
};
