// Copy and paste in the frame table (whole frames or a rectangle of cells)
// and the two context menus.
#include "COptionsMotionWidget.h"

#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "FrameCopyFormat.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <memory>
#include <set>

namespace {

// One MIME format serves both whole-frame and cell copies; the data's kind tells them apart.
QString mimeType()
{
    return QString::fromLatin1(FrameCopyFormat::kMimeType);
}

} // namespace

// ------------------------------------------------------------------- copy

void COptionsMotionWidget::CopyFrames()
{
    const CActionBlockGroupManager *group = currentGroup();
    if (m_nCurGroupId == -1 || !m_pManager || !m_pGridTable || !group)
        return;
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    // A whole-row selection copies encoded frames and clears the cell buffer; a single partial
    // rectangle copies cells; several partial ranges copy nothing.
    if (isFullRowSelection()) {
        m_cellCopy.clear();
        std::vector<const CActionBlockData *> frames;
        for (const QTableWidgetSelectionRange &range : ranges) {
            // Rows inside a range that aren't fully selected are skipped, as are rows whose frame
            // id the group doesn't hold.
            for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
                if (!isRowSelected(row))
                    continue;
                const CActionBlockData *frame = group->FindBlockData(frameIdOfRow(row));
                if (frame)
                    frames.push_back(frame);
            }
        }
        m_pCopyData->setData(mimeType(), FrameCopyFormat::EncodeFrames(frames));
    } else if (ranges.size() == 1) {
        // The MIME data of a cell copy holds only EncodeCells' marker; the values themselves stay
        // in m_cellCopy.
        m_pCopyData->setData(mimeType(), FrameCopyFormat::EncodeCells());
        fillCellCopyBuffer(ranges.first());
    }
    // Several ranges that are not whole rows: nothing is copied.
}

void COptionsMotionWidget::fillCellCopyBuffer(const QTableWidgetSelectionRange &range)
{
    // rows and cols are set only after every cell was read, so a missing cell leaves holdsValues()
    // false; for example a 2×3 rectangle gives rows 2 and cols 3.
    m_cellCopy.clear();
    const int rows = range.bottomRow() - range.topRow() + 1;
    const int cols = range.rightColumn() - range.leftColumn() + 1;
    QList<QList<int>> values;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QList<int> line;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem *item = m_pGridTable->item(row, column);
            if (!item)
                return; // a missing cell leaves the buffer empty
            // Text that isn't a base-10 integer is read as 0.
            line << item->text().toInt(nullptr, 10);
        }
        values << line;
    }
    m_cellCopy.rows = rows;
    m_cellCopy.cols = cols;
    m_cellCopy.values = values;
}

int COptionsMotionWidget::lastSelectedFrameId() const
{
    if (!m_pGridTable)
        return -1;
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    // The id of the last range's bottom row, or -1 without table or selection, marks where pasted
    // frames go.
    return ranges.isEmpty() ? -1 : frameIdOfRow(ranges.last().bottomRow());
}

// ------------------------------------------------------------------ paste

void COptionsMotionWidget::PasteFrames()
{
    if (!m_pCopyData) {
        qDebug() << "can't find mimeData point";
        return;
    }
    // No data in this format, or no current group, ends the paste quietly.
    if (m_pCopyData->data(mimeType()).isEmpty() || !m_pManager || !m_pGridTable || !currentGroup())
        return;
    // A whole-row selection pastes frame records; any other selection pastes cells.
    if (isFullRowSelection()) {
        // The data editor records its own undo step.
        if (pasteFrameRecords()) {
            refreshGroupList();
            showSelectedFrame();
        }
        return;
    }
    // The cells are one undo step of the data editor.
    if (pasteCells()) {
        refreshGroupList();
        showSelectedFrame();
    }
}

bool COptionsMotionWidget::pasteFrameRecords()
{
    const CActionBlockGroupManager *group = currentGroup();
    FrameCopyFormat::Kind kind = FrameCopyFormat::eEmpty;
    std::vector<std::unique_ptr<CActionBlockData>> frames;
    QString error;
    // A decode failure is only logged, and the paste returns false.
    if (!FrameCopyFormat::Decode(m_pCopyData->data(mimeType()), &kind, &frames, &error)) {
        qDebug() << "frame copy not pasted:" << error;
        return false;
    }
    // Data of another kind, such as a cell marker, isn't pasted as frames.
    if (kind != FrameCopyFormat::eFrames || !group)
        return false;
    if (!ActionDataEditor(m_pManager, layerManager())
             .PasteFrames(group->GetID(), lastSelectedFrameId(), std::move(frames)))
        return false;
    reloadGroup(0.0f, true); // the editor has moved the later groups
    return true;
}

bool COptionsMotionWidget::pasteCells()
{
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    // A cell paste needs one selected range and a filled cell buffer.
    if (ranges.size() != 1 || !m_cellCopy.holdsValues())
        return false;
    const QTableWidgetSelectionRange range = ranges.first();
    const int rows = range.bottomRow() - range.topRow() + 1;
    const int cols = range.rightColumn() - range.leftColumn() + 1;
    // The range must match the copy's size exactly, so a 2×3 copy pastes only into a 2×3
    // selection.
    if (rows != m_cellCopy.rows || cols != m_cellCopy.cols)
        return false;
    std::vector<ActionDataEditor::FrameCell> cells;
    PendingTimes pending;
    for (int i = 0; i < rows; ++i) {
        const QList<int> &line = m_cellCopy.values.at(i);
        // j < line.size() keeps a shorter stored row from being read past its end.
        for (int j = 0; j < cols && j < line.size(); ++j) {
            const int row = range.topRow() + i;
            const int column = range.leftColumn() + j;
            QTableWidgetItem *item = m_pGridTable->item(row, column);
            if (!item)
                continue;
            // Each cell's text is written before readCellEdit reads it back; a cell it refuses
            // keeps the new text but is left out of the edit.
            item->setText(QString::number(line.at(j)));
            ActionDataEditor::FrameCell cell;
            if (!readCellEdit(row, column, &pending, &cell))
                continue;
            cells.push_back(cell);
            // Cells with a negative servo index are also kept in pending under their frame id, and
            // pending is passed to readCellEdit for the cells that follow.
            if (cell.servo < 0)
                pending[cell.frameId] = cell;
        }
    }
    // With no accepted cell, or a refused edit, false is returned; the texts already written stay
    // in the table.
    if (cells.empty() || !ActionDataEditor(m_pManager, layerManager()).EditFrameCells(m_nCurGroupId, cells))
        return false;
    showCellEdits(cells);
    return true;
}

// ------------------------------------------------------------------ menus

QMenu *COptionsMotionWidget::createFramesMenu()
{
    // The entries are added in the order Copy, Paste, Delete, and the keyboard shortcuts pick them
    // by these positions.
    auto *menu = new QMenu(this);
    QAction *copy = menu->addAction(tr("Copy"), this, &COptionsMotionWidget::CopyFrames);
    QAction *paste = menu->addAction(tr("Paste"), this, &COptionsMotionWidget::PasteFrames);
    QAction *remove = menu->addAction(tr("Delete"), this, &COptionsMotionWidget::onMotionFrameDelete);
    const bool rowSelected = m_pGridTable && isRowSelected(m_pGridTable->currentRow());
    // With no fully selected current row, or during playback, all three entries are disabled.
    if (!rowSelected || m_bPlaying) {
        copy->setEnabled(false);
        paste->setEnabled(false);
        remove->setEnabled(false);
        return menu;
    }
    // Paste stays enabled only with copy data; a single range whose size matches the cell buffer
    // enables it again.
    if (!HasCopyData())
        paste->setEnabled(false);
    const QList<QTableWidgetSelectionRange> ranges = m_pGridTable->selectedRanges();
    if (ranges.size() == 1) {
        copy->setEnabled(true);
        const QTableWidgetSelectionRange &range = ranges.first();
        if (m_cellCopy.holdsValues() && range.rowCount() == m_cellCopy.rows && range.columnCount() == m_cellCopy.cols)
            paste->setEnabled(true);
    }
    return menu;
}

QMenu *COptionsMotionWidget::createGroupMenu()
{
    auto *menu = new QMenu(this);
    QAction *remove = menu->addAction(tr("Delete"), this, &COptionsMotionWidget::onGroupListDelete);
    QAction *rename = menu->addAction(tr("Modify group name"), this, &COptionsMotionWidget::onGroupModifyName);
    QAction *copy = menu->addAction(tr("Copy"), this, &COptionsMotionWidget::onGroupListCopy);
    QAction *paste = menu->addAction(tr("Paste"), this, &COptionsMotionWidget::onGroupListPaste);
    QAction *merge = menu->addAction(tr("Merge"), this, &COptionsMotionWidget::onGroupListMerge);
    // The selection count comes from the manager when there is one, otherwise from the list.
    const int selected = m_pManager ? int(m_pManager->getGroupIDSelected().size())
                                    : (m_pGroupList ? m_pGroupList->selectedItems().size() : 0);
    // Merge is offered only for two or more groups, and the single-group entries only below two.
    const bool several = selected >= 2;
    remove->setEnabled(!several);
    rename->setEnabled(!several);
    copy->setEnabled(!several);
    paste->setEnabled(!several);
    merge->setEnabled(several);
    if (m_bPlaying) {
        for (QAction *action : menu->actions())
            action->setEnabled(false);
    }
    return menu;
}

void COptionsMotionWidget::popupMenu(QMenu *menu)
{
    // A stylesheet that can't be opened leaves the menu in its default style.
    QFile qss(QStringLiteral(":/res/qss/menudefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        menu->setStyleSheet(QString::fromUtf8(qss.readAll()));
    // A popped-up menu deletes itself once hidden, so the caller keeps no pointer to it.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(QCursor::pos());
}

void COptionsMotionWidget::showFramesMenu()
{
    popupMenu(createFramesMenu());
}

void COptionsMotionWidget::showGroupMenu()
{
    popupMenu(createGroupMenu());
}

void COptionsMotionWidget::on_twActionList_itemPressed(QTableWidgetItem *)
{
    // Only a right press with no other button held opens the menu.
    if (QGuiApplication::mouseButtons() == Qt::RightButton)
        showFramesMenu();
}

// ------------------------------------------------------------- group list

void COptionsMotionWidget::slotOnGroupItemPressed(QListWidgetItem *item)
{
    // The buttons and modifiers come from members saved at press time, since the slot runs later,
    // queued.
    const Qt::MouseButtons buttons = m_groupPressButtons;
    const bool left = buttons == Qt::LeftButton;
    const bool right = buttons == Qt::RightButton;
    // Only a plain left or plain right press is handled.
    if ((!left && !right) || !m_pGroupList)
        return;
    // The press is handled queued: the item may have gone with a rebuilt list.
    int pressedRow = -1;
    // The item is looked up by pointer; when it is no longer in the list, the press is ignored.
    for (int i = 0; i < m_pGroupList->count(); ++i) {
        if (m_pGroupList->item(i) == item) {
            pressedRow = i;
            break;
        }
    }
    if (pressedRow < 0)
        return;
    const Qt::KeyboardModifiers modifiers = m_groupPressModifiers;
    // A right press, or a left press with exactly Ctrl or exactly Shift, adds to the current
    // selection; a plain left press selects only the pressed row.
    const bool extend = right || (left && (modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier));
    std::set<int> rows;
    if (extend) {
        for (const QListWidgetItem *selected : m_pGroupList->selectedItems())
            rows.insert(m_pGroupList->row(selected));
    }
    rows.insert(pressedRow);
    if (m_pManager) {
        // The manager's selection is rebuilt from the row set, each row's group id read from
        // kGroupIdRole.
        m_pManager->clearAllGroupIDSelect();
        for (int row : rows) {
            if (const QListWidgetItem *listed = m_pGroupList->item(row))
                m_pManager->setGroupIDSelected(listed->data(kGroupIdRole).toInt(), true);
        }
    }
    // The pressed group becomes current with its first frame selected.
    selectGroupRow(item, pressedRow, 0);
    if (m_pEvent && m_pManager)
        m_pEvent->SetCurrentGroupFrame(m_nCurGroupId, 0);
    if (right)
        showGroupMenu();
}
