/*
 * The motion options panel shows a list of action groups and a table of the current group's
 * frames, with one angle column per servo plus run-time and total-time columns. Next to these are
 * a frame-time field, united play, pause and stop buttons, and a music label and slider. Connect
 * must come first, because it binds m_pGroupList and m_pGridTable and builds the columns, and
 * nearly every method does nothing while they are null. The layer hands its state over in
 * SetActionBlockDataManager; that call rebuilds the list only when the shared flags
 * g_bGroupDataEdited or g_bUpdateGroupList are set, then loads the current group's frames. Edits
 * and previews go back through m_pEvent (OnFramesChanged, SetCurrentGroupFrame, PlayFrame). Bus
 * notifications are reposted as custom events, and play-state calls are turned into signals, so
 * the widgets are changed on the panel's own thread.
 */
#include "COptionsMotionWidget.h"

#include "CActionBlockDataManager.h"
#include "FrameCellRules.h"
#include "FrameRowCells.h"
#include "FrameTimeValidator.h"
#include "IKVXRobot3DView.h"
#include "IUILayerManager.h"
#include "KVXUndoRedoManager.h"
#include "LayerSharedFlags.h"
#include "MotionOptionHandlerFactory.h"
#include "MotionPanelForm.h"
#include "MotorDataBuffer.h"
#include "NewGroupLength.h"
#include "PoseBuffer.h"
#include "kmoEvent.h"
#include <shell/helpers/SharedHelpers.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <new>
#include <set>

namespace {

// Milliseconds per tick, used when there is no layer or the layer reports a scale below 1.
constexpr int kDefaultTimeScale = 10;
constexpr int kAngleColumnWidth = 44;
constexpr int kTimeColumnWidth = 100;
constexpr int kHeaderTextMargin = 24; // section padding and sort-indicator room
constexpr int kHeaderHeight = 42;
constexpr int kHeaderWidth = 52;
constexpr int kTimeFieldWidth = 40;
constexpr int kLineEditTextMargin = 8; // the field's border and its own margins round the text

// Turns whole seconds into hh:mm:ss, for example 3725 into "01:02:05". The hours field is not
// capped, so 360000 seconds gives "100:00:00".
QString clockText(int seconds)
{
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

} // namespace

// Returns false for a null out or a failed allocation. The caller gets a panel that deletes itself
// in Disconnect.
bool CreateMotionOptionHandler(ILayerOptionHandler **out)
{
    if (!out)
        return false;
    auto *panel = new (std::nothrow) COptionsMotionWidget;
    if (!panel)
        return false;
    *out = panel;
    return true;
}

COptionsMotionWidget::COptionsMotionWidget() : ui(new MotionPanelForm)
{
    setObjectName(QStringLiteral("COptionsMotionWidget"));
    // Registered so these enum types can travel through queued signal connections.
    qRegisterMetaType<emPlayStatus>("emPlayStatus");
    qRegisterMetaType<emAngleChectWayType>("emAngleChectWayType");

    // 1. the form, the servo count, the time field
    ui->setupUi(this);
    // A negative motor count is clamped to 0. This count fixes the number of angle columns that
    // setupTable creates.
    m_nServoCount = qMax(0, GetRobotMotorCount());
    ui->leBeatValue->setEnabled(false);
    // The first edit of the time field records this text as its undo "before" value.
    m_strRememberedTime = QStringLiteral("200");

    // 2. hand-overs from the playback side arrive on the GUI thread
    connect(this, &COptionsMotionWidget::SigMotionPlayStop, this, &COptionsMotionWidget::OnMotionPlayStop);
    // These are auto connections, so a signal emitted on another thread is queued to this object's
    // thread.
    connect(this, &COptionsMotionWidget::SigSetControlState, this, &COptionsMotionWidget::OnSetControlState);

    // 3. the time field's validator
    ui->leBeatValue->setValidator(new FrameTimeValidator(FrameCellRules::kMinFrameMs, FrameCellRules::kMaxFrameMs,
                                                         &m_strRememberedTime, ui->leBeatValue));
    // Each finished edit records one undo step, from the remembered text to the new text.
    connect(ui->leBeatValue, &QLineEdit::editingFinished, this, &COptionsMotionWidget::slotOnEditFrameRunTimeFinished);

    // 4. group list and play buttons
    ui->m_ListActionGroup->setFocusPolicy(Qt::NoFocus);
    ui->m_ListActionGroup->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui->btnPause->hide();
    // Pause shares the play handler, which pauses when united play is running.
    connect(ui->btnPause, &QPushButton::clicked, this, &COptionsMotionWidget::on_btnUnitedSimulation_clicked);
    // The press is handled queued; by then a quick click has been released, so
    // the buttons and modifiers are taken while the press is under way.
    connect(ui->m_ListActionGroup, &QListWidget::itemPressed, this, [this] {
        m_groupPressButtons = QGuiApplication::mouseButtons();
        m_groupPressModifiers = QGuiApplication::keyboardModifiers();
    });
    connect(ui->m_ListActionGroup, &QListWidget::itemPressed, this, &COptionsMotionWidget::slotOnGroupItemPressed,
            Qt::QueuedConnection);

    // 5. table frame and the buttons that need a group
    ui->twActionList->setFrameShape(QFrame::NoFrame);
    setGroupButtonsEnabled(false);
    // Adding stays possible with no group selected; the field then shows a new block's length (see
    // refreshTimeField).
    ui->pbAdd->setEnabled(true);

    // the by-name slots (pbAdd, pbInsert, ..., twActionList, btnUnitedSimulation, btnStop)
    QMetaObject::connectSlotsByName(this);

    // 6. copy buffer and bus
    m_pCopyData.reset(new QMimeData);
    // These notifications arrive in OnNotify, which handles a same-thread stop itself and reposts
    // everything else to customEvent.
    AddSubscribe({WM_MSG_EXECUTE_REDO, WM_MSG_EXECUTE_UNDO, NOTIFY_MSG_PLAY_MUSIC, NOTIFY_MSG_PLAY_MOTION,
                  NOTIFY_MSG_UNITED_PLAY, NOTIFY_MSG_STOP_PLAY});
    EnableRecvNotify(1);

    // 7. colours and the angle check way
    m_normalColor = QColor(Qt::white);
    m_correctedColor = QColor(0x4d, 0xa6, 0xff); // a blue that reads on the dark table
    m_invalidColor = QColor(Qt::red);
    m_bCorrectedPending = false;
    connect(KVXBase::getInstance(), &KVXBase::sigAngleValueCheckWay, this,
            &COptionsMotionWidget::slotOnAngleValueCheckWay);
    m_cellCopy.clear();
}

COptionsMotionWidget::~COptionsMotionWidget()
{
    // No notification may reach a panel that is going away.
    EnableRecvNotify(0);
    // The preview timer is a child of the panel; stopping it here keeps OnTimeOut from firing
    // during teardown.
    if (m_pPreviewTimer)
        m_pPreviewTimer->stop();
}

// The field starts at 200 ms. The table is set up only after the list and table pointers are
// bound, because setupTable and retranslateUi check them.
bool COptionsMotionWidget::Connect(QWidget *parent, ILayerOptionHandler_Event *layer)
{
    setParent(parent);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
    ui->leBeatValue->setText(QStringLiteral("200"));
    m_pGroupList = ui->m_ListActionGroup;
    m_pGridTable = ui->twActionList;
    setupTable();
    installTableShortcuts();
    m_pEvent = layer;
    return true;
}

// With n servos the table has n+2 columns: angles in 0..n-1, run time at n and total time at n+1.
// For example, 16 servos give 18 columns, with the times at 16 and 17.
void COptionsMotionWidget::setupTable()
{
    if (!m_pGridTable) {
        qDebug() << "m_pGridTable is NULL";
        return;
    }
    const int n = m_nServoCount;
    m_pGridTable->setColumnCount(n + 2);
    for (int c = 0; c < n; ++c)
        m_pGridTable->setColumnWidth(c, kAngleColumnWidth);
    m_pGridTable->setColumnWidth(n, kTimeColumnWidth);
    m_pGridTable->setColumnWidth(n + 1, kTimeColumnWidth);
    retranslateUi();
    m_pGridTable->setFrameShape(QFrame::NoFrame);
    // The time columns lie right of sixteen angle columns: a scroll bar that is
    // always there shows that the table goes on.
    m_pGridTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pGridTable->setShowGrid(false);
    QHeaderView *horizontal = m_pGridTable->horizontalHeader();
    horizontal->setDefaultAlignment(Qt::AlignCenter);
    horizontal->setFixedHeight(kHeaderHeight);
    QHeaderView *vertical = m_pGridTable->verticalHeader();
    vertical->setDefaultAlignment(Qt::AlignCenter);
    vertical->setFixedWidth(kHeaderWidth);
    m_pGridTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor also opens on a single click, through onItemClicked.
    m_pGridTable->setEditTriggers(QAbstractItemView::DoubleClicked);

    connect(vertical, &QHeaderView::sectionClicked, this, &COptionsMotionWidget::onSectionClicked);
    connect(vertical, &QHeaderView::sectionDoubleClicked, this, &COptionsMotionWidget::onSectionDoubleClicked);
    connect(m_pGridTable->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &COptionsMotionWidget::onItemCommitData);
    connect(m_pGridTable, &QTableWidget::itemClicked, this, &COptionsMotionWidget::onItemClicked);
    // Any selection change re-evaluates the Insert, Split and Modify buttons.
    connect(m_pGridTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &COptionsMotionWidget::updateFrameButtons);
    // eventFilter watches this header for context-menu events.
    vertical->installEventFilter(this);
}

void COptionsMotionWidget::Disconnect()
{
    // Drops every connection from this object's signals before the table is emptied and the panel
    // deletes itself. The caller must not use the panel afterwards.
    disconnect();
    if (m_pGridTable) {
        m_pGridTable->clearContents();
        m_pGridTable->setRowCount(0);
        m_pGridTable = nullptr;
    }
    m_nCurGroupRow = -1;
    m_nCurGroupId = -1;
    delete this;
}

QWidget *COptionsMotionWidget::GetWidget()
{
    return this;
}

// The header labels are ID1..IDn for the servos, followed by the two translated time headers, so a
// language change resizes the columns again.
void COptionsMotionWidget::retranslateUi()
{
    ui->retranslateUi(this);
    if (!m_pGridTable)
        return;
    QStringList labels;
    for (int c = 0; c < m_nServoCount; ++c)
        labels << QStringLiteral("ID%1").arg(c + 1);
    labels << QCoreApplication::translate("COptionsMotionWidget", "runTime(ms)")
           << QCoreApplication::translate("COptionsMotionWidget", "TotalTime(ms)");
    m_pGridTable->setHorizontalHeaderLabels(labels);
    fitColumnsToHeaders();
}

// Each column gets the largest of its minimum width (44 for angles, 100 for times), its text width
// plus 24, and the header's size hint. For example, text 90 px wide gives 114, which beats 100.
void COptionsMotionWidget::fitColumnsToHeaders()
{
    if (!m_pGridTable)
        return;
    // Every header shows whole (the time headers are long, and longer in some
    // languages); the header's own size hint carries the style's padding.
    QHeaderView *header = m_pGridTable->horizontalHeader();
    header->ensurePolished();
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < m_pGridTable->columnCount(); ++c) {
        const QTableWidgetItem *item = m_pGridTable->horizontalHeaderItem(c);
        const int text = item ? metrics.horizontalAdvance(item->text()) + kHeaderTextMargin : 0;
        const int least = c < m_nServoCount ? kAngleColumnWidth : kTimeColumnWidth;
        m_pGridTable->setColumnWidth(c, qMax(least, qMax(text, header->sectionSizeHint(c))));
    }
}

void COptionsMotionWidget::showEvent(QShowEvent *event)
{
    KVXWidget::showEvent(event);
    // the style sheet is in force once shown
    fitColumnsToHeaders();
    fitTimeField();
}

// around is the field's frame and margins plus 8. For example, a 60 px field with a 50 px contents
// rect and a 30 px widest time gives max(40, 30 + 18) = 48.
void COptionsMotionWidget::fitTimeField()
{
    QLineEdit *field = ui->leBeatValue;
    field->ensurePolished();
    const int longest = field->fontMetrics().horizontalAdvance(FrameCellRules::TimeText(FrameCellRules::kMaxFrameMs));
    const int around = field->width() - field->contentsRect().width() + kLineEditTextMargin;
    field->setFixedWidth(qMax(kTimeFieldWidth, longest + around));
}

// ------------------------------------------------------------------ helpers

float COptionsMotionWidget::timeScale() const
{
    // The layer's scale in milliseconds per tick; 0, a negative value or no layer falls back to
    // 10.
    const int scale = m_pEvent ? m_pEvent->GetTimeScale() : kDefaultTimeScale;
    return float(scale >= 1 ? scale : kDefaultTimeScale);
}

// A disabled field gives 0. Text that does not parse, or is below 10 (NaN included, since the test
// is negated), gives 10. For example, "5" becomes 10 and "250" stays 250.
float COptionsMotionWidget::newFrameMs() const
{
    if (!ui->leBeatValue->isEnabled())
        return 0.0f;
    bool ok = false;
    const float ms = ui->leBeatValue->text().toFloat(&ok);
    if (!ok || !(ms >= 10.0f))
        return 10.0f;
    return ms;
}

IUILayerManager *COptionsMotionWidget::layerManager() const
{
    return m_pEvent ? m_pEvent->GetLayerManager() : nullptr;
}

CActionBlockGroupManager *COptionsMotionWidget::currentGroup() const
{
    // Looks the group up by id, whereas addTargetGroup looks it up by list row.
    return (m_pManager && m_nCurGroupId != -1) ? m_pManager->FindBlockData(m_nCurGroupId) : nullptr;
}

// The frame id is stored in column 0 under kFrameIdRole. An out-of-range row, a missing item or a
// non-integer value gives -1.
int COptionsMotionWidget::frameIdOfRow(int row) const
{
    if (!m_pGridTable || row < 0 || row >= m_pGridTable->rowCount())
        return -1;
    const QTableWidgetItem *item = m_pGridTable->item(row, 0);
    if (!item)
        return -1;
    bool ok = false;
    const int id = item->data(kFrameIdRole).toInt(&ok);
    return ok ? id : -1;
}

// Returns a new frame that the caller owns, with a copy of the pose bytes as its extension data.
CActionBlockData *COptionsMotionWidget::makeFrame(int id, float runTicks, float allTicks, const PoseBuffer &pose) const
{
    auto *frame = new CActionBlockData;
    frame->SetID(id);
    frame->SetDescription(QStringLiteral("Action"));
    frame->SetRunTime(runTicks);
    frame->SetAllTime(allTicks);
    frame->SetExtBlockData(pose.Length(), pose.Data());
    return frame;
}

// With two or more columns, column 0 is ignored and every other column must be selected. For
// example, with 18 columns a row counts as selected when columns 1..17 are.
bool COptionsMotionWidget::isRowSelected(int row) const
{
    if (!m_pGridTable || row < 0 || row >= m_pGridTable->rowCount())
        return false;
    const QItemSelectionModel *selection = m_pGridTable->selectionModel();
    const QAbstractItemModel *model = m_pGridTable->model();
    const int columns = m_pGridTable->columnCount();
    if (columns < 2)
        return selection->isSelected(model->index(row, 0));
    for (int c = 1; c < columns; ++c) {
        if (!selection->isSelected(model->index(row, c)))
            return false;
    }
    return true;
}

// An empty selection gives false. Otherwise every row of every selected range must pass
// isRowSelected.
bool COptionsMotionWidget::isFullRowSelection() const
{
    if (!m_pGridTable)
        return false;
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    if (ranges.isEmpty())
        return false;
    for (const QTableWidgetSelectionRange &range : ranges) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            if (!isRowSelected(row))
                return false;
        }
    }
    return true;
}

void COptionsMotionWidget::reloadGroup(float deltaTicks, bool notifyTimeline)
{
    // The id is cleared and the list flag raised so that the hand-over triggered by
    // OnFramesChanged rebuilds the group list and sets a fresh current id.
    const int groupId = m_nCurGroupId;
    m_nCurGroupId = -1;
    g_bUpdateGroupList = true;
    if (m_pEvent)
        m_pEvent->OnFramesChanged(groupId, deltaTicks, notifyTimeline);
    g_bUpdateGroupList = false;
    // Without a hand-over (no layer manager) the panel keeps showing its group.
    if (m_nCurGroupId == -1)
        m_nCurGroupId = groupId;
}

// Rows outside the table are ignored; the old selection is cleared before the row is selected.
void COptionsMotionWidget::selectTableRow(int row)
{
    if (!m_pGridTable || row < 0 || row >= m_pGridTable->rowCount())
        return;
    m_pGridTable->clearSelection();
    m_pGridTable->selectRow(row);
}

void COptionsMotionWidget::setEditButtonsEnabled(bool enable)
{
    ui->pbAdd->setEnabled(enable);
    // Insert, Split and Modify also need a selected cell; this method additionally drives pbAdd,
    // while setGroupButtonsEnabled drives play and stop instead.
    const bool frame = enable && frameSelected();
    ui->pbInsert->setEnabled(frame);
    ui->pbInsertSplit->setEnabled(frame);
    ui->pbModify->setEnabled(frame);
}

void COptionsMotionWidget::setGroupButtonsEnabled(bool enable)
{
    ui->btnUnitedSimulation->setEnabled(enable);
    ui->btnStop->setEnabled(enable);
    const bool frame = enable && frameSelected();
    ui->pbInsert->setEnabled(frame);
    ui->pbInsertSplit->setEnabled(frame);
    ui->pbModify->setEnabled(frame);
}

bool COptionsMotionWidget::frameSelected() const
{
    return m_pGridTable && m_pGridTable->rowCount() > 0 && m_pGridTable->selectionModel() &&
           m_pGridTable->selectionModel()->hasSelection();
}

void COptionsMotionWidget::updateFrameButtons()
{
    // The frame buttons also stay off while playing or while the table is disabled.
    const bool frame = !m_bPlaying && ui->twActionList->isEnabled() && frameSelected();
    ui->pbInsert->setEnabled(frame);
    ui->pbInsertSplit->setEnabled(frame);
    ui->pbModify->setEnabled(frame);
}

void COptionsMotionWidget::showPlayButton()
{
    ui->btnPause->hide();
    ui->btnUnitedSimulation->show();
}

int COptionsMotionWidget::totalFrameCount() const
{
    // Adds up the action counts of all groups; without a manager the total is 0.
    int count = 0;
    if (m_pManager) {
        for (const CActionBlockGroupManager *group : m_pManager->GetAllGroups())
            count += group->GetActionCount();
    }
    return count;
}

bool COptionsMotionWidget::ControlsEnabled() const
{
    // Before Connect binds m_pGridTable, this reads the form's table directly.
    return m_pGridTable ? m_pGridTable->isEnabled() : ui->twActionList->isEnabled();
}

// ----------------------------------------------------- selection hand-over

void COptionsMotionWidget::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    // An edit of the data (also an undo or redo) hands the new state over with
    // this flag set; the model then shows the selected frame as it is now.
    const bool dataEdited = g_bGroupDataEdited;
    m_pManager = manager;
    m_nCurGroupId = groupId;
    // Group -1 means no group is selected: the field is locked and no list row is current.
    if (groupId == -1) {
        ui->leBeatValue->setEnabled(false);
        m_nCurGroupRow = -1;
    }
    const bool rebuild = g_bGroupDataEdited || g_bUpdateGroupList;
    if (rebuild)
        refreshGroupList();

    // Finds the list row whose kGroupIdRole matches the id; the row stays -1 when the group is not
    // listed.
    m_nCurGroupRow = -1;
    if (m_pGroupList) {
        for (int row = 0; row < m_pGroupList->count(); ++row) {
            const QListWidgetItem *item = m_pGroupList->item(row);
            if (!item) {
                qDebug() << "can't find pItem point";
                break;
            }
            if (item->data(kGroupIdRole).toInt() == groupId) {
                m_nCurGroupRow = row;
                break;
            }
        }
    }
    if (rebuild) {
        QListWidgetItem *item = (m_pGroupList && m_nCurGroupRow >= 0) ? m_pGroupList->item(m_nCurGroupRow) : nullptr;
        selectGroupRow(item, m_nCurGroupRow, frameIndex);
        g_bUpdateGroupList = false;
        // Both flags are consumed by this rebuild.
        g_bGroupDataEdited = false;
    }
    refreshTimeField();
    // frameIndex is selected only when the group has that frame and the table has that row.
    if (frameIndex != -1 && m_nCurGroupRow != -1 && m_pManager && m_pGridTable) {
        const CActionBlockGroupManager *group = m_pManager->GetAt(m_nCurGroupRow);
        if (group && group->GetAt(frameIndex) && frameIndex < m_pGridTable->rowCount())
            selectTableRow(frameIndex);
    }
    if (dataEdited)
        showSelectedFrame();
}

void COptionsMotionWidget::showSelectedFrame()
{
    // Nothing is shown while playing or without a view. The pose comes from the top row of the
    // first selected range.
    if (!m_pView || !m_pGridTable || m_bPlaying)
        return;
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    if (ranges.isEmpty())
        return;
    const CActionBlockGroupManager *group = currentGroup();
    PoseBuffer pose;
    if (group && pose.TakeFromFrame(group->FindBlockData(frameIdOfRow(ranges.first().topRow()))))
        m_pView->SetMotorDatasManual(pose.Data(), pose.Length(), 0);
}

void COptionsMotionWidget::refreshGroupList()
{
    if (!m_pManager || !m_pGroupList)
        return;
    const int count = m_pManager->GetCount();
    // With an unchanged count and no edit, only the current row is reselected; item(-1) gives
    // null, so a missing current row selects nothing.
    if (m_pGroupList->count() == count && !g_bGroupDataEdited) {
        if (QListWidgetItem *item = m_pGroupList->item(m_nCurGroupRow))
            item->setSelected(true);
        return;
    }
    // The list is brought to one item per group, in order: entries that
    // already show their group stay, changed ones take the new text and id,
    // and only the missing or surplus ones are added or removed. Nothing stays
    // selected or current, as after a fresh fill.
    m_pGroupList->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    m_pGroupList->clearSelection();
    const std::vector<CActionBlockGroupManager *> &groups = m_pManager->GetAllGroups();
    // Surplus items are removed from the end. For example, 5 items for 3 groups drop items 4 and
    // 3, and items 0..2 are updated in place.
    while (m_pGroupList->count() > count)
        delete m_pGroupList->takeItem(m_pGroupList->count() - 1);
    for (int row = 0; row < count; ++row) {
        const CActionBlockGroupManager *group = groups[size_t(row)];
        const QString text = group->GetDescriptionText();
        if (QListWidgetItem *item = m_pGroupList->item(row)) {
            if (item->text() != text)
                item->setText(text);
            if (item->data(kGroupIdRole).toInt() != group->GetID())
                item->setData(kGroupIdRole, group->GetID());
            continue;
        }
        auto *item = new QListWidgetItem(text);
        item->setData(kGroupIdRole, group->GetID());
        m_pGroupList->addItem(item);
    }
    m_pGroupList->show();
    // Motion buttons on the layer and the group buttons here are enabled only when at least one
    // group exists.
    if (m_pEvent)
        m_pEvent->EnableMotionButtons(count > 0);
    setGroupButtonsEnabled(count > 0);
}

void COptionsMotionWidget::selectGroupRow(QListWidgetItem *item, int row, int frameIndex)
{
    // First marks every group the manager lists as selected, then the current row's item.
    if (m_pManager && m_pGroupList) {
        m_pGroupList->clearSelection();
        for (int id : m_pManager->getGroupIDSelected()) {
            for (int i = 0; i < m_pGroupList->count(); ++i) {
                QListWidgetItem *candidate = m_pGroupList->item(i);
                if (candidate->data(kGroupIdRole).toInt() == id)
                    candidate->setSelected(true);
            }
        }
    }
    if (m_nCurGroupRow != -1 && item)
        item->setSelected(true);
    // Row -1 empties the table; any other row becomes current, and its group's id and frames are
    // loaded.
    if (row != -1) {
        if (item)
            item->setSelected(true);
        m_nCurGroupRow = row;
        if (CActionBlockGroupManager *group = m_pManager ? m_pManager->GetAt(row) : nullptr) {
            m_nCurGroupId = group->GetID();
            loadGroupFrames(group, frameIndex);
        }
    } else if (m_pGridTable) {
        m_pGridTable->clearContents();
        m_pGridTable->setRowCount(0);
    }
    refreshTimeField();
}

void COptionsMotionWidget::loadGroupFrames(CActionBlockGroupManager *group, int frameIndex)
{
    if (!m_pGridTable || !group)
        return;
    m_pGridTable->clearContents();
    m_pGridTable->setRowCount(0);
    const std::vector<CActionBlockData *> &frames = group->GetAllBlockData();
    // The field is enabled when the group has frames; an empty group leaves it as it was.
    if (!frames.empty())
        ui->leBeatValue->setEnabled(true);
    // A frame without pose gets no row.
    int rows = 0;
    for (const CActionBlockData *frame : frames)
        rows += frame->GetExtBlockDataLength() > 0 ? 1 : 0;

    // All rows at once: the rows are made in one step, their cells are filled
    // without a change notice per cell and take their angle marks as they are
    // made (the marks of markInvalidAngles, after the white of a pending
    // correction); the view then repaints once.
    m_pGridTable->verticalHeader()->setDefaultSectionSize(kRowHeight); // each new row is made 42 px high
    m_pGridTable->setRowCount(rows);
    {
        const QSignalBlocker quiet(m_pGridTable->model());
        FrameRowCells::Colours colours;
        colours.maxAngles = markedAngleLimits();
        colours.normal = m_normalColor;
        colours.invalid = m_invalidColor;
        colours.otherAnglesNormal = m_bCorrectedPending;
        FrameRowCells cells(m_nServoCount, kFrameIdRole, colours);
        // A pending correction is used for this load only.
        m_bCorrectedPending = false;
        const float scale = timeScale();
        int row = 0;
        for (const CActionBlockData *frame : frames) {
            if (frame->GetExtBlockDataLength() <= 0)
                continue;
            cells.Fill(m_pGridTable, row++, frame->GetExtBlockDataPtr(), frame->GetExtBlockDataLength(),
                       frame->GetRunTime(), frame->GetAllTime(), frame->GetID(), scale);
        }
    }
    m_pGridTable->viewport()->update();

    const int last = rows - 1;
    // frameIndex is taken as a table row; an index beyond the last row leaves nothing selected.
    if (frameIndex >= 0 && frameIndex <= last && frameIndex < m_pGridTable->rowCount())
        selectTableRow(frameIndex);
}

void COptionsMotionWidget::fillFrameRow(int row, const char *pose, int length, float runTicks, float allTicks,
                                        int frameId, float scale)
{
    // Uses FrameRowCells' default colours, unlike the marked colours of loadGroupFrames.
    FrameRowCells(m_nServoCount, kFrameIdRole)
        .Fill(m_pGridTable, row, pose, length, runTicks, allTicks, frameId, scale);
}

// Appends at the end and returns the new row, or -1 without a table. A pending correction resets
// all angle text to the normal colour before the invalid angles are marked.
int COptionsMotionWidget::appendFrameRow(const char *pose, int length, float runTicks, float allTicks, int frameId)
{
    if (!m_pGridTable) {
        qDebug() << "can't find m_pGridTable";
        return -1;
    }
    const int row = m_pGridTable->rowCount();
    m_pGridTable->insertRow(row);
    m_pGridTable->setRowHeight(row, kRowHeight);
    fillFrameRow(row, pose, length, runTicks, allTicks, frameId, timeScale());
    if (m_bCorrectedPending) {
        setAngleTextColor(m_normalColor);
        m_bCorrectedPending = false;
    }
    markInvalidAngles();
    return row;
}

void COptionsMotionWidget::updateRowAngles(int row, const CActionBlockData *frame)
{
    if (!m_pGridTable || !frame || !m_pView)
        return;
    const char *pose = frame->GetExtBlockDataPtr();
    const int length = frame->GetExtBlockDataLength();
    // Only as many columns as the view's motors, the pose's pairs and the table's angle columns
    // allow. For example, 16 motors, 20 pairs and 16 columns give 16.
    const int count = qMin(qMin(m_pView->GetMotorCount(), MotorDataBuffer::PairCount(pose, length)), m_nServoCount);
    for (int c = 0; c < count; ++c) {
        const QString text = QString::number(MotorDataBuffer::PairAt(pose, c).angle);
        if (QTableWidgetItem *item = m_pGridTable->item(row, c)) {
            item->setText(text);
        } else {
            auto *created = new QTableWidgetItem(text);
            created->setTextAlignment(Qt::AlignCenter);
            m_pGridTable->setItem(row, c, created);
        }
    }
}

// ------------------------------------------------------------------ preview

void COptionsMotionWidget::onSectionClicked(int logicalIndex)
{
    // Needs a current group row. The layer is told the group and row, then the single-shot timer
    // restarts, so quick successive clicks preview only the last row.
    if (!m_pManager || !m_pGridTable || m_nCurGroupRow == -1)
        return;
    const int frameId = frameIdOfRow(logicalIndex);
    if (frameId < 0)
        return;
    const CActionBlockGroupManager *group = m_pManager->GetAt(m_nCurGroupRow);
    if (!group)
        return;
    if (m_pEvent)
        m_pEvent->SetCurrentGroupFrame(group->GetID(), logicalIndex);
    m_nPreviewFrameId = frameId;
    // The timer is created once and is owned by the panel.
    if (!m_pPreviewTimer) {
        m_pPreviewTimer = new QTimer(this);
        m_pPreviewTimer->setSingleShot(true);
        connect(m_pPreviewTimer, &QTimer::timeout, this, &COptionsMotionWidget::OnTimeOut);
    }
    m_pPreviewTimer->start(kPreviewDelayMs);
}

void COptionsMotionWidget::OnTimeOut()
{
    if (m_pPreviewTimer)
        m_pPreviewTimer->stop();
    if (m_nPreviewFrameId < 0 || !m_pView)
        return;
    // The frame is looked up by id when the timer fires, so a frame removed in the meantime shows
    // nothing.
    const CActionBlockGroupManager *group = currentGroup();
    PoseBuffer pose;
    if (group && pose.TakeFromFrame(group->FindBlockData(m_nPreviewFrameId)))
        m_pView->SetMotorDatasManual(pose.Data(), pose.Length(), 0);
}

void COptionsMotionWidget::onSectionDoubleClicked(int logicalIndex)
{
    if (!m_pManager || !m_pGridTable)
        return;
    // A pending single-click preview is cancelled so only the played frame reaches the view.
    if (m_pPreviewTimer)
        m_pPreviewTimer->stop();
    const int frameId = frameIdOfRow(logicalIndex);
    if (frameId < 0)
        return;
    m_nPreviewFrameId = frameId;
    const CActionBlockGroupManager *group = currentGroup();
    CActionBlockData *frame = group ? group->FindBlockData(frameId) : nullptr;
    // Only a frame with pose data is played.
    if (m_pEvent && frame && frame->GetExtBlockDataLength() > 0)
        m_pEvent->PlayFrame(frame);
}

void COptionsMotionWidget::onItemClicked(QTableWidgetItem *item)
{
    if (m_pGridTable && item)
        m_pGridTable->editItem(item);
}

// --------------------------------------------------------------- time field

CActionBlockGroupManager *COptionsMotionWidget::addTargetGroup() const
{
    // Null means the field shows a new block's length rather than the group's frame time.
    return (m_pManager && m_nCurGroupRow != -1) ? m_pManager->GetAt(m_nCurGroupRow) : nullptr;
}

void COptionsMotionWidget::refreshTimeField()
{
    const bool newBlock = addTargetGroup() == nullptr;
    if (newBlock && !m_bFieldShowsNewBlock) {
        // Disabled first: a focused field that loses its focus commits the
        // user's text, not the length shown after it.
        ui->leBeatValue->setEnabled(false);
        // The group's text is kept while the field shows the new block's length, and it is put
        // back when a group is selected again.
        m_strGroupTime = ui->leBeatValue->text();
        m_bFieldShowsNewBlock = true;
        // Clears the cached length so the next showNewBlockTime does not skip its write as
        // unchanged.
        m_fShownNewBlockTicks = -2.0f;
    } else if (!newBlock && m_bFieldShowsNewBlock) {
        m_bFieldShowsNewBlock = false;
        ui->leBeatValue->setText(m_strGroupTime);
    }
    if (newBlock)
        showNewBlockTime();
}

void COptionsMotionWidget::showNewBlockTime()
{
    // The layer's add decides with the same values (CUILayerCommonImpl::AddFrame).
    IUILayerManager *manager = layerManager();
    const int cursor = manager ? manager->GetCurrentTime() : 0;
    const int scale = manager ? manager->GetTimeScale() : kDefaultTimeScale;
    const CActionBlockGroupManager *last = m_pManager ? m_pManager->GetFinalBlockData() : nullptr;
    const float lastEnd = last ? last->GetEndTime() : 0.0f;
    // The length in ticks, or -1 when no new block is possible; -1 empties the field. For example,
    // 20 ticks at 10 ms per tick shows TimeText(200).
    const float ticks = NewGroupLength::Possible(last != nullptr, lastEnd, cursor)
                            ? NewGroupLength::Clamp(lastEnd, float(cursor), scale)
                            : -1.0f;
    // An unchanged length is not rewritten, which keeps frequent cursor updates cheap.
    if (ticks == m_fShownNewBlockTicks)
        return;
    m_fShownNewBlockTicks = ticks;
    const int shownScale = scale >= 1 ? scale : kDefaultTimeScale;
    ui->leBeatValue->setText(ticks < 0.0f ? QString() : FrameCellRules::TimeText(double(ticks) * shownScale));
}

QString COptionsMotionWidget::groupTimeText() const
{
    return m_bFieldShowsNewBlock ? m_strGroupTime : ui->leBeatValue->text();
}

void COptionsMotionWidget::SetCursorTime(int)
{
    // Many times a second while playing: nothing unless a new block's length is shown.
    if (m_bFieldShowsNewBlock)
        showNewBlockTime();
}

void COptionsMotionWidget::slotOnEditFrameRunTimeFinished()
{
    IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateFrameTime);
    if (operation)
        operation->RecordBefore(m_strRememberedTime.toInt(), 0);
    m_strRememberedTime = ui->leBeatValue->text().trimmed();
    if (operation)
        operation->RecordAfter(m_strRememberedTime.toInt(), 0);
}

void COptionsMotionWidget::restoreTimeField(int ms)
{
    const QString text = QString::number(ms);
    if (m_bFieldShowsNewBlock)
        m_strGroupTime = text; // shown once a group is selected again
    else
        ui->leBeatValue->setText(text);
    // The next step of the field starts from the value now shown.
    m_strRememberedTime = text;
}

// ---------------------------------------------------------- notifications

void COptionsMotionWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // A stop on the panel's own thread is handled here, and only for united mode. Everything else,
    // including a stop from another thread, is posted to customEvent, which calls back in here on
    // this thread.
    if (nMsgID == NOTIFY_MSG_STOP_PLAY && QThread::currentThread() == thread()) {
        if (lParam != ePlayModeUnited)
            return;
        if (m_pEvent) {
            showPlayButton();
            m_pEvent->StopUnited();
        }
        kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusStop);
        return;
    }
    kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void COptionsMotionWidget::customEvent(QEvent *event)
{
    const int type = int(event->type());
    switch (type) {
    case WM_MSG_EXECUTE_UNDO:
    case WM_MSG_EXECUTE_REDO: {
        const auto *message = static_cast<kmoEvent *>(event);
        // Only undo or redo of the frame time touches this panel.
        if (message->dwContext == DWORD(Constants::eOperateFrameTime))
            restoreTimeField(KVXUndoRedoManager::frameTimeOf(message->lParam));
        break;
    }
    case NOTIFY_MSG_PLAY_MOTION:
    case NOTIFY_MSG_PLAY_MUSIC:
    case NOTIFY_MSG_UNITED_PLAY:
        onPlayStateNotify(type, int(static_cast<kmoEvent *>(event)->lParam));
        break;
    case NOTIFY_MSG_STOP_PLAY: {
        // Reached only when the stop came from another thread.
        const auto *message = static_cast<kmoEvent *>(event);
        OnNotify(NOTIFY_MSG_STOP_PLAY, message->dwContext, message->wParam, message->lParam);
        break;
    }
    default:
        KVXWidget::customEvent(event);
        break;
    }
}

void COptionsMotionWidget::onPlayStateNotify(int msgId, int status)
{
    const bool united = msgId == NOTIFY_MSG_UNITED_PLAY;
    // Motion or music play locks the transport buttons. United or motion play locks the edit
    // buttons and sets m_bPlaying, so music alone leaves editing open.
    if (status == ePlayStatusPlaying) {
        if (!united) {
            ui->btnPause->setEnabled(false);
            ui->btnStop->setEnabled(false);
            ui->btnUnitedSimulation->setEnabled(false);
        }
        if (united || msgId == NOTIFY_MSG_PLAY_MOTION) {
            setEditButtonsEnabled(false);
            m_bPlaying = true;
        }
    } else if (status == ePlayStatusPause || status == ePlayStatusStop || status == ePlayStatusFinished) {
        if (!united) {
            ui->btnPause->setEnabled(true);
            ui->btnStop->setEnabled(true);
            ui->btnUnitedSimulation->setEnabled(true);
        }
        setEditButtonsEnabled(true);
        m_bPlaying = false;
    }
}

// ------------------------------------------------------- united simulation

void COptionsMotionWidget::on_btnUnitedSimulation_clicked()
{
    if (m_pEvent) {
        const int mode = m_pEvent->GetPlayMode();
        // Any other play mode is stopped first.
        if (mode != ePlayModeUnited)
            kmoLib::NotifyObservers(NOTIFY_MSG_STOP_PLAY, 0, 0, mode);
    }
    // A click while united play runs pauses it and shows Play again.
    if (m_nUnitedStatus == ePlayStatusPlaying) {
        showPlayButton();
        if (m_pEvent)
            m_pEvent->PauseUnited();
        m_nUnitedStatus = ePlayStatusPause;
        kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusPause);
        return;
    }
    // Starting from anything but pause stops first; resuming from pause skips that.
    if (m_nUnitedStatus != ePlayStatusPause)
        on_btnStop_clicked();
    ui->btnUnitedSimulation->hide();
    ui->btnPause->show();
    if (m_pEvent)
        m_pEvent->PlayUnited();
    m_nUnitedStatus = ePlayStatusPlaying;
    kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusPlaying);
}

void COptionsMotionWidget::on_btnStop_clicked()
{
    if (m_pEvent) {
        showPlayButton();
        m_pEvent->StopUnited();
    }
    kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusStop);
}

void COptionsMotionWidget::MotionPlayStop(emPlayStatus status)
{
    // May be called from the playback side; the signal brings the status to OnMotionPlayStop on
    // the panel's thread.
    emit SigMotionPlayStop(status);
}

void COptionsMotionWidget::OnMotionPlayStop(emPlayStatus eStatus)
{
    showPlayButton();
    m_nUnitedStatus = eStatus;
    // After a full stop the layer is asked to select motion 0.
    if (eStatus == ePlayStatusStop) {
        if (IUILayerManager *manager = layerManager())
            manager->SelectMotionAt(0);
    }
}

void COptionsMotionWidget::SetControlState(bool enable, int layerType)
{
    emit SigSetControlState(enable, layerType);
}

void COptionsMotionWidget::OnSetControlState(bool controlState, int)
{
    // A new block's length is shown, never edited.
    ui->leBeatValue->setEnabled(controlState && !m_bFieldShowsNewBlock);
    ui->m_ListActionGroup->setEnabled(controlState);
    ui->twActionList->setEnabled(controlState);
    setEditButtonsEnabled(controlState);
}

void COptionsMotionWidget::OnMusicFinished()
{
    showPlayButton();
    m_nUnitedStatus = ePlayStatusFinished;
    ui->labelMusicTime->setText(m_strMusicLength);
    ui->musicSlider->setValue(0);
    kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusStop);
}

void COptionsMotionWidget::SetMusicInfo(QString name, int seconds)
{
    // A negative length is treated as 0; the slider ranges over whole seconds.
    seconds = qMax(0, seconds);
    ui->labelMusicName->setText(name);
    m_strMusicLength = clockText(seconds);
    ui->labelMusicTime->setText(m_strMusicLength);
    m_nMusicSeconds = seconds;
    ui->musicSlider->setRange(0, seconds);
    ui->musicSlider->setValue(0);
}

void COptionsMotionWidget::SetMusicPosition(qint64 ms)
{
    // Milliseconds become whole seconds, clamped to the int range. For example, 65500 ms shows
    // "00:01:05/" followed by the length.
    const int seconds = int(qBound<qint64>(0, ms / 1000, 0x7fffffff));
    ui->labelMusicTime->setText(clockText(seconds) + QLatin1Char('/') + m_strMusicLength);
    ui->musicSlider->setValue(seconds);
}

void COptionsMotionWidget::Set3DRobotView(IKVXRobot3DView *view)
{
    m_pView = view;
}

bool COptionsMotionWidget::HasCopyData()
{
    // True only when a "CopyData" entry with content exists.
    return m_pCopyData && !m_pCopyData->data(QStringLiteral("CopyData")).isEmpty();
}

QMimeData *COptionsMotionWidget::GetCopyData()
{
    return m_pCopyData.get();
}

// ------------------------------------------------------------ event filter

bool COptionsMotionWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A context-menu event on the row header opens the frames menu, and the event is still passed
    // on to the base filter.
    if (m_pGridTable && watched == m_pGridTable->verticalHeader() && event->type() == QEvent::ContextMenu)
        showFramesMenu();
    return KVXWidget::eventFilter(watched, event);
}
