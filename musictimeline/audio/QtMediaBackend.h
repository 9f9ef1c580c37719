#pragma once
// IMediaBackend on Qt Multimedia's QMediaPlayer, which lives in a module
// opened when the first backend is made.
#include "IMediaBackend.h"
#include "MediaEngine.h"

#include <memory>

class QtMediaBackend : public IMediaBackend, private MediaEngineListener
{
    Q_OBJECT
public:
    explicit QtMediaBackend(QObject *parent = nullptr);
    ~QtMediaBackend() override;

    void SetMedia(const QString &localPath) override;
    void SetPosition(qint64 ms) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    IMediaBackend::State GetState() const override;
    void SetNotifyInterval(int ms) override;
    bool HasError() const override;
    QString ErrorText() const override;

private:
    void OnDurationChanged(qint64 ms) override;
    void OnPositionChanged(qint64 ms) override;
    void OnStateChanged(MediaEngineListener::State state) override;
    void OnError() override;

    std::unique_ptr<MediaEngine> m_engine; // null when the module cannot be opened
    QString m_moduleError;                 // why it cannot
};
