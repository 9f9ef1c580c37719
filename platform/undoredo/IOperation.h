#pragma once
// One undoable step, created by KVXUndoRedoManager::createOperation(code).
//
// The caller records the state before the change and the state after it;
// the operation copies what it needs during each call, so the caller keeps
// ownership of what it passes. The operation joins the undo list when its
// after-state is recorded (a second after-state, recorded right away,
// replaces the first). The manager owns every operation and may drop it at
// any later change of its lists, so the caller never deletes it and keeps no
// pointer to it beyond the edit it wraps.
//
// Data per code (Constants::emOperateCode):
//   0 action data     data = const CActionBlockDataManager*, value = music cursor time (ticks)
//   1 mark lines      data = const CMarkLineContainer*,      value = 0
//   2 frame time      RecordBefore(int time, 0): the time field's value in ms
//   3 music file      data = const char*, zero-terminated UTF-8 path (null = no music)
//   4 template list   data = const CStringListContainer*,    value = 0
// A null data pointer for codes 0, 1 and 4 records an empty state.
//
// RecordBefore/RecordAfter and SetBeforeData/SetAfterData are the same
// operations under two names.
#include <memory>

class CActionLayerState;

class IOperation
{
public:
    virtual ~IOperation() = default;

    virtual int GetOperateCode() const = 0;
    virtual bool HasBefore() const = 0;
    virtual bool HasAfter() const = 0;

    virtual void RecordBefore(const void *data, int value) = 0;
    virtual void RecordAfter(const void *data, int value) = 0;
    // Code 2 (frame time): the time itself is the recorded state.
    virtual void RecordBefore(int time, int value) = 0;
    virtual void RecordAfter(int time, int value) = 0;
    // Code 0: a snapshot taken earlier (CActionLayerState::Capture) is the
    // state before, for an edit that decides only at its end whether it
    // becomes a step.
    virtual void RecordBefore(std::shared_ptr<const CActionLayerState> state, int value) = 0;

    void SetBeforeData(const void *data, int value) { RecordBefore(data, value); }
    void SetAfterData(const void *data, int value) { RecordAfter(data, value); }
    void SetBeforeData(int time, int value) { RecordBefore(time, value); }
    void SetAfterData(int time, int value) { RecordAfter(time, value); }
};
