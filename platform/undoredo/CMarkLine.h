#pragma once
// A mark line of the music timeline: a vertical marker at a time (ms), drawn
// as a small pixmap of its own.
//
// The line keeps the parent it is given only as a value: it is not a QObject
// child of it, and its container is its only owner. The pixmap is made by
// init() and redraw() only, so copies kept for undo hold data and no pixmap.
#include "Constants.h"

#include <QPixmap>
#include <memory>

class QObject;

class CMarkLine
{
public:
    // State values of m_nState.
    enum { eStateNormal = 0, eStatePressed = 1, eStateSelected = 2 };

    CMarkLine(int type, double timeMs, int width, int height, QObject *parent = nullptr);
    // Copies the data (type, position, size, state, parent), not the pixmap.
    CMarkLine(const CMarkLine &other);
    CMarkLine &operator=(const CMarkLine &) = delete;
    ~CMarkLine();

    // Makes the pixmap (width x height) and draws the line into it.
    void init();
    // Draws the pixmap again for the current type and state (makes it when missing).
    void redraw();

    int getType() const { return m_nType; }
    double getPos() const { return m_dPos; }
    void setPos(double timeMs) { m_dPos = timeMs; }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    QObject *getParent() const { return m_pParent; }
    // Moves the line by offset ms.
    void move(double offsetMs) { m_dPos += offsetMs; }
    // from <= position <= to.
    bool isInSelectedArea(double from, double to) const;
    // The cursor at time (ms) lies within half the line's width (pixels) of it.
    bool isCursorHoverOn(double timeMs, double pixelsPerMs) const;

    // Null until init() or redraw().
    const QPixmap *getPixmap() const { return m_pixmap.get(); }

    // 0 normal, 1 pressed, 2 selected (read and written by the timeline).
    int m_nState = eStateNormal;

private:
    int m_nType;
    double m_dPos;
    int m_nWidth;
    int m_nHeight;
    QObject *m_pParent;
    std::unique_ptr<QPixmap> m_pixmap;
};
