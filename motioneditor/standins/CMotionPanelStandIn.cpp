#include "CMotionPanelStandIn.h"

#include "CActionBlockData.h"
#include "IKVXRobot3DView.h"
#include "MotionOptionHandlerFactory.h"

#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QVBoxLayout>

bool CreateMotionOptionHandler(ILayerOptionHandler **out)
{
    if (!out)
        return false;
    // The nothrow new turns a failed allocation into a false return instead of an exception.
    auto *panel = new (std::nothrow) CMotionPanelStandIn;
    if (!panel)
        return false;
    *out = panel;
    return true;
}

CMotionPanelStandIn::CMotionPanelStandIn() : m_pCopyData(new QMimeData)
{
    setObjectName(QStringLiteral("COptionsMotionWidget"));
    auto *column = new QVBoxLayout(this);
    m_pLabel = new QLabel(tr("Frame table (placeholder)"), this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pLabel);
}

CMotionPanelStandIn::~CMotionPanelStandIn()
{
    delete m_pCopyData;
}

bool CMotionPanelStandIn::Connect(QWidget *parent, ILayerOptionHandler_Event *layer)
{
    setParent(parent);
    // The widget joins the parent's layout only when the parent already has one.
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    m_pLayer = layer;
    return true;
}

void CMotionPanelStandIn::Disconnect()
{
    disconnect();
    // The object deletes itself, so the caller's pointer dangles once this returns.
    delete this;
}

QWidget *CMotionPanelStandIn::GetWidget()
{
    return this;
}

void CMotionPanelStandIn::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    // Each call is appended rather than replacing the last, so Selections keeps every call in
    // order.
    m_selections.append({manager, groupId, frameIndex});
    m_pLabel->setText(tr("Frame table (placeholder): group %1, frame %2").arg(groupId).arg(frameIndex));
}

void CMotionPanelStandIn::MotionPlayStop(emPlayStatus status)
{
    m_nLastStopStatus = status;
}

void CMotionPanelStandIn::OnMusicFinished()
{
    ++m_nMusicFinished;
}

void CMotionPanelStandIn::SetMusicInfo(QString name, int)
{
    m_strMusicName = name;
}

void CMotionPanelStandIn::SetMusicPosition(qint64) {}

void CMotionPanelStandIn::Set3DRobotView(IKVXRobot3DView *view)
{
    m_pView = view;
}

void CMotionPanelStandIn::SetControlState(bool enable, int)
{
    m_bControlsEnabled = enable;
}

void CMotionPanelStandIn::InsertPoseAsGroup(int time)
{
    if (!m_pLayer || !m_pView)
        return;
    char *pose = nullptr;
    int length = 0;
    // pose is released on failure as well as after use, whatever the view returned.
    if (!m_pView->GetMotorDatas(&pose, length) || !pose || length <= 0) {
        delete[] pose;
        return;
    }
    int scale = m_pLayer->GetTimeScale();
    // A time scale below 1 counts as 10 ms per tick. The 200 ms then become 20 ticks; a scale of 4
    // gives 50 ticks.
    if (scale < 1)
        scale = 10;
    auto *frame = new CActionBlockData;
    frame->SetExtBlockData(length, pose);
    delete[] pose;
    frame->SetRunTime(200.0f / float(scale));
    frame->SetAllTime(200.0f / float(scale));
    m_pLayer->InsertFrameAsGroup(frame, time);
}

bool CMotionPanelStandIn::HasCopyData()
{
    return !m_pCopyData->data(QStringLiteral("CopyData")).isEmpty();
}

QMimeData *CMotionPanelStandIn::GetCopyData()
{
    return m_pCopyData;
}
