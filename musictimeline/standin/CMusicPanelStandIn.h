/*
 * Declares the panel as both a QWidget and an ILayerOptionHandler; below the handler overrides,
 * read-only getters expose the container, the view and every value the handler calls recorded.
 */
#pragma once
// STAND-IN for the music layer's panel until the panel with its buttons is
// built: it hosts the timeline (scroll container and view), passes the
// layer's calls on to the view and records what the layer manager asks of it.
#include <motioneditor/interfaces/ILayerOptionHandler.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class mp3Container;
class MP3Widget;

class CMusicPanelStandIn : public QWidget, public ILayerOptionHandler
{
    Q_OBJECT
public:
    // One PlayMusic call as recorded, with the play status kept as its integer value.
    struct PlayCall
    {
        int start = 0;
        int end = 0;
        int status = 0;
    };

    CMusicPanelStandIn();
    ~CMusicPanelStandIn() override;

    bool Connect(QWidget *parent, ILayerOptionHandler_Event *layer) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    int GetCurrentTime() override;
    void SetTimeScale(int msPerTick) override;
    void UpdatePlayPosition(int ticks) override;
    void SetCurrentGroupAndTime(int groupId, float ticks) override;
    // Grows the timeline; a smaller value is ignored.
    void SetCellCount(int cells) override;
    void LoadMusic(QString path) override;
    void EnableMotionButtons(bool enable) override;
    void MotionPlayStop(emPlayStatus status) override;
    bool IsMusicLoaded() override;
    void PlayMusic(int start, int end, emPlayStatus status) override;
    void SetControlState(bool enable, int layerType) override;
    void InsertPoseAsGroup(int time) override;
    int TimelinePixelToTicks(int x) override;

    // Both are set in the constructor, and the container is a child of the panel.
    mp3Container *Container() const { return m_pContainer; }
    MP3Widget *View() const { return m_pView; }

    // ---- for the editor's tests ----
    void SetCursorTime(int ticks);
    // The layer is null until Connect, and the manager stays null until a non-null one is passed.
    ILayerOptionHandler_Event *Layer() const { return m_pLayer; }
    CActionBlockDataManager *Manager() const { return m_pManager; }
    // Both are -1 until set; the group also follows SetCurrentGroupAndTime, while the frame
    // follows only SetActionBlockDataManager.
    int SelectedGroup() const { return m_nGroupId; }
    int SelectedFrame() const { return m_nFrameIndex; }
    int TimeScale() const { return m_nTimeScale; }
    // The largest count passed so far, not the last one.
    int CellCount() const { return m_nCellCount; }
    int PlayPosition() const { return m_nPlayPosition; }
    const QList<PlayCall> &PlayCalls() const { return m_playCalls; }
    const QStringList &RequestedMusic() const { return m_requestedMusic; }
    const QList<int> &StopStatuses() const { return m_stopStatuses; }
    bool ControlsEnabled() const { return m_bControlsEnabled; }
    int ControlLayerType() const { return m_nControlLayerType; }
    bool MotionButtonsEnabled() const { return m_bMotionButtons; }

private slots:
    void OnLButtonDoubleClick(int nCol);

private:
    mp3Container *m_pContainer = nullptr;
    MP3Widget *m_pView = nullptr;
    ILayerOptionHandler_Event *m_pLayer = nullptr;
    CActionBlockDataManager *m_pManager = nullptr;
    int m_nGroupId = -1;
    int m_nFrameIndex = -1;
    // A recorded default of 10 until SetTimeScale; the view's own scale is never read back.
    int m_nTimeScale = 10;
    int m_nCellCount = 0;
    int m_nPlayPosition = 0;
    QList<PlayCall> m_playCalls;
    QStringList m_requestedMusic;
    QList<int> m_stopStatuses;
    // Controls and motion buttons count as enabled until told otherwise.
    bool m_bControlsEnabled = true;
    int m_nControlLayerType = 0;
    bool m_bMotionButtons = true;
};
