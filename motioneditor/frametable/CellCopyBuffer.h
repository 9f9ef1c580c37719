#pragma once
// Values of a rectangle of frame table cells, kept by the panel for a cell
// paste. Empty is 0 rows, 0 columns and no values.
#include <QList>

struct CellCopyBuffer
{
    int rows = 0;
    int cols = 0;
    QList<QList<int>> values; // one list per row, left to right

    void clear()
    {
        rows = 0;
        cols = 0;
        values.clear();
    }
    bool holdsValues() const { return rows > 0 && cols > 0 && values.size() == rows; }
};
