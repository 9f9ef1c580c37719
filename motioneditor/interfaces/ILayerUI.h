#pragma once
// One timeline layer (time 0, motion 1, music 4) as the layer manager drives it.
//
// Times are ticks of the layer. Buffers returned by GetData are allocated with
// new[] and freed by the caller; buffers handed to SetData stay the caller's.
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWidget;
class CActionBlockDataManager;
class CActionLayerState;
class ILayerOptionHandler;
class ILibTreeNavigation;
class IUILayerManager;

class ILayerUI
{
public:
    virtual ~ILayerUI() = default;

    // Creates the layer's data and its options panel on parent.
    virtual bool Connect(QWidget *parent) = 0;
    // Releases the data and the options panel.
    virtual bool Disconnect() = 0;
    virtual void SetLayerManager(IUILayerManager *manager) = 0;
    virtual IUILayerManager *GetLayerManager() = 0;
    virtual CActionBlockDataManager *GetActionBlockDataManager() = 0;
    virtual void ClearSelectedGroups() = 0;
    virtual void OnLButtonDbClick(int time) = 0;
    virtual void OnLButtonDown(int time, int x, int y, float exactTime) = 0;
    virtual void OnShiftLButtonDown(int time) = 0;
    // Ctrl-click at time: the group there joins the selection.
    virtual void OnCtrlLButtonDown(int time) { Q_UNUSED(time); }
    virtual void MergeSelectedGroups() = 0;
    virtual void OnLButtonUp(QPoint pos) = 0;
    virtual void OnMouseMove(QPoint pos) = 0;
    virtual void OnRButtonDown(int time) = 0;
    virtual void OnCancelSelect() = 0;
    virtual void OnSelectAt(int time) { Q_UNUSED(time); }
    virtual void OnMenuActionDone(int time) = 0;
    virtual void OnFrameAt(int time) = 0;
    virtual void ReservedUiA() = 0;
    virtual void ReservedUiB() = 0;
    // The layer's serialised data (new[] buffer the caller frees).
    virtual bool GetData(char **data, int *len) = 0;
    // Loads data; false leaves the layer as it was.
    virtual bool SetData(char *data, int len) = 0;
    // The same as SetData with state's LayerData, read from its group records
    // without joining them first.
    virtual bool RestoreState(const CActionLayerState &state) = 0;
    // Lays the groups end to end.
    virtual void UpdateLayerTimes() = 0;
    virtual int GetType() = 0;
    virtual QString GetLayerName() = 0;
    virtual void SetLayerTag(int first, int second) = 0;
    virtual void GetLayerTag(int *first, int *second) = 0;
    virtual int SetStartCell(int cell) = 0;
    virtual void SetTimeScale(int msPerTick) = 0;
    virtual int GetTimeScale() = 0;
    virtual int GetLayerWidth(int *out) = 0;
    virtual void SetLayerHeight(int height) = 0;
    virtual int GetLayerHeight() = 0;
    virtual int GetCellCount() = 0;
    virtual void SetCellWidth(int width) = 0;
    virtual int GetCellWidth() = 0;
    virtual void SetLayerOffset(int offset) = 0;
    virtual int GetLayerOffset() = 0;
    virtual void SetCellSpace(int space) = 0;
    virtual int GetCellSpace() = 0;
    virtual void CreateOptionHandler() = 0;
    virtual ILayerOptionHandler *GetOptionHandler() = 0;
    // End of the last group in whole ticks, 0 for an empty layer.
    virtual int GetLayerEndTime() = 0;
    virtual void SetPlaying(bool playing) = 0;
    virtual void StopGroupPlay() = 0;
    virtual void SetLibTreeNavigation(ILibTreeNavigation *navigation) = 0;
    // A template group (GroupData bytes, not taken) dropped at time.
    virtual void AddGroupFromTemplate(char *data, int len, int time, QString name) = 0;
    virtual void ReservedUiC() {}
    virtual const char16_t *GetFrameDescription(int groupIndex, int frameIndex)
    {
        Q_UNUSED(groupIndex);
        Q_UNUSED(frameIndex);
        return nullptr;
    }
    virtual void GetFrameExtText(int groupIndex, int frameIndex, QString *out)
    {
        Q_UNUSED(groupIndex);
        Q_UNUSED(frameIndex);
        Q_UNUSED(out);
    }
    virtual bool LoadFrameMusic(int groupIndex, int frameIndex)
    {
        Q_UNUSED(groupIndex);
        Q_UNUSED(frameIndex);
        return false;
    }
    virtual bool LoadMusicFolder() { return false; }
    virtual void OnMenuAction(int code, int time)
    {
        Q_UNUSED(code);
        Q_UNUSED(time);
    }
};
