#include "ActionDataUndoStep.h"

#include "Constants.h"
#include "IUILayerManager.h"
#include "KVXUndoRedoManager.h"

ActionDataUndoStep::ActionDataUndoStep(const CActionBlockDataManager *manager, IUILayerManager *layerManager)
    : m_pManager(manager), m_pLayerManager(layerManager)
{
    if (!m_pManager)
        return;
    m_pOperation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateActionData);
    if (m_pOperation)
        m_pOperation->RecordBefore(static_cast<const void *>(m_pManager), CursorTime());
}

void ActionDataUndoStep::Commit()
{
    if (!m_pOperation)
        return;
    m_pOperation->RecordAfter(static_cast<const void *>(m_pManager), CursorTime());
    m_pOperation = nullptr; // the undo manager owns it from here
}

int ActionDataUndoStep::CursorTime() const
{
    return m_pLayerManager ? m_pLayerManager->GetMusicTime() : 0;
}
