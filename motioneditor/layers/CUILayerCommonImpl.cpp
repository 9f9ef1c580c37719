/*
 * Implements the behaviour shared by timeline layers. It owns the layer's data model through a
 * deleter that releases the model's connection first. It keeps the list of selected group ids in
 * step with the model's selection marks, and forwards cell, scale, playback and modified-state
 * calls to the layer manager whenever one is set. Mouse handlers map a time to a group through
 * ActionDataEditor::GroupAt, then replace or extend the selection. Layout changes here run through
 * ActionDataEditor with Undo::Skip, and ShiftFollowingGroups then sets the cell count from the
 * latest end time. The data calls fail until Connect has created the model, and Disconnect drops
 * both the model and the panel handler.
 */
#include "CUILayerCommonImpl.h"

#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "IUILayerManager.h"
#include "LayerSharedFlags.h"
#include "MirvoCheck.h"

#include <QMimeData>

CUILayerCommonImpl::CUILayerCommonImpl() : m_pCopyData(std::make_unique<QMimeData>()) {}

CUILayerCommonImpl::~CUILayerCommonImpl()
{
    m_selectedGroups.clear();
    // Destroying the model runs DataManagerRelease, which releases the model's connection before
    // deleting it.
    m_pDataManager.reset();
}

void CUILayerCommonImpl::DataManagerRelease::operator()(CActionBlockDataManager *manager) const
{
    if (!manager)
        return;
    manager->ReleaseConnection();
    delete manager;
}

// ---------------------------------------------------------------- ILayerUI

bool CUILayerCommonImpl::Connect(QWidget *parent)
{
    // A second Connect keeps the existing model; only the first call creates and connects one.
    if (!m_pDataManager) {
        m_pDataManager.reset(new CActionBlockDataManager);
        m_pDataManager->Connect();
    }
    m_pParent = parent;
    // The base CreateOptionHandler leaves the layer with no panel handler; an override can create
    // one.
    CreateOptionHandler();
    return true;
}

bool CUILayerCommonImpl::Disconnect()
{
    m_pDataManager.reset();
    if (m_pOptionHandler) {
        // The member is cleared before the handler's Disconnect runs, so anything reaching this
        // layer during that call finds no handler.
        ILayerOptionHandler *handler = m_pOptionHandler;
        m_pOptionHandler = nullptr;
        handler->Disconnect();
    }
    m_selectedGroups.clear();
    return true;
}

void CUILayerCommonImpl::SetLayerManager(IUILayerManager *manager)
{
    m_pLayerManager = manager;
}

IUILayerManager *CUILayerCommonImpl::GetLayerManager()
{
    return m_pLayerManager;
}

CActionBlockDataManager *CUILayerCommonImpl::GetActionBlockDataManager()
{
    return m_pDataManager.get();
}

void CUILayerCommonImpl::ClearSelectedGroups()
{
    m_selectedGroups.clear();
    // The data model's marks follow the layer's selection, so that merges and
    // highlights see only what the user selected now.
    if (m_pDataManager)
        m_pDataManager->clearAllGroupIDSelect();
}

void CUILayerCommonImpl::OnLButtonDown(int time, int, int, float)
{
    // A plain click replaces the selection; clicking where no group lies leaves the selection
    // empty.
    ClearSelectedGroups();
    SelectGroupAtTime(time);
}

void CUILayerCommonImpl::OnCtrlLButtonDown(int time)
{
    // Ctrl-click only adds: a group that is already selected stays selected, because
    // SelectGroupAtTime skips ids it already holds.
    if (m_pDataManager)
        SelectGroupAtTime(time);
}

void CUILayerCommonImpl::OnShiftLButtonDown(int time)
{
    if (!m_pDataManager)
        return;
    // The first selected id is the anchor. With no selection, or -1 in front, shift-click behaves
    // like ctrl-click.
    if (m_selectedGroups.isEmpty() || m_selectedGroups.first() == -1) {
        SelectGroupAtTime(time);
        return;
    }
    const CActionBlockGroupManager *anchor = m_pDataManager->FindBlockData(m_selectedGroups.first());
    ClearSelectedGroups();
    // If the model no longer holds the anchor id, only the group at time ends up selected.
    if (!anchor) {
        SelectGroupAtTime(time);
        return;
    }
    const float s = anchor->GetStartTime();
    const float e = anchor->GetEndTime();
    const float t = float(time);
    QList<int> ids;
    // Example with an anchor spanning 100–300: a click at 500 selects the groups starting in
    // 100..500, and a click at 50 selects the groups ending in 50..300, the anchor included in
    // both cases. A click from 100 to 300 inclusive selects only the group at time.
    if (e < t) {
        for (const CActionBlockGroupManager *group : m_pDataManager->GetAllGroups()) {
            if (group->GetStartTime() >= s && group->GetStartTime() <= t)
                ids.append(group->GetID());
        }
    } else if (t < s) {
        for (const CActionBlockGroupManager *group : m_pDataManager->GetAllGroups()) {
            if (group->GetEndTime() >= t && group->GetEndTime() <= e)
                ids.append(group->GetID());
        }
    } else {
        SelectGroupAtTime(time);
        return;
    }
    // The list and the model marks are filled together, so the model's marks match the list.
    for (int id : ids) {
        m_selectedGroups.append(id);
        m_pDataManager->setGroupIDSelected(id, true);
    }
}

// These handlers have no effect in the common layer.
void CUILayerCommonImpl::OnLButtonUp(QPoint) {}
void CUILayerCommonImpl::OnMouseMove(QPoint) {}
void CUILayerCommonImpl::OnRButtonDown(int) {}
void CUILayerCommonImpl::OnCancelSelect() {}
void CUILayerCommonImpl::OnMenuActionDone(int) {}
void CUILayerCommonImpl::OnFrameAt(int) {}
void CUILayerCommonImpl::ReservedUiA() {}
void CUILayerCommonImpl::ReservedUiB() {}

bool CUILayerCommonImpl::GetData(char **data, int *len)
{
    MIRVO_CHECK_OR_RETURN(m_pDataManager.get(), false);
    // Null out-pointers are refused, and the length goes to the model by reference.
    if (!data || !len)
        return false;
    return m_pDataManager->GetData(data, *len);
}

bool CUILayerCommonImpl::SetData(char *data, int len)
{
    MIRVO_CHECK_OR_RETURN(m_pDataManager.get(), false);
    // The data model reads all or nothing: a bad blob leaves the layer as it was.
    if (!m_pDataManager->SetData(data, len))
        return false;
    // Ids from the previous data may not name the loaded groups, so the list is emptied, but only
    // once loading has succeeded.
    m_selectedGroups.clear();
    return true;
}

bool CUILayerCommonImpl::RestoreState(const CActionLayerState &state)
{
    MIRVO_CHECK_OR_RETURN(m_pDataManager.get(), false);
    if (!m_pDataManager->RestoreState(state))
        return false;
    // The same rule as SetData applies: if restoring fails, the list is kept.
    m_selectedGroups.clear();
    return true;
}

void CUILayerCommonImpl::UpdateLayerTimes()
{
    // Packs the groups end to end with Undo::Skip, so no undo step is recorded; without a model
    // the editor returns at once.
    ActionDataEditor(m_pDataManager.get(), m_pLayerManager, ActionDataEditor::Undo::Skip).LayGroupsEndToEnd();
}

int CUILayerCommonImpl::GetType()
{
    // The same type value is passed to StopLayerPlay and PlayFrame.
    return 1;
}

void CUILayerCommonImpl::SetLayerTag(int first, int second)
{
    m_tagFirst = first;
    m_tagSecond = second;
}

void CUILayerCommonImpl::GetLayerTag(int *first, int *second)
{
    if (first)
        *first = m_tagFirst;
    if (second)
        *second = m_tagSecond;
}

int CUILayerCommonImpl::SetStartCell(int cell)
{
    // Start offset of a cell: cell 3 with width 10 and space 2 gives 36. Without a layer manager
    // the offset is 0.
    m_nStartX = cell * (GetCellWidth() + GetCellSpace());
    return m_nStartX;
}

void CUILayerCommonImpl::SetTimeScale(int msPerTick)
{
    if (m_pLayerManager && msPerTick != 0)
        m_pLayerManager->RequestTimeScale(msPerTick);
}

int CUILayerCommonImpl::GetTimeScale()
{
    return m_pLayerManager ? m_pLayerManager->GetTimeScale() : 0;
}

int CUILayerCommonImpl::GetLayerWidth(int *out)
{
    // Example: 50 cells of width 10 and space 2 give 600.
    const int width = (GetCellWidth() + GetCellSpace()) * GetCellCount();
    if (out)
        *out = width;
    return width;
}

void CUILayerCommonImpl::SetLayerHeight(int height)
{
    m_nLayerHeight = height;
}

int CUILayerCommonImpl::GetLayerHeight()
{
    return m_nLayerHeight;
}

int CUILayerCommonImpl::GetCellCount()
{
    return m_pLayerManager ? m_pLayerManager->GetCellCount() : 0;
}

void CUILayerCommonImpl::SetCellWidth(int width)
{
    if (m_pLayerManager)
        m_pLayerManager->SetCellWidth(width);
}

int CUILayerCommonImpl::GetCellWidth()
{
    return m_pLayerManager ? m_pLayerManager->GetCellWidth() : 0;
}

void CUILayerCommonImpl::SetLayerOffset(int offset)
{
    m_nLayerOffset = offset;
}

int CUILayerCommonImpl::GetLayerOffset()
{
    return m_nLayerOffset;
}

void CUILayerCommonImpl::SetCellSpace(int space)
{
    if (m_pLayerManager)
        m_pLayerManager->SetCellSpace(space);
}

int CUILayerCommonImpl::GetCellSpace()
{
    return m_pLayerManager ? m_pLayerManager->GetCellSpace() : 0;
}

void CUILayerCommonImpl::CreateOptionHandler()
{
    m_pOptionHandler = nullptr;
}

ILayerOptionHandler *CUILayerCommonImpl::GetOptionHandler()
{
    return m_pOptionHandler;
}

int CUILayerCommonImpl::GetLayerEndTime()
{
    if (!m_pDataManager)
        return 0;
    const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
    // The layer ends where its final group ends, truncated to an int; an empty layer ends at 0.
    return last ? int(last->GetEndTime()) : 0;
}

void CUILayerCommonImpl::SetPlaying(bool playing)
{
    m_bGroupPlaying = playing;
}

void CUILayerCommonImpl::StopGroupPlay()
{
    if (m_pLayerManager)
        m_pLayerManager->StopLayerPlay(GetType());
    // The flag is cleared even when there is no layer manager.
    m_bGroupPlaying = false;
}

void CUILayerCommonImpl::SetLibTreeNavigation(ILibTreeNavigation *navigation)
{
    m_pLibTreeNavigation = navigation;
}

void CUILayerCommonImpl::OnMenuAction(int, int time)
{
    // A menu opened on one of several selected groups keeps the selection, so the command covers
    // all of them.
    if (IsInMultiSelection(time))
        return;
    ClearSelectedGroups();
    SelectGroupAtTime(time);
}

bool CUILayerCommonImpl::IsInMultiSelection(int time) const
{
    const CActionBlockGroupManager *hit = GroupAtTime(float(time));
    return hit && m_selectedGroups.size() > 1 && m_selectedGroups.contains(hit->GetID());
}

void CUILayerCommonImpl::GetSelectGroupFrameIndex(int, int *groupIndex, int *frameIndex, int *frameStart)
{
    // The common layer reports no group or frame: both indices are -1 and the start is 0.
    if (groupIndex)
        *groupIndex = -1;
    if (frameIndex)
        *frameIndex = -1;
    if (frameStart)
        *frameStart = 0;
}

int CUILayerCommonImpl::GetDefaultCellCount()
{
    return 0;
}

// ------------------------------------------------ ILayerOptionHandler_Event

void CUILayerCommonImpl::OnPanelTextChanged(QString) {}

void CUILayerCommonImpl::SelectGroup(int groupId, int)
{
    ClearSelectedGroups();
    // The id is listed even when the model lacks it; only a group that is found gets the model
    // mark and moves the cursor.
    m_selectedGroups.append(groupId);
    if (!m_pDataManager)
        return;
    const CActionBlockGroupManager *group = m_pDataManager->FindBlockData(groupId);
    if (!group)
        return;
    m_pDataManager->setGroupIDSelected(groupId, true);
    if (m_pLayerManager)
        m_pLayerManager->SetMusicGroupAndTime(groupId, float(int(group->GetStartTime())));
}

void CUILayerCommonImpl::SetCurrentGroupFrame(int groupId, int value)
{
    if (m_pLayerManager)
        m_pLayerManager->SetMusicGroupAndTime(groupId, float(value));
}

void CUILayerCommonImpl::SetFrameEditing(bool) {}
void CUILayerCommonImpl::SetMusicBeat(int) {}
void CUILayerCommonImpl::ResetMusicRange() {}

void CUILayerCommonImpl::PlayFrame(CActionBlockData *frame)
{
    if (frame && m_pLayerManager)
        m_pLayerManager->PlayFrame(GetType(), frame);
}

void CUILayerCommonImpl::ShowGroupDescription(int time)
{
    OnLButtonDbClick(time);
}

void CUILayerCommonImpl::PasteGroup(int time)
{
    PasteGroupAt(time);
    // The motion is marked modified after every paste request.
    if (m_pLayerManager)
        m_pLayerManager->SetMotionModified(true);
}

void CUILayerCommonImpl::SelectGroupAt(int time)
{
    ClearSelectedGroups();
    SelectGroupAtTime(time);
}

void CUILayerCommonImpl::SetMotionModified(bool modified)
{
    if (m_pLayerManager)
        m_pLayerManager->SetMotionModified(modified);
}

void CUILayerCommonImpl::OnTimeLinePicked(int, int, int, float) {}
void CUILayerCommonImpl::OnTimeLineDbClick(int) {}
void CUILayerCommonImpl::ReservedEventA(int, int, int, int) {}
void CUILayerCommonImpl::StopMotionPlay() {}
void CUILayerCommonImpl::PlayMotion() {}
void CUILayerCommonImpl::PauseMotion() {}
void CUILayerCommonImpl::OnMusicStopped() {}
void CUILayerCommonImpl::OnMusicLoaded(QString, QString, int) {}
void CUILayerCommonImpl::OnMusicPositionChanged(qint64) {}
void CUILayerCommonImpl::OnMusicChanged() {}

void CUILayerCommonImpl::PlayUnited()
{
    if (m_pLayerManager)
        m_pLayerManager->PlayUnited();
}

void CUILayerCommonImpl::PauseUnited()
{
    if (m_pLayerManager)
        m_pLayerManager->PauseUnited();
}

void CUILayerCommonImpl::StopUnited()
{
    if (m_pLayerManager)
        m_pLayerManager->StopUnited();
}

void CUILayerCommonImpl::OnTimeLineRightClick(int, int, int) {}

void CUILayerCommonImpl::EnableMotionButtons(bool enable)
{
    if (m_pLayerManager)
        m_pLayerManager->EnableMotionButtons(enable);
}

bool CUILayerCommonImpl::IsGroupPlaying()
{
    return m_bGroupPlaying;
}

void CUILayerCommonImpl::OnTemplateDropped(char *, int, int, QString) {}

void CUILayerCommonImpl::SetMusicModified(bool modified)
{
    if (m_pLayerManager)
        m_pLayerManager->SetMusicModified(modified);
}

bool CUILayerCommonImpl::IsMusicModified()
{
    return m_pLayerManager ? m_pLayerManager->IsMusicModified() : false;
}

int CUILayerCommonImpl::GetPlayMode()
{
    return m_pLayerManager ? m_pLayerManager->GetPlayMode() : 0;
}

bool CUILayerCommonImpl::HasCopyData()
{
    // The common layer reports no copy data, whatever m_pCopyData holds.
    return false;
}

// ----------------------------------------------------- IGroupDataPlayEvent

void CUILayerCommonImpl::OnPlayFinished(int, int)
{
    // When playback ends, the playing flag drops and the panel's control state is set again.
    m_bGroupPlaying = false;
    if (m_pOptionHandler)
        m_pOptionHandler->SetControlState(true, 1);
}

// ------------------------------------------- selection and timeline length

CActionBlockGroupManager *CUILayerCommonImpl::GroupAtTime(float time) const
{
    return ActionDataEditor::GroupAt(m_pDataManager.get(), time);
}

void CUILayerCommonImpl::SelectGroupAtTime(int time)
{
    const CActionBlockGroupManager *hit = GroupAtTime(float(time));
    // If no group lies at time, the selection stays as it is.
    if (!hit)
        return;
    const int id = hit->GetID();
    if (!m_selectedGroups.contains(id)) {
        m_selectedGroups.append(id);
        m_pDataManager->setGroupIDSelected(id, true);
    }
}

void CUILayerCommonImpl::ApplyCellCountFor(int referenceEnd)
{
    if (!m_pLayerManager)
        return;
    const int t = m_pLayerManager->GetMaxLayerEndTime(referenceEnd);
    // The count is t / 100 rounded up, plus 5: 1234 gives 12 + 5 + 1 = 18, 1200 gives 17, and 0
    // gives 5.
    m_pLayerManager->SetCellCount(t / 100 + 5 + (t % 100 != 0 ? 1 : 0));
}

void CUILayerCommonImpl::ShiftFollowingGroups(CActionBlockGroupManager *group, float delta)
{
    if (!group || !m_pDataManager)
        return;
    ActionDataEditor(m_pDataManager.get(), m_pLayerManager, ActionDataEditor::Undo::Skip)
        .ShiftGroupsAfter(group->GetID(), delta);
    // These values are read after the shift, so the end times used are the moved ones. A group
    // with followers measures from the final group; a last group, or an unknown one with index -1,
    // measures from itself.
    const int index = m_pDataManager->getIndex(group);
    const bool followed = index >= 0 && index < m_pDataManager->GetCount() - 1;
    const CActionBlockGroupManager *reference = followed ? m_pDataManager->GetFinalBlockData() : group;
    ApplyCellCountFor(int(reference->GetEndTime()));
}

void CUILayerCommonImpl::UpdateCellCount(CActionBlockGroupManager *)
{
    // The cell count follows the final group's end; an empty layer leaves it unchanged.
    if (!m_pDataManager)
        return;
    const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
    if (last)
        ApplyCellCountFor(int(last->GetEndTime()));
}

void CUILayerCommonImpl::PublishSelection(int groupId, int frameIndex)
{
    if (!m_pLayerManager)
        return;
    // The scope object lives across both panel updates, which get the same model, group and frame.
    GroupListUpdateScope scope;
    m_pLayerManager->SetOptionSelection(m_pDataManager.get(), groupId, frameIndex);
    m_pLayerManager->SetMusicSelection(m_pDataManager.get(), groupId, frameIndex);
}

void CUILayerCommonImpl::MarkModified()
{
    if (m_pLayerManager)
        m_pLayerManager->SetMotionModified(true);
}
