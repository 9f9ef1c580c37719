// The data editor's moves of group times that the layers make to show a
// result (see ActionDataEditor.h).
#include "ActionDataEditor.h"
#include "ActionDataUndoStep.h"
#include "CActionBlockDataManager.h"

bool ActionDataEditor::LayGroupsEndToEnd()
{
    if (!m_pData)
        return false;
    // A first pass compares each group with the packed layout, so an unchanged layout returns
    // false without opening an undo step. Example: action sums of 100 and 50 give spans 0–100 and
    // 100–150.
    bool changes = false;
    float running = 0.0f;
    for (const CActionBlockGroupManager *group : m_pData->GetAllGroups()) {
        const float end = running + group->GetActionAllTimeSum();
        changes = changes || group->GetStartTime() != running || group->GetEndTime() != end;
        running = end;
    }
    if (!changes)
        return false;
    ActionDataUndoStep undo = BeginStep();
    running = 0.0f;
    // Each group starts at the previous group's end, so no gaps or overlaps are left between
    // groups.
    for (CActionBlockGroupManager *group : m_pData->GetAllGroups()) {
        group->SetStartTime(running);
        running += group->GetActionAllTimeSum();
        group->SetEndTime(running);
    }
    undo.Commit();
    return true;
}

bool ActionDataEditor::ShiftGroupsAfter(int groupId, float delta)
{
    const CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    // Nothing to move when the group is unknown, delta is zero, or the group is last because index
    // + 1 reaches the count.
    if (!group || delta == 0.0f || m_pData->getIndex(group) + 1 >= m_pData->GetCount())
        return false;
    ActionDataUndoStep undo = BeginStep();
    ShiftLater(group, delta);
    undo.Commit();
    return true;
}

bool ActionDataEditor::StretchGroup(int groupId, float delta)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    // Unlike ShiftGroupsAfter, this accepts a last group, since the group's own end still changes.
    if (!group || delta == 0.0f)
        return false;
    ActionDataUndoStep undo = BeginStep();
    group->SetEndTime(group->GetEndTime() + delta);
    ShiftLater(group, delta);
    undo.Commit();
    return true;
}

bool ActionDataEditor::FitGroupToFrames(int groupId, float delta)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group)
        return false;
    // The float comparison is exact: a start of 200 with an action sum of 300 fits only when the
    // end is exactly 500.
    const bool fits = group->GetEndTime() == group->GetStartTime() + group->GetActionAllTimeSum();
    const bool shifts = delta != 0.0f && m_pData->getIndex(group) + 1 < m_pData->GetCount();
    // No step is recorded only when the end already fits and there is no nonzero delta to pass on
    // to later groups.
    if (fits && !shifts)
        return false;
    ActionDataUndoStep undo = BeginStep();
    CloseUp(group, delta);
    undo.Commit();
    return true;
}

bool ActionDataEditor::DeleteMusicGroup(int groupId)
{
    CActionBlockGroupManager *group = m_pData ? m_pData->FindBlockData(groupId) : nullptr;
    if (!group)
        return false;
    // The length is truncated to an int, so a group from 100.4 to 350.9 gives 250.
    const int length = int(group->GetEndTime() - group->GetStartTime());
    ActionDataUndoStep undo = BeginStep();
    // The follower is looked up before the delete, while the index still points at the deleted
    // group's position.
    CActionBlockGroupManager *next = m_pData->GetAt(m_pData->getIndex(group) + 1);
    m_pData->DeleteLayerBlock(groupId);
    if (next)
        m_pData->MoveGroup(next, -float(length));
    undo.Commit();
    return true;
}
