// The music panel's play controls: play, pause and stop of the music and of
// the motion, the play states broadcast and received on the observer bus, the
// layer manager's calls during playback, and which buttons are live when.
#include "MP3Widget.h"
#include "MainWidget.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"
#include "ui_MainWidget.h"

namespace {

// Observers receive the value in lParam with a zero context and wParam, which is where OnNotify
// and OnPlayNotify read it back.
void broadcast(int msgId, int value)
{
    kmoLib::NotifyObservers(msgId, 0, 0, LPARAM(value));
}

// Pause, stop and finish all count as the end of playing when buttons are re-enabled.
bool isStopLike(int status)
{
    return status == ePlayStatusPause || status == ePlayStatusStop || status == ePlayStatusFinished;
}

} // namespace

// ------------------------------------------------------------ recurring steps

void MainWidget::ShowMusicIdle()
{
    m_ui->pauseMP3->hide();
    m_ui->playMP3->show();
}

void MainWidget::ShowMotionIdle()
{
    m_ui->pauseMotion->hide();
    m_ui->playMotion->show();
}

void MainWidget::ShowMotionRunning()
{
    m_ui->pauseMotion->show();
    m_ui->playMotion->hide();
}

// The music buttons are set through the gate, which also holds them disabled while a load or
// release is on its way.
void MainWidget::SetMusicGroupEnabled(bool enable)
{
    m_musicGate.SetEnabled(m_ui->playMP3, enable);
    m_musicGate.SetEnabled(m_ui->pauseMP3, enable);
    m_musicGate.SetEnabled(m_ui->stopMP3, enable);
}

// The motion buttons are not in the gate, so they are set directly.
void MainWidget::SetMotionGroupEnabled(bool enable)
{
    m_ui->playMotion->setEnabled(enable);
    m_ui->pauseMotion->setEnabled(enable);
    m_ui->stopMotion->setEnabled(enable);
}

// Add always comes back; delete and the play group come back only when music is loaded.
void MainWidget::MusicControlsBack()
{
    m_musicGate.SetEnabled(m_ui->btnAddMusic, true);
    if (IsMusicLoaded()) {
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, true);
        SetMusicGroupEnabled(true);
    }
}

void MainWidget::MotionControlsBack()
{
    if (m_bMotionButtonsEnabled)
        SetMotionGroupEnabled(true);
}

// ------------------------------------------------------------------ buttons

void MainWidget::on_playMP3_clicked()
{
    // When the layer is playing in another mode, that mode is told to stop first, with the mode as
    // the value, so that only one kind of playing runs at a time.
    if (m_pLayerEvent) {
        const int mode = m_pLayerEvent->GetPlayMode();
        if (mode != ePlayModeMusic)
            broadcast(NOTIFY_MSG_STOP_PLAY, mode);
    }
    // This is the start branch, which does nothing without loaded music. A paused player resumes
    // where it paused; otherwise it plays from the cursor.
    if (!m_bMusicPlaying) {
        if (!IsMusicLoaded())
            return;
        if (m_bMusicPaused) {
            m_pMP3Widget->OnResumeMP3();
            m_bMusicPaused = false;
        } else {
            m_pMP3Widget->OnPlayMP3FromCur();
        }
        m_bMusicPlaying = true;
        m_ui->pauseMP3->show();
        m_ui->playMP3->hide();
        // Add and delete stay disabled while playing, so the music cannot change under the player.
        m_musicGate.SetEnabled(m_ui->btnAddMusic, false);
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, false);
        broadcast(NOTIFY_MSG_PLAY_MUSIC, ePlayStatusPlaying);
        return;
    }
    // A click while playing pauses, since pauseMP3 is connected to this same slot.
    m_pMP3Widget->OnPauseMP3();
    m_bMusicPlaying = false;
    m_bMusicPaused = true;
    ShowMusicIdle();
    m_musicGate.SetEnabled(m_ui->btnAddMusic, true);
    if (IsMusicLoaded())
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, true);
    broadcast(NOTIFY_MSG_PLAY_MUSIC, ePlayStatusPause);
}

void MainWidget::on_stopMP3_clicked()
{
    // Stop clears both the playing and the paused flags, so the next play starts from the cursor
    // instead of resuming.
    m_pMP3Widget->OnStopMP3();
    m_musicGate.SetEnabled(m_ui->btnAddMusic, true);
    if (IsMusicLoaded())
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, true);
    m_bMusicPlaying = false;
    m_bMusicPaused = false;
    ShowMusicIdle();
    if (m_pLayerEvent)
        m_pLayerEvent->OnMusicStopped();
    broadcast(NOTIFY_MSG_PLAY_MUSIC, ePlayStatusStop);
}

void MainWidget::on_playMotion_clicked()
{
    if (!m_pLayerEvent)
        return;
    const int mode = m_pLayerEvent->GetPlayMode();
    if (mode != ePlayModeMotion)
        broadcast(NOTIFY_MSG_STOP_PLAY, mode);
    int status = ePlayStatusPlaying;
    if (m_bMotionPlaying) {
        m_pLayerEvent->PauseMotion();
        ShowMotionIdle();
        m_bMotionPlaying = false;
        status = ePlayStatusPause;
    } else {
        // A motion that is not paused is stopped first so it starts afresh; a paused one
        // continues.
        if (m_eMotionPlayStatus != ePlayStatusPause)
            on_stopMotion_clicked();
        m_pLayerEvent->PauseMotion();
        m_pLayerEvent->PlayMotion();
        ShowMotionRunning();
        m_bMotionPlaying = true;
    }
    broadcast(NOTIFY_MSG_PLAY_MOTION, status);
    // The timeline view is told whether the motion now runs.
    m_pMP3Widget->SetPlaying(m_bMotionPlaying);
}

void MainWidget::on_stopMotion_clicked()
{
    if (m_pLayerEvent) {
        m_pLayerEvent->StopMotionPlay();
        ShowMotionIdle();
        m_bMotionPlaying = false;
        m_pMP3Widget->SetPlaying(false);
    }
    broadcast(NOTIFY_MSG_PLAY_MOTION, ePlayStatusStop);
}

// --------------------------------------------------------- bus play states

void MainWidget::OnPlayNotify(int msgId, int status)
{
    // Statuses other than playing, pause, stop and finished change no buttons.
    const bool play = status == ePlayStatusPlaying;
    if (!play && !isStopLike(status))
        return;
    // The groups cross over: a motion message sets the music buttons, a music message sets the
    // motion buttons, and a united play sets both. For example, music Playing disables the motion
    // group, and a later music Stop re-enables it only if the layer allows motion buttons.
    const bool music = msgId == NOTIFY_MSG_PLAY_MOTION || msgId == NOTIFY_MSG_UNITED_PLAY;
    const bool motion = msgId == NOTIFY_MSG_PLAY_MUSIC || msgId == NOTIFY_MSG_UNITED_PLAY;
    if (music)
        SetMusicGroupEnabled(!play && IsMusicLoaded());
    if (motion)
        SetMotionGroupEnabled(!play && m_bMotionButtonsEnabled);
}

// ------------------------------------------------- the layer manager's calls

void MainWidget::EnableMotionButtons(bool enable)
{
    // The flag is kept even when nothing is shown, so that MotionControlsBack and OnPlayNotify
    // respect it later.
    m_bMotionButtonsEnabled = enable;
    // A running motion keeps its buttons as they are.
    if (enable && m_bMotionPlaying)
        return;
    SetMotionGroupEnabled(enable);
}

void MainWidget::MotionPlayStop(emPlayStatus status)
{
    // The status is atomic because this may run on the playback thread. The signal's automatic
    // connection then queues the slot onto the widget's thread.
    m_eMotionPlayStatus = int(status);
    emit SigMotionPlayStop(status);
}

void MainWidget::OnMotionPlayStop(emPlayStatus eStatus)
{
    // While music still plays, the controls stay as they are and only the motion flags are
    // cleared. A pause is not broadcast from here, only a stop or a finish.
    if (!m_bMusicPlaying) {
        ShowMotionIdle();
        MusicControlsBack();
        MotionControlsBack();
        if (eStatus == ePlayStatusStop || eStatus == ePlayStatusFinished)
            broadcast(NOTIFY_MSG_PLAY_MOTION, eStatus);
    }
    m_bMotionPlaying = false;
    m_pMP3Widget->SetMotionPlaying(false);
    m_pMP3Widget->SetPlaying(false);
}

void MainWidget::PlayMusic(int start, int end, emPlayStatus status)
{
    // m_bMusicPlaying follows the request only when music is loaded, and a pause counts as still
    // playing.
    if (IsMusicLoaded()) {
        if (status == ePlayStatusPlaying || status == ePlayStatusPause) {
            m_bMusicPlaying = true;
        } else {
            m_bMusicPlaying = false;
            if (m_pLayerEvent)
                m_pLayerEvent->OnMusicStopped();
        }
    }
    // The view gets the request through its signal whether or not music is loaded.
    emit m_pMP3Widget->SigOnPlayMP3(start, end, status);
    if (status == ePlayStatusPlaying) {
        // While music plays, every music and motion button is held disabled through the gate,
        // including play and stop of the motion.
        for (QWidget *button : {static_cast<QWidget *>(m_ui->btnAddMusic), static_cast<QWidget *>(m_ui->btnDeleteMusic),
                                static_cast<QWidget *>(m_ui->playMotion), static_cast<QWidget *>(m_ui->playMP3),
                                static_cast<QWidget *>(m_ui->stopMotion), static_cast<QWidget *>(m_ui->stopMP3)})
            m_musicGate.SetEnabled(button, false);
        m_pMP3Widget->SetPlaying(true);
        return;
    }
    MusicControlsBack();
    MotionControlsBack();
    m_pMP3Widget->SetPlaying(false);
}

void MainWidget::SetControlState(bool controlState, int layerType)
{
    // The slot is connected with the default connection, so a call from the playback thread is
    // queued to the widget's thread.
    emit SigSetControlState(controlState, layerType);
}

void MainWidget::OnSetControlState(bool controlState, int nLayerType)
{
    if (controlState) {
        MusicControlsBack();
        ShowMotionIdle();
        MotionControlsBack();
        m_bMotionPlaying = false;
        m_bMusicPlaying = false;
        m_pMP3Widget->SetMotionPlaying(false);
        m_pMP3Widget->SetPlaying(false);
        return;
    }
    // Without controlState, layer types other than 1 and 5 change nothing here.
    if (nLayerType == 1) {
        m_bMotionPlaying = true;
        m_pMP3Widget->SetMotionPlaying(true);
        m_pMP3Widget->SetPlaying(false);
        ShowMotionRunning();
    } else if (nLayerType == 5) {
        m_musicGate.SetEnabled(m_ui->btnAddMusic, false);
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, false);
        SetMusicGroupEnabled(false);
        SetMotionGroupEnabled(false);
        m_pMP3Widget->SetMotionPlaying(false);
        m_pMP3Widget->SetPlaying(true);
        m_bMotionPlaying = true;
    }
}

// ------------------------------------------------------- music state slots

void MainWidget::OnLoadedMusic(Constants::MP3Info stMP3Info)
{
    emit sigOnUpdateMP3Info(stMP3Info);
    // Delete and the play group come back only when the view reports music loaded.
    if (IsMusicLoaded()) {
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, true);
        SetMusicGroupEnabled(true);
    }
}

void MainWidget::OnReleaseMusic()
{
    // A release while music is still loaded leaves the buttons enabled.
    if (IsMusicLoaded())
        return;
    m_musicGate.SetEnabled(m_ui->btnDeleteMusic, false);
    SetMusicGroupEnabled(false);
}

void MainWidget::OnFinishMusicPlaying()
{
    m_bMusicPlaying = false;
    m_musicGate.SetEnabled(m_ui->btnAddMusic, true);
    ShowMusicIdle();
    if (IsMusicLoaded()) {
        m_musicGate.SetEnabled(m_ui->btnDeleteMusic, true);
        SetMusicGroupEnabled(true);
    }
    // With a motion still running, the player is not stopped through on_stopMP3_clicked, so its
    // flags and the layer's motion stay untouched.
    if (!m_bMotionPlaying)
        on_stopMP3_clicked();
    // The motion buttons return only if the layer allows them and no motion is running.
    if (m_bMotionButtonsEnabled && !m_bMotionPlaying)
        SetMotionGroupEnabled(true);
    if (m_pLayerEvent)
        m_pLayerEvent->OnMusicStopped();
    broadcast(NOTIFY_MSG_PLAY_MUSIC, ePlayStatusStop);
}
