/*
 * Records one undoable edit. The constructor snapshots the manager's state and the cursor time,
 * and Commit hands that snapshot, with the manager's current state, to a new operation from the
 * undo manager.
 */
#include "ActionDataUndoStep.h"

#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "Constants.h"
#include "IOperation.h"
#include "IUILayerManager.h"
#include "KVXUndoRedoManager.h"

ActionDataUndoStep::ActionDataUndoStep(const CActionBlockDataManager *manager, IUILayerManager *layerManager)
    : m_pManager(manager), m_pLayerManager(layerManager)
{
    if (!m_pManager)
        return;
    m_before = CActionLayerState::Capture(m_pManager, KVXUndoRedoManager::getInstance()->newestAfterLayer());
    m_nBeforeTime = CursorTime();
}

ActionDataUndoStep::~ActionDataUndoStep() = default;

void ActionDataUndoStep::Commit()
{
    // The first Commit resets m_before, so any later call returns here.
    if (!m_pManager || !m_before)
        return;
    IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateActionData);
    // If no operation is created, the step is still consumed.
    if (operation) {
        operation->RecordBefore(m_before, m_nBeforeTime);
        operation->RecordAfter(static_cast<const void *>(m_pManager), CursorTime());
    }
    m_before.reset();
}

int ActionDataUndoStep::CursorTime() const
{
    return m_pLayerManager ? m_pLayerManager->GetMusicTime() : 0;
}
