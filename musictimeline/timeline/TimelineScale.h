#pragma once
// Geometry and time rules of the music timeline: cells of 99 px plus a 1 px
// separator, nine zoom levels of a fixed number of milliseconds per cell,
// the conversions between cells, pixels and milliseconds, and the ruler's
// labels. Pure functions; the view keeps the state.
#include <QString>
#include <QtGlobal>

class TimelineScale
{
public:
    static constexpr int kZoomLevels = 9;
    static constexpr int kDefaultZoom = 3;
    static constexpr int kCellWidth = 99;
    static constexpr int kSeparatorWidth = 1;
    static constexpr int kStride = kCellWidth + kSeparatorWidth;

    static bool isValidZoom(int zoom) { return zoom >= 0 && zoom < kZoomLevels; }
    // Milliseconds per cell at zoom; 0 for an index outside 0..8.
    static int msPerCell(int zoom);
    // n cells (fractional) in ms; n itself for an index outside 0..8.
    static double cellsToMs(double cells, int zoom);
    // Pixels per millisecond; the stride for an index outside 0..8.
    static double pixelsPerMs(int zoom);
    // Envelope step of the waveform for a sample rate: rate / divisor, then
    // scaled by zoom level; never below 1.
    static int samplesPerPixel(int sampleRate, int divisor, int zoom);
    // Whole cells that a timeline of totalSeconds needs at zoom (rounded up).
    static int cellCountFor(qint64 totalSeconds, int zoom);
    // Whole cells that fit into a view width.
    static int visibleCells(int viewWidth) { return viewWidth / kStride; }
    // Width actually drawn: the view width, or less when the timeline ends
    // inside the view.
    static int drawnWidth(int viewWidth, int firstVisibleCell, int cellCount);
    // Label of cell boundary n (from the timeline start) at zoom.
    static QString rulerLabel(int n, int zoom);
    // Length of the timeline in seconds for the last group's end (ticks at
    // 10 ms per tick) and the music length (whole seconds; negative for none).
    static qint64 totalLength(bool hasGroups, float lastGroupEndTicks, qint64 musicSeconds);
};
