/*
 * Edits the motion layer. A timeline pick selects groups through the common base, then PublishPick
 * hands the picked group and frame to the frame table panel and to the timeline. Frame look-ups go
 * through GetSelectGroupFrameIndexExact, which asks the data manager for group and frame indexes
 * at a time. A menu code first runs the base handler, then a panel operation or one of the base's
 * group edits, and finishes with OnMenuActionDone unless a group preview has started. The panel
 * comes from a factory and receives the 3D robot view from the layer manager.
 */
#include "CUIMotionLayer.h"

#include "CActionBlockDataManager.h"
#include "IUILayerManager.h"
#include "LayerSharedFlags.h"
#include "MotionOptionHandlerFactory.h"

#include <QCoreApplication>

// The parent is kept for CreateOptionHandler, which connects the new panel to it.
bool CUIMotionLayer::Connect(QWidget *parent)
{
    m_pMotionParent = parent;
    return CUILayerCommonImpl::Connect(parent);
}

// Reports success whatever the base does.
bool CUIMotionLayer::Disconnect()
{
    CUILayerCommonImpl::Disconnect();
    return true;
}

// The old panel is detached from m_pOptionHandler before its Disconnect runs. If the factory
// fails, the layer is left without a panel.
void CUIMotionLayer::CreateOptionHandler()
{
    if (m_pOptionHandler) {
        ILayerOptionHandler *previous = m_pOptionHandler;
        m_pOptionHandler = nullptr;
        previous->Disconnect();
    }
    ILayerOptionHandler *handler = nullptr;
    if (!CreateMotionOptionHandler(&handler) || !handler)
        return;
    handler->Connect(m_pMotionParent, this);
    if (m_pLayerManager)
        handler->Set3DRobotView(m_pLayerManager->Get3DRobotView());
    m_pOptionHandler = handler;
}

QString CUIMotionLayer::GetLayerName()
{
    return QCoreApplication::translate("CUIMotionLayer", "");
}

// An empty selection is published as group -1.
void CUIMotionLayer::PublishPick(int time, int frameIndex, bool moveCursor)
{
    if (!m_pLayerManager)
        return;
    const int groupId = m_selectedGroups.isEmpty() ? -1 : m_selectedGroups.first();
    GroupListUpdateScope scope;
    m_pLayerManager->SetOptionSelection(m_pDataManager, groupId, frameIndex);
    if (moveCursor)
        m_pLayerManager->SetMusicGroupAndTime(groupId, float(time));
    else
        m_pLayerManager->SetMusicSelection(m_pDataManager, groupId, frameIndex);
}

void CUIMotionLayer::OnLButtonDown(int time, int x, int y, float exactTime)
{
    CUILayerCommonImpl::OnLButtonDown(time, x, y, exactTime);
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    // The finer exactTime lets a click inside a tick pick the frame under that position.
    GetSelectGroupFrameIndexExact(time, &groupIndex, &frameIndex, &offset, exactTime);
    PublishPick(time, frameIndex, true);
}

void CUIMotionLayer::OnRButtonDown(int time)
{
    // A right click on one of several selected groups keeps them selected,
    // so that their menu can merge them.
    if (IsInMultiSelection(time))
        return;
    SelectOnlyAt(time, true);
}

// Unlike a right click, this leaves the cursor alone and hands the selection to the timeline
// instead.
void CUIMotionLayer::OnSelectAt(int time)
{
    SelectOnlyAt(time, false);
}

void CUIMotionLayer::SelectOnlyAt(int time, bool moveCursor)
{
    ClearSelectedGroups();
    SelectGroupAtTime(time);
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    GetSelectGroupFrameIndex(time, &groupIndex, &frameIndex, &offset);
    PublishPick(time, frameIndex, moveCursor);
}

// The selection changes even during a group preview; only frame playback is skipped then.
void CUIMotionLayer::OnLButtonDbClick(int time)
{
    ClearSelectedGroups();
    SelectGroupAtTime(time);
    if (m_bGroupPlaying || !m_pDataManager)
        return;
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    GetSelectGroupFrameIndex(time, &groupIndex, &frameIndex, &offset);
    if (groupIndex == -1 || frameIndex == -1)
        return;
    const CActionBlockGroupManager *group = m_pDataManager->GetAt(groupIndex);
    if (CActionBlockData *frame = group ? group->GetAt(frameIndex) : nullptr)
        PlayFrame(frame);
}

// The selection is cleared only when a panel exists.
void CUIMotionLayer::OnCancelSelect()
{
    if (m_pOptionHandler)
        ClearSelectedGroups();
}

void CUIMotionLayer::OnFrameAt(int) {}

// Group ids of 0 or below and negative frame indexes are ignored. The cursor moves to the start
// time of frameIndex within the group.
void CUIMotionLayer::SetCurrentGroupFrame(int groupId, int frameIndex)
{
    if (!m_pLayerManager || groupId <= 0 || frameIndex < 0)
        return;
    // The frame table keeps the data model's marks of its own group list.
    m_selectedGroups.clear();
    m_selectedGroups.append(groupId);
    const CActionBlockGroupManager *group = m_pDataManager ? m_pDataManager->FindBlockData(groupId) : nullptr;
    if (!group)
        return;
    m_pLayerManager->SetMusicGroupAndTime(groupId, group->GetActionStartTimeByIndex(frameIndex));
}

void CUIMotionLayer::ShowGroupDescription(int time)
{
    CUILayerCommonImpl::OnLButtonDbClick(time);
}

// Code 14 cuts: it copies the group, then deletes it with an undo step. Code 20 opens the
// description dialog, and code 7 pastes panel frames as a new group. Codes not listed run only the
// base handler.
void CUIMotionLayer::OnMenuAction(int code, int time)
{
    CUILayerCommonImpl::OnMenuAction(code, time);
    ILayerOptionHandler *panel = m_pOptionHandler;
    switch (code) {
    case 1:
        if (panel)
            panel->ModifyFrames();
        break;
    case 2:
        if (panel)
            panel->InsertFrame();
        break;
    case 3:
        if (panel)
            panel->InsertSplitFrame();
        break;
    case 5:
        if (panel)
            panel->CopyFrames();
        break;
    case 6:
        if (panel)
            panel->PasteFrames();
        break;
    case 7:
        PasteFramesAsGroup();
        break;
    case 8:
        if (panel)
            panel->DeleteFrames();
        break;
    case 10:
        if (panel)
            panel->AddFrameToLastGroup();
        break;
    case 11:
        if (panel)
            panel->AddFrameAsNewGroup();
        break;
    case 12:
        CopySelectedGroup();
        break;
    case 13:
        PasteGroupAt(time);
        break;
    case 14:
        CopySelectedGroup();
        DeleteSelectedGroups(true);
        break;
    case 15:
        DeleteSelectedGroups(true);
        break;
    case 16:
        PlaySelectedGroup();
        break;
    case 17:
        StopGroupPlay();
        break;
    case 18:
        InsertCurrentPoseAt(time);
        break;
    case 19:
        SaveSelectedGroupAsTemplate();
        break;
    case 20:
        CUILayerCommonImpl::OnLButtonDbClick(time);
        break;
    case 21:
        if (panel)
            panel->MergeGroups();
        break;
    default:
        break;
    }
    if (!m_bGroupPlaying)
        OnMenuActionDone(time);
}

void CUIMotionLayer::GetSelectGroupFrameIndex(int time, int *groupIndex, int *frameIndex, int *offset)
{
    GetSelectGroupFrameIndexExact(time, groupIndex, frameIndex, offset, float(time));
}

void CUIMotionLayer::GetSelectGroupFrameIndexExact(int time, int *groupIndex, int *frameIndex, int *offset,
                                                   float exactTime)
{
    int g = -1;
    int f = -1;
    int o = 0;
    // exactTime is used only within [time, time + 1). For example, time 12 with exactTime 12.6
    // looks up 12.6, while exactTime 13.2 falls back to 12.
    const float at = (exactTime >= float(time) && exactTime < float(time) + 1.0f) ? exactTime : float(time);
    if (m_pDataManager)
        m_pDataManager->getSelectGroupFrameArrayIndex(at, g, f, o);
    if (groupIndex)
        *groupIndex = g;
    if (frameIndex)
        *frameIndex = f;
    if (offset)
        *offset = o;
}
