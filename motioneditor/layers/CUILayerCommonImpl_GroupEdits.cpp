// Edits of whole action groups of the common layer base.
#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "CConfigs.h"
#include "CMessageBox.h"
#include "CUILayerCommonImpl.h"
#include "DialogBlockDescription.h"
#include "DialogCommandBox.h"
#include "FrameCopyFormat.h"
#include "GroupCopyFormat.h"
#include "GroupDialogRunner.h"
#include "ILibTreeNavigation.h"
#include "IUILayerManager.h"
#include "LayerSharedFlags.h"
#include "MirvoRobotLog.h"
#include "NewGroupLength.h"
#include "TemplateFileFormat.h"
#include "TemplateStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QWidget>
#include <cmath>
#include <memory>

namespace {

constexpr int kDefaultTimeScale = 10;

// This file's texts, in the translation context "CUILayerCommonImpl".
class CUILayerCommonImplText
{
    Q_DECLARE_TR_FUNCTIONS(CUILayerCommonImpl)
};

void warn(const QString &text)
{
    CMessageBox::warning(nullptr, QString(), text, QMessageBox::Ok);
}

void applyEditorStyle(QWidget *widget)
{
    QFile qss(QStringLiteral(":/res/qss/motiondefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        widget->setStyleSheet(QString::fromUtf8(qss.readAll()));
}

} // namespace

float CUILayerCommonImpl::ClampNewGroupLength(float start, float end)
{
    return NewGroupLength::Clamp(start, end, m_pLayerManager ? m_pLayerManager->GetTimeScale() : kDefaultTimeScale);
}

void CUILayerCommonImpl::AddFrame(int groupId, CActionBlockData *frame, QString name, bool notifyTimeline)
{
    if (!frame)
        return;
    // Wrapped before the manager check so that the frame is freed on every early return, the
    // no-manager case included.
    std::unique_ptr<CActionBlockData> owned(frame);
    if (!m_pDataManager)
        return;
    const int musicTime = m_pLayerManager ? m_pLayerManager->GetMusicTime() : 0;
    ActionDataEditor editor(m_pDataManager.get(), m_pLayerManager);
    CActionBlockGroupManager *group = nullptr;
    // With groupId -1 the frame becomes a new group after the last group of the layer; otherwise
    // it is appended to the existing group groupId.
    if (groupId == -1) {
        const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
        // An empty layer puts the new group at time 0.
        const float lastEnd = last ? last->GetEndTime() : 0.0f;
        const int cursor = m_pLayerManager ? m_pLayerManager->GetCurrentTime() : 0;
        if (!NewGroupLength::Possible(last != nullptr, lastEnd, cursor))
            return; // the cursor lies before the end of the layer: the frame is dropped
        const float length = ClampNewGroupLength(lastEnd, float(musicTime));
        // AddFrameAsGroup returns the new group's id, and FindBlockData turns it back into the
        // group, or null when the add failed. An empty name is replaced by the data manager's
        // unused description.
        group = m_pDataManager->FindBlockData(editor.AddFrameAsGroup(
            std::move(owned), lastEnd, length, name.isEmpty() ? m_pDataManager->GetUnUseDescription() : name));
        if (!group)
            return;
        // The new group alone is selected: the panel shows it, and a following
        // delete or merge must not take the formerly selected group along.
        ClearSelectedGroups();
        // One tick past the new group's start, so that the time pick lands in the new group and
        // not on its boundary with the group before it, which ends at lastEnd.
        SelectGroupAtTime(int(lastEnd + 1));
        ShiftFollowingGroups(group, 0.0f);
        if (m_pLayerManager) {
            GroupListUpdateScope scope;
            // The last frame of the group is the one just added.
            m_pLayerManager->SetOptionSelection(m_pDataManager.get(), group->GetID(), group->GetActionCount() - 1);
        }
    } else {
        group = m_pDataManager->FindBlockData(groupId);
        if (!group) {
            qDebug() << "can't find *pGroupManager point";
            return;
        }
        // A frame with a duration of its own keeps it. A zero-length frame gets a length clamped
        // from the group's end against the music time.
        float length = owned->GetAllTime();
        if (length == 0.0f)
            length = ClampNewGroupLength(group->GetEndTime(), float(musicTime));
        if (!editor.AddFrame(groupId, std::move(owned), length))
            return;
        ShiftFollowingGroups(group, 0.0f); // the editor has moved the later groups
    }
    MarkModified();
    if (notifyTimeline && m_pLayerManager) {
        m_pLayerManager->SetMusicSelection(m_pDataManager.get(), group->GetID(), group->GetActionCount() - 1);
        // The cursor goes one tick before the group's end, so it stays inside this group. For
        // example, a group that ends at 120 puts the cursor at 119.
        m_pLayerManager->SetMusicGroupAndTime(group->GetID(), group->GetEndTime() - 1);
    }
}

// Ownership is taken before the checks, so a null frame or a missing data manager still leaves
// nothing leaked. The new group is named with the unused description, then selected through its
// start time, and the timeline length is recomputed.
void CUILayerCommonImpl::InsertFrameAsGroup(CActionBlockData *frame, int time)
{
    std::unique_ptr<CActionBlockData> owned(frame);
    if (!owned || !m_pDataManager)
        return;
    const int id = ActionDataEditor(m_pDataManager.get(), m_pLayerManager)
                       .InsertFrameAsGroup(std::move(owned), float(time), m_pDataManager->GetUnUseDescription());
    const CActionBlockGroupManager *group = m_pDataManager->FindBlockData(id);
    if (!group)
        return;
    MarkModified();
    SelectGroupAtTime(int(group->GetStartTime()));
    UpdateCellCount(nullptr);
}

// The frame only has to exist in the group and plays no other part. The stretch records no undo
// step. Afterwards the timeline cursor is placed at the current music time within groupId.
void CUILayerCommonImpl::ChangeGroupEndTime(int groupId, int frameId, float delta)
{
    if (!m_pDataManager)
        return;
    CActionBlockGroupManager *group = m_pDataManager->FindBlockData(groupId);
    if (!group || !group->FindBlockData(frameId))
        return;
    ActionDataEditor(m_pDataManager.get(), m_pLayerManager, ActionDataEditor::Undo::Skip).StretchGroup(groupId, delta);
    ShiftFollowingGroups(group, 0.0f); // the editor has moved the later groups
    MarkModified();
    if (m_pLayerManager)
        m_pLayerManager->SetMusicGroupAndTime(groupId, float(m_pLayerManager->GetMusicTime()));
}

// Runs after frames of groupId changed length, and records no undo step. The group is refitted to
// its frames with delta. The frame under the music cursor, or the group's last frame when the
// cursor hits no frame, is then selected in the panel, and also in the timeline when
// notifyTimeline is set.
void CUILayerCommonImpl::OnFramesChanged(int groupId, float delta, bool notifyTimeline)
{
    if (!m_pDataManager)
        return;
    CActionBlockGroupManager *group = m_pDataManager->FindBlockData(groupId);
    if (!group)
        return;
    // Without a layer manager the group is fitted to its frames, and nothing moves.
    ActionDataEditor(m_pDataManager.get(), m_pLayerManager, ActionDataEditor::Undo::Skip)
        .FitGroupToFrames(groupId, m_pLayerManager ? delta : 0.0f);
    if (!m_pLayerManager)
        return;
    ShiftFollowingGroups(group, 0.0f); // the editor has moved the later groups
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    // Only frameIndex is used here; groupIndex and offset are discarded.
    m_pDataManager->getSelectGroupFrameArrayIndex(float(m_pLayerManager->GetMusicTime()), groupIndex, frameIndex,
                                                  offset);
    if (frameIndex < 0)
        frameIndex = group->GetActionCount() - 1;
    if (notifyTimeline)
        m_pLayerManager->SetMusicSelection(m_pDataManager.get(), groupId, frameIndex);
    m_pLayerManager->SetOptionSelection(m_pDataManager.get(), groupId, frameIndex);
    MarkModified();
}

// All selected ids go to a single editor call, and withUndo decides whether that call records an
// undo step. When the editor reports that nothing was deleted, the selection is cleared and -1 is
// published.
void CUILayerCommonImpl::DeleteSelectedGroups(bool withUndo)
{
    if (!m_pDataManager || m_selectedGroups.isEmpty())
        return;
    const std::vector<int> ids(m_selectedGroups.begin(), m_selectedGroups.end());
    const ActionDataEditor::DeletedGroups deleted =
        ActionDataEditor(m_pDataManager.get(), m_pLayerManager,
                         withUndo ? ActionDataEditor::Undo::Record : ActionDataEditor::Undo::Skip)
            .DeleteGroups(ids);
    if (deleted.done)
        OnGroupsDeleted(deleted.nextGroupId);
    else
        SelectAfterDelete(-1);
}

// The selection is replaced by nextId alone, or emptied for -1. The mark in the data model is kept
// in step with m_selectedGroups, and frame 0 of the selection is published.
void CUILayerCommonImpl::SelectAfterDelete(int nextId)
{
    ClearSelectedGroups();
    if (nextId != -1) {
        m_selectedGroups.append(nextId);
        m_pDataManager->setGroupIDSelected(nextId, true);
    }
    PublishSelection(nextId, 0);
}

// The timeline is sized to the end of the new last group, or 0 for an empty layer. nextGroupId is
// selected only if it still exists after the delete.
void CUILayerCommonImpl::OnGroupsDeleted(int nextGroupId)
{
    if (!m_pDataManager)
        return;
    MarkModified();
    const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
    ApplyCellCountFor(last ? int(last->GetEndTime()) : 0);
    SelectAfterDelete(m_pDataManager->FindBlockData(nextGroupId) ? nextGroupId : -1);
}

// The second and later selected groups are merged, in selection order, into the first one. At
// least two groups must be selected. Afterwards only the kept group stays selected, and its frame
// 0 is shown in both the panel and the timeline.
void CUILayerCommonImpl::MergeSelectedGroups()
{
    if (!m_pDataManager || m_selectedGroups.size() < 2)
        return;
    g_bGroupDataEdited = true;
    CActionBlockGroupManager *first = m_pDataManager->FindBlockData(m_selectedGroups.first());
    if (!first)
        return;
    const std::vector<int> sources(m_selectedGroups.begin() + 1, m_selectedGroups.end());
    // The merge is one undo step of the data editor.
    if (ActionDataEditor(m_pDataManager.get(), m_pLayerManager).MergeGroups(first->GetID(), sources))
        MarkModified();
    // The merged groups are gone: only the kept one stays selected.
    const int firstId = first->GetID();
    ClearSelectedGroups();
    m_selectedGroups.append(firstId);
    m_pDataManager->setGroupIDSelected(firstId, true);
    if (m_pLayerManager) {
        GroupListUpdateScope scope;
        m_pLayerManager->SetOptionSelection(m_pDataManager.get(), firstId, 0);
        m_pLayerManager->SetMusicSelection(m_pDataManager.get(), firstId, 0);
    }
}

// The first selected group is encoded together with this layer's type under GroupCopyFormat's mime
// type. A first id of -1 counts as nothing selected.
void CUILayerCommonImpl::CopySelectedGroup()
{
    if (!m_pDataManager || m_selectedGroups.isEmpty() || m_selectedGroups.first() == -1)
        return;
    const CActionBlockGroupManager *group = m_pDataManager->FindBlockData(m_selectedGroups.first());
    if (!group)
        return;
    m_pCopyData->setData(QString::fromLatin1(GroupCopyFormat::kMimeType), GroupCopyFormat::Encode(GetType(), *group));
}

// The copy is decoded for this layer's type only and moved to start, keeping its length, under a
// fresh unused id. The caller owns the result. For example, a copy spanning 40..100 pasted at
// start 250 becomes 250..310. Null is returned when there is no copy data, no data of this format,
// or decoding fails.
CActionBlockGroupManager *CUILayerCommonImpl::ReadGroupCopy(float start)
{
    if (!m_pCopyData || !m_pDataManager) {
        qDebug() << "can't find mimeData point";
        return nullptr;
    }
    const QByteArray bytes = m_pCopyData->data(QString::fromLatin1(GroupCopyFormat::kMimeType));
    if (bytes.isEmpty())
        return nullptr;
    std::unique_ptr<CActionBlockGroupManager> group = GroupCopyFormat::Decode(bytes, GetType());
    if (!group)
        return nullptr;
    const float length = group->GetEndTime() - group->GetStartTime();
    group->SetStartTime(start);
    group->SetEndTime(start + length);
    group->SetID(m_pDataManager->GetUnUserID());
    return group.release();
}

void CUILayerCommonImpl::PasteGroupAt(int time)
{
    if (!m_pDataManager)
        return;
    // When time hits a group that has a successor, the copy is placed at the successor's start and
    // inserted before it. Otherwise it goes after the last group (at 0 on an empty layer) and is
    // appended with id -1.
    CActionBlockGroupManager *hit = GroupAtTime(float(time));
    CActionBlockGroupManager *next = hit ? m_pDataManager->getNextActionBlockGroupManager(hit) : nullptr;
    const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
    std::unique_ptr<CActionBlockGroupManager> copy(
        ReadGroupCopy(next ? next->GetStartTime() : (last ? last->GetEndTime() : 0.0f)));
    if (!copy)
        return; // nothing to paste, nothing changed
    ShowPastedGroup(
        ActionDataEditor(m_pDataManager.get(), m_pLayerManager).PasteGroup(std::move(copy), next ? next->GetID() : -1));
}

// Shared ending of both paste paths. Nothing happens when the editor's returned id finds no group.
void CUILayerCommonImpl::ShowPastedGroup(int groupId)
{
    const CActionBlockGroupManager *group = m_pDataManager ? m_pDataManager->FindBlockData(groupId) : nullptr;
    if (!group)
        return;
    UpdateCellCount(nullptr);
    ClearSelectedGroups();
    // Two ticks past the start, so that the time pick resolves to the pasted group and not to its
    // neighbour at the boundary.
    SelectGroupAtTime(int(group->GetStartTime() + 2));
    PublishSelection(groupId, 0);
    MarkModified();
}

// Builds a new group from the frames copied in the frame panel and appends it after the last
// group. Decode errors are logged. A copy of another kind, or one with no frames, is ignored
// silently.
void CUILayerCommonImpl::PasteFramesAsGroup()
{
    if (!m_pDataManager || !m_pOptionHandler)
        return;
    const QMimeData *copy = m_pOptionHandler->GetCopyData();
    if (!copy) {
        qDebug() << "can't find mimeData point";
        return;
    }
    FrameCopyFormat::Kind kind = FrameCopyFormat::eEmpty;
    std::vector<std::unique_ptr<CActionBlockData>> frames;
    QString error;
    if (!FrameCopyFormat::Decode(copy->data(QString::fromLatin1(FrameCopyFormat::kMimeType)), &kind, &frames, &error)) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Frame copy not pasted: %1").arg(error));
        return;
    }
    if (kind != FrameCopyFormat::eFrames || frames.empty())
        return;
    std::unique_ptr<CActionBlockGroupManager> group(m_pDataManager->createDefaultGroupMgr());
    for (std::unique_ptr<CActionBlockData> &frame : frames) {
        // Each frame takes its id from the new group before the group takes ownership of it
        // through release().
        frame->SetID(group->GetUnUserID());
        group->AddLayerBlock(frame.release());
    }
    const CActionBlockGroupManager *last = m_pDataManager->GetFinalBlockData();
    group->SetStartTime(last ? last->GetEndTime() : 0.0f);
    // Runs only after all frames are in and the start time is set.
    group->RecalculateTime();
    ShowPastedGroup(ActionDataEditor(m_pDataManager.get(), m_pLayerManager).PasteGroup(std::move(group), -1));
}

// Refused while a group preview plays. The template bytes are decoded into a group and inserted at
// time under name as one undo step. The new group is selected, and the frame found at time (frame
// 0 if none) is shown in the panel and the timeline.
void CUILayerCommonImpl::AddGroupFromTemplate(char *data, int len, int time, QString name)
{
    if (m_bGroupPlaying || !m_pDataManager)
        return;
    QString error;
    std::unique_ptr<CActionBlockGroupManager> created = TemplateFileFormat::DecodeTemplateAction(data, len, &error);
    if (!created) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Template drop refused: %1").arg(error));
        return;
    }
    const int id =
        ActionDataEditor(m_pDataManager.get(), m_pLayerManager).AddTemplateGroup(std::move(created), float(time), name);
    const CActionBlockGroupManager *group = m_pDataManager->FindBlockData(id);
    if (!group)
        return;
    UpdateCellCount(nullptr);
    ClearSelectedGroups();
    SelectGroupAtTime(int(group->GetStartTime() + 2));
    if (m_pLayerManager) {
        GroupListUpdateScope scope;
        int groupIndex = -1;
        int frameIndex = -1;
        int offset = 0;
        m_pDataManager->getSelectGroupFrameArrayIndex(float(time), groupIndex, frameIndex, offset);
        if (frameIndex < 0)
            frameIndex = 0;
        g_bGroupDataEdited = true; // the panel shows the new group's frame on the model
        m_pLayerManager->SetMusicSelection(m_pDataManager.get(), id, frameIndex);
        m_pLayerManager->SetOptionSelection(m_pDataManager.get(), id, frameIndex);
    }
    MarkModified();
}

// The dialog shows times multiplied by the scale and rounded up, and divides the accepted values
// back. For example, a group spanning 1.25..3.0 with scale 10 shows 13 and 30; accepting 13
// unchanged stores a start of 1.3.
void CUILayerCommonImpl::OnLButtonDbClick(int time)
{
    if (m_bGroupPlaying || !m_pLayerManager || !m_pDataManager)
        return;
    ClearSelectedGroups();
    SelectGroupAtTime(time);
    if (m_selectedGroups.isEmpty())
        return;
    CActionBlockGroupManager *group = m_pDataManager->FindBlockData(m_selectedGroups.first());
    if (!group)
        return;
    int scale = m_pLayerManager->GetTimeScale();
    // A scale of 0 would show zero times and make the division back by scale undefined.
    if (scale < 1)
        scale = kDefaultTimeScale;

    DialogBlockDescription dialog(nullptr, QString());
    applyEditorStyle(&dialog);
    dialog.SetStartTime(float(std::ceil(double(group->GetStartTime()) * scale)));
    dialog.SetEndTime(float(std::ceil(double(group->GetEndTime()) * scale)));
    dialog.SetDescription(group->GetDescriptionText());
    if (GroupDialogRunner::Run(&dialog) != QDialog::Accepted)
        return;
    if (dialog.m_description.isEmpty()) {
        warn(CUILayerCommonImplText::tr("the name of the bolck can't be empty!"));
        return;
    }
    // The rename is one undo step of the data editor.
    if (!ActionDataEditor(m_pDataManager.get(), m_pLayerManager)
             .EditGroup(group->GetID(), dialog.m_fStartTime / float(scale), dialog.m_fEndTime / float(scale),
                        dialog.m_description))
        return;
    // Held true only around the selection and repaint calls below, and lowered again before
    // MarkModified.
    g_bUpdateGroupList = true;
    g_bGroupDataEdited = true;
    m_pLayerManager->SetOptionSelection(m_pDataManager.get(), group->GetID(), 0);
    if (QWidget *widget = m_pLayerManager->GetWidget())
        widget->update();
    m_pLayerManager->SetMusicSelection(m_pDataManager.get(), group->GetID(), 0);
    g_bUpdateGroupList = false;
    MarkModified();
}

// The last selected group is saved as a template. The dialog name must be non-empty, must not be
// "motion", must pass TemplateStore's check, and must not match a file already in the custom
// template folder. The group's data then goes to the library tree.
void CUILayerCommonImpl::SaveSelectedGroupAsTemplate()
{
    if (!m_pDataManager || m_selectedGroups.isEmpty())
        return;
    const CActionBlockGroupManager *group = m_pDataManager->FindBlockData(m_selectedGroups.last());
    if (!group)
        return;
    DialogCommandBox dialog(nullptr);
    applyEditorStyle(&dialog);
    if (GroupDialogRunner::Run(&dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.m_name;
    if (name.isEmpty()) {
        warn(CUILayerCommonImplText::tr("The name of the block cant not be empty!"));
        return;
    }
    if (name == QLatin1String("motion")) {
        warn(CUILayerCommonImplText::tr("Can't name the new block as motion.abc!"));
        return;
    }
    // The name becomes a file name: it must stay inside the custom folder.
    if (!TemplateStore::IsValidName(name)) {
        warn(TemplateStore::InvalidNameMessage());
        return;
    }
    const QString folder = CConfigs::getLocalCusTemplateDir();
    QDir dir(folder);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    const QString fileName = name + QStringLiteral(".tpl");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Compared case-insensitively, so "Wave.tpl" and "wave.tpl" count as the same block.
        if (file.compare(fileName, Qt::CaseInsensitive) == 0) {
            warn(CUILayerCommonImplText::tr("The specified block name is existed!"));
            return;
        }
    }
    if (!m_pLibTreeNavigation)
        return;
    char *data = nullptr;
    int length = 0;
    if (group->GetData(&data, length))
        m_pLibTreeNavigation->SaveToTemplate(data, length, name); // takes over data
}

// Sets m_bGroupPlaying even without a layer manager. While it is set, template drops, description
// editing and OnMenuActionDone are held back. The panel's controls are switched off through
// SetControlState(false, 1).
void CUILayerCommonImpl::PlaySelectedGroup()
{
    if (!m_pDataManager || m_selectedGroups.isEmpty())
        return;
    CActionBlockGroupManager *group = m_pDataManager->FindBlockData(m_selectedGroups.first());
    if (!group)
        return;
    if (m_pLayerManager)
        m_pLayerManager->PlayGroup(GetType(), group);
    if (m_pOptionHandler)
        m_pOptionHandler->SetControlState(false, 1);
    m_bGroupPlaying = true;
}

// The panel inserts the robot's current pose only when time hits a frame of some group. The group
// index found before the insert is looked up again afterwards, and selected one tick past its
// start.
void CUILayerCommonImpl::InsertCurrentPoseAt(int time)
{
    if (!m_pLayerManager || !m_pDataManager)
        return;
    ClearSelectedGroups();
    SelectGroupAtTime(time);
    int groupIndex = -1;
    int frameIndex = -1;
    int offset = 0;
    GetSelectGroupFrameIndex(time, &groupIndex, &frameIndex, &offset);
    if (groupIndex == -1 || frameIndex == -1)
        return;
    // The panel hands the pose back through InsertFrameAsGroup, one undo
    // step of the data editor.
    if (m_pOptionHandler)
        m_pOptionHandler->InsertPoseAsGroup(time);
    ClearSelectedGroups();
    if (const CActionBlockGroupManager *inserted = m_pDataManager->GetAt(groupIndex))
        SelectGroupAtTime(int(inserted->GetStartTime() + 1));
    PublishSelection(m_selectedGroups.isEmpty() ? -1 : m_selectedGroups.first(), 0);
}
