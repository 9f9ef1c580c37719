/*
 * Holds one project's timeline layers (time, music and motion) as a widget, loads and saves them
 * through ActionFileContainer, drives motion playback through an IGroupDataPlay player, and
 * reports selection and panel changes to the sink given to Connect. SetData checks the whole
 * container, rebuilds the layers and hands each record's groups or bytes to its layer; GetData
 * writes the layers back in list order. The player reports positions and ends through
 * OnPlayPosition and OnPlayFinished, which move to the widget's thread, throttle cursor moves, and
 * reach slotOnMotionPosChanged through a queued signal. The playing flags, the pause point
 * m_resume and the last reported group and frame are shared by the start, pause, stop and report
 * paths. Bus messages come in through OnNotify and are handled in customEvent, where undo and redo
 * reload the motion layer.
 */
#include "CUILayerManager.h"

#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "CUILayerCommonImpl.h"
#include "CUIMainLayerLayout.h"
#include "CUIMotionLayer.h"
#include "CUIMusicLayer.h"
#include "CUITimeLayer.h"
#include "ILayerOptionHandler.h"
#include "KVXBase.h"
#include "KVXUndoRedoManager.h"
#include "LayerSharedFlags.h"
#include "MirvoRobotLog.h"
#include "kmoEvent.h"
#include "kmoMessageIds.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOption>
#include <QThread>
#include <QVBoxLayout>
#include <vector>

namespace {
// Shortest time between two cursor moves by playback positions (about a display frame).
constexpr qint64 kCursorIntervalMs = 15;
// Layer type ids as ILayerUI::GetType returns them; GetLayer and CreateLayer look layers up by
// these values.
constexpr int kTimeLayer = 0;
constexpr int kMotionLayer = 1;
constexpr int kMusicLayer = 4;
} // namespace

// Returns false on a null out pointer or a failed allocation; the manager has no parent until
// Connect and is released with Disconnect, which deletes it.
bool CreateUILayerManager(IUILayerManager **out)
{
    if (!out)
        return false;
    // The nothrow form turns an allocation failure into a false return instead of an exception.
    auto *manager = new (std::nothrow) CUILayerManager;
    if (!manager)
        return false;
    *out = manager;
    return true;
}

CUILayerManager::CUILayerManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CUILayerManager"));
    resize(600, 450);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Queued, so the slot runs from the event loop after HandlePlayPosition has returned, even
    // when it was emitted on this thread.
    connect(this, &CUILayerManager::sigOnMotionPosChanged, this, &CUILayerManager::slotOnMotionPosChanged,
            Qt::QueuedConnection);
    // Single-shot timer that delivers the latest throttled playback position once the minimum
    // interval has passed.
    m_pCursorTimer = new QTimer(this);
    m_pCursorTimer->setSingleShot(true);
    connect(m_pCursorTimer, &QTimer::timeout, this, [this] {
        // DropPendingCursor may clear the pending flag after the timer was started; then the
        // timeout does nothing.
        if (!m_bCursorPending)
            return;
        m_bCursorPending = false;
        // Restarting the clock makes the next position measure its interval from this move.
        m_lastCursorMove.start();
        HandlePlayPosition(m_nPendingTicks);
    });
    // These bus messages reach OnNotify only after EnableRecvNotify(1).
    AddSubscribe({WM_MSG_EXECUTE_REDO, WM_MSG_EXECUTE_UNDO, NOTIFY_MSG_PLAY_MOTION, NOTIFY_MSG_PLAY_MUSIC,
                  NOTIFY_MSG_UNITED_PLAY, NOTIFY_MSG_STOP_PLAY});
    EnableRecvNotify(1);
}

// Notifications are switched off first so no bus message is posted during teardown; the player
// goes before the layers whose data manager it was initialised with.
CUILayerManager::~CUILayerManager()
{
    EnableRecvNotify(0);
    ReleasePlayer();
    RemoveAllLayers();
}

// ------------------------------------------------------------- connection

bool CUILayerManager::Connect(QWidget *parent, IUILayerManager_Event *sink)
{
    // Connect may run more than once: the layout is built only on the first call, while the parent
    // and sink are replaced each time; it always returns true.
    setParent(parent);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    if (!m_pLayout) {
        m_pLayout = new QVBoxLayout(this);
        m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
        m_pLayout->setSpacing(2);
        m_pLayout->setContentsMargins(0, 0, 0, 0);
        m_pLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
    m_pSink = sink;
    return true;
}

// The object deletes itself, so the caller must not touch the pointer afterwards; the layers are
// removed while m_pSink is still set, so the sink hears of every removed panel.
void CUILayerManager::Disconnect()
{
    ReleasePlayer();
    disconnect();
    RemoveAllLayers();
    delete this;
}

QWidget *CUILayerManager::GetWidget()
{
    return this;
}

// Safe to call repeatedly; the member is cleared before Release runs, so m_pPlayer is already null
// during it.
void CUILayerManager::ReleasePlayer()
{
    if (m_pPlayer) {
        IGroupDataPlay *player = m_pPlayer;
        m_pPlayer = nullptr;
        player->Release(); // joins the playback thread
    }
    m_bMotionPlaying = false;
}

// ----------------------------------------------------------- load and save

bool CUILayerManager::SetData(char *data, int length)
{
    std::vector<ActionFileLayer> records;
    // A null pointer or zero length means an empty project: the three layers are created without
    // data; a negative length is refused.
    const bool hasContainer = data && length != 0;
    if (hasContainer) {
        // The whole container is checked before anything is replaced, so a
        // refused file leaves the open project as it was.
        QString error;
        if (length < 0 ||
            !ActionFileContainer::Read(data, length, &records, &error, ActionFileContainer::LayerBytes::ModelOnly)) {
            // The reader's own message is kept when it gave one, so GetLastLoadError can show why
            // the file was refused.
            m_strLastLoadError = error.isEmpty() ? tr("The project data is not valid.") : error;
            MirvoRobotLog::getInstance()->printError(QStringLiteral("Project refused: %1").arg(m_strLastLoadError));
            return false;
        }
    }
    m_strLastLoadError.clear();

    // Playback is stopped and the pause point dropped before the layers go, since both refer to
    // the old motion data.
    StopPlay();
    m_resume = ResumePoint();
    RemoveAllLayers();
    // Defaults are assigned directly rather than through SetTimeScale or SetCellCount; the layers
    // created next start from them.
    m_nTimeScale = 10;
    m_nCellCount = 10;
    m_bMotionModified = false;
    m_bMusicModified = false;
    // Creation order fixes the list order: AddLayer tags each layer after the previous one, and
    // GetData writes records in this same order.
    CreateLayer(kTimeLayer);
    CreateLayer(kMusicLayer);
    CreateLayer(kMotionLayer);

    if (hasContainer) {
        for (ActionFileLayer &record : records) {
            // A record whose type has no created layer (any type besides 0, 1 and 4) is skipped
            // without error.
            ILayerUI *layer = GetLayer(int(record.nType));
            if (!layer)
                continue;
            // The new layer takes over the groups the check has read already.
            CActionBlockDataManager *data = layer->GetActionBlockDataManager();
            // Motion and music records that came with a model have their groups moved into the
            // layer; all others are loaded from their raw bytes.
            if (record.model && data) {
                data->TakeGroupsFrom(*record.model);
                continue;
            }
            QByteArray copy = record.data; // the layer keeps nothing of this memory
            layer->SetData(copy.data(), copy.size());
        }
        // The music folder is loaded only after every record has been applied.
        if (ILayerUI *music = GetLayer(kMusicLayer))
            music->LoadMusicFolder();
    }
    RefreshTitle();

    // Without a sink the project is loaded but no panel or selection is announced.
    if (!m_pSink)
        return true;
    ILayerUI *motion = GetLayer(kMotionLayer);
    if (!motion)
        return true;
    ILayerOptionHandler *panel = motion->GetOptionHandler();
    m_pSink->OnLayerOptionHandler(panel);
    {
        // Group id 0 with frame -1 announces the data without a chosen group, as ReloadMotionLayer
        // also does when it finds no group.
        GroupListUpdateScope scope;
        m_pSink->OnActionBlockDataManager(motion->GetActionBlockDataManager(), 0, -1);
        SetMusicSelection(motion->GetActionBlockDataManager(), 0, 0);
    }
    // A simulated click at the panel's current time (0 without a panel) selects whatever lies
    // under the cursor.
    motion->OnLButtonDown(panel ? panel->GetCurrentTime() : 0, 0, 0, 0.0f);
    return true;
}

QString CUILayerManager::GetLastLoadError()
{
    return m_strLastLoadError;
}

// Fails only on null out pointers or when Write fails; a layer whose GetData fails still adds a
// record, with empty data.
bool CUILayerManager::GetData(char **data, int *length)
{
    if (!data || !length)
        return false;
    std::vector<ActionFileLayer> records;
    records.reserve(m_layers.size());
    for (ILayerUI *layer : m_layers) {
        ActionFileLayer record;
        record.nType = quint32(layer->GetType());
        // The motion and music layers' data models are written straight into
        // the container; the others hand over their bytes.
        const bool modelLayer =
            record.nType == ActionFileContainer::kLayerMotion || record.nType == ActionFileContainer::kLayerMusic;
        // A motion or music layer without a data manager falls back to handing over its bytes.
        if (const CActionBlockDataManager *model = modelLayer ? layer->GetActionBlockDataManager() : nullptr) {
            record.source = model;
        } else {
            char *bytes = nullptr;
            int size = 0;
            if (layer->GetData(&bytes, &size) && bytes && size > 0)
                record.data = QByteArray(bytes, size);
            // The layer's buffer is released with delete[], so a layer's GetData must allocate it
            // with new[].
            delete[] bytes;
        }
        records.push_back(std::move(record));
    }
    return ActionFileContainer::Write(records, data, length);
}

void CUILayerManager::UpdateLayerTimes()
{
    if (ILayerUI *motion = GetLayer(kMotionLayer))
        motion->UpdateLayerTimes();
    if (ILayerUI *music = GetLayer(kMusicLayer))
        music->UpdateLayerTimes();
}

bool CUILayerManager::SetMotionLayerData(char *data, int length)
{
    // Returns the layer's own load result; false without a sink or motion layer, in which case
    // nothing is loaded.
    return ReloadMotionLayer([data, length](ILayerUI *motion) { return motion->SetData(data, length); });
}

// Loads new data into the motion layer through the given function, grows the timeline to fit,
// picks a group to select and announces it to the sink and the music panel.
bool CUILayerManager::ReloadMotionLayer(const std::function<bool(ILayerUI *)> &load)
{
    ILayerUI *motion = GetLayer(kMotionLayer);
    if (!m_pSink || !motion)
        return false;
    // The group shown before the restore; it stays shown when the cursor
    // lies outside every restored group.
    int shownGroupId = 0;
    if (const CActionBlockDataManager *before = motion->GetActionBlockDataManager())
        shownGroupId = before->getGroupIDSelectedFirst();
    m_resume = ResumePoint(); // the paused run's frames are gone
    const bool loaded = load(motion);
    // The restored groups may reach further than the timeline does now.
    const int end = GetMaxLayerEndTime(0);
    // Cells hold 100 time units each plus 5 spare: an end of 1250 needs 12 + 5 + 1 = 18 cells, an
    // end of 1200 needs 17; the count only grows here.
    const int needed = end / 100 + 5 + (end % 100 != 0 ? 1 : 0);
    if (needed > m_nCellCount)
        SetCellCount(needed);
    m_pSink->OnLayerOptionHandler(motion->GetOptionHandler());
    CActionBlockDataManager *manager = motion->GetActionBlockDataManager();
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    int groupId = 0;
    if (manager) {
        // Selection order: the group under the cursor at its frame; else the group shown before at
        // frame 0; else the last group at frame 0; else id 0 and nothing is selected.
        manager->getSelectGroupFrameArrayIndex(float(GetCurrentTime()), groupIndex, frameIndex, offset);
        if (const CActionBlockGroupManager *group = manager->GetAt(groupIndex)) {
            groupId = group->GetID();
        } else if (const CActionBlockGroupManager *shown = manager->FindBlockData(shownGroupId)) {
            groupId = shown->GetID();
            frameIndex = 0;
        } else if (manager->GetCount() > 0) {
            groupId = manager->GetAt(manager->GetCount() - 1)->GetID();
            frameIndex = 0;
        }
        if (groupId > 0) {
            manager->clearAllGroupIDSelect();
            manager->setGroupIDSelected(groupId, true);
        }
    }
    // g_bUpdateGroupList is true only while the sink and music panel are told, then reset;
    // g_bGroupDataEdited stays set.
    g_bGroupDataEdited = true;
    g_bUpdateGroupList = true;
    m_pSink->OnActionBlockDataManager(manager, groupId, frameIndex);
    SetMusicSelection(manager, groupId, frameIndex);
    g_bUpdateGroupList = false;
    return loaded;
}

// ------------------------------------------------------------------ layers

bool CUILayerManager::AddLayer(ILayerUI *layer)
{
    // Refuses null and a type already present. The first layer gets tag (0, 0); each later one
    // copies the previous first value and adds the previous layer's offset to its second, e.g.
    // previous (0, 40) with offset 20 gives (0, 60).
    if (!layer || GetLayer(layer->GetType()))
        return false;
    if (m_layers.isEmpty()) {
        layer->SetLayerTag(0, 0);
    } else {
        int first = 0;
        int second = 0;
        ILayerUI *last = m_layers.last();
        last->GetLayerTag(&first, &second);
        layer->SetLayerTag(first, second + last->GetLayerOffset());
    }
    m_layers.append(layer);
    return true;
}

// Only types 0, 1 and 4 are built; the motion layer also gets the navigation kept by
// SetLibTreeNavigation, and a layer AddLayer refuses is destroyed again.
bool CUILayerManager::CreateLayer(int type)
{
    if (GetLayer(type))
        return false;
    CUILayerCommonImpl *layer = nullptr;
    switch (type) {
    case kTimeLayer:
        layer = new CUITimeLayer;
        break;
    case kMotionLayer:
        layer = new CUIMotionLayer;
        break;
    case kMusicLayer:
        layer = new CUIMusicLayer;
        break;
    default:
        return false;
    }
    layer->SetLayerManager(this);
    layer->Connect(this);
    if (type == kMotionLayer)
        layer->SetLibTreeNavigation(m_pLibTreeNavigation);
    if (!AddLayer(layer)) {
        DestroyLayer(layer);
        return false;
    }
    return true;
}

ILayerUI *CUILayerManager::GetLayer(int type)
{
    for (ILayerUI *layer : m_layers) {
        if (layer->GetType() == type)
            return layer;
    }
    return nullptr;
}

// The sink is told the panel goes away before the layer disconnects and is deleted; the caller
// must already have taken the layer out of m_layers.
void CUILayerManager::DestroyLayer(ILayerUI *layer)
{
    if (m_pSink)
        m_pSink->OnLayerOptionHandlerRemoved(layer->GetOptionHandler());
    layer->Disconnect();
    delete layer;
}

bool CUILayerManager::RemoveLayer(int type)
{
    ILayerUI *layer = GetLayer(type);
    if (!layer)
        return false;
    m_layers.removeOne(layer);
    DestroyLayer(layer);
    PlaceLayersAfterRemoval();
    return true;
}

// The first two layers keep their tags; from index 2 on, the second value becomes index times the
// layer's own offset, e.g. index 2 with offset 30 gives 60.
void CUILayerManager::PlaceLayersAfterRemoval()
{
    for (int i = 2; i < m_layers.size(); ++i) {
        int first = 0;
        int second = 0;
        m_layers[i]->GetLayerTag(&first, &second);
        m_layers[i]->SetLayerTag(first, i * m_layers[i]->GetLayerOffset());
    }
}

void CUILayerManager::RemoveAllLayers()
{
    // The list is copied and cleared first, so during destruction GetLayer finds none of these
    // layers.
    const QList<ILayerUI *> layers = m_layers;
    m_layers.clear();
    for (ILayerUI *layer : layers)
        DestroyLayer(layer);
}

int CUILayerManager::GetLayerCount()
{
    return m_layers.size();
}

ILayerUI *CUILayerManager::GetLayerAt(int index)
{
    // Any index outside the list gives nullptr.
    return index >= 0 && index < m_layers.size() ? m_layers.at(index) : nullptr;
}

ILayerOptionHandler *CUILayerManager::PanelOf(int type)
{
    ILayerUI *layer = GetLayer(type);
    return layer ? layer->GetOptionHandler() : nullptr;
}

CUILayerCommonImpl *CUILayerManager::CommonLayer(int type)
{
    // Null for a missing type and for layers that are not CUILayerCommonImpl.
    return dynamic_cast<CUILayerCommonImpl *>(GetLayer(type));
}

// ------------------------------------------------------ selection, geometry

int CUILayerManager::GetCurrentTime()
{
    // The music panel owns the cursor; without it every caller sees 100.
    ILayerOptionHandler *music = PanelOf(kMusicLayer);
    return music ? music->GetCurrentTime() : 100;
}

int CUILayerManager::GetMusicTime()
{
    return GetCurrentTime();
}

void CUILayerManager::SetOptionSelection(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    // Only forwards to the sink; the music panel is updated separately by SetMusicSelection.
    if (m_pSink)
        m_pSink->OnActionBlockDataManager(manager, groupId, frameIndex);
}

void CUILayerManager::Set3DRobotView(IKVXRobot3DView *view)
{
    m_pView = view;
    if (ILayerOptionHandler *panel = PanelOf(kMotionLayer))
        panel->Set3DRobotView(view);
}

IKVXRobot3DView *CUILayerManager::Get3DRobotView()
{
    return m_pView;
}

void CUILayerManager::SetLibTreeNavigation(ILibTreeNavigation *navigation)
{
    // Kept, so that the motion layer of every later project gets it too.
    m_pLibTreeNavigation = navigation;
    if (ILayerUI *motion = GetLayer(kMotionLayer))
        motion->SetLibTreeNavigation(navigation);
}

// Types 1 to 4 count, so the time layer never sets the end: with atLeast 0, a motion end of 1250
// and a music end of 900 give 1250.
int CUILayerManager::GetMaxLayerEndTime(int atLeast)
{
    int result = atLeast;
    for (ILayerUI *layer : m_layers) {
        const int type = layer->GetType();
        if (type >= 1 && type <= 4)
            result = qMax(result, layer->GetLayerEndTime());
    }
    return result;
}

void CUILayerManager::SetTimeScale(int msPerTick)
{
    if (msPerTick < 1)
        return; // playback and every time conversion rely on a scale of at least 1
    m_nTimeScale = msPerTick;
    // The music panel is kept at the same scale as the manager.
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->SetTimeScale(m_nTimeScale);
}

void CUILayerManager::RequestTimeScale(int msPerTick)
{
    if (m_pSink)
        m_pSink->RequestTimeScale(msPerTick);
}

int CUILayerManager::GetTimeScale()
{
    return m_nTimeScale;
}

int CUILayerManager::GetCellSpace()
{
    return m_nCellSpace;
}

void CUILayerManager::SetCellSpace(int space)
{
    m_nCellSpace = space;
}

int CUILayerManager::GetCellWidth()
{
    return m_nCellWidth;
}

void CUILayerManager::SetCellWidth(int width)
{
    m_nCellWidth = width;
}

int CUILayerManager::GetCellCount()
{
    return m_nCellCount;
}

void CUILayerManager::SetCellCount(int cells)
{
    // Also passes the count to the music panel; SetData assigns the field directly instead.
    m_nCellCount = cells;
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->SetCellCount(cells);
}

int CUILayerManager::GetLayoutState()
{
    // Without a sink the layout state is 0.
    return m_pSink ? m_pSink->GetLayoutState() : 0;
}

void CUILayerManager::SelectLayer(int type)
{
    ILayerUI *layer = GetLayer(type);
    if (!layer)
        return;
    if (m_pSink)
        m_pSink->OnLayerOptionHandler(layer->GetOptionHandler());
    // A simulated click at m_nDefaultSelectTime makes the newly shown layer select what lies
    // there.
    layer->OnLButtonDown(m_nDefaultSelectTime, 0, 0, 0.0f);
}

void CUILayerManager::SelectLayerAt(int type, int a, int b, int c, int d)
{
    ILayerUI *layer = GetLayer(type);
    if (!layer)
        return;
    if (m_pSink) {
        m_pSink->OnLayerOptionHandler(layer->GetOptionHandler());
        // The four values are passed to the sink unchanged.
        m_pSink->OnLayerSelected(layer->GetOptionHandler(), type, a, b, c, d);
    }
    layer->OnLButtonDown(m_nDefaultSelectTime, 0, 0, 0.0f);
}

void CUILayerManager::SetMusicSelection(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->SetActionBlockDataManager(manager, groupId, frameIndex);
}

void CUILayerManager::SetMusicGroupAndTime(int groupId, float ticks)
{
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->SetCurrentGroupAndTime(groupId, ticks);
}

void CUILayerManager::EnableMotionButtons(bool enable)
{
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->EnableMotionButtons(enable);
}

// Selects the group and frame lying at the given time; a time outside every group changes nothing.
void CUILayerManager::SelectMotionAt(int ticks)
{
    ILayerUI *motion = GetLayer(kMotionLayer);
    CActionBlockDataManager *manager = motion ? motion->GetActionBlockDataManager() : nullptr;
    if (!manager)
        return;
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    manager->getSelectGroupFrameArrayIndex(float(ticks), groupIndex, frameIndex, offset);
    const CActionBlockGroupManager *group = manager->GetAt(groupIndex);
    if (!group)
        return;
    GroupListUpdateScope scope;
    SetOptionSelection(manager, group->GetID(), frameIndex);
}

void CUILayerManager::slotOnMotionPosChanged(int nTime)
{
    ILayerUI *motion = GetLayer(kMotionLayer);
    CActionBlockDataManager *manager = motion ? motion->GetActionBlockDataManager() : nullptr;
    // Outside motion playback the reported pair is reset, so the next run reports its first
    // position in full, and the position selects through SelectMotionAt.
    if (!m_bMotionPlaying || !manager) {
        m_nReportedGroupId = -1;
        m_nReportedFrame = -1;
        SelectMotionAt(nTime);
        return;
    }
    // While the motion plays, a position moves the selection only: within the
    // frame shown nothing changes, within the group shown only the row, and
    // only a new group reloads the frame table.
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    manager->getSelectGroupFrameArrayIndex(float(nTime), groupIndex, frameIndex, offset);
    const CActionBlockGroupManager *group = manager->GetAt(groupIndex);
    if (!group)
        return;
    const int groupId = group->GetID();
    // With the reported pair at group 5 frame 2, a position in (5, 2) returns here, (5, 3) only
    // moves the row, and (7, 0) reloads the table inside the scope below.
    if (groupId == m_nReportedGroupId && frameIndex == m_nReportedFrame)
        return;
    const bool sameGroup = groupId == m_nReportedGroupId;
    m_nReportedGroupId = groupId;
    m_nReportedFrame = frameIndex;
    if (sameGroup) {
        SetOptionSelection(manager, groupId, frameIndex);
        return;
    }
    GroupListUpdateScope scope;
    SetOptionSelection(manager, groupId, frameIndex);
}

// ------------------------------------------------------------ modified flags

void CUILayerManager::SetMotionModified(bool modified)
{
    m_bMotionModified = modified;
    RefreshTitle();
}

bool CUILayerManager::IsMotionModified()
{
    return m_bMotionModified;
}

void CUILayerManager::SetMusicModified(bool modified)
{
    m_bMusicModified = modified;
    RefreshTitle();
}

bool CUILayerManager::IsMusicModified()
{
    return m_bMusicModified;
}

void CUILayerManager::RefreshTitle()
{
    // The title is set only when the sink is a CUIMainLayerLayout; the file name gets a trailing
    // "*" while motion or music is modified.
    auto *layout = dynamic_cast<CUIMainLayerLayout *>(m_pSink);
    if (!layout)
        return;
    const QString pattern = (m_bMotionModified || m_bMusicModified) ? QStringLiteral("%1*") : QStringLiteral("%1");
    layout->SetTabText(this, pattern.arg(m_strFileName, 0, QLatin1Char(' ')));
}

void CUILayerManager::SetProjectName(QWidget *layout, QString path)
{
    // Ignored for an empty path or when the given layout is not this manager's sink; the tab shows
    // the file name and its tooltip the full path.
    if (path.isEmpty())
        return;
    auto *mainLayout = dynamic_cast<CUIMainLayerLayout *>(m_pSink);
    if (!mainLayout || mainLayout != layout)
        return;
    m_strFileName = QFileInfo(path).fileName();
    RefreshTitle();
    mainLayout->SetTabToolTip(this, path);
}

// ----------------------------------------------------------------- playback

bool CUILayerManager::IsMotionPlaying()
{
    return m_bMotionPlaying;
}

bool CUILayerManager::IsPlaying()
{
    return m_bMusicPlaying || m_bMotionPlaying;
}

int CUILayerManager::GetPlayMode()
{
    return m_nPlayMode;
}

bool CUILayerManager::EnsurePlayer()
{
    // The player is created lazily; false when creation failed, and callers then start nothing.
    if (!m_pPlayer)
        CreateGroupDataPlay(&m_pPlayer);
    return m_pPlayer != nullptr;
}

void CUILayerManager::StartMotionRun(ILayerUI *motion, int cursor)
{
    auto *layer = dynamic_cast<CUILayerCommonImpl *>(motion);
    if (!layer || !EnsurePlayer())
        return;
    // A new run reports its first position in full, whatever was reported before.
    m_nReportedGroupId = -1;
    m_nReportedFrame = -1;
    if (ResumeMotionRun(layer))
        return;
    m_runKind = PlayKind::Layer;
    m_nRunGroupId = -1;
    const int scale = layer->GetTimeScale();
    m_pPlayer->Init(layer->GetActionBlockDataManager(), eGroupPlayAll, scale, this);
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    layer->GetSelectGroupFrameIndex(cursor, &groupIndex, &frameIndex, &offset);
    // The offset in ticks is scaled for the player, e.g. an offset of 3 at scale 10 starts 30 into
    // the frame.
    m_pPlayer->SetStartPosition(groupIndex, frameIndex, offset * scale);
    m_pPlayer->Play(nullptr, m_pView);
}

bool CUILayerManager::ResumeMotionRun(ILayerUI *motion)
{
    const ResumePoint resume = m_resume;
    // The pause point is used up by this call whether or not it resumes, so it is tried only once.
    m_resume = ResumePoint();
    // A cursor moved since the pause asks for a play from there.
    if (!resume.valid || !m_pPlayer || resume.point.ticks != GetCurrentTime())
        return false;
    CActionBlockDataManager *data = motion->GetActionBlockDataManager();
    const int scale = qMax(1, motion->GetTimeScale());
    // A paused group run resumes only while its group still exists by id; otherwise StartMotionRun
    // plays the whole layer from the cursor.
    if (resume.kind == PlayKind::Group) {
        CActionBlockGroupManager *group = data ? data->FindBlockData(resume.groupId) : nullptr;
        if (!group)
            return false;
        m_runKind = PlayKind::Group;
        m_nRunGroupId = resume.groupId;
        m_pPlayer->Init(data, eGroupPlayGroup, scale, this);
        // Group index 0, since the player plays that group alone.
        m_pPlayer->SetStartPosition(0, resume.point.frameIndex, resume.point.offsetMs);
        m_pPlayer->Play(group, m_pView);
        return true;
    }
    m_runKind = PlayKind::Layer;
    m_nRunGroupId = -1;
    m_pPlayer->Init(data, eGroupPlayAll, scale, this);
    m_pPlayer->SetStartPosition(resume.point.groupIndex, resume.point.frameIndex, resume.point.offsetMs);
    m_pPlayer->Play(nullptr, m_pView);
    return true;
}

void CUILayerManager::PauseMotionRun()
{
    // Callers make sure m_pPlayer exists. Single-frame runs and runs without a pause point leave
    // no pause point behind.
    m_resume = ResumePoint();
    DropPendingCursor();
    m_pPlayer->Pause();
    m_bMotionPlaying = false;
    PlayPausePoint point;
    if (m_runKind == PlayKind::Frame || !m_pPlayer->GetPausePoint(&point))
        return;
    m_resume.valid = true;
    m_resume.kind = m_runKind;
    m_resume.groupId = m_nRunGroupId;
    m_resume.point = point;
    // The cursor shows where the motion stands; a play from here resumes it.
    MoveCursorNow(point.ticks);
}

// Starts playback of one layer: a music layer without loaded music only allows a frame play, and
// any type besides motion and music does nothing.
void CUILayerManager::StartPlay(PlayKind kind, int type, CActionBlockGroupManager *group, CActionBlockData *frame)
{
    ILayerUI *layer = GetLayer(type);
    ILayerOptionHandler *panel = layer ? layer->GetOptionHandler() : nullptr;
    if (!layer || !panel)
        return;
    if (type == kMusicLayer) {
        if (panel->IsMusicLoaded())
            m_bMusicPlaying = true;
        else if (kind != PlayKind::Frame)
            return;
    } else if (type == kMotionLayer) {
        m_bMotionPlaying = true;
    } else {
        return;
    }
    // A frame play on the music layer leaves a running player alone; every other start stops it
    // first.
    if (m_pPlayer && !(kind == PlayKind::Frame && type == kMusicLayer))
        m_pPlayer->Stop();
    m_nPositionSource = 1;

    if (type == kMotionLayer) {
        if (kind == PlayKind::Layer) {
            StartMotionRun(layer, GetCurrentTime());
        } else if (EnsurePlayer()) {
            // Group and frame plays drop the pause point and always start from their own
            // beginning.
            m_resume = ResumePoint();
            m_runKind = kind;
            m_nRunGroupId = group ? group->GetID() : -1;
            m_nReportedGroupId = -1;
            m_nReportedFrame = -1;
            const int mode = kind == PlayKind::Group ? eGroupPlayGroup : eGroupPlayFrame;
            m_pPlayer->Init(layer->GetActionBlockDataManager(), mode, layer->GetTimeScale(), this);
            if (kind == PlayKind::Group)
                m_pPlayer->Play(group, m_pView);
            else
                m_pPlayer->PlayFrame(frame, m_pView);
        }
    }
    // The played layer's panel and the music panel both get SetControlState(false, 1) while it
    // plays.
    panel->SetControlState(false, 1);
    layer->SetPlaying(true);
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->SetControlState(false, 1);
}

void CUILayerManager::PlayLayer(int type, int)
{
    // The second argument is not used.
    StartPlay(PlayKind::Layer, type, nullptr, nullptr);
}

void CUILayerManager::PlayGroup(int type, CActionBlockGroupManager *group)
{
    StartPlay(PlayKind::Group, type, group, nullptr);
}

void CUILayerManager::PlayFrame(int type, CActionBlockData *frame)
{
    StartPlay(PlayKind::Frame, type, nullptr, frame);
}

void CUILayerManager::StopPlay()
{
    m_resume = ResumePoint(); // also a stop while paused: the next play starts afresh
    DropPendingCursor();
    // Only a motion run is stopped; the music flag is left as it is.
    if (m_pPlayer && m_bMotionPlaying) {
        m_pPlayer->Stop();
        m_bMotionPlaying = false;
    }
}

void CUILayerManager::PausePlay()
{
    if (m_pPlayer && m_bMotionPlaying)
        PauseMotionRun();
}

void CUILayerManager::StopAndRewind()
{
    StopPlay();
    // Unlike StopPlay, the cursor also goes back to 0, bypassing the throttle.
    MoveCursorNow(0);
}

void CUILayerManager::StopLayerPlay(int)
{
    StopPlay();
}

void CUILayerManager::PlayUnited()
{
    // Starts motion and music together from the cursor; position source 2 is set only when music
    // is loaded.
    if (m_pPlayer)
        m_pPlayer->Stop();
    m_bMotionPlaying = true;
    ILayerUI *music = GetLayer(kMusicLayer);
    if (!music)
        return;
    ILayerOptionHandler *musicPanel = music->GetOptionHandler();
    if (musicPanel && musicPanel->IsMusicLoaded()) {
        m_bMusicPlaying = true;
        m_nPositionSource = 2;
    }
    const int cursor = GetCurrentTime();
    if (ILayerUI *motion = GetLayer(kMotionLayer)) {
        StartMotionRun(motion, cursor);
        if (ILayerOptionHandler *motionPanel = motion->GetOptionHandler())
            motionPanel->SetControlState(false, 1);
        motion->SetPlaying(true);
    }
    int end = 0;
    // The music plays up to the end of the music layer's first group, or 0 when it has none.
    if (CActionBlockDataManager *manager = music->GetActionBlockDataManager()) {
        if (const CActionBlockGroupManager *first = manager->GetAt(0))
            end = int(first->GetEndTime());
    }
    if (musicPanel) {
        musicPanel->PlayMusic(cursor, end, ePlayStatusPlaying);
        musicPanel->SetControlState(false, 5);
    }
    music->SetPlaying(true);
}

void CUILayerManager::PauseUnited()
{
    // Pauses a motion run only when a player exists; the music panel is paused in any case.
    if (m_pPlayer)
        PauseMotionRun();
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->PlayMusic(0, 0, ePlayStatusPause);
}

void CUILayerManager::StopUnited()
{
    // Stops motion and music, resets both layers' group play and puts the cursor back to 0.
    StopPlay();
    if (ILayerUI *motion = GetLayer(kMotionLayer)) {
        motion->StopGroupPlay();
        if (ILayerOptionHandler *panel = motion->GetOptionHandler())
            panel->OnMusicFinished();
    }
    if (ILayerUI *music = GetLayer(kMusicLayer)) {
        music->StopGroupPlay();
        if (ILayerOptionHandler *panel = music->GetOptionHandler())
            panel->PlayMusic(0, 0, ePlayStatusStop);
    }
    MoveCursorNow(0);
}

void CUILayerManager::SetPlayPosition(int ticks)
{
    MoveCursorNow(ticks);
}

void CUILayerManager::OnMusicStopped()
{
    // The cursor returns to 0; while motion still plays, its panel is left as it is.
    MoveCursorNow(0);
    m_bMusicPlaying = false;
    if (m_bMotionPlaying)
        return;
    ILayerUI *motion = GetLayer(kMotionLayer);
    ILayerOptionHandler *panel = motion ? motion->GetOptionHandler() : nullptr;
    if (panel)
        panel->MotionPlayStop(ePlayStatusFinished);
    if (motion)
        motion->StopGroupPlay();
    if (panel)
        panel->OnMusicFinished();
}

void CUILayerManager::ClearMusicPlaying()
{
    m_bMusicPlaying = false;
}

void CUILayerManager::MarkMusicPlaying()
{
    m_bMusicPlaying = true;
}

// ------------------------------------------------------ playback reports

void CUILayerManager::OnPlayFinished(int nLayerType, int nStatus)
{
    // The player may report from its own thread; the handler then runs later on the widget's
    // thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, nLayerType, nStatus] { HandlePlayFinished(nLayerType, nStatus); }, Qt::QueuedConnection);
        return;
    }
    HandlePlayFinished(nLayerType, nStatus);
}

void CUILayerManager::HandlePlayFinished(int nLayerType, int nStatus)
{
    // A pause clears both playing flags; any other status clears only the flag of the reporting
    // layer.
    if (nStatus == ePlayStatusPause) {
        m_bMusicPlaying = false;
        m_bMotionPlaying = false;
    } else if (nLayerType == kMusicLayer) {
        m_bMusicPlaying = false;
    } else if (nLayerType == kMotionLayer) {
        m_bMotionPlaying = false;
    }
    if (ILayerUI *layer = GetLayer(nLayerType)) {
        if (ILayerOptionHandler *panel = layer->GetOptionHandler())
            panel->SetControlState(true, 1);
        layer->SetPlaying(false);
    }
    // The music panel always hears the status; the motion panel only once nothing is playing any
    // more.
    if (ILayerOptionHandler *music = PanelOf(kMusicLayer))
        music->MotionPlayStop(emPlayStatus(nStatus));
    if (!m_bMusicPlaying && !m_bMotionPlaying) {
        if (ILayerOptionHandler *motion = PanelOf(kMotionLayer))
            motion->MotionPlayStop(emPlayStatus(nStatus));
    }
}

void CUILayerManager::OnPlayPosition(int nTicks)
{
    // Positions from the player thread are moved to the widget's thread before the throttle runs.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, nTicks] { OnPlayPosition(nTicks); }, Qt::QueuedConnection);
        return;
    }
    // The first position, before any move, counts as a full interval and is shown at once.
    const qint64 since = m_lastCursorMove.isValid() ? m_lastCursorMove.elapsed() : kCursorIntervalMs;
    if (since >= kCursorIntervalMs && !m_bCursorPending) {
        m_lastCursorMove.start();
        HandlePlayPosition(nTicks);
        return;
    }
    // With the last move 6 ms ago the position is held and the timer set for 9 ms; positions in
    // those 9 ms only overwrite m_nPendingTicks, so the latest is shown.
    m_nPendingTicks = nTicks;
    m_bCursorPending = true;
    if (!m_pCursorTimer->isActive())
        m_pCursorTimer->start(int(qBound<qint64>(0, kCursorIntervalMs - since, kCursorIntervalMs)));
}

void CUILayerManager::MoveCursorNow(int nTicks)
{
    // Cancelling the pending position keeps an older throttled position from landing after this
    // move.
    DropPendingCursor();
    m_lastCursorMove.start();
    HandlePlayPosition(nTicks);
}

void CUILayerManager::DropPendingCursor()
{
    m_bCursorPending = false;
    if (m_pCursorTimer)
        m_pCursorTimer->stop();
}

void CUILayerManager::HandlePlayPosition(int nTicks)
{
    ILayerUI *music = GetLayer(kMusicLayer);
    // Without a music layer neither the panel nor the selection follows the position.
    if (!music)
        return;
    if (ILayerOptionHandler *panel = music->GetOptionHandler())
        panel->UpdatePlayPosition(nTicks);
    emit sigOnMotionPosChanged(nTicks);
}

void CUILayerManager::SetPositionSource(int nSource)
{
    m_nPositionSource = nSource;
}

int CUILayerManager::GetPositionSource()
{
    return m_nPositionSource;
}

// --------------------------------------------------------------------- bus

void CUILayerManager::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // The message is posted as an event, so it is handled in customEvent on the widget's thread.
    kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void CUILayerManager::customEvent(QEvent *event)
{
    auto *notify = dynamic_cast<kmoEvent *>(event);
    if (!notify) {
        QWidget::customEvent(event);
        return;
    }
    switch (notify->nMsgID) {
    case WM_MSG_EXECUTE_UNDO:
    case WM_MSG_EXECUTE_REDO: {
        // Only undo and redo of action data that carry a state handle are handled.
        if (notify->dwContext != Constants::eOperateActionData || notify->lParam == 0)
            break;
        const CActionLayerState *restored = KVXUndoRedoManager::layerStateOf(notify->lParam);
        if (!restored)
            break;
        // The run plays a copy of the old data: end it before the data changes.
        StopPlay();
        // Read from the snapshot's group records: only the groups that differ
        // from the layer now are read again.
        ReloadMotionLayer([restored](ILayerUI *motion) { return motion->RestoreState(*restored); });
        break;
    }
    case NOTIFY_MSG_PLAY_MOTION:
    case NOTIFY_MSG_PLAY_MUSIC:
    case NOTIFY_MSG_UNITED_PLAY: {
        // A playing or paused status sets the mode of the message's kind; every other status ends
        // it.
        const int status = int(notify->lParam);
        if (status == ePlayStatusPlaying || status == ePlayStatusPause) {
            if (notify->nMsgID == NOTIFY_MSG_PLAY_MOTION)
                m_nPlayMode = ePlayModeMotion;
            else if (notify->nMsgID == NOTIFY_MSG_PLAY_MUSIC)
                m_nPlayMode = ePlayModeMusic;
            else
                m_nPlayMode = ePlayModeUnited;
        } else {
            m_nPlayMode = ePlayModeNone;
        }
        break;
    }
    default:
        break; // NOTIFY_MSG_STOP_PLAY is received and ignored
    }
}

void CUILayerManager::paintEvent(QPaintEvent *)
{
    // Drawing the style's widget primitive lets a style sheet background show on this QWidget
    // subclass.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
