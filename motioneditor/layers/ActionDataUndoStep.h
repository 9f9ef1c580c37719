#pragma once
// One undoable edit of a layer's action data (operation code 0): the state
// before is recorded on construction, the state after by Commit(). A step
// that is never committed leaves no entry in the undo list.
class CActionBlockDataManager;
class IOperation;
class IUILayerManager;

class ActionDataUndoStep
{
public:
    // manager may be null (nothing is recorded); layerManager gives the music
    // cursor time recorded with each state (0 without one).
    ActionDataUndoStep(const CActionBlockDataManager *manager, IUILayerManager *layerManager);
    ActionDataUndoStep(const ActionDataUndoStep &) = delete;
    ActionDataUndoStep &operator=(const ActionDataUndoStep &) = delete;

    void Commit();

private:
    int CursorTime() const;

    const CActionBlockDataManager *m_pManager;
    IUILayerManager *m_pLayerManager;
    IOperation *m_pOperation = nullptr;
};
