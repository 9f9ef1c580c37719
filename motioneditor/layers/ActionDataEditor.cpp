/*
 * Carries out the edits of the action data on a CActionBlockDataManager. A public edit first looks
 * up its group or frames and returns a refusal when something is missing, then opens an undo step
 * with BeginStep, changes the data and calls Commit. Group times are kept in step by private
 * helpers: ShiftLater moves every group after a given index, CloseUp refits a group to its frames
 * before shifting, and PlaceGroup and RemoveGroup open or close a gap in the timeline. Frames and
 * groups passed in as unique_ptr are released into the data, so their ownership moves with the
 * add, and fresh ids come from GetUnUserID of the group or of the data.
 */
#include "ActionDataEditor.h"

#include "ActionDataUndoStep.h"
#include "CActionBlockDataManager.h"
#include "MotorDataBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kTagMotion[] = "motion";
// Equals the length of kTagMotion without its terminator, since NewMotionGroup passes it directly
// instead of measuring the string.
constexpr int kTagMotionLength = 6;
constexpr char kTagAnalysis[] = "analysis";
constexpr char kTagAnalysisRecoup[] = "analysisRecoup";

// The tag is stored by its qstrlen length, without the terminating zero, so the stored ext data is
// 6 bytes for kTagMotion and 14 for kTagAnalysisRecoup; InsertSplitFrame and DeleteFrames choose
// the next tag from that stored length.
void setTag(CActionBlockGroupManager *group, const char *tag)
{
    group->SetExtBlockData(int(qstrlen(tag)), tag);
}

} // namespace

ActionDataEditor::ActionDataEditor(CActionBlockDataManager *data, IUILayerManager *layerManager, Undo undo)
    : m_pData(data), m_pLayerManager(layerManager), m_undo(undo)
{
}

ActionDataUndoStep ActionDataEditor::BeginStep() const
{
    // With Undo::Skip the step is built without the data, so the edit leaves the undo list alone;
    // the layer manager is passed in both cases.
    return ActionDataUndoStep(m_undo == Undo::Record ? m_pData : nullptr, m_pLayerManager);
}

CActionBlockGroupManager *ActionDataEditor::GroupAt(const CActionBlockDataManager *data, float time)
{
    if (!data)
        return nullptr;
    // The scan starts at FirstGroupIndex(time) instead of 0. Spans are half open, so with groups
    // [0,100) and [100,250) a time of 100 finds the second group.
    for (int i = data->FirstGroupIndex(time); i < data->EndIndex(); ++i) {
        CActionBlockGroupManager *group = data->GetAt(i);
        if (group && group->GetStartTime() <= time && time < group->GetEndTime())
            return group;
    }
    return nullptr;
}

bool ActionDataEditor::MergeGroups(int targetId, const std::vector<int> &sourceIds)
{
    CActionBlockGroupManager *target = m_pData ? m_pData->FindBlockData(targetId) : nullptr;
    if (!target || target->GetActionCount() == 0)
        return false;
    // Duplicates, the target itself and missing ids are dropped. For target 3 and source ids {5,
    // 3, 5, 9}, where 9 names no group, sources becomes {5}.
    std::vector<int> sources;
    for (int id : sourceIds) {
        const CActionBlockGroupManager *group = m_pData->FindBlockData(id);
        if (group && group != target && std::find(sources.begin(), sources.end(), id) == sources.end())
            sources.push_back(id);
    }
    if (sources.empty())
        return false;

    ActionDataUndoStep undo = BeginStep();
    float total = 0.0f;
    for (int id : sources) {
        CActionBlockGroupManager *group = m_pData->FindBlockData(id);
        // The follower is taken by index before the source is deleted; afterwards only its id is
        // used, because the deletion changes the indices.
        CActionBlockGroupManager *next = m_pData->GetAt(m_pData->getIndex(group) + 1);
        const float length = group->GetEndTime() - group->GetStartTime();
        for (const CActionBlockData *frame : group->GetAllBlockData()) {
            // Each frame is copied under a fresh id of the target; the originals go away with
            // their source group.
            auto *copy = new CActionBlockData(*frame);
            copy->SetID(target->GetUnUserID());
            target->AddLayerBlock(copy);
        }
        total += length;
        const int nextId = next ? next->GetID() : -1;
        m_pData->DeleteLayerBlock(id);
        if (CActionBlockGroupManager *following = m_pData->FindBlockData(nextId))
            m_pData->MoveGroup(following, -length);
    }
    // The target grows by the summed spans: sources 50 and 30 ticks long take a target ending at
    // 100 to 180, and its follower is then moved forward by the same 80.
    target->SetEndTime(target->GetEndTime() + total);
    if (CActionBlockGroupManager *following = m_pData->GetAt(m_pData->getIndex(target) + 1))
        m_pData->MoveGroup(following, total);
    undo.Commit();
    return true;
}

bool ActionDataEditor::EditGroup(int groupId, float startTicks, float endTicks, const QString &name)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    // The negated comparison also refuses a NaN bound, because any comparison with NaN is false.
    if (!group || name.isEmpty() || !(endTicks >= startTicks))
        return false;
    ActionDataUndoStep undo = BeginStep();
    group->SetStartTime(startTicks);
    group->SetEndTime(endTicks);
    group->SetDescription(name); // 30 UTF-16 units, zero filled
    undo.Commit();
    return true;
}

std::unique_ptr<CActionBlockGroupManager> ActionDataEditor::NewMotionGroup(const QString &name, float startTicks,
                                                                           float ticks) const
{
    auto group = std::make_unique<CActionBlockGroupManager>();
    group->SetID(m_pData->GetUnUserID());
    group->SetDescription(name); // 30 UTF-16 units, zero filled
    group->SetExtBlockData(kTagMotionLength, kTagMotion);
    group->SetStartTime(startTicks);
    group->SetEndTime(startTicks + ticks);
    return group;
}

void ActionDataEditor::CloseUp(CActionBlockGroupManager *group, float delta)
{
    group->RecalculateTime();
    ShiftLater(group, delta);
}

void ActionDataEditor::ShiftLater(const CActionBlockGroupManager *group, float delta)
{
    for (int i = m_pData->getIndex(group) + 1; i < m_pData->GetCount(); ++i) {
        CActionBlockGroupManager *later = m_pData->GetAt(i);
        later->SetStartTime(later->GetStartTime() + delta);
        later->SetEndTime(later->GetEndTime() + delta);
    }
}

bool ActionDataEditor::AddFrame(int groupId, std::unique_ptr<CActionBlockData> frame, float ticks)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || !frame)
        return false;
    ActionDataUndoStep undo = BeginStep();
    // Run and total time both become ticks; the group's end grows by the same amount before the
    // frame is handed over.
    frame->SetRunTime(ticks);
    frame->SetAllTime(ticks);
    group->SetEndTime(group->GetEndTime() + ticks);
    group->AddLayerBlock(frame.release());
    // Only groups after this one by index move; the group's own start stays put.
    ShiftLater(group, ticks);
    undo.Commit();
    return true;
}

int ActionDataEditor::AddFrameAsGroup(std::unique_ptr<CActionBlockData> frame, float startTicks, float ticks,
                                      const QString &name)
{
    if (!m_pData || !frame)
        return -1;
    ActionDataUndoStep undo = BeginStep();
    std::unique_ptr<CActionBlockGroupManager> created = NewMotionGroup(name, startTicks, ticks);
    CActionBlockGroupManager *group = created.get();
    // The data owns the group from here, so the raw pointer kept above is what the frame is added
    // to. No later group is moved; the span comes from the caller.
    m_pData->AddLayerBlock(created.release());
    frame->SetRunTime(ticks);
    frame->SetAllTime(ticks);
    group->AddLayerBlock(frame.release()); // a frame id of -1 gets a fresh id of the group
    undo.Commit();
    return group->GetID();
}

bool ActionDataEditor::InsertFrame(int groupId, int beforeFrameId, std::unique_ptr<CActionBlockData> frame)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || !frame || !group->FindBlockData(beforeFrameId))
        return false;
    ActionDataUndoStep undo = BeginStep();
    // Read before release, while the frame is still reachable through the unique_ptr.
    const float delta = frame->GetAllTime();
    frame->SetID(group->GetUnUserID());
    group->InsertBeforeId(beforeFrameId, frame.release());
    // The group is refitted to its frames, then every later group moves by the inserted frame's
    // total time.
    CloseUp(group, delta);
    undo.Commit();
    return true;
}

ActionDataEditor::SplitResult
ActionDataEditor::InsertSplitFrame(int groupId, int frameId, std::unique_ptr<CActionBlockData> pose, float msPerTick)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    CActionBlockData *frame = group ? group->FindBlockData(frameId) : nullptr;
    if (!frame || !pose)
        return SplitResult::Refused;
    // The total-time check runs first, so a frame too short in both ways reports AllTimeTooShort.
    // Example: total 100 and run 60 ticks at 10 ms per tick give halves of 500 and 300 ms, both
    // allowed; at 5 ms the run half is 150 ms and the split is refused.
    const float halfAll = frame->GetAllTime() * 0.5f;
    if (msPerTick * halfAll < kMinSplitHalfMs)
        return SplitResult::AllTimeTooShort;
    const float halfRun = frame->GetRunTime() * 0.5f;
    if (msPerTick * halfRun < kMinSplitHalfMs)
        return SplitResult::RunTimeTooShort;
    ActionDataUndoStep undo = BeginStep();
    // The end is taken before the halving, so the delta handed to CloseUp is only what the
    // recalculated end moved by, and later groups follow exactly that change.
    const float endBefore = group->GetEndTime();
    frame->SetAllTime(halfAll);
    frame->SetRunTime(halfRun);
    pose->SetID(group->GetUnUserID());
    pose->SetRunTime(halfRun);
    pose->SetAllTime(halfAll);
    group->InsertAfterId(frameId, pose.release());
    const int tagLength = group->ExtBlockData().size();
    // A stored tag of length 12 or 14 becomes kTagAnalysisRecoup; any other length becomes
    // kTagAnalysis.
    setTag(group, (tagLength == 12 || tagLength == 14) ? kTagAnalysisRecoup : kTagAnalysis);
    group->RecalculateTime();
    CloseUp(group, group->GetEndTime() - endBefore);
    undo.Commit();
    return SplitResult::Done;
}

bool ActionDataEditor::PasteFrames(int groupId, int afterFrameId, std::vector<std::unique_ptr<CActionBlockData>> frames)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    // The find for nullptr refuses the whole paste when any element is null, before any id is
    // given out.
    if (!group || frames.empty() || std::find(frames.begin(), frames.end(), nullptr) != frames.end())
        return false;
    ActionDataUndoStep undo = BeginStep();
    int after = afterFrameId;
    float delta = 0.0f;
    for (std::unique_ptr<CActionBlockData> &frame : frames) {
        // A pasted frame never keeps the id it had when it was copied.
        frame->SetID(group->GetUnUserID());
        delta += frame->GetAllTime();
        CActionBlockData *inserted = frame.release();
        group->InsertAfterId(after, inserted);
        // Each frame goes after the one pasted before it, so pasting A then B after frame 7 gives
        // 7, A, B.
        after = inserted->GetID();
    }
    CloseUp(group, delta);
    undo.Commit();
    return true;
}

ActionDataEditor::DeletedFrames ActionDataEditor::DeleteFrames(int groupId, const std::vector<int> &frameIds)
{
    DeletedFrames result;
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || std::none_of(frameIds.begin(), frameIds.end(), [group](int id) { return group->FindBlockData(id); }))
        return result;
    ActionDataUndoStep undo = BeginStep();
    // Set before the loop, because the none_of check has already proved that at least one id names
    // a frame of the group.
    result.done = true;
    float deleted = 0.0f;
    for (int frameId : frameIds) {
        const CActionBlockData *frame = group->FindBlockData(frameId);
        if (!frame)
            continue;
        deleted += frame->GetAllTime();
        group->DeleteLayerBlock(frameId);
        const auto &rest = group->GetAllBlockData();
        // Checked after each deletion: the tag changes as soon as no frame described as Recoup (in
        // any letter case) is left.
        const bool recoupLeft = std::any_of(rest.begin(), rest.end(), [](const CActionBlockData *f) {
            return f->GetDescriptionText().compare(QLatin1String("Recoup"), Qt::CaseInsensitive) == 0;
        });
        if (!recoupLeft) {
            const int tagLength = group->ExtBlockData().size();
            // A stored tag of length 6 or 12 becomes kTagMotion; any other length becomes
            // kTagAnalysis.
            setTag(group, (tagLength == 6 || tagLength == 12) ? kTagMotion : kTagAnalysis);
        }
        if (group->GetActionCount() == 0) {
            result.groupRemoved = true;
            // The group is gone, so CloseUp is skipped and RemoveGroup closes the timeline over
            // its whole span instead; later frame ids are never looked at.
            result.nextGroupId = RemoveGroup(group);
            undo.Commit();
            return result;
        }
    }
    // Moves later groups back by the summed total times of the deleted frames.
    CloseUp(group, -deleted);
    undo.Commit();
    return result;
}

int ActionDataEditor::PasteGroup(std::unique_ptr<CActionBlockGroupManager> group, int beforeGroupId)
{
    if (!m_pData || !group)
        return -1;
    ActionDataUndoStep undo = BeginStep();
    const float length = group->GetEndTime() - group->GetStartTime();
    const int id = PlaceGroup(std::move(group), m_pData->FindBlockData(beforeGroupId), length);
    // Commit is reached only when PlaceGroup returned an id.
    if (id != -1)
        undo.Commit();
    return id;
}

int ActionDataEditor::PlaceGroup(std::unique_ptr<CActionBlockGroupManager> group, CActionBlockGroupManager *next,
                                 float length)
{
    CActionBlockGroupManager *added = group.get();
    // With a follower, MoveGroup is called on it with the new length before the add; without one,
    // ShiftLater runs after the add, using the added group's index.
    if (next)
        m_pData->MoveGroup(next, length);
    if (!m_pData->AddLayerBlock(group.release()))
        return -1; // never: the group is new to the data
    if (!next)
        ShiftLater(added, length);
    return added->GetID();
}

int ActionDataEditor::RemoveGroup(CActionBlockGroupManager *group)
{
    const float length = group->GetEndTime() - group->GetStartTime();
    // The follower is captured before the deletion, while the index still refers to this group.
    CActionBlockGroupManager *next = m_pData->GetAt(m_pData->getIndex(group) + 1);
    m_pData->DeleteLayerBlock(group->GetID());
    if (!next)
        return -1;
    // The follower is moved directly and ShiftLater then moves the groups after it. Removing
    // [100,150) turns a follower [150,200) into [100,150), and every later group moves back by 50.
    next->SetStartTime(next->GetStartTime() - length);
    next->SetEndTime(next->GetEndTime() - length);
    ShiftLater(next, -length);
    return next->GetID();
}

ActionDataEditor::DeletedGroups ActionDataEditor::DeleteGroups(const std::vector<int> &groupIds)
{
    DeletedGroups result;
    if (!m_pData ||
        std::none_of(groupIds.begin(), groupIds.end(), [this](int id) { return m_pData->FindBlockData(id); }))
        return result;
    ActionDataUndoStep undo = BeginStep();
    for (int id : groupIds) {
        if (CActionBlockGroupManager *group = m_pData->FindBlockData(id)) {
            // Overwritten on each removal, so the result names the follower of the last group
            // removed.
            result.nextGroupId = RemoveGroup(group);
            result.done = true;
        }
    }
    undo.Commit();
    return result;
}

bool ActionDataEditor::ModifyFrames(int groupId, const std::vector<int> &frameIds, const QByteArray &pose)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || pose.isEmpty() ||
        std::none_of(frameIds.begin(), frameIds.end(), [group](int id) { return group->FindBlockData(id); }))
        return false;
    ActionDataUndoStep undo = BeginStep();
    for (int id : frameIds) {
        if (CActionBlockData *frame = group->FindBlockData(id))
            frame->SetExtBlockData(pose.size(), pose.constData());
    }
    undo.Commit();
    return true;
}

ActionDataEditor::FrameCell ActionDataEditor::FrameCell::Angle(int frameId, int servo, int angle, int maxAngle)
{
    FrameCell cell;
    cell.frameId = frameId;
    cell.servo = servo;
    cell.angle = angle;
    cell.maxAngle = maxAngle;
    return cell;
}

ActionDataEditor::FrameCell ActionDataEditor::FrameCell::Times(int frameId, float runTicks, float allTicks)
{
    FrameCell cell;
    cell.frameId = frameId;
    // servo stays -1, which is what marks this as a times cell for IsValidCell, ChangesFrame and
    // EditFrameCells.
    cell.runTicks = runTicks;
    cell.allTicks = allTicks;
    return cell;
}

bool ActionDataEditor::IsValidCell(const CActionBlockGroupManager *group, const FrameCell &cell) const
{
    const CActionBlockData *frame = group->FindBlockData(cell.frameId);
    if (!frame)
        return false;
    if (cell.servo < 0) {
        // isfinite rejects NaN and infinities, and zero times are allowed.
        return std::isfinite(cell.runTicks) && std::isfinite(cell.allTicks) && cell.runTicks >= 0.0f &&
               cell.allTicks >= 0.0f;
    }
    const QByteArray &pose = frame->ExtBlockData();
    // The servo must index a pair that the frame's pose holds; the angle range includes both 0 and
    // maxAngle.
    return cell.servo < MotorDataBuffer::PairCount(pose.constData(), pose.size()) && cell.angle >= 0 &&
           cell.angle <= cell.maxAngle;
}

bool ActionDataEditor::ChangesFrame(const CActionBlockData *frame, const FrameCell &cell)
{
    if (cell.servo < 0)
        return cell.runTicks != frame->GetRunTime() || cell.allTicks != frame->GetAllTime();
    const QByteArray &pose = frame->ExtBlockData();
    __stMotorInfo pair;
    // A pair that cannot be read counts as a change, and validation has already checked the servo
    // index.
    return !MotorDataBuffer::ReadPair(pose.constData(), pose.size(), cell.servo, &pair) || pair.angle != cell.angle;
}

bool ActionDataEditor::EditFrameCells(int groupId, const std::vector<FrameCell> &cells)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group)
        return false;
    bool changes = false;
    // Every cell is validated before anything is written, so one bad cell refuses the whole batch
    // with no frame touched and no undo step opened.
    for (const FrameCell &cell : cells) {
        if (!IsValidCell(group, cell))
            return false;
        changes = changes || ChangesFrame(group->FindBlockData(cell.frameId), cell);
    }
    // A batch that would leave every frame as it is gets refused, and no empty undo step is
    // recorded.
    if (!changes)
        return false;
    ActionDataUndoStep undo = BeginStep();
    for (const FrameCell &cell : cells) {
        CActionBlockData *frame = group->FindBlockData(cell.frameId);
        if (cell.servo >= 0) {
            // The pose is copied, one angle is written into the copy, and the copy is stored back
            // whole.
            QByteArray pose = frame->ExtBlockData();
            MotorDataBuffer::WriteAngleAt(pose.data(), pose.size(), cell.servo, cell.angle);
            frame->SetExtBlockData(pose.size(), pose.constData());
            continue;
        }
        // Only the total time moves the timeline; the run time does not. Changing the total from
        // 40 to 60 gives a delta of 20, so the group's end and every later group move by 20.
        const float delta = cell.allTicks - frame->GetAllTime();
        frame->SetRunTime(cell.runTicks);
        frame->SetAllTime(cell.allTicks);
        group->SetEndTime(group->GetEndTime() + delta);
        ShiftLater(group, delta);
    }
    undo.Commit();
    return true;
}

int ActionDataEditor::InsertFrameAsGroup(std::unique_ptr<CActionBlockData> frame, float time, const QString &name)
{
    if (!m_pData || !frame)
        return -1;
    ActionDataUndoStep undo = BeginStep();
    CActionBlockGroupManager *hit = nullptr;
    const CActionBlockGroupManager *previous = nullptr;
    const CActionBlockGroupManager *beforeHit = nullptr;
    for (CActionBlockGroupManager *group : m_pData->GetAllGroups()) {
        // Every group is refitted to its frames inside the undo step before the search, so the hit
        // test uses the refitted ends.
        group->SetEndTime(group->GetStartTime() + group->GetActionAllTimeSum());
        if (!hit && group->GetStartTime() <= time && time < group->GetEndTime()) {
            hit = group;
            beforeHit = previous;
        }
        previous = group;
    }
    float start = 0.0f;
    if (hit) {
        if (beforeHit)
            start = beforeHit->GetStartTime() + beforeHit->GetActionAllTimeSum();
    } else {
        // Outside every group: the new group goes after the last one.
        const CActionBlockGroupManager *last = m_pData->GetFinalBlockData();
        start = last ? last->GetEndTime() : 0.0f;
    }
    const float length = frame->GetAllTime();
    std::unique_ptr<CActionBlockGroupManager> created = NewMotionGroup(name, start, length);
    // The hit group is moved by the new group's length before the new group is added to the data.
    if (hit)
        m_pData->MoveGroup(hit, length);
    CActionBlockGroupManager *group = created.get();
    m_pData->AddLayerBlock(created.release());
    group->AddLayerBlock(frame.release()); // a frame id of -1 gets a fresh id of the group
    undo.Commit();
    return group->GetID();
}

int ActionDataEditor::AddTemplateGroup(std::unique_ptr<CActionBlockGroupManager> group, float time, const QString &name)
{
    if (!m_pData || !group)
        return -1;
    ActionDataUndoStep undo = BeginStep();
    CActionBlockGroupManager *hit = GroupAt(m_pData, time);
    // The template goes right after the hit group. When no group is hit, or the hit group is the
    // last one, next is null and the template is appended after the final group.
    CActionBlockGroupManager *next = hit ? m_pData->getNextActionBlockGroupManager(hit) : nullptr;
    const float length = group->GetActionAllTimeSum();
    group->SetID(m_pData->GetUnUserID());
    if (!name.isEmpty())
        group->SetDescription(name);
    const CActionBlockGroupManager *last = m_pData->GetFinalBlockData();
    // Example: hit [0,100) and next [100,200) with a template whose frames sum to 40 ticks gives
    // the template [100,140), and PlaceGroup then moves next by 40.
    const float start = next ? next->GetStartTime() : (last ? last->GetEndTime() : 0.0f);
    group->SetStartTime(start);
    group->SetEndTime(start + length);
    const int id = PlaceGroup(std::move(group), next, length);
    if (id != -1)
        undo.Commit();
    return id;
}
