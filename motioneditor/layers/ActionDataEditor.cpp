#include "ActionDataEditor.h"

#include "ActionDataUndoStep.h"
#include "CActionBlockDataManager.h"

#include <algorithm>

namespace {

const char kTagMotion[] = "motion";
constexpr int kTagMotionLength = 6;
const char kTagAnalysis[] = "analysis";
const char kTagAnalysisRecoup[] = "analysisRecoup";

void setTag(CActionBlockGroupManager *group, const char *tag)
{
    group->SetExtBlockData(int(qstrlen(tag)), tag);
}

} // namespace

ActionDataEditor::ActionDataEditor(CActionBlockDataManager *data, IUILayerManager *layerManager)
    : m_pData(data), m_pLayerManager(layerManager)
{
}

bool ActionDataEditor::MergeGroups(int targetId, const std::vector<int> &sourceIds)
{
    CActionBlockGroupManager *target = m_pData ? m_pData->FindBlockData(targetId) : nullptr;
    if (!target || target->GetActionCount() == 0)
        return false;
    std::vector<int> sources;
    for (int id : sourceIds) {
        const CActionBlockGroupManager *group = m_pData->FindBlockData(id);
        if (group && group != target && std::find(sources.begin(), sources.end(), id) == sources.end())
            sources.push_back(id);
    }
    if (sources.empty())
        return false;

    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    float total = 0.0f;
    for (int id : sources) {
        CActionBlockGroupManager *group = m_pData->FindBlockData(id);
        CActionBlockGroupManager *next = m_pData->GetAt(m_pData->getIndex(group) + 1);
        const float length = group->GetEndTime() - group->GetStartTime();
        for (const CActionBlockData *frame : group->GetAllBlockData()) {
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
    target->SetEndTime(target->GetEndTime() + total);
    if (CActionBlockGroupManager *following = m_pData->GetAt(m_pData->getIndex(target) + 1))
        m_pData->MoveGroup(following, total);
    undo.Commit();
    return true;
}

bool ActionDataEditor::EditGroup(int groupId, float startTicks, float endTicks, const QString &name)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || name.isEmpty() || !(endTicks >= startTicks))
        return false;
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    group->SetStartTime(startTicks);
    group->SetEndTime(endTicks);
    group->SetDescription(name); // 30 UTF-16 units, zero filled
    undo.Commit();
    return true;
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
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    frame->SetRunTime(ticks);
    frame->SetAllTime(ticks);
    group->SetEndTime(group->GetEndTime() + ticks);
    group->AddLayerBlock(frame.release());
    ShiftLater(group, ticks);
    undo.Commit();
    return true;
}

int ActionDataEditor::AddFrameAsGroup(std::unique_ptr<CActionBlockData> frame, float startTicks, float ticks,
                                      const QString &name)
{
    if (!m_pData || !frame)
        return -1;
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    auto created = std::make_unique<CActionBlockGroupManager>();
    created->SetID(m_pData->GetUnUserID());
    created->SetDescription(name); // 30 UTF-16 units, zero filled
    created->SetExtBlockData(kTagMotionLength, kTagMotion);
    created->SetStartTime(startTicks);
    created->SetEndTime(startTicks + ticks);
    CActionBlockGroupManager *group = created.get();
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
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    const float delta = frame->GetAllTime();
    frame->SetID(group->GetUnUserID());
    group->InsertBeforeId(beforeFrameId, frame.release());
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
    const float halfAll = frame->GetAllTime() * 0.5f;
    if (msPerTick * halfAll < MIN_SPLIT_HALF_MS)
        return SplitResult::AllTimeTooShort;
    const float halfRun = frame->GetRunTime() * 0.5f;
    if (msPerTick * halfRun < MIN_SPLIT_HALF_MS)
        return SplitResult::RunTimeTooShort;
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    const float endBefore = group->GetEndTime();
    frame->SetAllTime(halfAll);
    frame->SetRunTime(halfRun);
    pose->SetID(group->GetUnUserID());
    pose->SetRunTime(halfRun);
    pose->SetAllTime(halfAll);
    group->InsertAfterId(frameId, pose.release());
    const int tagLength = group->ExtBlockData().size();
    setTag(group, (tagLength == 12 || tagLength == 14) ? kTagAnalysisRecoup : kTagAnalysis);
    group->RecalculateTime();
    CloseUp(group, group->GetEndTime() - endBefore);
    undo.Commit();
    return SplitResult::Done;
}

bool ActionDataEditor::PasteFrames(int groupId, int afterFrameId, std::vector<std::unique_ptr<CActionBlockData>> frames)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group || frames.empty() || std::find(frames.begin(), frames.end(), nullptr) != frames.end())
        return false;
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    int after = afterFrameId;
    float delta = 0.0f;
    for (std::unique_ptr<CActionBlockData> &frame : frames) {
        // A pasted frame never keeps the id it had when it was copied.
        frame->SetID(group->GetUnUserID());
        delta += frame->GetAllTime();
        CActionBlockData *inserted = frame.release();
        group->InsertAfterId(after, inserted);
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
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    result.done = true;
    float deleted = 0.0f;
    for (int frameId : frameIds) {
        const CActionBlockData *frame = group->FindBlockData(frameId);
        if (!frame)
            continue;
        deleted += frame->GetAllTime();
        group->DeleteLayerBlock(frameId);
        const auto &rest = group->GetAllBlockData();
        const bool recoupLeft = std::any_of(rest.begin(), rest.end(), [](const CActionBlockData *f) {
            return f->GetDescriptionText().compare(QLatin1String("Recoup"), Qt::CaseInsensitive) == 0;
        });
        if (!recoupLeft) {
            const int tagLength = group->ExtBlockData().size();
            setTag(group, (tagLength == 6 || tagLength == 12) ? kTagMotion : kTagAnalysis);
        }
        if (group->GetActionCount() == 0) {
            const float length = group->GetEndTime() - group->GetStartTime();
            CActionBlockGroupManager *next = m_pData->GetAt(m_pData->getIndex(group) + 1);
            result.groupRemoved = true;
            result.nextGroupId = next ? next->GetID() : -1;
            m_pData->DeleteLayerBlock(groupId);
            if (next) {
                next->SetStartTime(next->GetStartTime() - length);
                next->SetEndTime(next->GetEndTime() - length);
                ShiftLater(next, -length);
            }
            undo.Commit();
            return result;
        }
    }
    CloseUp(group, -deleted);
    undo.Commit();
    return result;
}

int ActionDataEditor::PasteGroup(std::unique_ptr<CActionBlockGroupManager> group, int beforeGroupId)
{
    if (!m_pData || !group)
        return -1;
    ActionDataUndoStep undo(m_pData, m_pLayerManager);
    const float length = group->GetEndTime() - group->GetStartTime();
    CActionBlockGroupManager *added = group.get();
    CActionBlockGroupManager *next = m_pData->FindBlockData(beforeGroupId);
    if (next)
        m_pData->MoveGroup(next, length);
    if (!m_pData->AddLayerBlock(group.release()))
        return -1; // never: the group is new to the data
    if (!next)
        ShiftLater(added, length);
    undo.Commit();
    return added->GetID();
}
