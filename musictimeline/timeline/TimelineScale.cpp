/*
 * Converts between cells, pixels and milliseconds for the timeline's nine zoom levels, all driven
 * by one table of milliseconds per cell. It also picks how many waveform samples each pixel skips,
 * how many cells cover a length, how much of the view is drawn and the ruler text at each cell
 * boundary. Every function is static and stateless. An invalid zoom gives a neutral result rather
 * than reading outside the table.
 */
#include "TimelineScale.h"

#include <cmath>
#include <cstdio>

namespace {

// Indexed by zoom 0..8. Example: zoom 3 is 1000 ms per cell, so pixelsPerMs(3) is 100 / 1000 =
// 0.1.
const int kMsPerCell[TimelineScale::kZoomLevels] = {10, 50, 100, 1000, 5000, 10000, 60000, 300000, 600000};

QString formatTime(const char *format, int a, int b, int c)
{
    // 48 bytes easily holds the widest label, such as "00:02:03.450"; snprintf cuts anything
    // longer.
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c);
    return QString::fromLatin1(text);
}

QString formatTime(const char *format, int a, int b, int c, int d)
{
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return QString::fromLatin1(text);
}

} // namespace

int TimelineScale::msPerCell(int zoom)
{
    return isValidZoom(zoom) ? kMsPerCell[zoom] : 0;
}

double TimelineScale::cellsToMs(double cells, int zoom)
{
    return isValidZoom(zoom) ? cells * kMsPerCell[zoom] : cells;
}

double TimelineScale::pixelsPerMs(int zoom)
{
    return isValidZoom(zoom) ? double(kStride) / kMsPerCell[zoom] : double(kStride);
}

int TimelineScale::samplesPerPixel(int sampleRate, int divisor, int zoom)
{
    // Example: rate 44100 and divisor 441 give 100; zoom 0 divides that down to 1, and zoom 8
    // multiplies it up to 60000. Zoom 3 leaves it unchanged.
    int step = divisor > 0 ? sampleRate / divisor : 0;
    switch (zoom) {
    case 0:
        step /= 100;
        break;
    case 1:
        step /= 20;
        break;
    case 2:
        step /= 10;
        break;
    case 4:
        step *= 5;
        break;
    case 5:
        step *= 10;
        break;
    case 6:
        step *= 60;
        break;
    case 7:
        step *= 300;
        break;
    case 8:
        step *= 600;
        break;
    default:
        break;
    }
    // Integer division can reach 0 at fine zooms, and a step of 0 would stall the waveform loop.
    return step < 1 ? 1 : step;
}

int TimelineScale::cellCountFor(qint64 totalSeconds, int zoom)
{
    if (!isValidZoom(zoom))
        return 0;
    // Rounded up so a partial last cell still exists. Example: 61 s at zoom 6 is 61000 / 60000 ≈
    // 1.02, which gives 2 cells.
    return int(std::ceil(double(totalSeconds) * 1000.0 / kMsPerCell[zoom]));
}

int TimelineScale::drawnWidth(int viewWidth, int firstVisibleCell, int cellCount)
{
    // Example: width 1050 fits 10 cells. Starting at cell 10 of 15 ends inside the view, so the
    // drawn width is (15 − 10) × 100 = 500.
    if (firstVisibleCell + visibleCells(viewWidth) < cellCount)
        return viewWidth;
    return (cellCount - firstVisibleCell) * kStride;
}

QString TimelineScale::rulerLabel(int n, int zoom)
{
    static const char *fine = "%02d:%02d:%02d.%03d";
    static const char *coarse = "%02d:%02d:%02d";
    switch (zoom) {
    case 0:
        // n counts 10 ms cells. Example: n = 12345 gives "00:02:03.450".
        return formatTime(fine, n / 360000, (n / 100) % 3600 / 60, (n / 100) % 60, (n % 100) * 10);
    case 1:
        return formatTime(fine, n / 72000, (n / 20) % 3600 / 60, (n / 20) % 60, (n % 20) * 50);
    case 2:
        return formatTime(fine, n / 36000, (n / 10) % 3600 / 60, (n / 10) % 60, (n % 10) * 100);
    case 3:
    case 4:
    case 5: {
        const int s = n * (kMsPerCell[zoom] / 1000);
        return formatTime(coarse, s / 3600, s % 3600 / 60, s % 60);
    }
    case 6:
    case 7:
    case 8: {
        const int s = n * (kMsPerCell[zoom] / 1000);
        // A cell here is a whole number of minutes, so the seconds are printed as 0.
        return formatTime(coarse, s / 3600, s % 3600 / 60, 0);
    }
    default:
        return QString();
    }
}

qint64 TimelineScale::totalLength(bool hasGroups, float lastGroupEndTicks, qint64 musicSeconds)
{
    qint64 total = 10;
    if (hasGroups) {
        // Ticks are 10 ms, so /100 gives seconds, plus 5 s of margin. Example: 1234 ticks give
        // trunc(17.34) = 17.
        total = qint64(std::trunc(lastGroupEndTicks / 100.0 + 5.0));
        if (total < 10)
            total = 10;
    }
    if (musicSeconds >= 0)
        total = qMax(total, musicSeconds + 1);
    return total;
}
