/*
 * Forwards IMediaBackend calls to a MediaEngine made by a separately loaded module, and turns the
 * engine's listener callbacks into the interface's signals. When the module or its entry cannot be
 * resolved, the control calls do nothing, the state stays stopped, HasError is true and SetMedia
 * reports the module's error through errorOccurred.
 */
#include "QtMediaBackend.h"

#include "RuntimeLibrary.h"

#include <QCoreApplication>

namespace {

// The module beside the program's other libraries (<program folder>/../lib).
RuntimeLibrary &engineModule()
{
    // A function-local static: made once, on the first call, and shared by every later backend.
    static RuntimeLibrary module(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../lib/" MIRVO_MEDIA_ENGINE_FILE));
    return module;
}

IMediaBackend::State backendState(MediaEngineListener::State state)
{
    switch (state) {
    case MediaEngineListener::Playing:
        return IMediaBackend::PlayingState;
    case MediaEngineListener::Paused:
        return IMediaBackend::PausedState;
    default:
        return IMediaBackend::StoppedState;
    }
}

} // namespace

QtMediaBackend::QtMediaBackend(QObject *parent) : IMediaBackend(parent)
{
    RuntimeLibrary &module = engineModule();
    CreateMediaEngineFunction create = nullptr;
    // On success Resolve fills create; the engine reports back to this object through its
    // MediaEngineListener base.
    if (module.Resolve(create, MIRVO_MEDIA_ENGINE_ENTRY))
        m_engine.reset(create(this));
    else
        m_moduleError = module.Error();
}

QtMediaBackend::~QtMediaBackend() = default;

void QtMediaBackend::SetMedia(const QString &localPath)
{
    if (m_engine) {
        m_engine->SetMedia(localPath);
        return;
    }
    // Reported later, as the player reports media it cannot play.
    QMetaObject::invokeMethod(
        this, [this] { emit errorOccurred(ErrorText()); }, Qt::QueuedConnection);
}

void QtMediaBackend::SetPosition(qint64 ms)
{
    if (m_engine)
        m_engine->SetPosition(ms);
}

void QtMediaBackend::Play()
{
    if (m_engine)
        m_engine->Play();
}

void QtMediaBackend::Pause()
{
    if (m_engine)
        m_engine->Pause();
}

void QtMediaBackend::Stop()
{
    if (m_engine)
        m_engine->Stop();
}

IMediaBackend::State QtMediaBackend::GetState() const
{
    return m_engine ? backendState(m_engine->GetState()) : StoppedState;
}

void QtMediaBackend::SetNotifyInterval(int ms)
{
    if (m_engine)
        m_engine->SetNotifyInterval(ms);
}

bool QtMediaBackend::HasError() const
{
    // Without an engine the backend always counts as failed, so MP3Player::Play reports the error
    // right after asking to play.
    return !m_engine || m_engine->HasError();
}

QString QtMediaBackend::ErrorText() const
{
    const QString detail = m_engine ? m_engine->ErrorDetail() : m_moduleError;
    // A detail of "no such file" gives "The music cannot be played: no such file"; an empty one
    // leaves the first sentence alone.
    return detail.isEmpty() ? tr("The music cannot be played.") : tr("The music cannot be played: %1").arg(detail);
}

void QtMediaBackend::OnDurationChanged(qint64 ms)
{
    emit durationChanged(ms);
}

void QtMediaBackend::OnPositionChanged(qint64 ms)
{
    emit positionChanged(ms);
}

void QtMediaBackend::OnStateChanged(MediaEngineListener::State state)
{
    emit stateChanged(backendState(state));
}

void QtMediaBackend::OnError()
{
    emit errorOccurred(ErrorText());
}
