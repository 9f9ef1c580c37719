#pragma once
// The motion layer's options panel: the layer's action groups, the frames of
// the current group as a table (one angle column per servo, then run time and
// total time in milliseconds), the time field for new frames, the frame edit
// commands and the united play controls.
//
// The panel talks to its layer only through ILayerOptionHandler (layer to
// panel) and ILayerOptionHandler_Event (panel to layer). It lives on the GUI
// thread; MotionPlayStop and SetControlState may be called from the playback
// side and only emit signals, and bus notifications from other threads are
// posted to the panel.
//
// The sources: COptionsMotionWidget.cpp (set-up, group list, table loading,
// preview, play controls, notifications), COptionsMotionWidget_Cells.cpp
// (cell rules and angle colours), COptionsMotionWidget_Commands.cpp (frame
// and group commands), COptionsMotionWidget_Copy.cpp (copy, paste, menus).
#include "ActionDataEditor.h"
#include "CellCopyBuffer.h"
#include "ILayerOptionHandler.h"
#include "KVXBase.h"
#include "KVXWidget.h"
#include "kmoObserver.h"

#include <QColor>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class CActionBlockData;
class CActionBlockGroupManager;
class IUILayerManager;
class MotionPanelForm;
class PoseBuffer;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTableWidget;
class QTableWidgetItem;
class QTableWidgetSelectionRange;
class QTimer;

class COptionsMotionWidget : public KVXWidget, public ILayerOptionHandler, public kmoObserverBaseEx
{
    Q_OBJECT
public:
    // Item data roles.
    static constexpr int kGroupIdRole = Qt::UserRole + 1;
    static constexpr int kFrameIdRole = Qt::UserRole + 2;
    static constexpr int kRowHeight = 42;
    static constexpr int kPreviewDelayMs = 500;

    COptionsMotionWidget();
    ~COptionsMotionWidget() override;

    // ---- ILayerOptionHandler ----
    bool Connect(QWidget *parent, ILayerOptionHandler_Event *layer) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void MotionPlayStop(emPlayStatus status) override;
    void OnMusicFinished() override;
    void SetMusicInfo(QString name, int seconds) override;
    void SetMusicPosition(qint64 ms) override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    void SetControlState(bool enable, int layerType) override;
    void InsertPoseAsGroup(int time) override;
    void CopyFrames() override;
    void PasteFrames() override;
    void DeleteFrames() override;
    void ModifyFrames() override;
    void InsertFrame() override;
    void InsertSplitFrame() override;
    void AddFrameToLastGroup() override;
    void AddFrameAsNewGroup() override;
    void MergeGroups() override;
    bool HasCopyData() override;
    QMimeData *GetCopyData() override;
    void SetCursorTime(int ticks) override;

    // ---- kmoObserverBaseEx ----
    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;

    void retranslateUi() override;

    // The two context menus with their actions switched for the current
    // state; the caller owns the menu.
    QMenu *createFramesMenu();
    QMenu *createGroupMenu();

    // ---- inspection ----
    int CurrentGroupId() const { return m_nCurGroupId; }
    int CurrentGroupRow() const { return m_nCurGroupRow; }
    int ServoCount() const { return m_nServoCount; }
    IKVXRobot3DView *RobotView() const { return m_pView; }
    CActionBlockDataManager *DataManager() const { return m_pManager; }
    int UnitedPlayStatus() const { return m_nUnitedStatus; }
    bool IsPlaying() const { return m_bPlaying; }
    bool ControlsEnabled() const;
    const CellCopyBuffer &CellCopy() const { return m_cellCopy; }
    QString RememberedTimeText() const { return m_strRememberedTime; }
    QTableWidget *FrameTable() const { return m_pGridTable; }
    QListWidget *GroupList() const { return m_pGroupList; }

signals:
    void SigMotionPlayStop(emPlayStatus eStatus);
    void SigSetControlState(bool controlState, int nLayerType);

public slots:
    void slotOnAngleValueCheckWay(emAngleChectWayType nWayType);
    void onItemClicked(QTableWidgetItem *item);
    void onSectionClicked(int logicalIndex);
    void onSectionDoubleClicked(int logicalIndex);
    void onItemCommitData(QWidget *editor);
    void modifyItemData(int nRow, int nColumn, bool bSaveToRedo);
    void OnTimeOut();
    void OnMotionPlayStop(emPlayStatus eStatus);
    void OnSetControlState(bool controlState, int nLayerType);
    void on_pbAdd_clicked();
    void on_pbInsert_clicked();
    void on_pbInsertSplit_clicked();
    void on_pbModify_clicked();
    void onMotionFrameDelete();
    void slotOnGroupItemPressed(QListWidgetItem *item);
    void on_twActionList_itemPressed(QTableWidgetItem *item);
    void on_btnUnitedSimulation_clicked();
    void on_btnStop_clicked();
    void onGroupListDelete();
    void onGroupModifyName();
    void onGroupListCopy();
    void onGroupListPaste();
    void onGroupListMerge();
    void slotOnEditFrameRunTimeFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // ---- helpers ----
    // Widens every column so that its header text shows whole.
    void fitColumnsToHeaders();
    // Widens the time field so that the longest time a frame can take shows whole.
    void fitTimeField();
    // Tells, beside the cell, the range a value put back has to lie in.
    void showPutBackHint(int row, int column, const QString &text);
    float timeScale() const;
    // Milliseconds of a new frame: 0 while the time field is disabled, at least 10.
    float newFrameMs() const;
    // The group Add appends to: the one at the current group row; null when
    // Add makes a new block.
    CActionBlockGroupManager *addTargetGroup() const;
    // The time field after a change of the selection: while Add makes a new
    // block it is disabled and shows that block's length (empty when Add
    // makes nothing); once a group is selected it shows the group value
    // (the user's time for new frames) again.
    void refreshTimeField();
    // The length Add gives a new block at the present cursor, into the field.
    void showNewBlockTime();
    // The user's time for new frames, also while the field shows a new block's length.
    QString groupTimeText() const;
    IUILayerManager *layerManager() const;
    CActionBlockGroupManager *currentGroup() const;
    int frameIdOfRow(int row) const;
    CActionBlockData *makeFrame(int id, float runTicks, float allTicks, const PoseBuffer &pose) const;
    bool isRowSelected(int row) const;
    bool isFullRowSelection() const;
    // Hands the current group back to the layer after its frames changed.
    void reloadGroup(float deltaTicks, bool notifyTimeline);
    void selectTableRow(int row);
    // Puts the model at once at the pose of the first selected frame row.
    void showSelectedFrame();
    void setEditButtonsEnabled(bool enable);
    // Insert, InsertSplit and Modify work on a selected frame: enabled while
    // the table is usable and a row of it is selected.
    bool frameSelected() const;
    void updateFrameButtons();
    void setGroupButtonsEnabled(bool enable);
    void showPlayButton();
    int totalFrameCount() const;

    // ---- group list and table ----
    void setupTable();
    // Standard copy, paste and delete keys on the table run the frame menu's entries.
    void installTableShortcuts();
    void runFramesMenuEntry(int index);
    void refreshGroupList();
    void selectGroupRow(QListWidgetItem *item, int row, int frameIndex);
    void loadGroupFrames(CActionBlockGroupManager *group, int frameIndex);
    int appendFrameRow(const char *pose, int length, float runTicks, float allTicks, int frameId);
    // Writes the cells of an existing row (times shown as ticks x scale); sets no angle marks.
    void fillFrameRow(int row, const char *pose, int length, float runTicks, float allTicks, int frameId, float scale);
    void updateRowAngles(int row, const CActionBlockData *frame);

    // ---- cells ----
    // Times a paste has already given frames (by frame id), not yet stored.
    using PendingTimes = std::map<int, ActionDataEditor::FrameCell>;
    // Stores cell (row, column) into its frame; true when the data changed.
    bool applyCellEdit(int row, int column, bool saveUndo);
    // The cell rules: what cell (row, column) asks of its frame, with what
    // they refuse put back into the cells; false when it changes nothing.
    // pending (may be null) stands for the stored times of the frames it holds.
    bool readCellEdit(int row, int column, const PendingTimes *pending, ActionDataEditor::FrameCell *out);
    bool readAngleCell(QTableWidgetItem *item, int column, const CActionBlockData *frame,
                       ActionDataEditor::FrameCell *out);
    bool readTimeCell(int row, int column, const ActionDataEditor::FrameCell &stored, ActionDataEditor::FrameCell *out);
    // After the data editor stored the cells: the layer marks and redraws.
    void showCellEdits(const std::vector<ActionDataEditor::FrameCell> &cells);
    void checkAngleCell(int row, int column);
    void markInvalidAngles();
    // Largest angles of the columns the red marks examine, in column order.
    std::vector<int> markedAngleLimits() const;
    void clampAllAngles();
    void setAngleTextColor(const QColor &color);
    // White, or red when the cell's angle lies outside 0..maxAngle.
    void colourAngleCell(QTableWidgetItem *item, int maxAngle);

    // ---- commands ----
    void addFrame(int groupId);
    void fillCellCopyBuffer(const QTableWidgetSelectionRange &range);
    int lastSelectedFrameId() const;
    bool pasteFrameRecords();
    bool pasteCells();
    void showFramesMenu();
    void showGroupMenu();
    void popupMenu(QMenu *menu);

    // ---- play state ----
    void onPlayStateNotify(int msgId, int status);
    void restoreTimeField(int ms);

    std::unique_ptr<MotionPanelForm> ui;
    ILayerOptionHandler_Event *m_pEvent = nullptr;
    CActionBlockDataManager *m_pManager = nullptr;
    IKVXRobot3DView *m_pView = nullptr;
    QTableWidget *m_pGridTable = nullptr;
    QListWidget *m_pGroupList = nullptr;
    int m_nCurGroupRow = -1;
    int m_nCurGroupId = -1;
    int m_nPreviewFrameId = -1;
    QTimer *m_pPreviewTimer = nullptr;
    int m_nServoCount = 0;
    int m_nUnitedStatus = 0;
    bool m_bPlaying = false;
    QString m_strRememberedTime;
    // The field shows a new block's length; the user's text waits in m_strGroupTime.
    bool m_bFieldShowsNewBlock = false;
    QString m_strGroupTime;
    float m_fShownNewBlockTicks = -2.0f; // the length shown (-1: none), to skip unchanged texts
    QString m_strMusicLength;
    int m_nMusicSeconds = 0;
    std::unique_ptr<QMimeData> m_pCopyData;
    CellCopyBuffer m_cellCopy;
    QColor m_normalColor;
    QColor m_correctedColor;
    // Buttons and modifiers of the group-list press being handled.
    Qt::MouseButtons m_groupPressButtons = Qt::NoButton;
    Qt::KeyboardModifiers m_groupPressModifiers = Qt::NoModifier;
    QColor m_invalidColor;
    bool m_bCorrectedPending = false;
};
