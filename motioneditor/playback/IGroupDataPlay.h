#pragma once
// Motion playback as the layer manager drives it.
//
//   IGroupDataPlay *player = nullptr;
//   CreateGroupDataPlay(&player);                 // once, then reused
//   player->Init(motionData, 0, msPerTick, this); // mode 0: all groups
//   player->SetStartPosition(group, frame, offsetMs);
//   player->Play(nullptr, view);                  // mode 1: Play(group, view); mode 2: PlayFrame(frame, view)
//   ...
//   player->Pause(); / player->Stop();
//   player->Release();
//
// Every call of IGroupDataPlay is made on the thread that created the player
// (the GUI thread). The data handed to Init, Play and PlayFrame is copied when
// the run starts; the caller may change or delete it afterwards.
#include <QtGlobal>

class CActionBlockData;
class CActionBlockGroupManager;
class CActionBlockDataManager;
class IKVXRobot3DView;

// Where a paused run stood: the frame (group index in the layer, or 0 for a
// group run; frame index in the group), how far into that frame in ms, and
// the cursor time in ticks that belongs to it.
struct PlayPausePoint
{
    int groupIndex = -1;
    int frameIndex = -1;
    int offsetMs = 0;
    int ticks = 0;
};

// Play modes of a run.
enum emGroupPlayMode : int {
    eGroupPlayAll = 0,   // every group from the start position
    eGroupPlayGroup = 1, // one group
    eGroupPlayFrame = 2, // one frame
};

// Reports of a playback run. The defaults do nothing.
//
// Threads: OnPlayFinished and OnPlayPosition are delivered queued on the
// player's thread (the GUI thread), and only while the run they belong to is
// the latest one: once a new run has started, what an earlier run still had
// to report is dropped. Once Pause or Stop has returned, no position of the
// ended run follows (its finish report still does). SetPositionSource is called on the playback thread at
// the end of a run and on the GUI thread by Pause and Stop; GetPositionSource
// is called on the playback and the clock threads, so both must be thread-safe.
// OnPlayStateChanged is called on the playback thread.
class IGroupDataPlayEvent
{
public:
    // layerType 1 (motion); status 4 finished, 2 paused, 3 stopped.
    virtual void OnPlayFinished(int nLayerType, int nStatus)
    {
        Q_UNUSED(nLayerType);
        Q_UNUSED(nStatus);
    }
    // Play position in ticks, for the timeline cursor.
    virtual void OnPlayPosition(int nTicks) { Q_UNUSED(nTicks); }
    // Not called by the player.
    virtual void OnPlayRequest(int nLayerType, int nValue)
    {
        Q_UNUSED(nLayerType);
        Q_UNUSED(nValue);
    }
    // (1, 0) before and (1, 1) after a group or frame run.
    virtual void OnPlayStateChanged(int nLayerType, int nState)
    {
        Q_UNUSED(nLayerType);
        Q_UNUSED(nState);
    }
    // 1: the motion playback moves the timeline cursor; 2: the music playback does.
    virtual void SetPositionSource(int nSource) { Q_UNUSED(nSource); }
    virtual int GetPositionSource() { return -1; }

protected:
    IGroupDataPlayEvent() = default;
    IGroupDataPlayEvent(const IGroupDataPlayEvent &) = default;
    IGroupDataPlayEvent &operator=(const IGroupDataPlayEvent &) = default;
    virtual ~IGroupDataPlayEvent() = default;
};

class IGroupDataPlay
{
public:
    // data: the motion layer's groups (read by mode 0); mode: emGroupPlayMode;
    // msPerTick: the layer's time scale (values below 1 count as 1); pEvent:
    // where runs report. Takes effect with the next Play or PlayFrame.
    virtual bool Init(CActionBlockDataManager *data, int mode, int msPerTick, IGroupDataPlayEvent *pEvent) = 0;
    // Stops playback and deletes the player.
    virtual void Release() = 0;
    // Ends a running run, then plays (mode 0: the groups given to Init, group
    // is not used; mode 1: group) on view.
    virtual void Play(CActionBlockGroupManager *group, IKVXRobot3DView *view) = 0;
    // Ends a running run, then plays one frame (mode 2) on view.
    virtual void PlayFrame(CActionBlockData *frame, IKVXRobot3DView *view) = 0;
    // End the running run with status 2 (pause) or 3 (stop); both return once
    // the playback thread has finished it.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Has no effect.
    virtual void SetPlayOption(int nOption, int nValue) = 0;
    // Where mode 0 starts: group index, frame index in it and an offset in ms
    // into that frame. Used by the next run only. An index of -1 plays nothing.
    // Mode 1 takes the frame index and the offset (the group is Play's).
    virtual void SetStartPosition(int nGroupIndex, int nFrameIndex, int nOffsetMs) = 0;
    // Where the last run stood when it was paused; false when the last run
    // was not paused (it finished, was stopped or another one started).
    virtual bool GetPausePoint(PlayPausePoint *point) const = 0;

protected:
    IGroupDataPlay() = default;
    virtual ~IGroupDataPlay() = default;
};

// Creates a player; false only when it cannot be allocated.
bool CreateGroupDataPlay(IGroupDataPlay **ppPlay);
