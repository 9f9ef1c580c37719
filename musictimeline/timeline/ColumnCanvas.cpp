/*
 * Batches fills that cover whole pixel columns, or only the top row, into one colour slot per
 * column plus a bit set per column, then paints each run of neighbouring same-coloured columns as
 * one rectangle. FillColumns and FillTopRow widen a dirty range that starts empty (first = width,
 * last = -1). Flush walks only that range, painting column fills before top-row fills, and then
 * resets it. FillColumns overwrites a column's state with kColumn alone, so a top-row fill made
 * earlier is dropped and one made later is kept, matching what drawing every fill in turn would
 * leave.
 */
#include "ColumnCanvas.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <algorithm>

ColumnCanvas::ColumnCanvas(int width, int height)
    : m_nWidth(std::max(0, width)), m_nHeight(std::max(0, height)), m_column(size_t(m_nWidth)),
      m_topRow(size_t(m_nWidth)), m_state(size_t(m_nWidth), 0), m_nDirtyFirst(m_nWidth), m_nDirtyLast(-1)
{
}

// Clamps the range in place to 0..width-1. It returns false when nothing remains, for example
// 5..3, a range wholly below 0, or any range on a zero-width canvas, where last becomes -1.
bool ColumnCanvas::Clip(int &first, int &last) const
{
    first = std::max(first, 0);
    last = std::min(last, m_nWidth - 1);
    return first <= last;
}

void ColumnCanvas::FillColumns(int first, int last, QRgb colour)
{
    if (!Clip(first, last))
        return;
    for (int x = first; x <= last; ++x) {
        m_column[size_t(x)] = colour;
        m_state[size_t(x)] = kColumn; // a later whole fill covers the top row too
    }
    m_nDirtyFirst = std::min(m_nDirtyFirst, first);
    m_nDirtyLast = std::max(m_nDirtyLast, last);
}

void ColumnCanvas::FillTopRow(int first, int last, QRgb colour)
{
    if (!Clip(first, last))
        return;
    for (int x = first; x <= last; ++x) {
        m_topRow[size_t(x)] = colour;
        m_state[size_t(x)] |= kTopRow;
    }
    m_nDirtyFirst = std::min(m_nDirtyFirst, first);
    m_nDirtyLast = std::max(m_nDirtyLast, last);
}

void ColumnCanvas::Flush(QPainter &painter)
{
    // Whole columns first, then the top-row fills that came after them.
    for (const unsigned char kind : {kColumn, kTopRow}) {
        const std::vector<QRgb> &colours = kind == kColumn ? m_column : m_topRow;
        // Top-row runs are one pixel high, or zero on a zero-height canvas.
        const int height = kind == kColumn ? m_nHeight : std::min(1, m_nHeight);
        int x = m_nDirtyFirst;
        // Example: columns 3 and 4 marked kColumn in red and column 5 in blue are drawn as
        // (3,0,2,h) red and (5,0,1,h) blue.
        while (x <= m_nDirtyLast) {
            if (!(m_state[size_t(x)] & kind)) {
                ++x;
                continue;
            }
            const QRgb colour = colours[size_t(x)];
            int end = x + 1;
            // A run ends at the dirty range's end, at a column without this kind of fill, or where
            // the colour changes.
            while (end <= m_nDirtyLast && (m_state[size_t(end)] & kind) && colours[size_t(end)] == colour)
                ++end;
            painter.fillRect(QRect(x, 0, end - x, height), QColor::fromRgba(colour));
            x = end;
        }
    }
    // Only the dirty span needs clearing, because every column outside it is already 0.
    for (int x = m_nDirtyFirst; x <= m_nDirtyLast; ++x)
        m_state[size_t(x)] = 0;
    m_nDirtyFirst = m_nWidth;
    m_nDirtyLast = -1;
}
