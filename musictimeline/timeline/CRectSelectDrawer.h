/*
 * Declares a drawer holding a line colour and a fill colour, both black by default with the fill
 * fully transparent; DrawRect paints only with the line colour.
 */
#pragma once
// Draws the rubber-band rectangle of a selection drag (outline only).
#include <QColor>
#include <QObject>
#include <QRect>

class QPaintDevice;

class CRectSelectDrawer : public QObject
{
    Q_OBJECT
public:
    explicit CRectSelectDrawer(QObject *parent = nullptr);

    void SetLineColor(const QColor &color) { m_lineColor = color; }
    void SetFillColor(const QColor &color) { m_fillColor = color; }
    QColor GetLineColor() const { return m_lineColor; }
    QColor GetFillColor() const { return m_fillColor; }

    bool DrawRect(const QRect &rect, QPaintDevice *device) const;

private:
    QColor m_lineColor{0, 0, 0};
    QColor m_fillColor{0, 0, 0, 0};
};
