/*
 * Draws a battery gauge sized from the widget: a rounded outline centred in it, a small cap on the
 * right, and a fill whose width is in proportion to the stored percent. The setters store their
 * value and call update(), which repaints the widget later.
 */
#include "CBatteryIcon.h"

#include <QPainter>
#include <algorithm>

CBatteryIcon::CBatteryIcon(QWidget *parent) : QWidget(parent) {}

CBatteryIcon::~CBatteryIcon() = default;

void CBatteryIcon::setPower(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    update();
}

void CBatteryIcon::setCharging(bool charging)
{
    m_charging = charging;
    update();
}

void CBatteryIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Body centred, a third of the width wide, with a cap on the right.
    const int h = std::max(6, height() / 2);
    const int w = std::max(12, width() / 3);
    // For a 90×30 widget: h = 15 and w = 30, so the body starts at (30, 7.5) and is 27×15. The 3
    // pixels taken off the width leave room for the cap.
    const QRectF body((width() - w) / 2.0, (height() - h) / 2.0, w - 3, h);
    painter.setPen(QPen(QColor(0xcf, 0xcf, 0xcf), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 2, 2);
    painter.fillRect(QRectF(body.right() + 0.5, body.top() + h / 4.0, 2, h / 2.0), QColor(0xcf, 0xcf, 0xcf));
    const QRectF inner = body.adjusted(1.5, 1.5, -1.5, -1.5);
    // At 20 percent or less the fill is red, otherwise green.
    const QColor fill = m_percent <= 20 ? QColor(0xe0, 0x4b, 0x4b) : QColor(0x5c, 0xc8, 0x6b);
    painter.fillRect(QRectF(inner.left(), inner.top(), inner.width() * m_percent / 100.0, inner.height()), fill);
}
