// The frame table's edit commands: new frames from the 3D view's pose (add,
// insert, insert-split, a new group), modify, delete, and the group commands
// of the group list (delete, rename, copy, paste, merge).
#include "COptionsMotionWidget.h"

#include "ActionDataEditor.h"
#include "ActionDataUndoStep.h"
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
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinHalfMs = 200;
const char kTagMotion[] = "motion";
const char kTagAnalysis[] = "analysis";
const char kTagAnalysisRecoup[] = "analysisRecoup";

void setTag(CActionBlockGroupManager *group, const char *tag)
{
    group->SetExtBlockData(int(qstrlen(tag)), tag);
}

} // namespace

// ---------------------------------------------------------------- add

void COptionsMotionWidget::addFrame(int groupId)
{
    if (!m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    ActionDataUndoStep undo(m_pManager, layerManager());
    const CActionBlockGroupManager *target =
        (m_pManager && groupId != -1) ? m_pManager->FindBlockData(groupId) : nullptr;
    const int framesBefore = totalFrameCount();
    const int groupsBefore = m_pManager ? m_pManager->GetCount() : 0;

    const float ticks = newFrameMs() / timeScale();
    CActionBlockData *frame = makeFrame(-1, ticks, ticks, pose);
    g_bUpdateGroupList = true;
    g_bGroupDataEdited = true;
    m_pEvent->AddFrame(groupId, frame, QString(), true); // the layer owns the frame from here
    g_bUpdateGroupList = false;
    frame = nullptr; // the layer may have dropped it: only the data tells what was added

    const bool added = m_pManager && (totalFrameCount() != framesBefore || m_pManager->GetCount() != groupsBefore);
    if (!added)
        return; // nothing changed, nothing recorded
    if (groupId != -1 && target && m_pManager->FindBlockData(groupId) == target && target->GetActionCount() > 0) {
        const CActionBlockData *last = target->GetAt(target->GetActionCount() - 1);
        int row = m_pGridTable ? m_pGridTable->rowCount() - 1 : -1;
        // A hand-over during the call may already have shown the new frame.
        if (m_pGridTable && m_pGridTable->rowCount() < target->GetActionCount())
            row = appendFrameRow(pose.Data(), pose.Length(), last->GetRunTime(), last->GetAllTime(), last->GetID());
        selectTableRow(row);
    }
    undo.Commit();
}

void COptionsMotionWidget::on_pbAdd_clicked()
{
    const CActionBlockGroupManager *group =
        (m_pManager && m_nCurGroupRow != -1) ? m_pManager->GetAt(m_nCurGroupRow) : nullptr;
    addFrame(group ? group->GetID() : -1);
}

void COptionsMotionWidget::AddFrameToLastGroup()
{
    const CActionBlockGroupManager *last = m_pManager ? m_pManager->GetFinalBlockData() : nullptr;
    if (!last)
        return;
    const int id = last->GetID();
    addFrame(id);
    const CActionBlockGroupManager *group = m_pManager ? m_pManager->FindBlockData(id) : nullptr;
    const int position = m_pManager ? m_pManager->GetIndexByID(id) : -1;
    if (group && position >= 0 && m_pGroupList)
        selectGroupRow(m_pGroupList->item(position), position, group->GetActionCount() - 1);
}

void COptionsMotionWidget::AddFrameAsNewGroup()
{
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
    float ms = ui->leBeatValue->text().toFloat(&ok);
    if (!ok || !std::isfinite(ms) || ms < 0.0f)
        ms = 0.0f;
    const float ticks = ms / timeScale();
    m_pEvent->InsertFrameAsGroup(makeFrame(-1, ticks, ticks, pose), time);
}

// -------------------------------------------------------------- insert

void COptionsMotionWidget::on_pbInsert_clicked()
{
    CActionBlockGroupManager *group = currentGroup();
    if (!m_pManager || !m_pGridTable || !group)
        return;
    const int row = m_pGridTable->currentRow();
    const int frameId = frameIdOfRow(row);
    if (row < 0 || !group->FindBlockData(frameId) || !m_pEvent || !m_pView)
        return;
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    ActionDataUndoStep undo(m_pManager, layerManager());
    const float ticks = newFrameMs() / timeScale();
    CActionBlockData *frame = makeFrame(group->GetUnUserID(), ticks, ticks, pose);
    group->InsertBeforeId(frameId, frame);
    reloadGroup(frame->GetAllTime(), true);
    undo.Commit();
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
    const float endBefore = group->GetEndTime();
    const int frameId = frameIdOfRow(row);
    PoseBuffer pose;
    if (!pose.TakeFromView(m_pView))
        return;
    CActionBlockData *frame = group->FindBlockData(frameId);
    if (!frame)
        return;
    const float scale = timeScale();
    const float halfAll = frame->GetAllTime() * 0.5f;
    if (scale * halfAll < float(kMinHalfMs)) {
        CMessageBox::warning(this, QString(), tr("Average All Time can't less than 200 ms!"), QMessageBox::Ok);
        return;
    }
    const float halfRun = frame->GetRunTime() * 0.5f;
    if (scale * halfRun < float(kMinHalfMs)) {
        CMessageBox::warning(this, QString(), tr("Average Run Time can't less than 200 ms!"), QMessageBox::Ok);
        return;
    }
    ActionDataUndoStep undo(m_pManager, layerManager());
    frame->SetAllTime(halfAll);
    frame->SetRunTime(halfRun);
    group->InsertAfterId(frameId, makeFrame(group->GetUnUserID(), halfRun, halfAll, pose));
    const int tagLength = group->ExtBlockData().size();
    setTag(group, (tagLength == 12 || tagLength == 14) ? kTagAnalysisRecoup : kTagAnalysis);
    group->RecalculateTime();
    reloadGroup(group->GetEndTime() - endBefore, true);
    selectTableRow(row + 1);
    undo.Commit();
}

void COptionsMotionWidget::InsertSplitFrame()
{
    on_pbInsertSplit_clicked();
}

// -------------------------------------------------------------- modify

void COptionsMotionWidget::on_pbModify_clicked()
{
    CActionBlockGroupManager *group = currentGroup();
    if (!m_pGridTable || !m_pManager || !group)
        return;
    ActionDataUndoStep undo(m_pManager, layerManager());
    bool changed = false;
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        if (!isRowSelected(row) || !m_pEvent || !m_pView)
            continue;
        PoseBuffer pose;
        if (!pose.TakeFromView(m_pView))
            continue;
        CActionBlockData *frame = group->FindBlockData(frameIdOfRow(row));
        if (!frame)
            continue;
        frame->SetExtBlockData(pose.Length(), pose.Data());
        m_pEvent->ChangeGroupEndTime(m_nCurGroupId, frame->GetID(), 0.0f);
        updateRowAngles(row, frame);
        changed = true;
    }
    if (changed)
        undo.Commit();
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
    CActionBlockGroupManager *group = currentGroup();
    if (!m_pManager || !group)
        return;
    ActionDataUndoStep undo(m_pManager, layerManager());
    float deleted = 0.0f;
    int first = -1;
    bool any = false;
    bool changed = false;
    bool groupRemoved = false;
    for (int row = m_pGridTable->rowCount() - 1; row >= 0; --row) {
        if (!isRowSelected(row))
            continue;
        any = true;
        const int frameId = frameIdOfRow(row);
        if (const CActionBlockData *frame = group->FindBlockData(frameId)) {
            deleted += frame->GetAllTime();
            group->DeleteLayerBlock(frameId);
            changed = true;
            const auto &rest = group->GetAllBlockData();
            const bool recoupLeft = std::any_of(rest.begin(), rest.end(), [](const CActionBlockData *f) {
                return f->GetDescriptionText().compare(QLatin1String("Recoup"), Qt::CaseInsensitive) == 0;
            });
            if (!recoupLeft) {
                const int tagLength = group->ExtBlockData().size();
                setTag(group, (tagLength == 6 || tagLength == 12) ? kTagMotion : kTagAnalysis);
            }
            if (group->GetActionCount() == 0) {
                // Only the emptied group goes, whatever else the layer has selected.
                if (m_pEvent) {
                    m_pEvent->SelectGroup(group->GetID());
                    m_pEvent->DeleteSelectedGroups(false);
                }
                groupRemoved = true;
                break; // the layer has handed over the next group already
            }
        }
        first = row;
        m_pGridTable->removeRow(row);
    }
    if (!groupRemoved) {
        if (first != -1 && first >= m_pGridTable->rowCount() - 1)
            first = -1;
        if (any) {
            reloadGroup(-deleted, true);
            if (first != -1 && first < m_pGridTable->rowCount())
                selectTableRow(first);
        }
    }
    if (changed)
        undo.Commit();
}

void COptionsMotionWidget::DeleteFrames()
{
    onMotionFrameDelete();
}

// -------------------------------------------------------- group commands

void COptionsMotionWidget::onGroupListDelete()
{
    const int row = m_pGroupList ? m_pGroupList->currentRow() : -1;
    const CActionBlockGroupManager *group = (m_pManager && row >= 0) ? m_pManager->GetAt(row) : nullptr;
    if (!group) {
        qDebug() << "new pGroup Fail in COptionsMotionWidget class";
        return;
    }
    if (m_pEvent) {
        m_pEvent->SelectGroupAt(int(group->GetStartTime()) + 2);
        m_pEvent->DeleteSelectedGroups(true); // the layer records the step
    }
    const bool anyLeft = m_pGroupList->count() > 0;
    if (m_pEvent)
        m_pEvent->EnableMotionButtons(anyLeft);
    setGroupButtonsEnabled(anyLeft);
}

void COptionsMotionWidget::onGroupModifyName()
{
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
    if (group && m_pEvent)
        m_pEvent->PasteGroup(int(group->GetStartTime()) + 1);
}

void COptionsMotionWidget::onGroupListMerge()
{
    if (!m_pManager)
        return;
    const std::vector<int> selected = m_pManager->getGroupIDSelected();
    if (selected.size() < 2)
        return;
    // The data editor checks the selection (a stale one changes nothing) and
    // merges as one undo step; the panel and the layer show the result.
    const int targetId = m_pManager->getGroupIDSelectedFirst();
    const std::vector<int> sources(selected.begin() + 1, selected.end());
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
    const int row = m_pManager->GetIndexByID(targetId);
    if (row >= 0 && m_pGroupList)
        selectGroupRow(m_pGroupList->item(row), row, 0);
}

void COptionsMotionWidget::MergeGroups()
{
    onGroupListMerge();
}
