#pragma once
// The music layer's options panel: buttons to add and delete the project's
// music and to play, pause and stop the music and the motion, beside the
// scrollable timeline. The music layer drives it through ILayerOptionHandler;
// it answers through the layer's ILayerOptionHandler_Event and keeps its
// buttons in step with the play states broadcast on the observer bus.
#include "KVXBase.h"
#include "KVXWidget.h"
#include "MP3Info.h"
#include "MusicButtonGate.h"
#include "kmoObserver.h"
#include <motioneditor/interfaces/ILayerOptionHandler.h>

#include <QByteArray>
#include <atomic>
#include <memory>
#include <optional>

class mp3Container;
class MP3Widget;

namespace Ui {
class MainWidget;
}

class MainWidget : public KVXWidget, public ILayerOptionHandler, public kmoObserverBaseEx
{
    Q_OBJECT
public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    // ---- ILayerOptionHandler ----
    bool Connect(QWidget *parent, ILayerOptionHandler_Event *layer) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    int GetCurrentTime() override;
    void SetTimeScale(int msPerTick) override;
    // May be called on the playback clock's thread.
    void UpdatePlayPosition(int ticks) override;
    void SetCurrentGroupAndTime(int groupId, float ticks) override;
    void SetCellCount(int cells) override;
    void LoadMusic(QString path) override;
    void EnableMotionButtons(bool enable) override;
    // May be called on the playback thread.
    void MotionPlayStop(emPlayStatus status) override;
    bool IsMusicLoaded() override;
    void PlayMusic(int start, int end, emPlayStatus status) override;
    // May be called on the playback thread.
    void SetControlState(bool controlState, int layerType) override;
    void InsertPoseAsGroup(int time) override;
    int TimelinePixelToTicks(int x) override;

    // ---- kmoObserverBaseEx ----
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    void retranslateUi() override;

    mp3Container *GetContainer() const { return m_pContainer; }
    MP3Widget *GetMP3Widget() const { return m_pMP3Widget; }
    ILayerOptionHandler_Event *GetLayerEvent() const { return m_pLayerEvent; }
    bool IsMusicPlaying() const { return m_bMusicPlaying; }
    bool IsMusicPaused() const { return m_bMusicPaused; }
    bool IsMotionPlaying() const { return m_bMotionPlaying; }
    int GetMotionPlayStatus() const { return m_eMotionPlayStatus; }

signals:
    void SigMotionPlayStop(emPlayStatus eStatus);
    void sigOnUpdateMP3Info(Constants::MP3Info stMP3Info);
    void SigSetControlState(bool controlState, int nLayerType);

public slots:
    void OnMotionPlayStop(emPlayStatus eStatus);
    void OnSetControlState(bool controlState, int nLayerType);
    void OnReleaseMusic();
    void OnLoadedMusic(Constants::MP3Info stMP3Info);
    void OnFinishMusicPlaying();
    void OnLButtonDoubleClick(int nCol);
    void on_btnAddMusic_clicked();
    void on_playMP3_clicked();
    void on_stopMP3_clicked();
    void on_playMotion_clicked();
    void on_stopMotion_clicked();
    void on_btnDeleteMusic_clicked();

protected:
    void customEvent(QEvent *event) override;

private:
    // Recurring steps of the play controls.
    void ShowMusicIdle();
    void ShowMotionIdle();
    void ShowMotionRunning();
    void MusicControlsBack();
    void MotionControlsBack();
    void SetMusicGroupEnabled(bool enable);
    void SetMotionGroupEnabled(bool enable);
    void OnPlayNotify(int msgId, int status);
    void RestoreMusic(const char *path);
    // A user's add or an undo/redo of one finished: record the add's undo
    // step, or tell the user why it failed and put the previous music back.
    void OnLoadAnswered(bool succeeded, int bitRate);
    // Closes the music buttons' gate while a load or release is on its way.
    void UpdateMusicGate();

    std::unique_ptr<Ui::MainWidget> m_ui;
    mp3Container *m_pContainer = nullptr;
    ILayerOptionHandler_Event *m_pLayerEvent = nullptr;
    MP3Widget *m_pMP3Widget = nullptr;
    std::atomic_int m_eMotionPlayStatus{0};
    bool m_bMotionPlaying = false;
    bool m_bMusicPlaying = false;
    bool m_bMusicPaused = false;
    bool m_bMotionButtonsEnabled = false;
    // A load the panel asked for, until it has been answered: the music
    // path before it, and whether it is a user's add (which records a step)
    // or an undo or redo bringing a music back.
    struct PendingLoad
    {
        QByteArray before;
        bool userAdd = false;
    };
    std::optional<PendingLoad> m_pendingLoad;
    // Loads asked of the view whose answer the panel has not handled yet.
    int m_nLoadsOnTheirWay = 0;
    // Add, delete and the music play buttons, held disabled during a load.
    MusicButtonGate m_musicGate;
};
