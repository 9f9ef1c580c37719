#include "MP3Player.h"

#include "QtMediaBackend.h"

MP3Player::MP3Player(QObject *parent) : QObject(parent), m_pPlayer(new QtMediaBackend(this))
{
    Init();
}

MP3Player::MP3Player(IMediaBackend *backend, QObject *parent) : QObject(parent), m_pPlayer(backend)
{
    if (!m_pPlayer)
        m_pPlayer = new QtMediaBackend(this);
    m_pPlayer->setParent(this);
    Init();
}

MP3Player::~MP3Player()
{
    m_bStopped = true;
    // The backend goes with this object; nothing it sends reaches us now.
    disconnect(m_pPlayer, nullptr, this, nullptr);
}

void MP3Player::Init()
{
    connect(m_pPlayer, &IMediaBackend::durationChanged, this, &MP3Player::OnDurationChanged);
    connect(m_pPlayer, &IMediaBackend::positionChanged, this, &MP3Player::OnPositionChanged);
    connect(m_pPlayer, &IMediaBackend::stateChanged, this, &MP3Player::OnStateChanged);
    connect(m_pPlayer, &IMediaBackend::errorOccurred, this, &MP3Player::OnError);
    m_pPlayer->SetNotifyInterval(1);
}

void MP3Player::SetMedia(QString path)
{
    if (path == m_strMediaPath)
        return;
    m_strMediaPath = path;
    m_pPlayer->SetMedia(path);
}

void MP3Player::Play(qint64 start, qint64 end)
{
    if (start == end)
        start = 0;
    m_nStart = start;
    m_nEnd = end;
    m_nReseeks = 0;
    m_pPlayer->SetPosition(start);
    m_bSeeking = true;
    m_bPaused = false;
    m_bStopped = false;
    m_pPlayer->Play();
    if (m_pPlayer->HasError())
        OnError(m_pPlayer->ErrorText());
}

void MP3Player::Pause()
{
    m_bPaused = true;
    m_pPlayer->Pause();
}

void MP3Player::Resume()
{
    m_bPaused = false;
    m_bStopped = false;
    m_pPlayer->Play();
    if (m_pPlayer->HasError())
        OnError(m_pPlayer->ErrorText());
}

void MP3Player::Stop()
{
    // The flags change first: the media may report its new state at once.
    const bool wasStopped = m_bStopped;
    m_bPaused = false;
    m_bStopped = true;
    if (!wasStopped)
        StopMedia();
}

bool MP3Player::IsPlaying() const
{
    return !m_bStopped && !m_bPaused;
}

void MP3Player::OnDurationChanged(qlonglong duration)
{
    m_nDuration = duration;
}

void MP3Player::StopMedia()
{
    m_bInStop = true;
    m_pPlayer->Stop();
    m_bInStop = false;
}

void MP3Player::FinishOnce()
{
    m_bStopped = true;
    m_bPaused = false;
    StopMedia();
    emit SigFinishPlaying();
}

void MP3Player::OnPositionChanged(qlonglong position)
{
    if (m_bInStop)
        return; // the media's own report while this player stops it
    if (m_nStart > m_nEnd) {
        m_bStopped = true;
        StopMedia();
        emit SigFinishPlaying();
        return;
    }
    // Stopping makes the media report position 0 while it still says it is
    // playing: only reports of a playback this player runs count.
    if (m_bStopped || m_bPaused || m_pPlayer->GetState() != IMediaBackend::PlayingState)
        return;
    if (m_bSeeking && position < m_nStart) {
        // The media has not reached the requested start yet: ask again, a
        // few times; then wait for it to play there (or to run out).
        if (m_nReseeks < kMaxReseeks) {
            ++m_nReseeks;
            m_pPlayer->Pause();
            m_pPlayer->SetPosition(m_nStart);
            m_pPlayer->Play();
        }
        return;
    }
    m_bSeeking = false;
    emit SigPositionChanged(qulonglong(qMax<qlonglong>(0, position)));
    if (position >= m_nEnd)
        FinishOnce();
}

void MP3Player::OnStateChanged(IMediaBackend::State state)
{
    // The media ran out before the range end (or stopped on its own).
    if (state == IMediaBackend::StoppedState && !m_bStopped && !m_bPaused)
        FinishOnce();
}

void MP3Player::OnError(const QString &text)
{
    // A failure while idle is reported by the next play request, which
    // asks the backend again; so every failure is reported once.
    if (m_bStopped)
        return;
    m_bStopped = true;
    m_bPaused = false;
    m_bSeeking = false;
    StopMedia();
    emit SigPlayError(text);
    emit SigFinishPlaying();
}
