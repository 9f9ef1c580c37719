/*
 * Draws and hit-tests one mark line. The constructor clamps width and height to at least 1, so the
 * pixmap redraw() makes always has a size. The copy constructor copies data only, leaving the
 * copy's pixmap null until init() or redraw().
 */
#include "CMarkLine.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

CMarkLine::CMarkLine(int type, double timeMs, int width, int height, QObject *parent)
    : m_nType(type), m_dPos(timeMs), m_nWidth(width > 0 ? width : 1), m_nHeight(height > 0 ? height : 1),
      m_pParent(parent)
{
}

CMarkLine::CMarkLine(const CMarkLine &other)
    : m_nState(other.m_nState), m_nType(other.m_nType), m_dPos(other.m_dPos), m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight), m_pParent(other.m_pParent)
{
}

CMarkLine::~CMarkLine() = default;

void CMarkLine::init()
{
    redraw();
}

void CMarkLine::redraw()
{
    // The pixmap is reallocated only when it is missing or resized; otherwise it is reused and
    // cleared.
    if (!m_pixmap || m_pixmap->width() != m_nWidth || m_pixmap->height() != m_nHeight)
        m_pixmap = std::make_unique<QPixmap>(m_nWidth, m_nHeight);
    m_pixmap->fill(Qt::transparent);

    // Frame marks are blue, group marks orange; a pressed or selected line is
    // drawn brighter and with a handle at its top.
    QColor color = m_nType == Constants::eMarkLineGroup ? QColor(0xff, 0x8c, 0x00) : QColor(0x33, 0x99, 0xff);
    if (m_nState != eStateNormal)
        color = color.lighter(140);
    QPainter painter(m_pixmap.get());
    const int centre = m_nWidth / 2;
    painter.setPen(QPen(color, 1));
    painter.drawLine(centre, 0, centre, m_nHeight - 1);
    if (m_nState != eStateNormal)
        painter.fillRect(0, 0, m_nWidth, std::min(m_nWidth, m_nHeight), color);
    else
        painter.fillRect(std::max(0, centre - 2), 0, std::min(5, m_nWidth), std::min(5, m_nHeight), color);
}

bool CMarkLine::isInSelectedArea(double from, double to) const
{
    return from <= m_dPos && m_dPos <= to;
}

bool CMarkLine::isCursorHoverOn(double timeMs, double pixelsPerMs) const
{
    // A zero, negative or NaN scale hovers nothing.
    if (!(pixelsPerMs > 0.0))
        return false;
    // The distance is converted to pixels: width 10 at 0.5 pixels per ms covers 10 ms on either
    // side.
    return std::fabs(timeMs - m_dPos) * pixelsPerMs <= m_nWidth / 2.0;
}
