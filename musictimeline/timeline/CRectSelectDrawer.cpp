/*
 * Outlines a rectangle on any paint device with a 1 px solid pen in the line colour and no fill;
 * it fails only when the device is null.
 */
#include "CRectSelectDrawer.h"

#include <QPainter>

CRectSelectDrawer::CRectSelectDrawer(QObject *parent) : QObject(parent) {}

bool CRectSelectDrawer::DrawRect(const QRect &rect, QPaintDevice *device) const
{
    if (!device)
        return false;
    QPainter painter(device);
    painter.setPen(QPen(m_lineColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.end();
    return true;
}
