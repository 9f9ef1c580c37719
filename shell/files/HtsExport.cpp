/*
 * Builds a whole .hts robot frame image from a project container or from groups already parsed: a
 * zeroed header record, one record per frame of every group in order, and a trailer carrying the
 * summed total time. ExportHtsData parses a copy of the container and hands the groups to
 * BuildHtsData. BuildHtsData checks each frame's times, keeps the running total and lets
 * BuildHtsFrame write each record with one HtsRemainders shared across the export. It puts the
 * group and frame in front of frame errors. The image passes to the caller only on success.
 */
#include "HtsExport.h"

#include "ActionFileParser.h"
#include "HtsExportText.h"
#include "HtsFormat.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using hts::setError;

// A time is kept when it is finite, not negative and at most the trailer's 24-bit limit of
// 16777215 ms, which also keeps the int conversions below in range.
bool timeUsable(float ms)
{
    return std::isfinite(ms) && ms >= 0.0f && ms <= float(hts::kMaxTrailerTotalMs);
}

} // namespace

bool ExportHtsData(const char *data, int length, char **hts, int *htsLength, QString *error)
{
    // The outputs are cleared first, so each later failure leaves them null and 0.
    if (!hts || !htsLength)
        return setError(error, HtsExportText::tr("No place for the robot frame data."));
    *hts = nullptr;
    *htsLength = 0;
    if (!data || length <= 0)
        return setError(error, HtsExportText::tr("There is no action to export."));

    // The parser upgrades old buffers in place; the caller's bytes stay as they are.
    std::vector<char> copy(data, data + length);
    CActionFileParser parser;
    GroupInfoList groups;
    if (!parser.Parse(copy.data(), length, groups))
        return setError(error, parser.ErrorString());
    return BuildHtsData(groups, hts, htsLength, error);
}

bool BuildHtsData(const GroupInfoList &groups, char **hts, int *htsLength, QString *error)
{
    if (!hts || !htsLength)
        return setError(error, HtsExportText::tr("No place for the robot frame data."));
    *hts = nullptr;
    *htsLength = 0;

    // Frames are counted before anything is allocated, in 64 bits so a huge group list cannot wrap
    // the sum.
    qint64 frameCount = 0;
    for (const GroupInfo &g : groups)
        frameCount += qint64(g.frames.size());
    if (frameCount == 0)
        return setError(error, HtsExportText::tr("The action has no frames to export."));
    if (frameCount > hts::kMaxFrames)
        return setError(error, HtsExportText::tr("The action has %1 frames; a robot frame file holds at most %2.")
                                   .arg(frameCount)
                                   .arg(hts::kMaxFrames));

    const int n = int(frameCount);
    // Record 0 is the header, records 1 to n the frames and record n + 1 the trailer: 3 frames
    // give 5 records of 33 bytes, 165 in all. The () zero-fills the buffer, so header and trailer
    // start as zeros.
    const int size = (n + 2) * hts::kRecordSize;
    std::unique_ptr<char[]> image(new char[size_t(size)]());
    // One set of remainders for the whole export carries rounding across group boundaries.
    HtsRemainders remainders;
    qint64 runningTotal = 0;
    int position = 0;
    int groupNumber = 0;
    for (const GroupInfo &g : groups) {
        ++groupNumber;
        int frameNumber = 0;
        for (const FrameInfo &f : g.frames) {
            ++position;
            ++frameNumber;
            // Where a refused frame is, as the user finds it on the timeline.
            const QString where =
                HtsExportText::tr("Group %1 \"%2\", frame %3:").arg(groupNumber).arg(g.name).arg(frameNumber);
            if (!timeUsable(f.runTime) || !timeUsable(f.allTime))
                return setError(error, where + QLatin1Char(' ') +
                                           HtsExportText::tr("the frame has a time a robot frame cannot hold."));
            // The run time is truncated before the test, so 5119.9 ms passes as 5119.
            if (int(f.runTime) > hts::kMaxRunTimeMs)
                return setError(error,
                                where + QLatin1Char(' ') +
                                    HtsExportText::tr("the run time is %1 ms; a robot frame file holds run times "
                                                      "below %2 ms.")
                                        .arg(int(f.runTime))
                                        .arg(hts::kMaxRunTimeMs + 1));
            // Each frame's fraction of a millisecond is dropped when the sum is floored: a total
            // of 100 plus 33.7 gives 133.
            runningTotal = qint64(std::floor(double(runningTotal) + double(f.allTime)));
            if (runningTotal > hts::kMaxTrailerTotalMs)
                return setError(error, HtsExportText::tr("The action lasts longer than a robot frame file can hold."));

            // The last position is tested first, so a single frame is marked last rather than
            // first.
            int kind = hts::kKindMiddle;
            if (position == n)
                kind = hts::kKindLast;
            else if (position == 1)
                kind = hts::kKindFirst;

            int values[hts::kFrameValues];
            // Servo slots are filled by index, not by id; slots without a pair default to 90 and
            // pairs beyond the twentieth are dropped.
            for (int k = 0; k < hts::kServoBytes; ++k)
                values[k] = 90;
            for (size_t k = 0; k < f.motors.size() && k < size_t(hts::kServoBytes); ++k)
                values[k] = f.motors[k].angle;
            values[20] = int(f.runTime);
            values[21] = int(f.allTime);
            // Each record lands at its position times 33, so position 1 sits just after the
            // header.
            if (!BuildHtsFrame(kind, n, position, values, remainders, image.get() + position * hts::kRecordSize,
                               error)) {
                // BuildHtsFrame's own message gets the group and frame prefix in front of it.
                if (error)
                    *error = where + QLatin1Char(' ') + *error;
                return false;
            }
        }
    }
    char *trailer = image.get() + (n + 1) * hts::kRecordSize;
    // The total goes into trailer bytes 29 to 31, low byte first, with byte 32 left zero; 70000 ms
    // is written as 0x70, 0x11, 0x01, and GetHtsTotalTime reads the last four bytes back as the
    // same value.
    trailer[29] = char(runningTotal & 0xFF);
    trailer[30] = char((runningTotal >> 8) & 0xFF);
    trailer[31] = char((runningTotal >> 16) & 0xFF);

    *hts = image.release();
    *htsLength = size;
    return true;
}
