// The frame table's edit commands: new frames from the 3D view's pose (add,
// insert, insert-split, a new group), modify, delete, and the group commands
// of the group list (delete, rename, copy, paste, merge).
#include "COptionsMotionWidget.h"

#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "CMessageBox.h"
#include "IKVXRobot3DView.h"
#include "IUILayerManager.h"
#include "LayerSharedFlags.h"
#include "MotionPanelForm.h"
#include "PoseBuffer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <memory>

// ---------------------------------------------------------------- add

void COptionsMotionWidget::addFrame(int groupId)
{
    // Without the event sink or the 3D view there is no pose to read and nowhere to send the
    // frame, so the command does nothing.
    if (!m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    // A pose that can't be read from the view ends the add before any flag or data changes.
    if (!pose.TakeFromView(m_pView))
        return;
    // The target group is looked up before the add so that afterwards it can be checked to still
    // be the same object; a groupId of -1 skips the lookup.
    const CActionBlockGroupManager *target =
        (m_pManager && groupId != -1) ? m_pManager->FindBlockData(groupId) : nullptr;
    // These frame and group counts are the only way to tell afterwards whether the layer's call
    // added anything.
    const int framesBefore = totalFrameCount();
    const int groupsBefore = m_pManager ? m_pManager->GetCount() : 0;

    // Run and total time both start at the default new-frame length in milliseconds divided by
    // timeScale(); for example 1000 ms at a scale of 10 gives 100 ticks.
    const float ticks = newFrameMs() / timeScale();
    CActionBlockData *frame = makeFrame(-1, ticks, ticks, pose);
    // g_bUpdateGroupList is raised only around the layer's AddFrame call, while g_bGroupDataEdited
    // stays set after it.
    g_bUpdateGroupList = true;
    g_bGroupDataEdited = true;
    m_pEvent->AddFrame(groupId, frame, QString(), true); // the layer owns the frame from here
    g_bUpdateGroupList = false;
    frame = nullptr; // the layer may have dropped it: only the data tells what was added

    // The layer's add is one step of the data editor.
    const bool added = m_pManager && (totalFrameCount() != framesBefore || m_pManager->GetCount() != groupsBefore);
    // Unchanged frame and group counts mean the layer added nothing, so no row is selected.
    if (!added)
        return;
    // A row is selected only when a group was targeted, that group is still the same object in the
    // manager and it holds at least one frame; an add with groupId -1 selects no row here.
    if (groupId != -1 && target && m_pManager->FindBlockData(groupId) == target && target->GetActionCount() > 0) {
        const CActionBlockData *last = target->GetAt(target->GetActionCount() - 1);
        // The table's last row is taken as the new frame's row by default, or -1 without a table.
        int row = m_pGridTable ? m_pGridTable->rowCount() - 1 : -1;
        // A hand-over during the call may already have shown the new frame.
        if (m_pGridTable && m_pGridTable->rowCount() < target->GetActionCount())
            row = appendFrameRow(pose.Data(), pose.Length(), last->GetRunTime(), last->GetAllTime(), last->GetID());
        // Either the last existing row or the row appendFrameRow returned is selected, the latter
        // when the table had fewer rows than the group has frames.
        selectTableRow(row);
    }
}

void COptionsMotionWidget::on_pbAdd_clicked()
{
    // When addTargetGroup gives no group the frame is added with -1, as AddFrameAsNewGroup does.
    const CActionBlockGroupManager *group = addTargetGroup();
    addFrame(group ? group->GetID() : -1);
}

void COptionsMotionWidget::AddFrameToLastGroup()
{
    // Only the final group is a target; with no groups nothing is added.
    const CActionBlockGroupManager *last = m_pManager ? m_pManager->GetFinalBlockData() : nullptr;
    if (!last)
        return;
    // The id is kept instead of the pointer, and the group and its list position are looked up
    // again after the add, since the add can change the manager's groups.
    const int id = last->GetID();
    addFrame(id);
    const CActionBlockGroupManager *group = m_pManager ? m_pManager->FindBlockData(id) : nullptr;
    const int position = m_pManager ? m_pManager->GetIndexByID(id) : -1;
    // The group's last frame, at index GetActionCount() - 1, is selected in its list row.
    if (group && position >= 0 && m_pGroupList)
        selectGroupRow(m_pGroupList->item(position), position, group->GetActionCount() - 1);
}

void COptionsMotionWidget::AddFrameAsNewGroup()
{
    // -1 asks addFrame to place the frame in no existing group.
    addFrame(-1);
}

void COptionsMotionWidget::InsertPoseAsGroup(int time)
{
    if (!m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    bool ok = false;
    // The group time field gives the frame's milliseconds; text that doesn't parse, is infinite or
    // NaN, or is negative becomes 0, so "-50" gives 0 ms.
    float ms = groupTimeText().toFloat(&ok);
    if (!ok || !std::isfinite(ms) || ms < 0.0f)
        ms = 0.0f;
    // Run and total time get the same tick value.
    const float ticks = ms / timeScale();
    m_pEvent->InsertFrameAsGroup(makeFrame(-1, ticks, ticks, pose), time);
}

// -------------------------------------------------------------- insert

void COptionsMotionWidget::on_pbInsert_clicked()
{
    CActionBlockGroupManager *group = currentGroup();
    if (!m_pManager || !m_pGridTable || !group)
        return;
    // The current row must name a frame of the current group; a row with no selection or with an
    // id the group doesn't hold stops the insert.
    const int row = m_pGridTable->currentRow();
    const int frameId = frameIdOfRow(row);
    if (row < 0 || !group->FindBlockData(frameId) || !m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    const float ticks = newFrameMs() / timeScale();
    // The frame is held in a unique_ptr and its ownership moves into the editor call.
    std::unique_ptr<CActionBlockData> frame(makeFrame(-1, ticks, ticks, pose));
    // A false from the editor returns before the reload, leaving the table as it was.
    if (!ActionDataEditor(m_pManager, layerManager()).InsertFrame(group->GetID(), frameId, std::move(frame)))
        return;
    reloadGroup(0.0f, true); // the editor has moved the later groups
    // The same row index is selected again after the reload.
    selectTableRow(row);
}

void COptionsMotionWidget::InsertFrame()
{
    on_pbInsert_clicked();
}

void COptionsMotionWidget::on_pbInsertSplit_clicked()
{
    CActionBlockGroupManager *group = currentGroup();
    if (!m_pManager || !m_pGridTable || !group)
        return;
    const int row = m_pGridTable->currentRow();
    if (row < 0 || !m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    // The frame starts with zero run and total time; the editor is given timeScale() together with
    // it.
    std::unique_ptr<CActionBlockData> frame(makeFrame(-1, 0.0f, 0.0f, pose));
    // Every result except Done returns before any reload; the two too-short results also warn with
    // the message for the time that fell short.
    switch (ActionDataEditor(m_pManager, layerManager())
                .InsertSplitFrame(group->GetID(), frameIdOfRow(row), std::move(frame), timeScale())) {
    case ActionDataEditor::SplitResult::Refused:
        return;
    case ActionDataEditor::SplitResult::AllTimeTooShort:
        CMessageBox::warning(this, QString(), tr("Average All Time can't less than 200 ms!"), QMessageBox::Ok);
        return;
    case ActionDataEditor::SplitResult::RunTimeTooShort:
        CMessageBox::warning(this, QString(), tr("Average Run Time can't less than 200 ms!"), QMessageBox::Ok);
        return;
    case ActionDataEditor::SplitResult::Done:
        break;
    }
    reloadGroup(0.0f, true); // the editor has moved the later groups
    // After a split the row below the current one is selected.
    selectTableRow(row + 1);
}

void COptionsMotionWidget::InsertSplitFrame()
{
    on_pbInsertSplit_clicked();
}

// -------------------------------------------------------------- modify

void COptionsMotionWidget::on_pbModify_clicked()
{
    const CActionBlockGroupManager *group = currentGroup();
    if (!m_pGridTable || !m_pManager || !group || !m_pEvent || !m_pView)
        return;
    std::vector<int> rows;
    std::vector<int> frameIds;
    // Rows are gathered top to bottom, and rows and frameIds stay in step, index for index.
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        if (isRowSelected(row)) {
            rows.push_back(row);
            frameIds.push_back(frameIdOfRow(row));
        }
    }
    PoseBuffer pose;
    // Without a selected row or a readable pose nothing is changed.
    if (rows.empty() || !pose.TakeFromView(m_pView))
        return;
    // Every selected frame gets the same pose bytes in one editor call; false returns before any
    // row is updated.
    if (!ActionDataEditor(m_pManager, layerManager())
             .ModifyFrames(group->GetID(), frameIds, QByteArray(pose.Data(), pose.Length())))
        return;
    // Each row's frame is looked up again by id after the edit; a row whose frame the group no
    // longer holds is skipped.
    for (int row : rows) {
        if (const CActionBlockData *frame = group->FindBlockData(frameIdOfRow(row))) {
            m_pEvent->ChangeGroupEndTime(m_nCurGroupId, frame->GetID(), 0.0f); // marks modified, redraws
            updateRowAngles(row, frame);
        }
    }
}

void COptionsMotionWidget::ModifyFrames()
{
    on_pbModify_clicked();
}

// -------------------------------------------------------------- delete

void COptionsMotionWidget::onMotionFrameDelete()
{
    if (!m_pGridTable) {
        qDebug() << "can't find m_pGridTable";
        return;
    }
    const CActionBlockGroupManager *group = currentGroup();
    if (!m_pManager || !group)
        return;
    std::vector<int> frameIds;
    int first = -1;
    // The scan runs bottom to top, so frameIds lists the selection from the lowest row up and
    // first ends as the topmost selected row.
    for (int row = m_pGridTable->rowCount() - 1; row >= 0; --row) {
        if (isRowSelected(row)) {
            frameIds.push_back(frameIdOfRow(row));
            first = row;
        }
    }
    // All selected frames go to the editor in one call; a false done leaves the table untouched.
    const ActionDataEditor::DeletedFrames deleted =
        ActionDataEditor(m_pManager, layerManager()).DeleteFrames(group->GetID(), frameIds);
    if (!deleted.done)
        return;
    // When the editor removed the whole group the table isn't touched here; the layer gets the id
    // of the next group.
    if (deleted.groupRemoved) {
        // The layer hands the following group over to the panel.
        if (m_pEvent)
            m_pEvent->OnGroupsDeleted(deleted.nextGroupId);
        return;
    }
    // Removing from the bottom up keeps the indices of the rows still to be removed valid.
    for (int row = m_pGridTable->rowCount() - 1; row >= 0; --row) {
        if (isRowSelected(row))
            m_pGridTable->removeRow(row);
    }
    // A first row that now sits at or past the last remaining row is dropped: with rows 3 and 4 of
    // 5 deleted, first is 3, three rows remain and 3 >= 2 gives -1, while deleting only row 1 of 5
    // keeps 1.
    if (first != -1 && first >= m_pGridTable->rowCount() - 1)
        first = -1;
    reloadGroup(0.0f, true); // the editor has moved the later groups
    // The bound is checked again because the reload can change the row count.
    if (first != -1 && first < m_pGridTable->rowCount())
        selectTableRow(first);
}

void COptionsMotionWidget::DeleteFrames()
{
    onMotionFrameDelete();
}

// -------------------------------------------------------- group commands

void COptionsMotionWidget::onGroupListDelete()
{
    // The list's current row is used directly as the manager's index.
    const int row = m_pGroupList ? m_pGroupList->currentRow() : -1;
    const CActionBlockGroupManager *group = (m_pManager && row >= 0) ? m_pManager->GetAt(row) : nullptr;
    if (!group) {
        qDebug() << "new pGroup Fail in COptionsMotionWidget class";
        return;
    }
    if (m_pEvent) {
        // The group is selected in the layer through a time two units past its start, then the
        // layer deletes its selected groups.
        m_pEvent->SelectGroupAt(int(group->GetStartTime()) + 2);
        m_pEvent->DeleteSelectedGroups(true); // the layer records the step
    }
    // m_pGroupList is non-null here, since reaching this line needs a row from it; the buttons
    // follow whether any list item is left.
    const bool anyLeft = m_pGroupList->count() > 0;
    if (m_pEvent)
        m_pEvent->EnableMotionButtons(anyLeft);
    setGroupButtonsEnabled(anyLeft);
}

void COptionsMotionWidget::onGroupModifyName()
{
    // m_nCurGroupRow of -1 means no current group, and nothing is renamed.
    const CActionBlockGroupManager *group =
        (m_pManager && m_nCurGroupRow != -1) ? m_pManager->GetAt(m_nCurGroupRow) : nullptr;
    if (!group || !m_pEvent)
        return;
    // The layer's name dialog records its own undo step when the name changes.
    m_pEvent->ShowGroupDescription(int(group->GetStartTime()) + 1);
}

void COptionsMotionWidget::onGroupListCopy()
{
    if (m_pEvent)
        m_pEvent->CopySelectedGroup();
}

void COptionsMotionWidget::onGroupListPaste()
{
    const CActionBlockGroupManager *group =
        (m_pManager && m_nCurGroupRow != -1) ? m_pManager->GetAt(m_nCurGroupRow) : nullptr;
    // The paste position is a time one unit past the current group's start.
    if (group && m_pEvent)
        m_pEvent->PasteGroup(int(group->GetStartTime()) + 1);
}

void COptionsMotionWidget::onGroupListMerge()
{
    if (!m_pManager)
        return;
    const std::vector<int> selected = m_pManager->getGroupIDSelected();
    // A merge needs at least two selected groups.
    if (selected.size() < 2)
        return;
    // The data editor checks the selection (a stale one changes nothing) and
    // merges as one undo step; the panel and the layer show the result.
    const int targetId = m_pManager->getGroupIDSelectedFirst();
    const std::vector<int> sources(selected.begin() + 1, selected.end());
    // g_bGroupDataEdited is raised for the merge and cleared both on a refused merge and after the
    // list refresh.
    g_bGroupDataEdited = true;
    if (!ActionDataEditor(m_pManager, layerManager()).MergeGroups(targetId, sources)) {
        g_bGroupDataEdited = false;
        return;
    }
    const CActionBlockGroupManager *target = m_pManager->FindBlockData(targetId);
    if (m_pEvent && target) {
        m_pEvent->ChangeGroupEndTime(targetId, target->GetAt(0)->GetID(), 0.0f); // timeline length and cursor
        // The merged groups are gone: the layer keeps only the target selected.
        m_pEvent->SelectGroup(targetId);
    }
    refreshGroupList();
    g_bGroupDataEdited = false;
    // The target's row is found again by id after the refresh, and its first frame is selected.
    const int row = m_pManager->GetIndexByID(targetId);
    if (row >= 0 && m_pGroupList)
        selectGroupRow(m_pGroupList->item(row), row, 0);
    showSelectedFrame();
}

void COptionsMotionWidget::MergeGroups()
{
    onGroupListMerge();
}
