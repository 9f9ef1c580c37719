// The main window's own frame: dragging the title bar moves it, dragging the
// 2-pixel edge band resizes it, and it paints its dark rounded border.
#include "MainWindowWidget.h"

#include "TitleBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

// Width in pixels of the edge band that counts as a resize handle.
constexpr int kBand = 2;

void setOverrideCursor(Qt::CursorShape shape)
{
    // Only one override cursor at a time: replace rather than stack.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(shape));
    else
        QApplication::setOverrideCursor(QCursor(shape));
}

} // namespace

// The geometry is kept as a plain rectangle: restoreGeometry() would treat
// it as a frame geometry and, without a window manager, push the window down
// by a guessed title-bar height.
void MainWindowWidget::saveNormalGeometry()
{
    // Only a normal, on-screen rectangle is stored, so onRestore never restores to a maximized,
    // full-screen or minimized size.
    if (!isMaximized() && !isFullScreen() && !isMinimized())
        m_normalGeometry = geometry();
}

void MainWindowWidget::onMin()
{
    showMinimized();
}

void MainWindowWidget::onMax()
{
    // The normal rectangle is saved before maximizing, because afterwards geometry() reports the
    // maximized size.
    saveNormalGeometry();
    setWindowState(Qt::WindowMaximized);
}

void MainWindowWidget::onRestore()
{
    // The state is cleared first and the saved rectangle set after it; with no valid saved
    // rectangle the window keeps whatever size clearing the state gives it.
    setWindowState(Qt::WindowNoState);
    if (m_normalGeometry.isValid())
        setGeometry(m_normalGeometry);
}

void MainWindowWidget::slotOnDoubleClicked()
{
    // Signals instead of calling onMax/onRestore directly; the title bar also receives SigMax and
    // SigRestore and updates its buttons.
    if (isMaximized())
        emit SigRestore();
    else
        emit SigMax();
}

void MainWindowWidget::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms dragging. Any other button disarms it, so a later move neither moves
    // nor resizes the window.
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->globalPos();
        m_pressed = true;
    } else {
        m_pressed = false;
    }
    KVXWidget::mousePressEvent(event);
}

void MainWindowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Release ends both kinds of drag. The override cursor stays until resetResizeZone runs.
    m_zone = eZoneNone;
    m_pressed = false;
    KVXWidget::mouseReleaseEvent(event);
}

void MainWindowWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A maximized window neither moves nor resizes, and its cursor zone is not updated.
    if (isMaximized()) {
        KVXWidget::mouseMoveEvent(event);
        return;
    }
    // A zone chosen before the press, by updateResizeZone while hovering, turns this drag into a
    // resize.
    if (m_pressed && m_zone != eZoneNone) {
        resizeByDrag(event->globalPos());
        event->accept();
        KVXWidget::mouseMoveEvent(event);
        return;
    }
    if (m_pressed) {
        // Moves only when the press point, mapped into the title bar, lies inside it. The window
        // moves by the mouse's travel since the last event, for example pressed at (500,10) and
        // now at (520,15) moves it by (20,5), and the press point is then reset.
        if (m_titleBar && m_titleBar->rect().contains(m_titleBar->mapFrom(this, mapFromGlobal(m_pressPos)))) {
            move(pos() + (event->globalPos() - m_pressPos));
            m_pressPos = event->globalPos();
            saveNormalGeometry();
        }
        KVXWidget::mouseMoveEvent(event);
        return;
    }
    // Zones are picked only while hovering with no left button, so a drag that started inside the
    // window cannot turn into a resize midway.
    if (!(event->buttons() & Qt::LeftButton))
        updateResizeZone(event->pos());
    KVXWidget::mouseMoveEvent(event);
}

void MainWindowWidget::updateResizeZone(QPoint pos)
{
    // Example for an 800x600 window: inner is QRect(2,2,796,596), covering x 2..797 and y 2..597.
    // A point such as (1,300) falls outside it and is classed below as eZoneLeft.
    const QRect inner(kBand, kBand, width() - 2 * kBand, height() - 2 * kBand);
    // Points outside the widget, or inside the inner rectangle, leave the current zone and cursor
    // untouched.
    if (!rect().contains(pos) || inner.contains(pos))
        return;
    const int x = pos.x();
    const int y = pos.y();
    const int w = width();
    const int h = height();
    if (y <= kBand) {
        if (x <= kBand)
            m_zone = eZoneTopLeft;
        else if (x < w - kBand)
            m_zone = eZoneTop;
        else
            m_zone = eZoneTopRight;
    } else if (y < h - kBand) {
        // Between the top and bottom bands, only the left or right edge is possible, since the
        // point is already known to be outside inner.
        m_zone = x <= kBand ? eZoneLeft : eZoneRight;
    } else {
        if (x <= kBand)
            m_zone = eZoneBottomLeft;
        else if (x < w - kBand)
            m_zone = eZoneBottom;
        else
            m_zone = eZoneBottomRight;
    }
    // The table is indexed by m_zone, so its order must match the values of the zone enum, and
    // eZoneNone is never used as an index here.
    static const Qt::CursorShape cursors[] = {Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeFDiagCursor,
                                              Qt::SizeVerCursor,   Qt::SizeBDiagCursor};
    setOverrideCursor(cursors[m_zone]);
}

void MainWindowWidget::resizeByDrag(QPoint globalPos)
{
    // Starts from the window's current rectangle in global coordinates and moves only the edges
    // that belong to the zone.
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QPoint bottomRight = mapToGlobal(rect().bottomRight());
    QRect r(topLeft, bottomRight);
    const int x = globalPos.x();
    const int y = globalPos.y();
    switch (m_zone) {
    case eZoneLeft:
        r.setLeft(x - 1);
        // A left-edge drag stops as soon as the width would no longer exceed the minimum width.
        if (minimumWidth() >= r.width())
            return;
        break;
    case eZoneTopLeft:
        r.setLeft(x - 1);
        r.setTop(y - 1);
        break;
    case eZoneTop:
        r.setTop(y - 1);
        if (minimumHeight() >= r.height())
            return;
        break;
    case eZoneTopRight:
        // Right-edge example: with r.left() at 100 and the mouse at x 899, the width becomes 899 -
        // 100 + 1 = 800.
        r.setWidth(x - r.left() + 1);
        r.setTop(y + 1);
        break;
    case eZoneRight:
        r.setWidth(x - r.left() + 1);
        break;
    case eZoneBottomRight:
        r.setWidth(x - r.left() + 1);
        r.setHeight(y - r.top() + 1);
        break;
    case eZoneBottom:
        r.setHeight(y - r.top() + 1);
        break;
    case eZoneBottomLeft:
        r.setLeft(x - 1);
        r.setHeight(y - r.top() + 1);
        break;
    default:
        return;
    }
    // The drag is skipped only when both width and height are at or below their minimums.
    if (r.width() <= minimumWidth() && r.height() <= minimumHeight())
        return;
    setGeometry(r);
    // Keeps the stored normal rectangle in step, so a later maximize and restore returns to the
    // size the user dragged.
    saveNormalGeometry();
}

void MainWindowWidget::resetResizeZone()
{
    // A zone in use by a drag is not dropped while the button is still down.
    if (m_pressed)
        return;
    m_zone = eZoneNone;
    // Dropping the override shows the arrow here and lets child widgets keep
    // their own cursors.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void MainWindowWidget::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    // Draws the style sheet's background for PE_Widget first, then paints the rounded fill and
    // border over it.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.save();
    QPainterPath fill;
    // Fills a rounded rectangle with 6 px radii in near-black.
    fill.addRoundedRect(rect(), 6, 6, Qt::AbsoluteSize);
    painter.fillPath(fill, QColor(QStringLiteral("#0e0e0e")));
    painter.restore();

    painter.save();
    // Draws a 2 px light-grey rounded outline over the same rectangle.
    painter.setPen(QPen(QColor(182, 182, 182), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect(), 6, 6, Qt::AbsoluteSize);
    painter.restore();
}
