#pragma once
// The layer manager: the widget that holds the layers of the open project
// (time, music and motion), reads and writes the project container, drives
// the playback, keeps the modified flags, the tab title and the timeline
// geometry, relays the current options panel and selection to the editor,
// and follows the play and undo notifications of the bus.
//
// It lives on the GUI thread. Playback reports may come from other threads;
// they are handed to the GUI thread, queued.
#include "IGroupDataPlay.h"
#include "IUILayerManager.h"
#include "kmoObserver.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>

class QVBoxLayout;
class CUILayerCommonImpl;

class CUILayerManager : public QWidget, public IUILayerManager, public IGroupDataPlayEvent, public kmoObserverBaseEx
{
    Q_OBJECT
public:
    explicit CUILayerManager(QWidget *parent = nullptr);
    ~CUILayerManager() override;

    // ---- IUILayerManager ----
    bool Connect(QWidget *parent, IUILayerManager_Event *sink) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    bool SetData(char *data, int length) override;
    void UpdateLayerTimes() override;
    bool GetData(char **data, int *length) override;
    bool SetMotionLayerData(char *data, int length) override;
    bool AddLayer(ILayerUI *layer) override;
    bool CreateLayer(int type) override;
    ILayerUI *GetLayer(int type) override;
    bool RemoveLayer(int type) override;
    void RemoveAllLayers() override;
    int GetLayerCount() override;
    ILayerUI *GetLayerAt(int index) override;
    int GetCurrentTime() override;
    void SetOptionSelection(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    IKVXRobot3DView *Get3DRobotView() override;
    void SetLibTreeNavigation(ILibTreeNavigation *navigation) override;
    int GetMaxLayerEndTime(int atLeast) override;
    void SetTimeScale(int msPerTick) override;
    void RequestTimeScale(int msPerTick) override;
    int GetTimeScale() override;
    int GetCellSpace() override;
    void SetCellSpace(int space) override;
    int GetCellWidth() override;
    void SetCellWidth(int width) override;
    int GetCellCount() override;
    void SetCellCount(int cells) override;
    int GetMusicTime() override;
    void PlayLayer(int type, int unused = 0) override;
    void StopPlay() override;
    void PausePlay() override;
    void StopAndRewind() override;
    void PlayUnited() override;
    void StopUnited() override;
    void PauseUnited() override;
    void SetPlayPosition(int ticks) override;
    int GetLayoutState() override;
    void SelectLayer(int type) override;
    void SelectLayerAt(int type, int a, int b, int c, int d) override;
    void SetMotionModified(bool modified) override;
    bool IsMotionModified() override;
    bool IsMotionPlaying() override;
    bool IsPlaying() override;
    void PlayFrame(int type, CActionBlockData *frame) override;
    void PlayGroup(int type, CActionBlockGroupManager *group) override;
    void StopLayerPlay(int type) override;
    void SetProjectName(QWidget *layout, QString path) override;
    void SetMusicModified(bool modified) override;
    bool IsMusicModified() override;
    void SetMusicSelection(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void SetMusicGroupAndTime(int groupId, float ticks) override;
    void EnableMotionButtons(bool enable) override;
    void SelectMotionAt(int ticks) override;
    int GetPlayMode() override;
    void OnMusicStopped() override;
    void ClearMusicPlaying() override;
    void MarkMusicPlaying() override;
    QString GetLastLoadError() override;

    // ---- IGroupDataPlayEvent ----
    void OnPlayFinished(int nLayerType, int nStatus) override;
    void OnPlayPosition(int nTicks) override;
    void SetPositionSource(int nSource) override;
    int GetPositionSource() override;

    // ---- kmoObserverBaseEx ----
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    // ---- inspection ----
    bool IsMusicPlaying() const { return m_bMusicPlaying; }
    IGroupDataPlay *Player() const { return m_pPlayer; }
    QString ProjectFileName() const { return m_strFileName; }

signals:
    void sigOnMotionPosChanged(int nTime);

public slots:
    void slotOnMotionPosChanged(int nTime);

protected:
    void customEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class PlayKind { Layer, Group, Frame };

    // Where a paused motion run goes on: a run of the whole motion or of one
    // group (by id), the player's pause point, valid while the cursor stays
    // at the paused time and the data is unchanged.
    struct ResumePoint
    {
        bool valid = false;
        PlayKind kind = PlayKind::Layer;
        int groupId = -1;
        PlayPausePoint point;
    };

    // Loads the motion layer with load (SetData or RestoreState) and shows
    // the result: the timeline's length, the options panel, the group and
    // frame at the cursor.
    bool ReloadMotionLayer(const std::function<bool(ILayerUI *)> &load);
    void HandlePlayFinished(int nLayerType, int nStatus);
    // Moves the cursor at once; a playback position still waiting is dropped.
    void MoveCursorNow(int nTicks);
    void DropPendingCursor();
    // Pauses the running motion and keeps where it stood.
    void PauseMotionRun();
    // Starts the paused run again when the cursor is still at its time; false otherwise.
    bool ResumeMotionRun(ILayerUI *motion);
    void HandlePlayPosition(int nTicks);
    void StartPlay(PlayKind kind, int type, CActionBlockGroupManager *group, CActionBlockData *frame);
    // Creates the player once; false when it cannot be created.
    bool EnsurePlayer();
    // Init, start position at the music cursor and Play of the motion layer (mode 0).
    void StartMotionRun(ILayerUI *motion, int cursor);
    ILayerOptionHandler *PanelOf(int type);
    CUILayerCommonImpl *CommonLayer(int type);
    void DestroyLayer(ILayerUI *layer);
    void PlaceLayersAfterRemoval();
    void RefreshTitle();
    void ReleasePlayer();

    QVBoxLayout *m_pLayout = nullptr;
    QList<ILayerUI *> m_layers;
    IUILayerManager_Event *m_pSink = nullptr;
    IKVXRobot3DView *m_pView = nullptr;
    ILibTreeNavigation *m_pLibTreeNavigation = nullptr;
    IGroupDataPlay *m_pPlayer = nullptr;
    int m_nTimeScale = 10;
    int m_nCellCount = 10;
    int m_nCellWidth = 99;
    int m_nCellSpace = 1;
    std::atomic<int> m_nPositionSource{1};
    int m_nDefaultSelectTime = 100;
    QString m_strFileName;
    int m_nPlayMode = 0;
    bool m_bMusicPlaying = false;
    bool m_bMotionPlaying = false;
    bool m_bMotionModified = false;
    bool m_bMusicModified = false;
    QString m_strLastLoadError;
    ResumePoint m_resume;
    // What the running (or last) motion run plays.
    PlayKind m_runKind = PlayKind::Layer;
    int m_nRunGroupId = -1;
    // The frame the last play position selected (group id, frame index).
    int m_nReportedGroupId = -1;
    int m_nReportedFrame = -1;
    // Playback positions move the cursor at most once per display frame: a
    // position that comes sooner waits for the timer, replaced by later ones.
    QTimer *m_pCursorTimer = nullptr;
    QElapsedTimer m_lastCursorMove;
    int m_nPendingTicks = 0;
    bool m_bCursorPending = false;
};
