#pragma once
// The undo/redo manager: a bounded list of undoable operations and a redo list.
//
// executeUndoOperation() moves the newest operation to the redo list and
// broadcasts WM_MSG_EXECUTE_UNDO with its before-state; executeRedoOperation()
// moves it back and broadcasts WM_MSG_EXECUTE_REDO with its after-state. Both
// go over kmoLib::NotifyObservers with context value = the operation code,
// wParam = 0 and lParam as below. The owner of that kind of data restores it.
//
// lParam per code (read it with the helpers below):
//   0 action data    const KVXUndoActionState*: {value, code, layer state};
//                    pLayerState->GetData() yields the restored LayerData
//   1 mark lines     const CMarkLineContainer*: the restored lines (copy them)
//   2 frame time     the time value itself (an integer, no pointer)
//   3 music file     const char*: zero-terminated UTF-8 path, "" for no music
//   4 template list  const CStringListContainer*: the restored file list
// The objects behind an lParam are the manager's and read-only to receivers.
// They stay valid at least until every event posted to the GUI thread's queue
// before the broadcast returned has been handled (the manager releases them
// from a low-priority event it posts to itself), also when the lists are
// cleared in the meantime.
//
// The undo list holds at most CIniConfig's undo depth operations (default
// 100); the oldest is dropped beyond that. A new operation empties the redo
// list. The manager lives on the GUI thread and is used there only.
#include "Constants.h"
#include "IOperation.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QObject>
#include <deque>
#include <memory>
#include <vector>

class CActionBlockDataManager;
class CActionLayerState;
class CMarkLineContainer;
class CStringListContainer;

// Restored state of an operation of code 0.
struct KVXUndoActionState
{
    int nValue;                           // value recorded with the state (music cursor time)
    int nCode;                            // always Constants::eOperateActionData
    const CActionLayerState *pLayerState; // the restored action data
};

class KVXUndoRedoManager : public QObject
{
    Q_OBJECT
public:
    static KVXUndoRedoManager *getInstance();

    explicit KVXUndoRedoManager(QObject *parent = nullptr);
    ~KVXUndoRedoManager() override;

    // A new operation of code (0..4), owned by the manager; null for another code.
    IOperation *createOperation(int code);
    // Undo / redo the newest step; false when the list is empty.
    bool executeUndoOperation();
    bool executeRedoOperation();
    // Empties both lists and drops operations still waiting for their after-state.
    void clearAllList();

    int getUndoListSize() const { return int(m_undo.size()); }
    int getRedoListSize() const { return int(m_redo.size()); }
    // Current bound of the undo list (from the settings).
    int getUndoDepth() const;

    // lParam readers (null / 0 for an lParam of 0).
    static const KVXUndoActionState *actionStateOf(LPARAM lParam);
    static const CActionLayerState *layerStateOf(LPARAM lParam);
    // The restored action data as a data model (read on first use).
    static const CActionBlockDataManager *actionDataOf(LPARAM lParam);
    static const CMarkLineContainer *markLinesOf(LPARAM lParam);
    static int frameTimeOf(LPARAM lParam);
    static const char *musicPathOf(LPARAM lParam);
    static const CStringListContainer *templateListOf(LPARAM lParam);

    // The action data after the newest step that recorded it (null when
    // none): a snapshot taken now shares the records that did not change.
    std::shared_ptr<const CActionLayerState> newestAfterLayer() const;

    // Number of broadcast states still held for events in flight (tests).
    int pendingBroadcastCount() const { return int(m_inFlight.size()); }

signals:
    void sigUndoListSizeChanged(int size);
    void sigRedoListSizeChanged(int size);

protected:
    void customEvent(QEvent *event) override;

private:
    class Operation;
    friend class Operation;
    void operationCompleted(Operation *op);
    void broadcast(int msgId, Operation *op, bool before);
    void keepAlive(std::shared_ptr<const void> state);
    void releaseUpTo(quint64 generation);
    void emitSizes(int oldUndo, int oldRedo);

    std::vector<std::unique_ptr<Operation>> m_pending;
    std::deque<std::unique_ptr<Operation>> m_undo;
    std::vector<std::unique_ptr<Operation>> m_redo;
    struct InFlight
    {
        quint64 generation;
        std::shared_ptr<const void> state;
    };
    std::vector<InFlight> m_inFlight;
    quint64 m_generation = 0;
};
