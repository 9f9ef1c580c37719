/*
 * Keeps each undoable step as an Operation in one of three owned lists: m_pending (created, not
 * yet complete), the undo deque and the redo vector. An Operation copies the caller's data into an
 * immutable State at each Record call. Recording the after-state calls operationCompleted, which
 * moves the step from pending to undo, empties redo and trims the undo list to the depth. Undo and
 * redo move the newest step between the lists, emit the size signals and then broadcast the
 * before- or after-state. Every State an lParam points at is held in m_inFlight under a generation
 * number until a low-priority ReleaseEvent the manager posts to itself drops it.
 */
#include "KVXUndoRedoManager.h"

#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "CIniConfig.h"
#include "CMarkLineContainer.h"
#include "CStringListContainer.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace {

// Used when the settings give a depth of zero or less.
constexpr int kDefaultUndoDepth = 100;

QEvent::Type releaseEventType()
{
    // The function-local static registers the type once, so every ReleaseEvent and customEvent
    // compare against the same value.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Asks the manager to drop the broadcast states up to a generation.
class ReleaseEvent : public QEvent
{
public:
    explicit ReleaseEvent(quint64 generation) : QEvent(releaseEventType()), m_generation(generation) {}
    quint64 generation() const { return m_generation; }

private:
    quint64 m_generation;
};

// One recorded state. Immutable once made, shared by the operation and the
// broadcasts that carry it.
struct State
{
    // For code 2 this is the time itself; for the other codes it is the value passed with the
    // record call.
    int value = 0;
    std::shared_ptr<const CActionLayerState> layer; // code 0
    QByteArray bytes;                               // code 3: the path with its terminator
    std::shared_ptr<CMarkLineContainer> lines;
    std::shared_ptr<CStringListContainer> files;
};

// What a code-0 broadcast points at.
struct ActionBroadcast
{
    // Receivers get a pointer to record, and record.pLayerState is a raw pointer, so layer holds
    // the snapshot for as long as this object is kept alive.
    KVXUndoActionState record{};
    std::shared_ptr<const CActionLayerState> layer;
};

// Set by getInstance; destroyInstance deletes it when QCoreApplication shuts down, and the
// destructor clears it if the singleton is deleted some other way.
KVXUndoRedoManager *s_instance = nullptr;

void destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

} // namespace

class KVXUndoRedoManager::Operation : public IOperation
{
public:
    Operation(KVXUndoRedoManager *manager, int code) : m_manager(manager), m_code(code) {}

    int GetOperateCode() const override { return m_code; }
    bool HasBefore() const override { return bool(m_before); }
    bool HasAfter() const override { return bool(m_after); }

    void RecordBefore(const void *data, int value) override { m_before = capture(data, value, true); }
    void RecordAfter(const void *data, int value) override
    {
        // Every call notifies the manager. For a step already in a list the manager returns at
        // once, so a second after-state only replaces the first.
        m_after = capture(data, value, false);
        m_manager->operationCompleted(this);
    }
    void RecordBefore(std::shared_ptr<const CActionLayerState> layer, int value) override
    {
        // Only code 0 records snapshots; for other codes the call leaves the before-state
        // unchanged.
        if (m_code != Constants::eOperateActionData)
            return;
        auto state = std::make_shared<State>();
        state->value = value;
        // A null snapshot becomes an empty capture. It is then passed with the newest step's
        // after-layer so that records which did not change are shared.
        state->layer = CActionLayerState::ShareWith(layer ? std::move(layer) : CActionLayerState::Capture(nullptr),
                                                    m_manager->newestAfterLayer());
        m_before = state;
    }
    void RecordBefore(int time, int value) override
    {
        // For the other codes the int form falls back to the pointer form with null data, so the
        // time is dropped and an empty state is recorded.
        if (m_code == Constants::eOperateFrameTime)
            m_before = timeState(time);
        else
            RecordBefore(static_cast<const void *>(nullptr), value);
    }
    void RecordAfter(int time, int value) override
    {
        if (m_code == Constants::eOperateFrameTime) {
            m_after = timeState(time);
            m_manager->operationCompleted(this);
        } else {
            RecordAfter(static_cast<const void *>(nullptr), value);
        }
    }

    std::shared_ptr<const State> before() const { return m_before; }
    std::shared_ptr<const State> after() const { return m_after; }

private:
    static std::shared_ptr<const State> timeState(int time)
    {
        auto state = std::make_shared<State>();
        state->value = time;
        return state;
    }

    std::shared_ptr<const State> capture(const void *data, int value, bool isBefore) const
    {
        auto state = std::make_shared<State>();
        state->value = value;
        switch (m_code) {
        case Constants::eOperateActionData: {
            // Groups that did not change hand over the record they already
            // have, so a step costs what the edit changed. A state equal to
            // its neighbour (the newest step's after-state, or this step's
            // before-state) is that neighbour.
            const auto neighbour = isBefore ? m_manager->newestAfterLayer() : m_before ? m_before->layer : nullptr;
            state->layer = CActionLayerState::Capture(static_cast<const CActionBlockDataManager *>(data), neighbour);
            break;
        }
        case Constants::eOperateMarkLines: {
            // A new container per state, so later changes to the caller's lines do not reach the
            // recorded step.
            state->lines = std::make_shared<CMarkLineContainer>();
            state->lines->cloneLines(static_cast<const CMarkLineContainer *>(data));
            break;
        }
        case Constants::eOperateFrameTime:
            // The pointer form carries no time; the value is taken instead.
            break;
        case Constants::eOperateMusicFile: {
            const char *path = static_cast<const char *>(data);
            // A null path is stored as an empty array. constData() stays zero-terminated, so the
            // broadcast yields "" for "no music".
            state->bytes = QByteArray(path ? path : "");
            break;
        }
        case Constants::eOperateTemplateList: {
            state->files = std::make_shared<CStringListContainer>();
            // A null list leaves the new container as it was constructed.
            if (const auto *files = static_cast<const CStringListContainer *>(data))
                state->files->setFiles(files->getFiles());
            break;
        }
        default:
            break;
        }
        return state;
    }

    KVXUndoRedoManager *m_manager;
    int m_code;
    std::shared_ptr<const State> m_before;
    std::shared_ptr<const State> m_after;
};

KVXUndoRedoManager *KVXUndoRedoManager::getInstance()
{
    // Created on the first call.
    if (!s_instance) {
        s_instance = new KVXUndoRedoManager;
        qAddPostRoutine(destroyInstance);
    }
    return s_instance;
}

KVXUndoRedoManager::KVXUndoRedoManager(QObject *parent) : QObject(parent) {}

KVXUndoRedoManager::~KVXUndoRedoManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

int KVXUndoRedoManager::getUndoDepth() const
{
    // Read on every completion, so a changed setting applies from the next step.
    const int depth = CIniConfig::getInstance()->getValueUndoDepth();
    return depth > 0 ? depth : kDefaultUndoDepth;
}

IOperation *KVXUndoRedoManager::createOperation(int code)
{
    // An out-of-range code returns null and creates nothing.
    if (code < Constants::eOperateActionData || code > Constants::eOperateTemplateList)
        return nullptr;
    m_pending.push_back(std::make_unique<Operation>(this, code));
    return m_pending.back().get();
}

std::shared_ptr<const CActionLayerState> KVXUndoRedoManager::newestAfterLayer() const
{
    // Scans from the newest step and skips other codes. With undo codes [0, 1, 0, 1] it returns
    // the third step's after-layer. Steps in the redo list are never considered.
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it) {
        if ((*it)->GetOperateCode() == Constants::eOperateActionData && (*it)->after())
            return (*it)->after()->layer;
    }
    return nullptr;
}

void KVXUndoRedoManager::operationCompleted(Operation *op)
{
    // Sizes are taken first so emitSizes signals only on an actual change.
    const int oldUndo = getUndoListSize();
    const int oldRedo = getRedoListSize();
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [op](const std::unique_ptr<Operation> &p) { return p.get() == op; });
    if (pending == m_pending.end())
        return; // already in a list: the new after-state simply replaces the old one
    // An after-state without a before-state leaves the step in m_pending. A later RecordBefore
    // followed by RecordAfter completes it.
    if (!op->HasBefore())
        return; // not a complete step; it stays pending until the lists are cleared
    // Move first, then erase the now-empty slot from m_pending.
    m_undo.push_back(std::move(*pending));
    m_pending.erase(pending);
    // A new step destroys every operation waiting for redo.
    m_redo.clear();
    const size_t depth = size_t(getUndoDepth());
    // Example: with a depth of 100 and 101 steps, the oldest is popped. If the setting drops to
    // 50, the next completion leaves 101 steps and pops 51 of them.
    while (m_undo.size() > depth)
        m_undo.pop_front();
    emitSizes(oldUndo, oldRedo);
}

bool KVXUndoRedoManager::executeUndoOperation()
{
    if (m_undo.empty())
        return false;
    const int oldUndo = getUndoListSize();
    const int oldRedo = getRedoListSize();
    // Moving a unique_ptr keeps the object at the same address, so op stays valid after the move.
    Operation *op = m_undo.back().get();
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    // The size signals fire before the broadcast, so listeners see the new sizes while receivers
    // restore the state.
    emitSizes(oldUndo, oldRedo);
    broadcast(WM_MSG_EXECUTE_UNDO, op, true);
    return true;
}

bool KVXUndoRedoManager::executeRedoOperation()
{
    if (m_redo.empty())
        return false;
    const int oldUndo = getUndoListSize();
    const int oldRedo = getRedoListSize();
    Operation *op = m_redo.back().get();
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    emitSizes(oldUndo, oldRedo);
    broadcast(WM_MSG_EXECUTE_REDO, op, false);
    return true;
}

void KVXUndoRedoManager::clearAllList()
{
    const int oldUndo = getUndoListSize();
    const int oldRedo = getRedoListSize();
    // Pending operations are deleted as well. States already in m_inFlight stay until their
    // release events run.
    m_pending.clear();
    m_undo.clear();
    m_redo.clear();
    emitSizes(oldUndo, oldRedo);
}

void KVXUndoRedoManager::broadcast(int msgId, Operation *op, bool before)
{
    const int code = op->GetOperateCode();
    const std::shared_ptr<const State> state = before ? op->before() : op->after();
    // Nothing is broadcast when the chosen state was never recorded.
    if (!state)
        return;
    LPARAM lParam = 0;
    switch (code) {
    case Constants::eOperateActionData: {
        // A fresh ActionBroadcast per broadcast. record points at the layer this object holds.
        auto restored = std::make_shared<ActionBroadcast>();
        restored->layer = state->layer;
        restored->record.nValue = state->value;
        restored->record.nCode = code;
        restored->record.pLayerState = restored->layer.get();
        // lParam points into restored, which keepAlive holds.
        lParam = reinterpret_cast<LPARAM>(&restored->record);
        keepAlive(restored);
        break;
    }
    case Constants::eOperateMarkLines:
        lParam = reinterpret_cast<LPARAM>(state->lines.get());
        keepAlive(state);
        break;
    case Constants::eOperateFrameTime:
        // The time travels in lParam by value, so nothing needs to be held.
        lParam = LPARAM(state->value);
        break;
    case Constants::eOperateMusicFile:
        // Points into the kept State's byte array, which is zero-terminated.
        lParam = reinterpret_cast<LPARAM>(state->bytes.constData());
        keepAlive(state);
        break;
    case Constants::eOperateTemplateList:
        lParam = reinterpret_cast<LPARAM>(state->files.get());
        keepAlive(state);
        break;
    default:
        return;
    }
    // The operation may be deleted by a receiver (a new edit empties the redo
    // list); only the kept states are used from here on.
    kmoLib::NotifyObservers(msgId, DWORD(code), 0, lParam);
}

void KVXUndoRedoManager::keepAlive(std::shared_ptr<const void> state)
{
    // Generations rise strictly from 1, so every held state has a distinct number.
    const quint64 generation = ++m_generation;
    m_inFlight.push_back({generation, std::move(state)});
    // Posted at low priority: it is delivered after every event of normal
    // priority that receivers post while the broadcast runs.
    if (QCoreApplication::instance())
        QCoreApplication::postEvent(this, new ReleaseEvent(generation), Qt::LowEventPriority);
}

void KVXUndoRedoManager::releaseUpTo(quint64 generation)
{
    // Drops every entry up to and including the given generation. A release event therefore also
    // covers older states whose own events have not run yet.
    m_inFlight.erase(std::remove_if(m_inFlight.begin(), m_inFlight.end(),
                                    [generation](const InFlight &f) { return f.generation <= generation; }),
                     m_inFlight.end());
}

void KVXUndoRedoManager::customEvent(QEvent *event)
{
    // Other custom event types are ignored.
    if (event->type() == releaseEventType())
        releaseUpTo(static_cast<ReleaseEvent *>(event)->generation());
}

void KVXUndoRedoManager::emitSizes(int oldUndo, int oldRedo)
{
    if (getUndoListSize() != oldUndo)
        emit sigUndoListSizeChanged(getUndoListSize());
    if (getRedoListSize() != oldRedo)
        emit sigRedoListSizeChanged(getRedoListSize());
}

const KVXUndoActionState *KVXUndoRedoManager::actionStateOf(LPARAM lParam)
{
    // Meaningful only for a code-0 broadcast, whose lParam points at a KVXUndoActionState.
    return reinterpret_cast<const KVXUndoActionState *>(lParam);
}

const CActionLayerState *KVXUndoRedoManager::layerStateOf(LPARAM lParam)
{
    const KVXUndoActionState *state = actionStateOf(lParam);
    // An lParam of 0 gives null.
    return state ? state->pLayerState : nullptr;
}

const CActionBlockDataManager *KVXUndoRedoManager::actionDataOf(LPARAM lParam)
{
    const CActionLayerState *layer = layerStateOf(lParam);
    return layer ? layer->DataManager() : nullptr;
}

const CMarkLineContainer *KVXUndoRedoManager::markLinesOf(LPARAM lParam)
{
    return reinterpret_cast<const CMarkLineContainer *>(lParam);
}

int KVXUndoRedoManager::frameTimeOf(LPARAM lParam)
{
    // For code 2 the lParam is the time itself.
    return int(lParam);
}

const char *KVXUndoRedoManager::musicPathOf(LPARAM lParam)
{
    return reinterpret_cast<const char *>(lParam);
}

const CStringListContainer *KVXUndoRedoManager::templateListOf(LPARAM lParam)
{
    return reinterpret_cast<const CStringListContainer *>(lParam);
}
