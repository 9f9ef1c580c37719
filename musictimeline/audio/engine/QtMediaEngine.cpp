// The module with Qt Multimedia's player: the program opens it when the first
// song plays.
#include "MediaEngine.h"

#include <QMediaPlayer>
#include <QUrl>

namespace {

// Qt's three player states map onto the listener's; any state other than playing or paused,
// including StoppedState, reports Stopped.
MediaEngineListener::State engineState(QMediaPlayer::State state)
{
    switch (state) {
    case QMediaPlayer::PlayingState:
        return MediaEngineListener::Playing;
    case QMediaPlayer::PausedState:
        return MediaEngineListener::Paused;
    default:
        return MediaEngineListener::Stopped;
    }
}

class QtMediaEngine : public MediaEngine
{
public:
    // Every connection uses the player as its context object, so the lambdas are dropped when
    // m_player is destroyed with the engine; the listener is held only by these lambdas and must
    // stay valid while the engine exists.
    explicit QtMediaEngine(MediaEngineListener *listener)
    {
        QMediaPlayer *player = &m_player;
        QObject::connect(player, &QMediaPlayer::durationChanged, player,
                         [listener](qint64 ms) { listener->OnDurationChanged(ms); });
        QObject::connect(player, &QMediaPlayer::positionChanged, player,
                         [listener](qint64 ms) { listener->OnPositionChanged(ms); });
        QObject::connect(player, &QMediaPlayer::stateChanged, player,
                         [listener](QMediaPlayer::State state) { listener->OnStateChanged(engineState(state)); });
        // QOverload picks the error signal, because QMediaPlayer::error also names the getter used
        // in the lambdas below.
        QObject::connect(player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), player,
                         [listener](QMediaPlayer::Error error) {
                             if (error != QMediaPlayer::NoError)
                                 listener->OnError();
                         });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [player, listener](QMediaPlayer::MediaStatus status) {
                             // Some back ends mark unplayable media only through the status.
                             if (status == QMediaPlayer::InvalidMedia && player->error() == QMediaPlayer::NoError)
                                 listener->OnError();
                         });
    }

    void SetMedia(const QString &localPath) override { m_player.setMedia(QUrl::fromLocalFile(localPath)); }
    void SetPosition(qint64 ms) override { m_player.setPosition(ms); }
    void Play() override { m_player.play(); }
    void Pause() override { m_player.pause(); }
    void Stop() override { m_player.stop(); }
    MediaEngineListener::State GetState() const override { return engineState(m_player.state()); }
    // The interval sets how often positionChanged fires, and so how often OnPositionChanged
    // reaches the listener during playback.
    void SetNotifyInterval(int ms) override { m_player.setNotifyInterval(ms); }
    // It checks the same two conditions that make the connected signals call OnError: a player
    // error, or media marked invalid with no error set.
    bool HasError() const override
    {
        return m_player.error() != QMediaPlayer::NoError || m_player.mediaStatus() == QMediaPlayer::InvalidMedia;
    }
    QString ErrorDetail() const override { return m_player.errorString(); }

private:
    QMediaPlayer m_player;
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up when the module is opened;
// the engine is made with new and nothing here keeps it, so the caller deletes it.
extern "C" Q_DECL_EXPORT MediaEngine *mirvoCreateMediaEngine(MediaEngineListener *listener)
{
    return new QtMediaEngine(listener);
}
