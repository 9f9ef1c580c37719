#pragma once
// Collects opaque fills that cover whole pixel columns of a pixmap (or only
// its top row) and draws them at once, one rectangle per run of neighbouring
// columns of one colour. At a coarse zoom many groups and frames share a
// column: each column is then drawn once, with the colour the last fill gave
// it, which is exactly what drawing every fill in turn would leave.
//
// Fills that are not whole columns (text, partial rectangles) are drawn by
// the caller directly, after Flush(), so that the order of what covers what
// stays that of the drawing code.
#include <QRgb>
#include <vector>

class QPainter;

class ColumnCanvas
{
public:
    ColumnCanvas(int width, int height);

    // Columns first..last (inclusive, clipped to the pixmap), every row.
    void FillColumns(int first, int last, QRgb colour);
    // Columns first..last of the top row only.
    void FillTopRow(int first, int last, QRgb colour);
    // Draws what was collected and forgets it.
    void Flush(QPainter &painter);

private:
    bool Clip(int &first, int &last) const;

    enum : unsigned char { kColumn = 1, kTopRow = 2 };
    int m_nWidth;
    int m_nHeight;
    std::vector<QRgb> m_column;
    std::vector<QRgb> m_topRow; // row 0 when painted after the column's last whole fill
    std::vector<unsigned char> m_state;
    int m_nDirtyFirst;
    int m_nDirtyLast;
};
