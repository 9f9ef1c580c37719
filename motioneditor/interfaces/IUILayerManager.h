#pragma once
// The layer manager: holds the layers of the open project, reads and writes
// the project container, drives playback and keeps the timeline geometry.
// Every operation runs on the GUI thread.
#include <QString>

class QWidget;
class CActionBlockData;
class CActionBlockDataManager;
class CActionBlockGroupManager;
class IKVXRobot3DView;
class ILayerOptionHandler;
class ILayerUI;
class ILibTreeNavigation;
class IUILayerManager_Event;

class LayerUI_Event
{
public:
    virtual ~LayerUI_Event() = default;
};

class IUILayerManager : public LayerUI_Event
{
public:
    virtual bool Connect(QWidget *parent, IUILayerManager_Event *sink) = 0;
    // Stops playback, removes the layers and deletes the manager.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    // Loads a project container (null/0: an empty project). False when the
    // container is refused; the current project then stays as it was.
    virtual bool SetData(char *data, int length) = 0;
    virtual void UpdateLayerTimes() = 0;
    // The project container as a new[] buffer the caller frees.
    virtual bool GetData(char **data, int *length) = 0;
    // Restores the motion layer's LayerData (undo and redo).
    virtual bool SetMotionLayerData(char *data, int length) = 0;
    virtual bool AddLayer(ILayerUI *layer) = 0;
    virtual bool CreateLayer(int type) = 0;
    virtual ILayerUI *GetLayer(int type) = 0;
    virtual bool RemoveLayer(int type) = 0;
    virtual void RemoveAllLayers() = 0;
    virtual int GetLayerCount() = 0;
    virtual ILayerUI *GetLayerAt(int index) = 0;
    // Cursor time of the music timeline in ticks (100 without one).
    virtual int GetCurrentTime() = 0;
    virtual void SetOptionSelection(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    virtual void Set3DRobotView(IKVXRobot3DView *view) = 0;
    virtual IKVXRobot3DView *Get3DRobotView() = 0;
    virtual void SetLibTreeNavigation(ILibTreeNavigation *navigation) = 0;
    virtual int GetMaxLayerEndTime(int atLeast) = 0;
    virtual void SetTimeScale(int msPerTick) = 0;
    virtual void RequestTimeScale(int msPerTick) = 0;
    virtual int GetTimeScale() = 0;
    virtual int GetCellSpace() = 0;
    virtual void SetCellSpace(int space) = 0;
    virtual int GetCellWidth() = 0;
    virtual void SetCellWidth(int width) = 0;
    virtual int GetCellCount() = 0;
    virtual void SetCellCount(int cells) = 0;
    virtual int GetMusicTime() = 0;
    virtual void PlayLayer(int type, int unused = 0) = 0;
    virtual void StopPlay() = 0;
    virtual void PausePlay() = 0;
    virtual void StopAndRewind() = 0;
    virtual void PlayUnited() = 0;
    virtual void StopUnited() = 0;
    virtual void PauseUnited() = 0;
    virtual void SetPlayPosition(int ticks) = 0;
    virtual int GetLayoutState() = 0;
    virtual void SelectLayer(int type) = 0;
    virtual void SelectLayerAt(int type, int a, int b, int c, int d) = 0;
    virtual void SetMotionModified(bool modified) = 0;
    virtual bool IsMotionModified() = 0;
    virtual bool IsMotionPlaying() = 0;
    virtual bool IsPlaying() = 0;
    virtual void PlayFrame(int type, CActionBlockData *frame) = 0;
    virtual void PlayGroup(int type, CActionBlockGroupManager *group) = 0;
    virtual void StopLayerPlay(int type) = 0;
    virtual void SetProjectName(QWidget *layout, QString path) = 0;
    virtual void SetMusicModified(bool modified) = 0;
    virtual bool IsMusicModified() = 0;
    virtual void SetMusicSelection(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    virtual void SetMusicGroupAndTime(int groupId, float ticks) = 0;
    virtual void EnableMotionButtons(bool enable) = 0;
    virtual void SelectMotionAt(int ticks) = 0;
    virtual int GetPlayMode() = 0;
    virtual void OnMusicStopped() = 0;
    virtual void ClearMusicPlaying() = 0;
    virtual void MarkMusicPlaying() = 0;
    // The reason the last SetData refused its container (empty after success).
    virtual QString GetLastLoadError() = 0;
};

// Events of the layer manager, implemented by the main layer layout.
class IUILayerManager_Event
{
public:
    virtual ~IUILayerManager_Event() = default;
    virtual void OnLayerOptionHandler(ILayerOptionHandler *handler) = 0;
    virtual void OnLayerSelected(ILayerOptionHandler *handler, int layerType, int a, int b, int c, int d) = 0;
    virtual void RequestTimeScale(int msPerTick) = 0;
    virtual void OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    virtual void OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler) = 0;
    virtual int GetLayoutState() = 0;
};

// Creates the layer manager without parent; false only when allocation fails.
bool CreateUILayerManager(IUILayerManager **out);
