/*
 * Builds a panel widget holding an mp3Container whose MP3Widget does the drawing, and implements
 * the layer option handler calls. Most calls are forwarded to that view, some are also copied into
 * fields, and several are only recorded. The layer gets the panel from CreateMusicOptionHandler,
 * attaches it with Connect and ends it with Disconnect, which deletes it.
 */
#include "CMusicPanelStandIn.h"

#include "MP3Widget.h"
#include "mp3Container.h"
#include <motioneditor/interfaces/MusicOptionHandlerFactory.h>

#include <QFile>
#include <QLayout>
#include <QVBoxLayout>
#include <cmath>
#include <new>

// Returns false for a null out or a failed allocation, leaving *out untouched; on success the
// caller receives the new panel, which is released later through Disconnect.
bool CreateMusicOptionHandler(ILayerOptionHandler **out)
{
    if (!out)
        return false;
    auto *panel = new (std::nothrow) CMusicPanelStandIn;
    if (!panel)
        return false;
    *out = panel;
    return true;
}

CMusicPanelStandIn::CMusicPanelStandIn()
{
    setObjectName(QStringLiteral("MainWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pContainer = new mp3Container(this);
    // The view comes from the container, so m_pView is set from construction on and the forwarding
    // methods use it directly.
    m_pView = m_pContainer->GetMP3Widget();
    column->addWidget(m_pContainer);
    // Without the resource the panel keeps its default look, and the failure is silent.
    QFile sheet(QStringLiteral(":/res/qss/mp3timeline.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

CMusicPanelStandIn::~CMusicPanelStandIn() = default;

bool CMusicPanelStandIn::Connect(QWidget *parent, ILayerOptionHandler_Event *layer)
{
    // Reparents the panel to the host and joins the host's layout when it has one; the view gets
    // the host and layer for its own events.
    setParent(parent);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    m_pView->SetLayerEvent(parent, layer);
    // UniqueConnection keeps a repeated Connect from delivering each double click twice.
    connect(m_pView, &MP3Widget::SigLButtonDoubleClick, this, &CMusicPanelStandIn::OnLButtonDoubleClick,
            Qt::UniqueConnection);
    m_pLayer = layer;
    return true;
}

void CMusicPanelStandIn::Disconnect()
{
    // Drops all connections from this object's signals, then deletes the object; callers must not
    // use the pointer afterwards.
    disconnect();
    delete this;
}

QWidget *CMusicPanelStandIn::GetWidget()
{
    return this;
}

void CMusicPanelStandIn::OnLButtonDoubleClick(int nCol)
{
    // Double clicks that arrive before Connect has set the layer are dropped.
    if (m_pLayer)
        m_pLayer->OnTimeLineDbClick(nCol);
}

void CMusicPanelStandIn::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    // A null manager changes nothing, not even the stored group and frame.
    if (!manager)
        return;
    m_pManager = manager;
    m_nGroupId = groupId;
    m_nFrameIndex = frameIndex;
    m_pView->SetActionBlockDataManager(manager, groupId, frameIndex);
}

int CMusicPanelStandIn::GetCurrentTime()
{
    // The small epsilon absorbs floating error before truncation: 41.9999995 becomes 42.0000005
    // and yields 42, where plain truncation would give 41.
    return int(std::trunc(m_pView->GetCurrentTime() + 1e-6));
}

void CMusicPanelStandIn::SetCursorTime(int ticks)
{
    m_pView->SetCursorTicks(ticks);
}

int CMusicPanelStandIn::TimelinePixelToTicks(int x)
{
    return m_pView->PixelToTicks(x);
}

void CMusicPanelStandIn::SetTimeScale(int msPerTick)
{
    m_nTimeScale = msPerTick;
    m_pView->SetTimeScale(msPerTick);
}

void CMusicPanelStandIn::UpdatePlayPosition(int ticks)
{
    m_nPlayPosition = ticks;
    m_pView->UpdatePlayPosition(ticks);
}

void CMusicPanelStandIn::SetCurrentGroupAndTime(int groupId, float ticks)
{
    m_nGroupId = groupId;
    m_pView->SetCurrentGroupAndTime(groupId, ticks);
}

void CMusicPanelStandIn::SetCellCount(int cells)
{
    // Only the recorded count keeps the largest value, while the view receives every value: 50
    // then 30 leaves CellCount at 50 while the view gets 30.
    if (cells > m_nCellCount)
        m_nCellCount = cells;
    m_pView->SetCellCount(cells);
}

void CMusicPanelStandIn::LoadMusic(QString path)
{
    // An empty path is neither recorded nor loaded.
    if (path.isEmpty())
        return;
    m_requestedMusic << path;
    m_pView->LoadMusic(path);
    // Emits the view's redraw-all signal once the load call has returned.
    emit m_pView->SigReDrawAll();
}

void CMusicPanelStandIn::EnableMotionButtons(bool enable)
{
    // The motion button, stop and control state calls are only recorded for the getters; nothing
    // reaches the view.
    m_bMotionButtons = enable;
}

void CMusicPanelStandIn::MotionPlayStop(emPlayStatus status)
{
    m_stopStatuses << int(status);
}

bool CMusicPanelStandIn::IsMusicLoaded()
{
    return m_pView->IsMusicLoaded();
}

void CMusicPanelStandIn::PlayMusic(int start, int end, emPlayStatus status)
{
    m_playCalls.append({start, end, int(status)});
    // The call is recorded first, then passed to the view as its play signal with the original
    // status.
    emit m_pView->SigOnPlayMP3(start, end, status);
}

void CMusicPanelStandIn::SetControlState(bool enable, int layerType)
{
    m_bControlsEnabled = enable;
    m_nControlLayerType = layerType;
}

void CMusicPanelStandIn::InsertPoseAsGroup(int) {}
