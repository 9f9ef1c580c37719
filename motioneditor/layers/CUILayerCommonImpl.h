#pragma once
// Common base of the timeline layers: owns one layer's action data, keeps the
// layer's selection of action groups and carries out the edits on whole
// groups. It talks to the layer manager through IUILayerManager and to its
// options panel through ILayerOptionHandler; the panel answers through
// ILayerOptionHandler_Event. Everything runs on the GUI thread.
//
// The group edits (add, insert, delete, merge, copy and paste, templates,
// renaming, group preview) live in CUILayerCommonImpl_GroupEdits.cpp.
#include "IGroupDataPlay.h"
#include "ILayerOptionHandler.h"
#include "ILayerUI.h"

#include <QList>
#include <memory>

class CActionBlockGroupManager;
class QMimeData;

class CUILayerCommonImpl : public ILayerUI, public ILayerOptionHandler_Event, public IGroupDataPlayEvent
{
public:
    CUILayerCommonImpl();
    ~CUILayerCommonImpl() override;
    CUILayerCommonImpl(const CUILayerCommonImpl &) = delete;
    CUILayerCommonImpl &operator=(const CUILayerCommonImpl &) = delete;

    // ---- ILayerUI ----
    bool Connect(QWidget *parent) override;
    bool Disconnect() override;
    void SetLayerManager(IUILayerManager *manager) override;
    IUILayerManager *GetLayerManager() override;
    CActionBlockDataManager *GetActionBlockDataManager() override;
    // Empties the selection, and the data model's selection marks with it.
    void ClearSelectedGroups() override;
    void OnLButtonDbClick(int time) override;
    void OnLButtonDown(int time, int x, int y, float exactTime) override;
    void OnShiftLButtonDown(int time) override;
    void OnCtrlLButtonDown(int time) override;
    void MergeSelectedGroups() override;
    void OnLButtonUp(QPoint pos) override;
    void OnMouseMove(QPoint pos) override;
    void OnRButtonDown(int time) override;
    void OnCancelSelect() override;
    void OnMenuActionDone(int time) override;
    void OnFrameAt(int time) override;
    void ReservedUiA() override;
    void ReservedUiB() override;
    bool GetData(char **data, int *len) override;
    bool SetData(char *data, int len) override;
    bool RestoreState(const CActionLayerState &state) override;
    void UpdateLayerTimes() override;
    int GetType() override;
    QString GetLayerName() override = 0;
    void SetLayerTag(int first, int second) override;
    void GetLayerTag(int *first, int *second) override;
    int SetStartCell(int cell) override;
    // Also ILayerOptionHandler_Event::SetTimeScale: a value of 0 is ignored.
    void SetTimeScale(int msPerTick) override;
    int GetTimeScale() override;
    int GetLayerWidth(int *out) override;
    void SetLayerHeight(int height) override;
    int GetLayerHeight() override;
    int GetCellCount() override;
    void SetCellWidth(int width) override;
    int GetCellWidth() override;
    void SetLayerOffset(int offset) override;
    int GetLayerOffset() override;
    void SetCellSpace(int space) override;
    int GetCellSpace() override;
    void CreateOptionHandler() override;
    ILayerOptionHandler *GetOptionHandler() override;
    int GetLayerEndTime() override;
    void SetPlaying(bool playing) override;
    void StopGroupPlay() override;
    void SetLibTreeNavigation(ILibTreeNavigation *navigation) override;
    void AddGroupFromTemplate(char *data, int len, int time, QString name) override;
    // ILayerUI: clears the selection and selects the group at time (the
    // motion layer then runs the command). The panel's menu event has no
    // effect of its own in the common layer.
    void OnMenuAction(int code, int time) override;

    // Own operations.
    virtual void GetSelectGroupFrameIndex(int time, int *groupIndex, int *frameIndex, int *frameStart);
    virtual int GetDefaultCellCount();

    // ---- ILayerOptionHandler_Event ----
    void AddFrame(int groupId, CActionBlockData *frame, QString name, bool notifyTimeline) override;
    void OnPanelTextChanged(QString text) override;
    void SelectGroup(int groupId, int ignored = 0) override;
    void SetCurrentGroupFrame(int groupId, int value) override;
    void SetFrameEditing(bool editing) override;
    void SetMusicBeat(int beat) override;
    void ChangeGroupEndTime(int groupId, int frameId, float delta) override;
    void OnFramesChanged(int groupId, float delta, bool notifyTimeline) override;
    void ResetMusicRange() override;
    void DeleteSelectedGroups(bool withUndo) override;
    void OnGroupsDeleted(int nextGroupId) override;
    void PlayFrame(CActionBlockData *frame) override;
    void ShowGroupDescription(int time) override;
    void CopySelectedGroup() override;
    void PasteGroup(int time) override;
    void SelectGroupAt(int time) override;
    void SetMotionModified(bool modified) override;
    void InsertFrameAsGroup(CActionBlockData *frame, int time) override;
    void OnTimeLinePicked(int time, int x, int y, float exactTime) override;
    void OnTimeLineDbClick(int time) override;
    void ReservedEventA(int, int, int, int) override;
    void StopMotionPlay() override;
    void PlayMotion() override;
    void PauseMotion() override;
    void OnMusicStopped() override;
    void OnMusicLoaded(QString path, QString name, int length) override;
    void OnMusicPositionChanged(qint64 position) override;
    void OnMusicChanged() override;
    void PlayUnited() override;
    void PauseUnited() override;
    void StopUnited() override;
    void OnTimeLineRightClick(int time, int x, int y) override;
    void EnableMotionButtons(bool enable) override;
    bool IsGroupPlaying() override;
    void OnTemplateDropped(char *data, int len, int x, QString name) override;
    void SetMusicModified(bool modified) override;
    bool IsMusicModified() override;
    int GetPlayMode() override;
    bool HasCopyData() override;

    // ---- IGroupDataPlayEvent ----
    void OnPlayFinished(int nLayerType, int nStatus) override;
    int GetPositionSource() override { return -1; }

    // ---- group commands (timeline menu) ----
    void PasteGroupAt(int time);
    void PasteFramesAsGroup();
    void PlaySelectedGroup();
    void InsertCurrentPoseAt(int time);
    void SaveSelectedGroupAsTemplate();

    // ---- inspection ----
    const QList<int> &SelectedGroups() const { return m_selectedGroups; }
    QMimeData *GroupCopyBuffer() const { return m_pCopyData.get(); }

protected:
    // Selects the group with start <= t < end (appended once, marked in the data model).
    void SelectGroupAtTime(int time);
    // Moves the groups after group by delta through the data editor (no undo
    // step) and sets the timeline's cell count from the layer's end.
    void ShiftFollowingGroups(CActionBlockGroupManager *group, float delta);
    void UpdateCellCount(CActionBlockGroupManager *group);
    void PublishSelection(int groupId, int frameIndex);
    // After groups went: only nextId (-1 for none) stays selected, and the
    // panels are told.
    void SelectAfterDelete(int nextId);
    // Cell count for a timeline whose longest layer ends at endTicks.
    void ApplyCellCountFor(int referenceEnd);

    float ClampNewGroupLength(float start, float end);
    CActionBlockGroupManager *ReadGroupCopy(float start);
    // Selects a group the data editor has just pasted and tells the panels.
    void ShowPastedGroup(int groupId);
    // First group with start <= time < end, null when none.
    CActionBlockGroupManager *GroupAtTime(float time) const;
    // Whether the group at time is one of several selected groups (a menu
    // there acts on all of them).
    bool IsInMultiSelection(int time) const;
    void MarkModified();

    int m_tagFirst = 0;
    int m_tagSecond = 0;
    int m_nStartX = 0;
    int m_nLayerHeight = 0;
    int m_nLayerOffset = 20;
    QList<int> m_selectedGroups;
    // The layer's data, released from its connection before it goes.
    struct DataManagerRelease
    {
        void operator()(CActionBlockDataManager *manager) const;
    };
    std::unique_ptr<CActionBlockDataManager, DataManagerRelease> m_pDataManager;
    ILayerOptionHandler *m_pOptionHandler = nullptr;
    IUILayerManager *m_pLayerManager = nullptr;
    QWidget *m_pParent = nullptr;
    bool m_bGroupPlaying = false;
    ILibTreeNavigation *m_pLibTreeNavigation = nullptr;
    std::unique_ptr<QMimeData> m_pCopyData;
};
