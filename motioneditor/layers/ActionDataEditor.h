#pragma once
// Edits of a layer's action data that the frame table and the timeline layers
// share, on the data alone: no widget, no selection, no repaint. Each edit
// checks everything before it changes anything, so that a refused edit
// returns false with the data untouched, and a done edit is one undo step.
// The callers show the result.
#include <QString>

#include <memory>
#include <vector>

class CActionBlockData;
class CActionBlockDataManager;
class CActionBlockGroupManager;
class IUILayerManager;

class ActionDataEditor
{
public:
    // data may be null (every edit is refused); layerManager gives the cursor
    // time stored with the undo states (0 without one).
    ActionDataEditor(CActionBlockDataManager *data, IUILayerManager *layerManager);

    // Appends the frames of the source groups, in the given order, to the
    // target group and removes the sources. The timeline closes up: each
    // source's span leaves the timeline and the target grows by the spans it
    // took in, so later groups keep their places when the groups were side by
    // side. Refused when the target is missing or holds no frames, or when no
    // source other than the target exists (missing sources are skipped).
    bool MergeGroups(int targetId, const std::vector<int> &sourceIds);

    // Gives a group a new span (ticks) and name. Refused for a missing group,
    // an empty name or a span that ends before it starts.
    bool EditGroup(int groupId, float startTicks, float endTicks, const QString &name);

    // Appends a frame of the given length (run and total time, ticks) to a
    // group; the group grows and later groups move with it. Refused for a
    // missing group or no frame.
    bool AddFrame(int groupId, std::unique_ptr<CActionBlockData> frame, float ticks);
    // A new "motion" group named name over [startTicks, startTicks + ticks)
    // holding the frame at that length. Returns the group's id, or -1 when
    // refused (no frame).
    int AddFrameAsGroup(std::unique_ptr<CActionBlockData> frame, float startTicks, float ticks, const QString &name);

    // Inserts a frame before the frame beforeFrameId of the group, under a new
    // id; the group grows by the frame's time and later groups move with it.
    // Refused for a missing group or frame, or no frame to insert.
    bool InsertFrame(int groupId, int beforeFrameId, std::unique_ptr<CActionBlockData> frame);

    enum class SplitResult { Done, Refused, AllTimeTooShort, RunTimeTooShort };
    // Halves the run and total time of a frame and inserts the given frame
    // (its pose) after it with the other halves. Neither half may fall below
    // MIN_SPLIT_HALF_MS at msPerTick; the group is tagged as analysed.
    SplitResult InsertSplitFrame(int groupId, int frameId, std::unique_ptr<CActionBlockData> pose, float msPerTick);
    static constexpr float MIN_SPLIT_HALF_MS = 200.0f;

    // Inserts copied frames, in order, after the frame afterFrameId (at the end
    // when the group holds no such frame), each under a new id.
    // Refused for a missing group or no frames.
    bool PasteFrames(int groupId, int afterFrameId, std::vector<std::unique_ptr<CActionBlockData>> frames);

    struct DeletedFrames
    {
        bool done = false;         // at least one frame went
        bool groupRemoved = false; // the group lost its last frame and went too
        int nextGroupId = -1;      // the group that followed a removed one, or -1
    };
    // Deletes the frames in the given order (ids the group does not hold are
    // skipped). The group closes up and later groups move back; when no
    // "Recoup" frame is left the group's tag drops its recoup part. A group
    // that loses its last frame is removed at that point (later ids are not
    // looked at) and the timeline closes over its span.
    DeletedFrames DeleteFrames(int groupId, const std::vector<int> &frameIds);

    // Adds a group (a pasted copy, its span set by the caller): before the
    // group beforeGroupId, which moves back with every later group by the new
    // group's length, or at the end when beforeGroupId names no group.
    // Returns the group's id in the data, or -1 when refused (no group).
    int PasteGroup(std::unique_ptr<CActionBlockGroupManager> group, int beforeGroupId);

private:
    // Brings the group's end to its frames and moves the later groups by delta.
    void CloseUp(CActionBlockGroupManager *group, float delta);
    // Moves the groups after group by delta.
    void ShiftLater(const CActionBlockGroupManager *group, float delta);

    CActionBlockDataManager *m_pData;
    IUILayerManager *m_pLayerManager;
};
