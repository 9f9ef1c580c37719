// The frame table's cell rules: an edited cell is validated and written back
// into its frame, and angle cells are coloured by the servo limits.
#include "COptionsMotionWidget.h"

#include "CActionBlockDataManager.h"
#include "FrameCellRules.h"
#include "MotorDataBuffer.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// Angle columns examined by the red marks (the first sixteen servos).
constexpr int kMarkedAngleColumns = 16;

// Table columns count from 0 but the limit is asked for by servo number from 1, so column 0 gets
// servo 1's largest angle.
int maxAngleOfColumn(int column)
{
    return KVXBase::getInstance()->getDefaultActAngleValueMax(column + 1);
}

} // namespace

// Only a line-edit editor has its cell stored, with an undo step. Once a clamp has left cells in
// the corrected colour, the next commit turns all angle text back to the normal colour. The
// committed cell is then coloured again by its own limit.
void COptionsMotionWidget::onItemCommitData(QWidget *editor)
{
    if (qobject_cast<QLineEdit *>(editor) && m_pGridTable)
        modifyItemData(m_pGridTable->currentRow(), m_pGridTable->currentColumn(), true);
    if (m_bCorrectedPending) {
        setAngleTextColor(m_normalColor);
        m_bCorrectedPending = false;
    }
    if (m_pGridTable)
        checkAngleCell(m_pGridTable->currentRow(), m_pGridTable->currentColumn());
}

void COptionsMotionWidget::showPutBackHint(int row, int column, const QString &text)
{
    // A row or column with no item gets no hint.
    QTableWidgetItem *item = m_pGridTable ? m_pGridTable->item(row, column) : nullptr;
    if (!item)
        return;
    // The cell keeps the hint as its tooltip; it is shown at once beside the
    // cell, without a dialog in the way of the next edit.
    item->setToolTip(text);
    // The tip is placed at the cell's lower-left corner and kept within the cell's rectangle for
    // up to 6000 ms. While the table is hidden, only the tooltip keeps the text.
    const QRect cell = m_pGridTable->visualItemRect(item);
    QWidget *viewport = m_pGridTable->viewport();
    if (viewport->isVisible())
        QToolTip::showText(viewport->mapToGlobal(cell.bottomLeft()), text, viewport, cell, 6000);
}

// A slot-facing wrapper; whether the data changed is dropped.
void COptionsMotionWidget::modifyItemData(int nRow, int nColumn, bool bSaveToRedo)
{
    applyCellEdit(nRow, nColumn, bSaveToRedo);
}

// One cell goes from the table into its frame. The rules read it, ActionDataEditor stores it
// (recording an undo step or not), and then the layer is told. It returns false when the rules
// refuse the value, nothing changed, or the editor refuses the write.
bool COptionsMotionWidget::applyCellEdit(int row, int column, bool saveUndo)
{
    ActionDataEditor::FrameCell cell;
    if (!readCellEdit(row, column, nullptr, &cell))
        return false;
    const ActionDataEditor::Undo undo = saveUndo ? ActionDataEditor::Undo::Record : ActionDataEditor::Undo::Skip;
    if (!ActionDataEditor(m_pManager, layerManager(), undo).EditFrameCells(m_nCurGroupId, {cell}))
        return false;
    showCellEdits({cell});
    return true;
}

bool COptionsMotionWidget::readCellEdit(int row, int column, const PendingTimes *pending,
                                        ActionDataEditor::FrameCell *out)
{
    // Out-of-range positions and a missing table are refused before any item is looked up.
    if (!m_pGridTable || row < 0 || column < 0 || row >= m_pGridTable->rowCount() ||
        column >= m_pGridTable->columnCount())
        return false;
    const CActionBlockGroupManager *group = currentGroup();
    // The row carries its frame id, so the frame is found in the current group by id rather than
    // by row position.
    const CActionBlockData *frame = group ? group->FindBlockData(frameIdOfRow(row)) : nullptr;
    if (!frame)
        return false;
    // Column layout: 0..servoCount-1 are angles, servoCount is run time, servoCount+1 is total
    // time. With 16 servos, columns 16 and 17 are the times, and any later column changes nothing.
    if (column < m_nServoCount) {
        QTableWidgetItem *item = m_pGridTable->item(row, column);
        if (!item) {
            // A missing angle cell is created so the rules have an item to read and to write a
            // put-back value into.
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_pGridTable->setItem(row, column, item);
        }
        return readAngleCell(item, column, frame, out);
    }
    if (column != m_nServoCount && column != m_nServoCount + 1)
        return false;
    // The comparison base is the frame's stored ticks. A pending entry for the same frame replaces
    // it, so a paste spanning several rows compares against times it has already given but not yet
    // stored.
    ActionDataEditor::FrameCell stored =
        ActionDataEditor::FrameCell::Times(frame->GetID(), frame->GetRunTime(), frame->GetAllTime());
    if (pending) {
        const auto found = pending->find(frame->GetID());
        if (found != pending->end())
            stored = found->second;
    }
    return readTimeCell(row, column, stored, out);
}

bool COptionsMotionWidget::readAngleCell(QTableWidgetItem *item, int column, const CActionBlockData *frame,
                                         ActionDataEditor::FrameCell *out)
{
    // An emptied angle cell counts as 0.
    if (item->text().isEmpty())
        item->setText(QStringLiteral("0"));
    const QByteArray &stored = frame->ExtBlockData();
    __stMotorInfo pair;
    const bool hasPair = MotorDataBuffer::ReadPair(stored.constData(), stored.size(), column, &pair);
    const int maxAngle = maxAngleOfColumn(column);
    int angle = 0;
    // On a refused value the cell gets back the stored angle of this servo, and the hint names the
    // range 0..maxAngle.
    if (!FrameCellRules::ParseAngle(item->text(), maxAngle, &angle)) {
        // Put back what the frame holds; a column its pose lacks stays empty.
        item->setText(hasPair ? QString::asprintf("%d", pair.angle) : QString());
        showPutBackHint(item->row(), column,
                        tr("Angles of this servo lie between 0 and %1: the value was put back.").arg(maxAngle));
        return false;
    }
    item->setToolTip(QString());
    // A frame without pose bytes is never written.
    if (stored.isEmpty())
        return false;
    if (column >= MotorDataBuffer::PairCount(stored.constData(), stored.size())) {
        // The pose has no such servo: nothing is written past its end.
        item->setText(QString());
        return false;
    }
    // Writing the same angle again would only add an empty undo step.
    if (hasPair && pair.angle == angle)
        return false; // unchanged: no write, no undo step
    *out = ActionDataEditor::FrameCell::Angle(frame->GetID(), column, angle, maxAngle);
    return true;
}

bool COptionsMotionWidget::readTimeCell(int row, int column, const ActionDataEditor::FrameCell &stored,
                                        ActionDataEditor::FrameCell *out)
{
    // Both cells are shown in milliseconds (ticks x scale). EditedTimeTexts settles the texts of
    // both cells together, given which one was edited and the stored texts.
    const float scale = timeScale();
    QTableWidgetItem *runItem = m_pGridTable->item(row, m_nServoCount);
    QTableWidgetItem *allItem = m_pGridTable->item(row, m_nServoCount + 1);
    if (!runItem || !allItem)
        return false;
    const bool runEdited = column == m_nServoCount;
    const QString typed = runEdited ? runItem->text() : allItem->text();
    const FrameCellRules::TimeTexts storedTexts{FrameCellRules::StoredTimeText(stored.runTicks, scale),
                                                FrameCellRules::StoredTimeText(stored.allTicks, scale)};
    const FrameCellRules::TimeTexts texts =
        FrameCellRules::EditedTimeTexts({runItem->text(), allItem->text()}, runEdited, storedTexts);
    runItem->setText(texts.run);
    allItem->setText(texts.all);
    const QString &kept = runEdited ? texts.run : texts.all;
    // The hint appears only when the user typed something and the kept text is the stored one,
    // meaning the rule put the old value back. Otherwise any earlier hint is cleared from both
    // cells.
    if (!typed.isEmpty() && kept != typed && kept == (runEdited ? storedTexts.run : storedTexts.all)) {
        showPutBackHint(row, column, tr("Frame times lie between %1 and %2 ms: the value was put back.")
                                         .arg(FrameCellRules::kMinFrameMs)
                                         .arg(FrameCellRules::kMaxFrameMs));
    } else {
        runItem->setToolTip(QString());
        allItem->setToolTip(QString());
    }

    // The other cell may show a stored time below 200 ms; it is kept as it is.
    bool runOk = false;
    bool allOk = false;
    const float runMs = texts.run.toFloat(&runOk);
    const float allMs = texts.all.toFloat(&allOk);
    // Unreadable, infinite or negative milliseconds store nothing.
    if (!runOk || !allOk || !std::isfinite(runMs) || !std::isfinite(allMs) || runMs < 0.0f || allMs < 0.0f)
        return false;
    // Milliseconds go back to ticks by dividing by the scale: with a scale of 10, 500 ms becomes
    // 50 ticks.
    const float newRun = runMs / scale;
    const float newAll = allMs / scale;
    if (newRun == stored.runTicks && newAll == stored.allTicks)
        return false; // unchanged: no write, no undo step
    *out = ActionDataEditor::FrameCell::Times(stored.frameId, newRun, newAll);
    return true;
}

// Cells with servo >= 0 are angles and cells with servo < 0 are times. Without a layer, nothing is
// reported.
void COptionsMotionWidget::showCellEdits(const std::vector<ActionDataEditor::FrameCell> &cells)
{
    if (!m_pEvent)
        return;
    const auto timed = std::find_if(cells.begin(), cells.end(),
                                    [](const ActionDataEditor::FrameCell &cell) { return cell.servo < 0; });
    // Any angle cell marks the motion as modified.
    if (std::any_of(cells.begin(), cells.end(),
                    [](const ActionDataEditor::FrameCell &cell) { return cell.servo >= 0; }))
        m_pEvent->SetMotionModified(true);
    // The editor has moved the group's end and the later groups: the layer
    // marks the change and redraws.
    if (timed != cells.end())
        m_pEvent->ChangeGroupEndTime(m_nCurGroupId, timed->frameId, 0.0f);
}

// ------------------------------------------------------------ angle colours

void COptionsMotionWidget::colourAngleCell(QTableWidgetItem *item, int maxAngle)
{
    // Text that is not a whole number stays in the normal colour, because only a parsed angle can
    // be out of range.
    bool ok = false;
    const int angle = item->text().toInt(&ok, 10);
    // White, then red when out of range: set once, as one change of the item.
    item->setForeground(ok && FrameCellRules::IsAngleOutOfRange(angle, maxAngle) ? m_invalidColor : m_normalColor);
}

void COptionsMotionWidget::checkAngleCell(int row, int column)
{
    // Only the first sixteen servo columns are checked. Cells in later columns keep whatever
    // colour they already have.
    if (!m_pGridTable || row < 0 || column < 0 || column >= kMarkedAngleColumns || column >= m_nServoCount)
        return;
    if (QTableWidgetItem *item = m_pGridTable->item(row, column))
        colourAngleCell(item, maxAngleOfColumn(column));
}

std::vector<int> COptionsMotionWidget::markedAngleLimits() const
{
    // The list has min(16, servoCount) entries, with column 0 first.
    std::vector<int> limits;
    for (int column = 0; column < qMin(kMarkedAngleColumns, m_nServoCount); ++column)
        limits.push_back(maxAngleOfColumn(column));
    return limits;
}

void COptionsMotionWidget::markInvalidAngles()
{
    // Clearing the flag keeps the next commit from wiping these red marks with the normal colour.
    m_bCorrectedPending = false;
    if (!m_pGridTable)
        return;
    const int columns = qMin(kMarkedAngleColumns, m_nServoCount);
    // Each column's limit is looked up once, not once per row. The column count never exceeds the
    // array's sixteen slots.
    int maxAngles[kMarkedAngleColumns];
    for (int column = 0; column < columns; ++column)
        maxAngles[column] = maxAngleOfColumn(column);
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (QTableWidgetItem *item = m_pGridTable->item(row, column))
                colourAngleCell(item, maxAngles[column]);
        }
    }
}

// Unlike the marks, this walks every servo column. A parsed angle outside 0..maxAngle is bounded
// into that range and stored: with a maximum of 180, 200 becomes 180 and -5 becomes 0.
void COptionsMotionWidget::clampAllAngles()
{
    if (!m_pGridTable)
        return;
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        for (int column = 0; column < m_nServoCount; ++column) {
            QTableWidgetItem *item = m_pGridTable->item(row, column);
            if (!item)
                continue;
            // Every cell is reset first, so only cells corrected in this pass show the corrected
            // colour.
            item->setForeground(m_normalColor);
            bool ok = false;
            const int angle = item->text().toInt(&ok, 10);
            const int maxAngle = maxAngleOfColumn(column);
            if (!ok || !FrameCellRules::IsAngleOutOfRange(angle, maxAngle))
                continue;
            item->setForeground(m_correctedColor);
            item->setText(QString::number(qBound(0, angle, maxAngle)));
            // The stored value is read back from the clamped text through the angle rules.
            modifyItemData(row, column, true); // one undo step per corrected cell
        }
    }
    // The corrected colour stays until the next commit of an edit resets it.
    m_bCorrectedPending = true;
}

void COptionsMotionWidget::slotOnAngleValueCheckWay(emAngleChectWayType nWayType)
{
    // Any other check way leaves the table as it is.
    if (nWayType == eAngleCheckWayClamp)
        clampAllAngles();
    else if (nWayType == eAngleCheckWayMark)
        markInvalidAngles();
}

// Recolours the text of every angle cell, skipping positions without an item.
void COptionsMotionWidget::setAngleTextColor(const QColor &color)
{
    if (!m_pGridTable)
        return;
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        for (int column = 0; column < m_nServoCount; ++column) {
            if (QTableWidgetItem *item = m_pGridTable->item(row, column))
                item->setForeground(color);
        }
    }
}
