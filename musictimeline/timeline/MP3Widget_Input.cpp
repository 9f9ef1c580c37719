// Mouse and key input of the timeline view: a click places the play cursor
// and picks the group under it (Ctrl adds it to the selection, Shift extends
// the selection up to it), a right click opens the context menu of the row
// under the mouse, a double click plays the frame at the cursor, Delete
// removes the selected mark lines.
#include "CActionBlockDataManager.h"
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "CRectSelectDrawer.h"
#include "MP3Widget.h"
#include "TimelineScale.h"

#include "IOperation.h"
#include "KVXUndoRedoManager.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>

QRect MP3Widget::TimelineArea() const
{
    // QRect built from two points includes both corners, so the area reaches x = GetVisibleWidth
    // and the bottom of the group row inclusive.
    return QRect(QPoint(0, 0), QPoint(GetVisibleWidth(), m_nRulerHeight + m_nWaveAreaHeight + m_nGroupRowHeight));
}

QRect MP3Widget::WaveArea() const
{
    return QRect(QPoint(0, m_nRulerHeight), QPoint(GetVisibleWidth(), m_nRulerHeight + m_nWaveAreaHeight));
}

QRect MP3Widget::GroupRow() const
{
    // The group row sits directly below the wave area, which sits below the ruler.
    const int top = m_nRulerHeight + m_nWaveAreaHeight;
    return QRect(QPoint(0, top), QPoint(GetVisibleWidth(), top + m_nGroupRowHeight));
}

double MP3Widget::TimeAtViewX(int x) const
{
    // Converts the view x to an absolute pixel, then to cells. Example: first cell 3 and x 20
    // gives (3*kStride + 20)/kStride cells.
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
    // A group found at the tick selects the frame menu; otherwise the empty menu opens.
    if (group >= 0)
        ShowFrameMenu();
    else
        ShowEmptyMenu();
}

void MP3Widget::OpenGroupMenu(int x, int y)
{
    // Resetting the action code means the host receives 0 when the menu closes with no choice.
    // Callers have already checked m_pHost before reaching here.
    m_nActionCode = 0;
    // The group menu moves the cursor to the click, unlike the wave menu.
    SetCursorX(double(m_nFirstVisibleCell * TimelineScale::kStride + x));
    const int t = CursorTicks();
    m_pHost->OnTimeLineRightClick(t, x, y);
    ShowGroupMenu();
    m_pHost->OnMenuAction(m_nActionCode, t);
}

void MP3Widget::OpenWaveMenu(int x, int y)
{
    // The cursor does not move; the menu acts at the cursor.
    m_nActionCode = 0;
    const int t = CursorTicks();
    // leftEdgeTicks is the time of the view's left edge in ticks.
    const float leftEdgeTicks = float(CellsToMs(m_nFirstVisibleCell) / m_nTimeScale);
    if (m_pDataManager) {
        // Replaces the selection with the group under the cursor, if there is one.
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
}

void MP3Widget::mousePressEvent(QMouseEvent *event)
{
    // m_nMouseState: 4 is idle, 1 is pressed with no move yet, 3 is a drag (a move after a press),
    // and 2 is a move with no press.
    m_nMouseState = 1;
    m_pressPoint = event->pos();
    if (TimelineArea().contains(m_pressPoint) && m_pHost) {
        const int x = m_pressPoint.x();
        const int y = m_pressPoint.y();
        if (event->button() == Qt::LeftButton) {
            // The drag starts from the ms under the press: the left edge's ms plus x divided by
            // pixels per ms, truncated.
            m_nDragTime = qint64(std::trunc(CellsToMs(m_nFirstVisibleCell) + x / GetPixelsPerMs()));
            m_bLeftButtonDown = true;
            // A press on a mark line marks it pressed, so later moves drag it instead of drawing a
            // rubber band.
            if (CMarkLine *line = m_pMarkLines->HitTest(TimeAtViewX(x), GetPixelsPerMs()))
                line->m_nState = CMarkLine::eStatePressed;
        } else if (event->button() == Qt::RightButton) {
            if (GroupRow().contains(m_pressPoint)) {
                OpenGroupMenu(x, y);
                m_nMouseState = 1;
            } else if (WaveArea().contains(m_pressPoint)) {
                OpenWaveMenu(x, y);
                // Returning to 4 keeps a move after the wave menu from counting as a drag.
                m_nMouseState = 4;
            } else {
                // A right press on the ruler only reports action 0 at tick 0.
                m_pHost->OnMenuAction(0, 0);
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void MP3Widget::mouseMoveEvent(QMouseEvent *event)
{
    // The first move after a press starts a drag. The lines' state before
    // it is recorded before this move displaces them, so that undo puts
    // them back where they were pressed.
    if (m_nMouseState == 4) {
        m_nMouseState = 2;
    } else if (m_nMouseState == 1) {
        m_nMouseState = 3;
        if (m_pMarkLines->HasPressedLine()) {
            m_pMarkOperation = KVXUndoRedoManager::getInstance()->createOperation(Constants::eOperateMarkLines);
            m_pMarkLines->SnapshotBefore(m_pMarkOperation);
        }
    }
    const QPoint pos = event->pos();
    if (WaveArea().contains(pos)) {
        const bool hit = m_pMarkLines->HitTest(TimeAtViewX(pos.x()), GetPixelsPerMs()) != nullptr;
        // Shows the resize cursor over a line, except during a rubber-band drag (state 3 with no
        // pressed line).
        if (hit && (m_nMouseState != 3 || m_pMarkLines->HasPressedLine()))
            setCursor(Qt::SizeHorCursor);
        else if (!m_bLeftButtonDown)
            setCursor(Qt::ArrowCursor);
        if (m_bLeftButtonDown && m_pMarkLines->HasPressedLine())
            DragLinesTo(pos.x());
        else if (m_bLeftButtonDown)
            DrawSelectRect(pos);
    }
    QWidget::mouseMoveEvent(event);
}

void MP3Widget::DragLinesTo(int x)
{
    // delta is measured from the previously truncated drag time, so fractions of a ms carry into
    // the next move.
    const double m = CellsToMs(m_nFirstVisibleCell) + x / GetPixelsPerMs();
    const double delta = m - double(m_nDragTime);
    m_nDragTime = qint64(std::trunc(m));
    // Direction 1 means leftwards, 2 rightwards and 0 no movement, matching PageForDrag.
    const int direction = delta < 0 ? 1 : (delta > 0 ? 2 : 0);
    const int first = PageForDrag(double(m_nDragTime), direction);
    if (first != m_nFirstVisibleCell) {
        m_nFirstVisibleCell = first;
        emit SigCellIndexChanged(first);
        // After paging, the pointer is moved to where the drag time now appears, so it stays on
        // the dragged lines.
        QCursor::setPos(mapToGlobal(TimeToViewPoint(double(m_nDragTime))));
        setCursor(Qt::SizeHorCursor);
    }
    m_pMarkLines->MoveLines(delta);
    emit SigReDrawAll();
}

void MP3Widget::DrawSelectRect(const QPoint &to)
{
    // SigReDrawAll is connected to ReDrawAll on this object and runs directly in its thread, so
    // the old rectangle is wiped before the new one is drawn.
    emit SigReDrawAll();
    if (!m_pComposite)
        return;
    m_pRectDrawer->DrawRect(QRect(m_pressPoint, to).normalized(), m_pComposite.get());
    update();
}

int MP3Widget::PageForDrag(double t, int direction) const
{
    // c is t in cells, e the drawn width in cells, d the visible cells and f the first visible
    // cell.
    const double c = t / CellsToMs(1);
    const int e = GetVisibleWidth() / TimelineScale::kStride;
    const int d = GetVisibleCells();
    const int f = m_nFirstVisibleCell;
    if (c <= f + 1 && direction == 1)
        return f - e < 0 ? 0 : f - e + 1;
    if (c >= f + d - 1 && direction == 2)
        return f + d + e > m_nCellCount ? m_nCellCount - e : f + d - 1;
    return f;
}

QPoint MP3Widget::TimeToViewPoint(double t) const
{
    // The offset is truncated to whole ms before it is scaled to pixels.
    const qint64 offset = qint64(std::trunc(t - CellsToMs(m_nFirstVisibleCell)));
    return QPoint(int(std::trunc(double(offset) * GetPixelsPerMs())), height() / 2);
}

void MP3Widget::mouseReleaseEvent(QMouseEvent *event)
{
    // Other buttons, or releases outside the timeline, skip the picking but still redraw and
    // return to idle.
    if (event->button() == Qt::LeftButton && TimelineArea().contains(event->pos())) {
        m_bLeftButtonDown = false;
        const int x = event->pos().x();
        const double r = TimeAtViewX(x);
        const double p = TimeAtViewX(m_pressPoint.x());
        const bool onLine = m_pMarkLines->HitTest(r, GetPixelsPerMs()) != nullptr;
        // Only a plain click (pressed, no move) that is not on a mark line picks.
        if (!onLine && m_nMouseState == 1 && m_pHost)
            PickAtViewX(x, event->pos().y(), event->modifiers());
        // A drag either finishes moving the lines as one undo operation or rubber-band selects the
        // lines between the press and release times.
        if (m_nMouseState == 3) {
            if (m_pMarkLines->HasPressedLine()) {
                m_pMarkLines->ClearLineStates();
                m_pMarkLines->SnapshotAfter(m_pMarkOperation);
                m_pMarkOperation = nullptr;
            } else {
                m_pMarkLines->SelectLines(qMin(p, r), qMax(p, r));
            }
        }
        // A line is held only while the button is down: after a plain click
        // on it, the next drag from an empty spot is a rubber band again.
        m_pMarkLines->ReleasePressedLines();
    }
    ReDrawAll();
    m_nMouseState = 4;
    QWidget::mouseReleaseEvent(event);
}

void MP3Widget::PickAtViewX(int x, int y, Qt::KeyboardModifiers modifiers)
{
    SetCursorX(double(m_nFirstVisibleCell * TimelineScale::kStride + x));
    const int t = CursorTicks();
    const float leftEdgeTicks = float(CellsToMs(m_nFirstVisibleCell) / m_nTimeScale);
    // Modifiers are compared exactly, so Shift+Ctrl matches neither branch and acts as a plain
    // pick.
    if (modifiers == Qt::ShiftModifier) {
        // Extends the selection from the selected group up to the click.
        m_pHost->OnTimeLineShiftPicked(t);
        SetHighlightedGroups();
        return;
    }
    if (modifiers == Qt::ControlModifier) {
        // Adds the group under the cursor to the selection.
        m_pHost->OnTimeLineCtrlPicked(t);
        SetHighlightedGroups();
        return;
    }
    if (m_pDataManager)
        m_pDataManager->clearAllGroupIDSelect();
    m_pHost->OnTimeLinePicked(t, x, y, leftEdgeTicks);
}

void MP3Widget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Uses the cursor's tick, which the first click's release has already placed, not the
    // double-click position.
    if (event->button() == Qt::LeftButton)
        emit SigLButtonDoubleClick(CursorTicks());
}

void MP3Widget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Both keys delete the selected mark lines, and the event still reaches QWidget
        // afterwards.
        m_pMarkLines->DeleteSelectedLines();
        emit SigReDrawAll();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
        MoveCursorByKey(event->key(), event->modifiers());
        event->accept();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void MP3Widget::MoveCursorByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_pHost || IsMusicPlaying())
        return;
    // A tenth of a cell per press, a whole cell with Ctrl; Home goes to the start.
    const double step = (modifiers & Qt::ControlModifier) ? TimelineScale::kStride : TimelineScale::kStride / 10.0;
    // Example: with Ctrl a Right press moves one kStride; without it, kStride/10.
    double x = key == Qt::Key_Home ? 0.0 : m_dCursorX + (key == Qt::Key_Left ? -step : step);
    // Clamped to the timeline: 0 up to cellCount*kStride - 1.
    x = qBound(0.0, x, double(qMax(0, m_nCellCount * TimelineScale::kStride - 1)));
    const int cell = int(x / TimelineScale::kStride);
    if (cell < m_nFirstVisibleCell || cell >= m_nFirstVisibleCell + GetVisibleCells()) {
        // Left and Home make the cursor's cell the first visible one; Right makes it the last.
        // Example: 10 visible cells and cell 25 gives first 16.
        m_nFirstVisibleCell = qMax(0, key == Qt::Key_Left || key == Qt::Key_Home ? cell : cell - GetVisibleCells() + 1);
        emit SigCellIndexChanged(m_nFirstVisibleCell);
    }
    const int viewX = int(std::lround(x)) - m_nFirstVisibleCell * TimelineScale::kStride;
    // Only Shift is passed on, since Ctrl here sets the step size and must not trigger a Ctrl
    // pick. SetCursorX afterwards restores the fractional x that the whole-pixel pick rounded.
    PickAtViewX(viewX, m_nRulerHeight + m_nWaveAreaHeight / 2, modifiers & Qt::ShiftModifier);
    SetCursorX(x);
    ReDrawAll();
}

void MP3Widget::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse opens its menus on the press; this is the keyboard's way in
    // (menu key or Shift+F10): the frame menu at the cursor, with Ctrl the
    // menu of the group under the cursor.
    if (event->reason() != QContextMenuEvent::Keyboard || !m_pHost) {
        event->ignore();
        return;
    }
    const int viewX = int(std::trunc(m_dCursorX)) - m_nFirstVisibleCell * TimelineScale::kStride;
    const bool group = event->modifiers() & Qt::ControlModifier;
    const int y = group ? GroupRow().center().y() : WaveArea().center().y();
    // The cursor's view x is clamped into the visible width, so an off-screen cursor opens the
    // menu at an edge.
    m_pressPoint = QPoint(qBound(0, viewX, GetVisibleWidth()), y);
    // m_menuAt tells the menu runner where a keyboard menu appears; it is cleared once the menu
    // returns.
    m_menuAt = mapToGlobal(m_pressPoint);
    if (group)
        OpenGroupMenu(m_pressPoint.x(), y);
    else
        OpenWaveMenu(m_pressPoint.x(), y);
    m_menuAt.reset();
    m_nMouseState = 4;
    event->accept();
}

QString MP3Widget::FormatCursorTime(quint64 ms) const
{
    const quint64 s = ms / 1000;
    const int hours = int(s / 3600);
    const int minutes = int((s % 3600) / 60);
    const int seconds = int(s % 60);
    // Example: 3723500 ms at zoom 2 gives "1 hour  2 minute  3 second  500 millisecond". Under one
    // second at a coarse zoom the text is empty.
    const int millis = m_nZoomIndex <= 3 ? int(ms % 1000) : 0;
    QString text;
    const auto part = [&text](int value, const QString &unit) {
        text += QStringLiteral(" %1 %2 ").arg(value).arg(unit);
    };
    if (hours > 0) {
        part(hours, tr("hour"));
        part(minutes, tr("minute"));
        part(seconds, tr("second"));
    } else if (minutes > 0) {
        part(minutes, tr("minute"));
        part(seconds, tr("second"));
    } else if (seconds >= 1) {
        part(seconds, tr("second"));
    }
    if (millis > 0)
        part(millis, tr("millisecond"));
    return text.trimmed();
}

bool MP3Widget::ShowCursorToolTip(const QPoint &viewPos, const QPoint &globalPos)
{
    const double x = double(m_nFirstVisibleCell * TimelineScale::kStride + viewPos.x());
    // The tooltip shows only within 10 pixels of the cursor.
    if (std::fabs(m_dCursorX - x) >= 10.0)
        return false;
    // The cursor's pixel x divided by pixels per ms gives its ms, truncated.
    QToolTip::showText(globalPos, FormatCursorTime(quint64(std::trunc(m_dCursorX / GetPixelsPerMs()))));
    return true;
}
