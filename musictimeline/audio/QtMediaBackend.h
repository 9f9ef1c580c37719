#pragma once
// IMediaBackend on Qt Multimedia's QMediaPlayer.
#include "IMediaBackend.h"

class QMediaPlayer;

class QtMediaBackend : public IMediaBackend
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
    State GetState() const override;
    void SetNotifyInterval(int ms) override;
    bool HasError() const override;
    QString ErrorText() const override;

private:
    QMediaPlayer *m_pPlayer; // child
};
