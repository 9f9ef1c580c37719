#pragma once
// A layer's options panel and the layer's answers to it.
//
// ILayerOptionHandler: the layer drives its panel (the frame table of the
// motion layer, the music timeline of the music layer). Every panel is a
// QWidget; Disconnect deletes it and the owner does not delete it again.
//
// ILayerOptionHandler_Event: the panel reports to its layer. The music
// timeline reaches the motion layer only through the music layer, which
// relays these events.
//
// Times are ticks of the layer (milliseconds = ticks x time scale) unless a
// parameter says otherwise. Every call is made on the GUI thread, except
// MotionPlayStop and SetControlState, which may come from the playback side:
// a panel only stores the value and hands it to its own slot there.
#include "KVXBase.h"

#include <QString>
#include <QtGlobal>

class QWidget;
class QMimeData;
class CActionBlockData;
class CActionBlockDataManager;
class IKVXRobot3DView;
class IUILayerManager;
class ILayerOptionHandler_Event;

class ILayerOptionHandler
{
public:
    virtual ~ILayerOptionHandler() = default;

    // Places the panel in parent's layout and keeps layer as its event sink.
    virtual bool Connect(QWidget *parent, ILayerOptionHandler_Event *layer) = 0;
    // Deletes the panel; the pointer is invalid afterwards.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    // The panel works on manager and shows group groupId, frame frameIndex.
    virtual void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    // Cursor time of the panel in ticks.
    virtual int GetCurrentTime() { return 0; }
    virtual void SetTimeScale(int msPerTick) { Q_UNUSED(msPerTick); }
    virtual void UpdatePlayPosition(int ticks) { Q_UNUSED(ticks); }
    virtual void SetCurrentGroupAndTime(int groupId, float ticks)
    {
        Q_UNUSED(groupId);
        Q_UNUSED(ticks);
    }
    virtual void SetCellCount(int cells) { Q_UNUSED(cells); }
    virtual void LoadMusic(QString path) { Q_UNUSED(path); }
    virtual void EnableMotionButtons(bool enable) { Q_UNUSED(enable); }
    virtual void MotionPlayStop(emPlayStatus status) { Q_UNUSED(status); }
    virtual bool IsMusicLoaded() { return true; }
    virtual void OnMusicFinished() {}
    // name and length in whole seconds of the loaded music.
    virtual void SetMusicInfo(QString name, int seconds)
    {
        Q_UNUSED(name);
        Q_UNUSED(seconds);
    }
    virtual void SetMusicPosition(qint64 ms) { Q_UNUSED(ms); }
    virtual void Set3DRobotView(IKVXRobot3DView *view) { Q_UNUSED(view); }
    virtual void PlayMusic(int start, int end, emPlayStatus status)
    {
        Q_UNUSED(start);
        Q_UNUSED(end);
        Q_UNUSED(status);
    }
    virtual void SetBeatTime(int msPerBeat) { Q_UNUSED(msPerBeat); }
    virtual int ReservedHandlerA() { return 0; }
    // Enables or disables the panel's controls (layerType is informative).
    virtual void SetControlState(bool enable, int layerType) = 0;
    // Builds a frame from the 3D view's pose and hands it back to the layer
    // as a new group before the group under time.
    virtual void InsertPoseAsGroup(int time) = 0;
    virtual void ReservedHandlerB() {}
    virtual void CopyFrames() {}
    virtual void PasteFrames() {}
    virtual void DeleteFrames() {}
    virtual void ModifyFrames() {}
    virtual void InsertFrame() {}
    virtual void InsertSplitFrame() {}
    virtual void AddFrameToLastGroup() {}
    virtual void AddFrameAsNewGroup() {}
    virtual void MergeGroups() {}
    // Whether the panel holds copied frames.
    virtual bool HasCopyData() { return false; }
    // The panel's frame copy buffer ("CopyData"), owned by the panel.
    virtual QMimeData *GetCopyData() { return nullptr; }
    // A timeline panel: the time in ticks of an absolute timeline pixel
    // position at its present zoom.
    virtual int TimelinePixelToTicks(int x) { return x; }
    // The timeline's cursor now stands at ticks (it moved by a click, a key,
    // the play position or a new selection). Called often while playing.
    virtual void SetCursorTime(int ticks) { Q_UNUSED(ticks); }
};

class ILayerOptionHandler_Event
{
public:
    virtual ~ILayerOptionHandler_Event() = default;

    // Adds frame (ownership taken) to group groupId, or as a new group at the
    // end for groupId -1.
    virtual void AddFrame(int groupId, CActionBlockData *frame, QString name, bool notifyTimeline) = 0;
    virtual void OnPanelTextChanged(QString text) = 0;
    virtual void SelectGroup(int groupId, int ignored = 0) = 0;
    virtual void SetCurrentGroupFrame(int groupId, int value) = 0;
    virtual void SetFrameEditing(bool editing) = 0;
    virtual void SetMusicBeat(int beat) = 0;
    virtual void ChangeGroupEndTime(int groupId, int frameId, float delta) = 0;
    virtual void OnFramesChanged(int groupId, float delta, bool notifyTimeline) = 0;
    virtual void ResetMusicRange() = 0;
    virtual int GetTimeScale() = 0;
    virtual void SetTimeScale(int msPerTick) = 0;
    virtual void DeleteSelectedGroups(bool withUndo) = 0;
    // Groups have gone from the layer's data (an edit of the data editor):
    // the layer selects nextGroupId (-1 for none) and shows the shorter timeline.
    virtual void OnGroupsDeleted(int nextGroupId) { Q_UNUSED(nextGroupId); }
    virtual void PlayFrame(CActionBlockData *frame) = 0;
    virtual void ShowGroupDescription(int time) = 0;
    virtual void CopySelectedGroup() = 0;
    virtual void PasteGroup(int time) = 0;
    virtual void SelectGroupAt(int time) = 0;
    virtual void SetMotionModified(bool modified) = 0;
    // A new group holding frame (ownership taken) before the group under time.
    virtual void InsertFrameAsGroup(CActionBlockData *frame, int time) = 0;
    virtual void OnTimeLinePicked(int time, int x, int y, float exactTime) = 0;
    virtual void OnTimeLineDbClick(int time) = 0;
    virtual void ReservedEventA(int, int, int, int) = 0;
    virtual void StopMotionPlay() = 0;
    virtual void PlayMotion() = 0;
    virtual void PauseMotion() = 0;
    virtual void OnMusicStopped() = 0;
    // length in whole seconds; ("", "", 0) after the music was released.
    virtual void OnMusicLoaded(QString path, QString name, int length) = 0;
    // Music position in milliseconds.
    virtual void OnMusicPositionChanged(qint64 position) = 0;
    virtual void OnMusicChanged() = 0;
    virtual void PlayUnited() = 0;
    virtual void PauseUnited() = 0;
    virtual void StopUnited() = 0;
    virtual void OnTimeLineRightClick(int time, int x, int y) = 0;
    virtual void EnableMotionButtons(bool enable) = 0;
    // Timeline context menu action code (1..21) at time.
    virtual void OnMenuAction(int code, int time) = 0;
    virtual bool IsGroupPlaying() = 0;
    // A "TemplateAction" drop: data is one group's GroupData (not taken), x the
    // absolute timeline position in pixels.
    virtual void OnTemplateDropped(char *data, int len, int x, QString name) = 0;
    virtual void SetMusicModified(bool modified) = 0;
    virtual bool IsMusicModified() = 0;
    virtual IUILayerManager *GetLayerManager() = 0;
    // 0 none, 1 music, 2 motion, 3 united.
    virtual int GetPlayMode() = 0;
    virtual bool HasCopyData() = 0;
    // Shift-click on the timeline at time: the selection grows from the
    // selected group up to the group there.
    virtual void OnTimeLineShiftPicked(int time) { Q_UNUSED(time); }
    // Ctrl-click on the timeline at time: the group there joins the selection.
    virtual void OnTimeLineCtrlPicked(int time) { Q_UNUSED(time); }
    // The timeline's cursor has moved to another tick.
    virtual void OnCursorMoved(int ticks) { Q_UNUSED(ticks); }
};
