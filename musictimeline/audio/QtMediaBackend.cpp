#include "QtMediaBackend.h"

#include <QMediaPlayer>
#include <QUrl>

QtMediaBackend::QtMediaBackend(QObject *parent) : IMediaBackend(parent), m_pPlayer(new QMediaPlayer(this))
{
    connect(m_pPlayer, &QMediaPlayer::durationChanged, this, &IMediaBackend::durationChanged);
    connect(m_pPlayer, &QMediaPlayer::positionChanged, this, &IMediaBackend::positionChanged);
    connect(m_pPlayer, &QMediaPlayer::stateChanged, this, [this](QMediaPlayer::State state) {
        emit stateChanged(state == QMediaPlayer::PlayingState  ? PlayingState
                          : state == QMediaPlayer::PausedState ? PausedState
                                                               : StoppedState);
    });
    connect(m_pPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            [this](QMediaPlayer::Error error) {
                if (error != QMediaPlayer::NoError)
                    emit errorOccurred(ErrorText());
            });
    connect(m_pPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Some back ends mark unplayable media only through the status.
        if (status == QMediaPlayer::InvalidMedia && m_pPlayer->error() == QMediaPlayer::NoError)
            emit errorOccurred(ErrorText());
    });
}

QtMediaBackend::~QtMediaBackend() = default;

void QtMediaBackend::SetMedia(const QString &localPath)
{
    m_pPlayer->setMedia(QUrl::fromLocalFile(localPath));
}

void QtMediaBackend::SetPosition(qint64 ms)
{
    m_pPlayer->setPosition(ms);
}

void QtMediaBackend::Play()
{
    m_pPlayer->play();
}

void QtMediaBackend::Pause()
{
    m_pPlayer->pause();
}

void QtMediaBackend::Stop()
{
    m_pPlayer->stop();
}

IMediaBackend::State QtMediaBackend::GetState() const
{
    switch (m_pPlayer->state()) {
    case QMediaPlayer::PlayingState:
        return PlayingState;
    case QMediaPlayer::PausedState:
        return PausedState;
    default:
        return StoppedState;
    }
}

void QtMediaBackend::SetNotifyInterval(int ms)
{
    m_pPlayer->setNotifyInterval(ms);
}

bool QtMediaBackend::HasError() const
{
    return m_pPlayer->error() != QMediaPlayer::NoError || m_pPlayer->mediaStatus() == QMediaPlayer::InvalidMedia;
}

QString QtMediaBackend::ErrorText() const
{
    const QString detail = m_pPlayer->errorString();
    return detail.isEmpty() ? tr("The music cannot be played.") : tr("The music cannot be played: %1").arg(detail);
}
