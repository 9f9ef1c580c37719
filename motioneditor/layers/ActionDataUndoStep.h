#pragma once
// One undoable edit of a layer's action data (operation code 0), for the
// frame table and the group edits alike.
//
// The state before the edit is taken when the step begins (a snapshot that
// shares the bytes of every group with the layer's last one); only Commit()
// hands the step to the undo manager, with the state after it. A command
// that stops before changing anything simply does not commit, and no empty
// or half-recorded step is left behind.
#include <memory>

class CActionBlockDataManager;
class CActionLayerState;
class IUILayerManager;

class ActionDataUndoStep
{
public:
    // manager may be null: nothing is recorded then. layerManager gives the
    // timeline cursor time stored with each state (0 without one).
    ActionDataUndoStep(const CActionBlockDataManager *manager, IUILayerManager *layerManager);
    ~ActionDataUndoStep();
    ActionDataUndoStep(const ActionDataUndoStep &) = delete;
    ActionDataUndoStep &operator=(const ActionDataUndoStep &) = delete;

    // Records the step (once); later calls do nothing.
    void Commit();

private:
    int CursorTime() const;

    const CActionBlockDataManager *m_pManager;
    IUILayerManager *m_pLayerManager;
    std::shared_ptr<const CActionLayerState> m_before;
    int m_nBeforeTime = 0;
};
