#pragma once
// Edits of a layer's action data that the frame table and the timeline layers
// share, on the data alone: no widget, no selection, no repaint. Each edit
// checks everything before it changes anything, so that a refused edit
// returns false with the data untouched, and a done edit is one undo step.
// The callers show the result.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class CActionBlockData;
class CActionBlockDataManager;
class CActionBlockGroupManager;
class IUILayerManager;

class ActionDataUndoStep;

class ActionDataEditor
{
public:
    // Skip leaves the undo list alone, for a caller that asks for an edit
    // without an undo step.
    enum class Undo { Record, Skip };

    // data may be null (every edit is refused); layerManager gives the cursor
    // time stored with the undo states (0 without one).
    ActionDataEditor(CActionBlockDataManager *data, IUILayerManager *layerManager, Undo undo = Undo::Record);

    // The first group with start <= time < end, null when none.
    static CActionBlockGroupManager *GroupAt(const CActionBlockDataManager *data, float time);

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
    // kMinSplitHalfMs at msPerTick; the group is tagged as analysed.
    SplitResult InsertSplitFrame(int groupId, int frameId, std::unique_ptr<CActionBlockData> pose, float msPerTick);
    static constexpr float kMinSplitHalfMs = 200.0f;

    // Gives the frames frameIds of a group the pose (their ext data); ids the
    // group does not hold are skipped. Refused for a missing group, an empty
    // pose, or when the group holds none of the frames.
    bool ModifyFrames(int groupId, const std::vector<int> &frameIds, const QByteArray &pose);

    // A new value of one frame table cell: the angle of one servo, or the
    // frame's run and total time.
    struct FrameCell
    {
        static FrameCell Angle(int frameId, int servo, int angle, int maxAngle);
        static FrameCell Times(int frameId, float runTicks, float allTicks);

        int frameId = -1;
        int servo = -1; // the servo (pose pair) of an angle, -1 for the times
        int angle = 0;
        int maxAngle = 0; // the servo's largest angle
        float runTicks = 0.0f;
        float allTicks = 0.0f;
    };
    // Writes the cells into the frames of a group, in order. A new total time
    // moves the group's end and every later group by its difference. Refused
    // for a missing group, a cell whose frame the group lacks, an angle
    // outside 0..maxAngle or of a servo the frame's pose does not hold, a
    // negative time or one that is not a number, or when no cell changes what
    // its frame holds.
    bool EditFrameCells(int groupId, const std::vector<FrameCell> &cells);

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

    struct DeletedGroups
    {
        bool done = false;    // at least one group went
        int nextGroupId = -1; // the group that followed the last one removed, or -1
    };
    // Deletes the groups in the given order (ids that name no group are
    // skipped); the timeline closes over each one's span.
    DeletedGroups DeleteGroups(const std::vector<int> &groupIds);

    // A new "motion" group named name holding the frame (its total time long)
    // before the group under time, which moves back with every later group;
    // after the last group when no group lies under time. Every group's end
    // is first brought to its start plus its frames' time. Returns the group's
    // id, or -1 when refused (no frame).
    int InsertFrameAsGroup(std::unique_ptr<CActionBlockData> frame, float time, const QString &name);

    // Adds a group read from a template, as long as its frames: right after
    // the group under time, whose followers move back, or after the last
    // group. A non-empty name replaces the template's. Returns the group's id,
    // or -1 when refused (no group).
    int AddTemplateGroup(std::unique_ptr<CActionBlockGroupManager> group, float time, const QString &name);

    // Moves of group times that the layers make when they show the result of
    // an edit or of a load. The frame table's edits record their own steps
    // before they ask the layer to show them, so the layers call these with
    // Undo::Skip; with Undo::Record a done call is one undo step like any
    // other edit. A call that would change nothing is refused.

    // Lays the groups end to end from 0, each as long as its frames' total
    // time.
    bool LayGroupsEndToEnd();
    // Moves every group after the group groupId by delta ticks. Refused for a
    // missing group or when no group follows it.
    bool ShiftGroupsAfter(int groupId, float delta);
    // The end of the group moves by delta ticks and every later group with
    // it. Refused for a missing group.
    bool StretchGroup(int groupId, float delta);
    // Brings the group's end to its start plus its frames' time and moves
    // every later group by delta ticks. Refused for a missing group.
    bool FitGroupToFrames(int groupId, float delta);
    // Deletes a group of the music layer; the groups after it move back by
    // its length in whole ticks, (int)(end - start). Refused for a missing
    // group.
    bool DeleteMusicGroup(int groupId);

private:
    // A new "motion" group named name over [startTicks, startTicks + ticks),
    // with a fresh id; not yet added.
    std::unique_ptr<CActionBlockGroupManager> NewMotionGroup(const QString &name, float startTicks, float ticks) const;
    // The undo step of an edit (none with Undo::Skip).
    ActionDataUndoStep BeginStep() const;
    // Whether the cell may be written into its frame of group.
    bool IsValidCell(const CActionBlockGroupManager *group, const FrameCell &cell) const;
    // Whether writing the cell would change what its frame holds now.
    static bool ChangesFrame(const CActionBlockData *frame, const FrameCell &cell);
    // Adds a group of the given length before next, which moves back with
    // every later group, or at the end when next is null. Returns its id.
    int PlaceGroup(std::unique_ptr<CActionBlockGroupManager> group, CActionBlockGroupManager *next, float length);
    // Removes a group; its followers move back over its span. Returns the id
    // of the group that followed it, or -1.
    int RemoveGroup(CActionBlockGroupManager *group);
    // Brings the group's end to its frames and moves the later groups by delta.
    void CloseUp(CActionBlockGroupManager *group, float delta);
    // Moves the groups after group by delta.
    void ShiftLater(const CActionBlockGroupManager *group, float delta);

    CActionBlockDataManager *m_pData;
    IUILayerManager *m_pLayerManager;
    Undo m_undo;
};
