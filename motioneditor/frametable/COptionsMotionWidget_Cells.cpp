// The frame table's cell rules: an edited cell is validated and written back
// into its frame, and angle cells are coloured by the servo limits.
#include "COptionsMotionWidget.h"

#include "CActionBlockDataManager.h"
#include "FrameCellRules.h"
#include "ActionDataUndoStep.h"
#include "MotorDataBuffer.h"
#include "PoseBuffer.h"

#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <memory>

namespace {

// Angle columns examined by the red marks (the first sixteen servos).
constexpr int kMarkedAngleColumns = 16;

int maxAngleOfColumn(int column)
{
    return KVXBase::getInstance()->getDefaultActAngleValueMax(column + 1);
}

} // namespace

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

void COptionsMotionWidget::modifyItemData(int nRow, int nColumn, bool bSaveToRedo)
{
    applyCellEdit(nRow, nColumn, bSaveToRedo);
}

bool COptionsMotionWidget::applyCellEdit(int row, int column, bool saveUndo)
{
    if (!m_pGridTable || row < 0 || column < 0 || row >= m_pGridTable->rowCount() ||
        column >= m_pGridTable->columnCount())
        return false;
    CActionBlockGroupManager *group = currentGroup();
    CActionBlockData *frame = group ? group->FindBlockData(frameIdOfRow(row)) : nullptr;
    if (!frame)
        return false;
    if (column < m_nServoCount) {
        QTableWidgetItem *item = m_pGridTable->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_pGridTable->setItem(row, column, item);
        }
        return applyAngleCell(item, column, frame, saveUndo);
    }
    if (column == m_nServoCount || column == m_nServoCount + 1)
        return applyTimeCell(row, column, group, frame, saveUndo);
    return false;
}

bool COptionsMotionWidget::applyAngleCell(QTableWidgetItem *item, int column, CActionBlockData *frame, bool saveUndo)
{
    if (item->text().isEmpty())
        item->setText(QStringLiteral("0"));
    const QByteArray &stored = frame->ExtBlockData();
    __stMotorInfo pair;
    const bool hasPair = MotorDataBuffer::ReadPair(stored.constData(), stored.size(), column, &pair);
    int angle = 0;
    if (!FrameCellRules::ParseAngle(item->text(), maxAngleOfColumn(column), &angle)) {
        // Put back what the frame holds; a column its pose lacks stays empty.
        item->setText(hasPair ? QString::asprintf("%d", pair.angle) : QString());
        return false;
    }
    PoseBuffer pose;
    if (!pose.TakeFromFrame(frame))
        return false;
    if (column >= pose.PairCount()) {
        // The pose has no such servo: nothing is written past its end.
        item->setText(QString());
        return false;
    }
    if (hasPair && pair.angle == angle)
        return false; // unchanged: no write, no undo step
    std::unique_ptr<ActionDataUndoStep> undo;
    if (saveUndo)
        undo = std::make_unique<ActionDataUndoStep>(m_pManager, layerManager());
    MotorDataBuffer::WriteAngleAt(pose.Data(), pose.Length(), column, angle);
    if (m_pEvent)
        m_pEvent->SetMotionModified(true);
    frame->SetExtBlockData(pose.Length(), pose.Data());
    if (undo)
        undo->Commit();
    return true;
}

bool COptionsMotionWidget::applyTimeCell(int row, int column, CActionBlockGroupManager *group, CActionBlockData *frame,
                                         bool saveUndo)
{
    const float scale = timeScale();
    const int runColumn = m_nServoCount;
    const int allColumn = m_nServoCount + 1;
    const bool runEdited = column == runColumn;
    QTableWidgetItem *runItem = m_pGridTable->item(row, runColumn);
    QTableWidgetItem *allItem = m_pGridTable->item(row, allColumn);
    if (!runItem || !allItem)
        return false;
    QTableWidgetItem *edited = runEdited ? runItem : allItem;
    auto resetFromStored = [&](QTableWidgetItem *item, bool isRun) {
        item->setText(FrameCellRules::StoredTimeText(isRun ? frame->GetRunTime() : frame->GetAllTime(), scale));
    };

    if (edited->text().isEmpty())
        edited->setText(QString::number(FrameCellRules::kMinFrameMs));
    if (!FrameCellRules::ParseTime(edited->text(), nullptr))
        resetFromStored(edited, runEdited);

    // Run time and total time stay coupled: the total is never below the run time.
    const float run = runItem->text().toFloat();
    const float all = allItem->text().toFloat();
    if (all < run) {
        if (runEdited) {
            if (run <= float(FrameCellRules::kMaxFrameMs))
                allItem->setText(runItem->text());
            else
                resetFromStored(runItem, true);
        } else {
            if (all <= float(FrameCellRules::kMaxFrameMs))
                runItem->setText(allItem->text());
            else
                resetFromStored(allItem, false);
        }
    }

    // The other cell may show a stored time below 200 ms; it is kept as it is.
    bool runOk = false;
    bool allOk = false;
    const float runMs = runItem->text().toFloat(&runOk);
    const float allMs = allItem->text().toFloat(&allOk);
    if (!runOk || !allOk || !std::isfinite(runMs) || !std::isfinite(allMs) || runMs < 0.0f || allMs < 0.0f)
        return false;
    const float newRun = runMs / scale;
    const float newAll = allMs / scale;
    if (newRun == frame->GetRunTime() && newAll == frame->GetAllTime())
        return false; // unchanged: no write, no undo step
    const float delta = newAll - frame->GetAllTime();

    std::unique_ptr<ActionDataUndoStep> undo;
    if (saveUndo)
        undo = std::make_unique<ActionDataUndoStep>(m_pManager, layerManager());
    frame->SetRunTime(newRun);
    frame->SetAllTime(newAll);
    if (m_pEvent)
        m_pEvent->ChangeGroupEndTime(group->GetID(), frame->GetID(), delta);
    if (undo)
        undo->Commit();
    return true;
}

// ------------------------------------------------------------ angle colours

void COptionsMotionWidget::colourAngleCell(QTableWidgetItem *item, int maxAngle)
{
    bool ok = false;
    const int angle = item->text().toInt(&ok, 10);
    // White, then red when out of range: set once, as one change of the item.
    item->setForeground(ok && FrameCellRules::IsAngleOutOfRange(angle, maxAngle) ? m_invalidColor : m_normalColor);
}

void COptionsMotionWidget::checkAngleCell(int row, int column)
{
    if (!m_pGridTable || row < 0 || column < 0 || column >= kMarkedAngleColumns || column >= m_nServoCount)
        return;
    if (QTableWidgetItem *item = m_pGridTable->item(row, column))
        colourAngleCell(item, maxAngleOfColumn(column));
}

void COptionsMotionWidget::markInvalidAngles()
{
    m_bCorrectedPending = false;
    if (!m_pGridTable)
        return;
    const int columns = qMin(kMarkedAngleColumns, m_nServoCount);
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

void COptionsMotionWidget::clampAllAngles()
{
    if (!m_pGridTable)
        return;
    for (int row = 0; row < m_pGridTable->rowCount(); ++row) {
        for (int column = 0; column < m_nServoCount; ++column) {
            QTableWidgetItem *item = m_pGridTable->item(row, column);
            if (!item)
                continue;
            item->setForeground(m_normalColor);
            bool ok = false;
            const int angle = item->text().toInt(&ok, 10);
            const int maxAngle = maxAngleOfColumn(column);
            if (!ok || !FrameCellRules::IsAngleOutOfRange(angle, maxAngle))
                continue;
            item->setForeground(m_correctedColor);
            item->setText(QString::number(qBound(0, angle, maxAngle)));
            modifyItemData(row, column, true); // one undo step per corrected cell
        }
    }
    m_bCorrectedPending = true;
}

void COptionsMotionWidget::slotOnAngleValueCheckWay(emAngleChectWayType nWayType)
{
    if (nWayType == eAngleCheckWayClamp)
        clampAllAngles();
    else if (nWayType == eAngleCheckWayMark)
        markInvalidAngles();
}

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
