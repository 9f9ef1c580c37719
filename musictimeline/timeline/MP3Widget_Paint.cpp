// Rendering of the timeline view: four off-screen pixmaps (background with
// ruler and group-row grid, group row, wave area, composite), the cursor and
// the mark-line overlay. paintEvent only copies the composite.
#include "CMarkLineAdm.h"
#include "MP3Widget.h"
#include "TimelineScale.h"
#include "WaveLayer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

const QColor kBackground(51, 51, 51, 255);
const QColor kRulerBand(QStringLiteral("#404040"));
const QColor kGridLine(QStringLiteral("#5d5d5d"));
const QColor kRulerText(QStringLiteral("#c4c4c4"));
const QColor kCell(QStringLiteral("#707070"));
const QColor kFifthCell(QStringLiteral("#8b7f64"));
const char kCursorIcon[] = ":/res/images/icon_pointer.png";

std::unique_ptr<QPixmap> newLayer(int w, int h)
{
    auto pixmap = std::make_unique<QPixmap>(qMax(1, w), qMax(1, h));
    pixmap->fill(Qt::transparent);
    return pixmap;
}

QPen gridPen(const QColor &colour, int width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

void MP3Widget::ReplacePixmaps()
{
    m_pBackground = newLayer(width(), height());
    m_pGroupRow = newLayer(width(), m_nGroupRowHeight);
    m_pWaveArea = newLayer(width(), m_nWaveAreaHeight);
    m_pComposite = newLayer(width(), height());
}

void MP3Widget::ReDrawAll()
{
    // A hidden view draws once, when it is painted again.
    if (!isVisible()) {
        m_bRedrawPending = true;
        return;
    }
    RenderAll();
    update();
}

void MP3Widget::RequestReDrawAll()
{
    m_bRedrawPending = true;
    update();
}

void MP3Widget::FlushPendingRedraw()
{
    if (m_bRedrawPending && isVisible())
        RenderAll();
}

void MP3Widget::RenderAll()
{
    m_bRedrawPending = false;
    ReplacePixmaps();
    DrawBackground(m_pBackground.get());
    m_actionLayer.OnDrawActionGroup(m_pGroupRow.get());
    m_pWaveLayer->DrawBackground(m_pWaveArea.get());
    m_actionLayer.onDrawActionFrame(m_pWaveArea.get());
    WaveDrawGeometry geometry;
    geometry.dViewStartMs = GetViewStartTime();
    geometry.dViewEndMs = GetViewEndTime();
    geometry.dPixelsPerMs = GetPixelsPerMs();
    geometry.nSamplesPerPixel = GetSamplesPerPixel();
    geometry.nVisibleWidth = GetVisibleWidth();
    m_pWaveLayer->DrawWave(m_pWaveArea.get(), geometry);
    Compose();
}

void MP3Widget::Compose()
{
    ComposePixmaps(m_pComposite.get());
    DrawCursor(m_pComposite.get());
    // The lines lie over the composite: each composing draws them again.
    DrawMarkLines();
}

void MP3Widget::Recompose()
{
    // With a full redraw pending the layers are stale: the next paint draws all.
    if (!m_bRedrawPending)
        Compose();
    update();
}

void MP3Widget::OnReDrawTimeAndAction()
{
    if (m_bRedrawPending || !m_pGroupRow || !m_pComposite)
        return;
    m_actionLayer.OnDrawActionGroup(m_pGroupRow.get());
    Recompose();
}

void MP3Widget::paintEvent(QPaintEvent *)
{
    // Resizes and a show only ask for a redraw: a burst of them is drawn
    // once, here, for the size the view has when it is painted.
    FlushPendingRedraw();
    if (!m_pComposite)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_pComposite);
}

void MP3Widget::DrawBackground(QPixmap *pixmap)
{
    if (!pixmap)
        return;
    QPainter painter(pixmap);
    painter.fillRect(pixmap->rect(), kBackground);
    painter.fillRect(QRect(0, 0, pixmap->width(), m_nRulerHeight), kRulerBand);
    DrawRuler(painter);
    DrawGroupRowGrid(painter);
}

void MP3Widget::DrawRuler(QPainter &painter)
{
    const int last = m_nFirstVisibleCell + GetVisibleCells();
    const int tick = m_nRulerHeight / 3;
    const int step = m_nRulerCellWidth + m_nSeparatorWidth;
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QPen linePen = gridPen(kGridLine, m_nSeparatorWidth);

    int x = m_nDrawOrigin;
    for (int i = m_nFirstVisibleCell; i <= last && i < m_nCellCount; ++i) {
        painter.setPen(linePen);
        painter.drawLine(x, m_nRulerHeight - tick, x, m_nRulerHeight);
        painter.drawLine(x, m_nRulerHeight - 1, x + step, m_nRulerHeight - 1);
        if (i < last - 1) {
            const QString label = TimelineScale::rulerLabel(i + 1, m_nZoomIndex);
            const int textWidth = metrics.horizontalAdvance(label);
            painter.setPen(kRulerText);
            painter.drawText(QRect(x + step - textWidth / 2, 0, textWidth, metrics.height()), label, QTextOption());
        }
        x += step;
    }
    painter.setPen(linePen);
    painter.drawLine(x, m_nRulerHeight - tick, x, m_nRulerHeight);
}

void MP3Widget::DrawGroupRowGrid(QPainter &painter)
{
    const int y0 = m_nRulerHeight + m_nWaveAreaHeight;
    const int r = m_nGroupRowHeight;
    const int last = m_nFirstVisibleCell + GetVisibleCells();
    const int stride = m_nCellWidth + m_nSeparatorWidth;
    painter.setPen(gridPen(kGridLine, m_nSeparatorWidth));
    int x = m_nDrawOrigin;
    for (int i = m_nFirstVisibleCell; i <= last && i < m_nCellCount; ++i) {
        const int k = i + 1;
        painter.drawLine(x, y0, x, y0 + r);
        painter.drawLine(x, y0 + r, x + stride, y0 + r);
        painter.fillRect(QRect(QPoint(x + 1, y0), QPoint(x + m_nCellWidth, y0 + r - 1)),
                         k % 5 == 0 ? kFifthCell : kCell);
        x += stride;
    }
    painter.drawLine(x, y0, x, y0 + r);
}

void MP3Widget::ComposePixmaps(QPixmap *target)
{
    if (!target)
        return;
    QPainter painter(target);
    if (m_pBackground.get())
        painter.drawPixmap(0, 0, *m_pBackground);
    if (m_pWaveArea.get())
        painter.drawPixmap(0, m_nRulerHeight, *m_pWaveArea);
    if (m_pGroupRow.get())
        painter.drawPixmap(0, m_nRulerHeight + m_nWaveAreaHeight, *m_pGroupRow);
}

void MP3Widget::DrawCursor(QPixmap *target)
{
    if (!target)
        return;
    const int x = int(std::trunc(m_dCursorX - double(m_nFirstVisibleCell) * TimelineScale::kStride));
    const QPixmap icon(QString::fromLatin1(kCursorIcon));
    QPainter painter(target);
    if (!icon.isNull())
        painter.drawPixmap(x - icon.width() / 2, 0, icon);
    painter.setPen(gridPen(Qt::red, m_nSeparatorWidth));
    painter.drawLine(x, icon.height(), x, m_nRulerHeight + m_nLineLength);
}

void MP3Widget::DrawMarkLines()
{
    if (!m_pComposite)
        return;
    QPixmap overlay(m_pComposite->size());
    overlay.fill(Qt::transparent);
    // The visible range with real division, so that the lines share the
    // cursor's and the waveform's scale. The lines are spread over the range
    // plus one millisecond; handing over an end one millisecond short keeps
    // the scale exactly that of the view at every zoom.
    const double start = CellsToMs(m_nFirstVisibleCell);
    const double end = CellsToMs(m_nFirstVisibleCell + double(width()) / TimelineScale::kStride);
    m_pMarkLines->DrawLines(start, end - 1.0, &overlay);
    QPainter painter(m_pComposite.get());
    painter.drawPixmap(0, 0, overlay);
}

// ------------------------------------------------- play position repaints

void MP3Widget::RequestPlayRepaint(bool full)
{
    m_bPlayRepaintFull = m_bPlayRepaintFull || full;
    if (!m_playRepaint.isActive())
        m_playRepaint.start();
}

void MP3Widget::FlushPlayRepaint()
{
    m_playRepaint.stop();
    const bool full = m_bPlayRepaintFull || !m_pComposite;
    m_bPlayRepaintFull = false;
    if (full) {
        ReDrawAll();
    } else {
        Recompose();
    }
    if (m_bPlayPositionPending) {
        m_bPlayPositionPending = false;
        if (m_pHost)
            m_pHost->OnMusicPositionChanged(qint64(m_nPendingPosition));
    }
}
