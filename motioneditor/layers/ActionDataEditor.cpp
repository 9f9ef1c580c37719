#include "ActionDataEditor.h"

#include "ActionDataUndoStep.h"
#include "CActionBlockDataManager.h"

#include <algorithm>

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
