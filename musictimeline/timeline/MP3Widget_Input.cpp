// Mouse and key input of the timeline view: a click places the play cursor
// and picks the group under it (Ctrl adds it to the selection, Shift extends
// the selection up to it), a right click opens the context menu of the row
// under the mouse, a double click plays the frame at the cursor, Delete
// removes the selected mark lines.
#include "CActionBlockDataManager.h"
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "MP3Widget.h"
#include "TimelineScale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

QRect MP3Widget::TimelineArea() const
{
    return QRect(QPoint(0, 0), QPoint(GetVisibleWidth(), m_nRulerHeight + m_nWaveAreaHeight + m_nGroupRowHeight));
}

QRect MP3Widget::WaveArea() const
{
    return QRect(QPoint(0, m_nRulerHeight), QPoint(GetVisibleWidth(), m_nRulerHeight + m_nWaveAreaHeight));
}

QRect MP3Widget::GroupRow() const
{
    const int top = m_nRulerHeight + m_nWaveAreaHeight;
    return QRect(QPoint(0, top), QPoint(GetVisibleWidth(), top + m_nGroupRowHeight));
}

double MP3Widget::TimeAtViewX(int x) const
{
    return CellsToMs(double(m_nFirstVisibleCell * TimelineScale::kStride + x) / TimelineScale::kStride);
}

void MP3Widget::ShowWaveMenu(int ticks)
{
    if (!m_pDataManager)
        return;
    int group = -1;
    int frame = -1;
    int third = 0;
    m_pDataManager->getSelectGroupFrameID(float(ticks), group, frame, third);
    if (group >= 0)
        ShowFrameMenu();
    else
        ShowEmptyMenu();
}

void MP3Widget::mousePressEvent(QMouseEvent *event)
{
    m_nMouseState = 1;
    m_pressPoint = event->pos();
    const float leftEdgeTicks = float(CellsToMs(m_nFirstVisibleCell) / m_nTimeScale);
    if (TimelineArea().contains(m_pressPoint) && m_pHost) {
        const int x = m_pressPoint.x();
        const int y = m_pressPoint.y();
        if (event->button() == Qt::LeftButton) {
            m_nDragTime = qint64(std::trunc(CellsToMs(m_nFirstVisibleCell) + x / GetPixelsPerMs()));
            m_bLeftButtonDown = true;
            if (CMarkLine *line = m_pMarkLines->HitTest(TimeAtViewX(x), GetPixelsPerMs()))
                line->m_nState = CMarkLine::eStatePressed;
        } else if (event->button() == Qt::RightButton) {
            m_nActionCode = 0;
            if (GroupRow().contains(m_pressPoint)) {
                m_dCursorX = double(m_nFirstVisibleCell * TimelineScale::kStride + x);
                const int t = CursorTicks();
                m_pHost->OnTimeLineRightClick(t, x, y);
                ShowGroupMenu();
                m_pHost->OnMenuAction(m_nActionCode, t);
            } else if (WaveArea().contains(m_pressPoint)) {
                const int t = CursorTicks();
                if (m_pDataManager) {
                    m_pDataManager->clearAllGroupIDSelect();
                    int group = -1;
                    int frame = -1;
                    int third = 0;
                    m_pDataManager->getSelectGroupFrameID(float(t), group, frame, third);
                    if (group >= 0)
                        m_pDataManager->setGroupIDSelected(group, true);
                }
                m_pHost->OnTimeLinePicked(t, x, y, leftEdgeTicks);
                ShowWaveMenu(t);
                m_pHost->OnMenuAction(m_nActionCode, t);
            } else {
                m_pHost->OnMenuAction(0, 0);
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void MP3Widget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_nMouseState == 4)
        m_nMouseState = 2;
    else if (m_nMouseState == 1)
        m_nMouseState = 3;
    QWidget::mouseMoveEvent(event);
}

void MP3Widget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && TimelineArea().contains(event->pos())) {
        m_bLeftButtonDown = false;
        const int x = event->pos().x();
        const bool onLine = m_pMarkLines->HitTest(TimeAtViewX(x), GetPixelsPerMs()) != nullptr;
        if (!onLine && m_nMouseState == 1 && m_pHost) {
            m_dCursorX = double(m_nFirstVisibleCell * TimelineScale::kStride + x);
            const int t = CursorTicks();
            const float leftEdgeTicks = float(CellsToMs(m_nFirstVisibleCell) / m_nTimeScale);
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            if (modifiers == Qt::ShiftModifier) {
                // Extends the selection from the selected group up to the click.
                m_pHost->OnTimeLineShiftPicked(t);
                SetHighlightedGroups();
            } else {
                if (m_pDataManager) {
                    if (modifiers == Qt::ControlModifier) {
                        int group = -1;
                        int frame = -1;
                        int third = 0;
                        m_pDataManager->getSelectGroupFrameID(float(t), group, frame, third);
                        if (group >= 0)
                            m_pDataManager->setGroupIDSelected(group, true);
                    } else {
                        m_pDataManager->clearAllGroupIDSelect();
                    }
                }
                m_pHost->OnTimeLinePicked(t, x, event->pos().y(), leftEdgeTicks);
            }
        }
        if (m_nMouseState == 3 && m_pMarkLines->HasPressedLine())
            m_pMarkLines->ClearLineStates();
    }
    ReDrawAll();
    m_nMouseState = 4;
    QWidget::mouseReleaseEvent(event);
}

void MP3Widget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit SigLButtonDoubleClick(CursorTicks());
}

void MP3Widget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        m_pMarkLines->DeleteSelectedLines();
        emit SigReDrawAll();
        update();
    }
    QWidget::keyPressEvent(event);
}
