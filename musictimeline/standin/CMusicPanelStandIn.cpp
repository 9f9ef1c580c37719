#include "CMusicPanelStandIn.h"

#include <motioneditor/interfaces/MusicOptionHandlerFactory.h>

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <new>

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
    m_pLabel = new QLabel(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pLabel);
    UpdateText();
}

CMusicPanelStandIn::~CMusicPanelStandIn() = default;

bool CMusicPanelStandIn::Connect(QWidget *parent, ILayerOptionHandler_Event *layer)
{
    setParent(parent);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    m_pLayer = layer;
    return true;
}

void CMusicPanelStandIn::Disconnect()
{
    disconnect();
    delete this;
}

QWidget *CMusicPanelStandIn::GetWidget()
{
    return this;
}

void CMusicPanelStandIn::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    if (!manager)
        return;
    m_pManager = manager;
    m_nGroupId = groupId;
    m_nFrameIndex = frameIndex;
    UpdateText();
}

int CMusicPanelStandIn::GetCurrentTime()
{
    return m_nCursor;
}

void CMusicPanelStandIn::SetTimeScale(int msPerTick)
{
    m_nTimeScale = msPerTick;
}

void CMusicPanelStandIn::UpdatePlayPosition(int ticks)
{
    m_nPlayPosition = ticks;
    UpdateText();
}

void CMusicPanelStandIn::SetCurrentGroupAndTime(int groupId, float ticks)
{
    m_nGroupId = groupId;
    m_nCursor = int(ticks);
    UpdateText();
}

void CMusicPanelStandIn::SetCellCount(int cells)
{
    if (cells > m_nCellCount)
        m_nCellCount = cells;
}

void CMusicPanelStandIn::LoadMusic(QString path)
{
    if (!path.isEmpty())
        m_requestedMusic << path;
}

void CMusicPanelStandIn::EnableMotionButtons(bool enable)
{
    m_bMotionButtons = enable;
}

void CMusicPanelStandIn::MotionPlayStop(emPlayStatus status)
{
    m_stopStatuses << int(status);
}

bool CMusicPanelStandIn::IsMusicLoaded()
{
    return false;
}

void CMusicPanelStandIn::PlayMusic(int start, int end, emPlayStatus status)
{
    m_playCalls.append({start, end, int(status)});
}

void CMusicPanelStandIn::SetControlState(bool enable, int layerType)
{
    m_bControlsEnabled = enable;
    m_nControlLayerType = layerType;
}

void CMusicPanelStandIn::InsertPoseAsGroup(int) {}

void CMusicPanelStandIn::UpdateText()
{
    m_pLabel->setText(tr("Music timeline (placeholder): cursor %1 ticks, play position %2, group %3")
                          .arg(m_nCursor)
                          .arg(m_nPlayPosition)
                          .arg(m_nGroupId));
}
