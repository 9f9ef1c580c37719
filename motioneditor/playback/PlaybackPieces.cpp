/*
 * Turns frame times in ticks into whole milliseconds and cuts a frame's movement into pieces for
 * the playback thread to send one after another. splitLengths sets the piece lengths and
 * interpolatePose builds the pose at the end of each piece. The three build functions choose
 * between one piece holding the frame's own pose and a series of interpolated pieces, depending on
 * the run time left.
 */
#include "PlaybackPieces.h"

#include "MotorDataBuffer.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace playback {

double ceilMs(double ms)
{
    // Non-finite or non-positive input gives 0. For example, 1000.5 less its millionth is
    // 1000.499, so the result is 1001.
    if (!std::isfinite(ms) || ms <= 0.0)
        return 0.0;
    if (ms >= kMaxFrameMs)
        return kMaxFrameMs;
    // Float ticks carry about seven significant digits: 0.1f x 10 is
    // 1.0000000149, which is meant as 1 ms, not 2.
    return std::ceil(ms - ms * 1e-6);
}

double ticksToMs(double ticks, int msPerTick)
{
    return ceilMs(ticks * double(msPerTick));
}

int toInt(double value)
{
    // NaN is tested first because every comparison with it is false and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

std::vector<qint64> splitLengths(qint64 totalMs, qint64 pieceMs, int maxPieces)
{
    std::vector<qint64> lengths;
    if (totalMs <= 0)
        return lengths;
    if (pieceMs <= 0)
        pieceMs = kPieceMs;
    if (maxPieces < 1)
        maxPieces = 1;
    // This is the piece count rounded up: 12000 ms in 5000 ms pieces gives 3. Above maxPieces the
    // piece length is recomputed; for example, 6,000,000 ms would need 1200 pieces, so pieces
    // become 6000 ms and the count 1000.
    qint64 count = (totalMs + pieceMs - 1) / pieceMs;
    if (count > maxPieces) {
        pieceMs = (totalMs + maxPieces - 1) / maxPieces;
        count = (totalMs + pieceMs - 1) / pieceMs;
    }
    lengths.reserve(size_t(count));
    qint64 remaining = totalMs;
    qint64 sum = 0;
    // remaining drops by pieceMs per piece, so at the second-to-last piece it holds what the last
    // two share: 7000 / 2 = 3500 for 12000. The last length makes the sum exactly totalMs, and a
    // count of 2 halves the whole.
    for (qint64 i = 0; i < count; ++i) {
        qint64 length = pieceMs;
        if (i == count - 1)
            length = totalMs - sum;
        else if (i == count - 2)
            length = remaining / 2;
        lengths.push_back(length);
        sum += length;
        remaining -= pieceMs;
    }
    return lengths;
}

QByteArray interpolatePose(const QByteArray &from, const QByteArray &to, double fraction, int motorCount)
{
    QByteArray pose = from;
    if (!(fraction > 0.0)) // also NaN
        fraction = 0.0;
    if (fraction > 1.0)
        fraction = 1.0;
    char *data = pose.data();
    const int length = pose.size();
    const auto moveServo = [&](int id) {
        const int index = MotorDataBuffer::IndexOf(data, length, id);
        int target = 0;
        // A servo is moved only when from holds it and to gives an angle for it. For example,
        // origin 100 and target 200 at fraction 0.25 give 125.5, which is written as 125.
        if (index < 0 || !MotorDataBuffer::FindAngle(to.constData(), to.size(), id, &target))
            return;
        const int origin = MotorDataBuffer::PairAt(data, index).angle;
        const double angle = double(origin) + (double(target) - double(origin)) * fraction + 0.5;
        MotorDataBuffer::WriteAngleAt(data, length, index, toInt(angle));
    };
    if (motorCount > 0) {
        for (int id = 1; id <= motorCount; ++id)
            moveServo(id);
    } else {
        // Servo count unknown (no motor file): move every servo the pose holds.
        QSet<int> seen;
        const int pairs = MotorDataBuffer::PairCount(data, length);
        for (int i = 0; i < pairs; ++i) {
            const int id = MotorDataBuffer::PairAt(data, i).id;
            if (!seen.contains(id)) {
                seen.insert(id);
                moveServo(id);
            }
        }
    }
    return pose;
}

namespace {

bool hasPose(const PlayFrameData &frame)
{
    return MotorDataBuffer::PairCount(frame.pose.constData(), frame.pose.size()) > 0;
}

// The pause a frame keeps after its movement, in ms (all time - run time).
double pauseMs(const PlayFrameData &frame, int msPerTick)
{
    return (double(frame.allTime) - double(frame.runTime)) * double(msPerTick);
}

// The movement from a pose to the frame's, cut into pieces of the given
// lengths: each piece takes the pose at (startMs + its end) / spanMs of the
// way, and the last one also keeps the frame's pause.
std::vector<PlayPiece> movingPieces(const QByteArray &from, const PlayFrameData &frame,
                                    const std::vector<qint64> &lengths, double startMs, double spanMs, int msPerTick,
                                    int motorCount)
{
    std::vector<PlayPiece> pieces;
    pieces.reserve(lengths.size());
    double sum = 0.0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const double length = double(lengths[i]);
        sum += length;
        PlayPiece piece;
        // Fractions count up from startMs. A 12000 ms frame from offset 0, cut as 5000, 3500 and
        // 3500, gets poses at 5000/12000, 8500/12000 and 12000/12000 of the way.
        piece.pose = interpolatePose(from, frame.pose, (startMs + sum) / spanMs, motorCount);
        piece.lengthMs = length;
        piece.runMs = length;
        piece.allMs = length;
        if (i + 1 == lengths.size())
            piece.allMs = ceilMs(length + pauseMs(frame, msPerTick));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace

std::vector<PlayPiece> buildFramePieces(const PlayFrameData &prev, const PlayFrameData &frame, double offsetMs,
                                        int msPerTick, int motorCount)
{
    std::vector<PlayPiece> pieces;
    if (!hasPose(frame) || msPerTick < 1)
        return pieces;
    if (!(offsetMs > 0.0))
        offsetMs = 0.0;
    const double runMs = ticksToMs(frame.runTime, msPerTick);
    // The frame is cut only when more than kPieceMs of run time is left after the offset; that
    // rest is truncated to whole ms before it is split.
    if (runMs - offsetMs > double(kPieceMs)) {
        const qint64 total = qint64(runMs - offsetMs);
        return movingPieces(prev.pose, frame, splitLengths(total), offsetMs, runMs, msPerTick, motorCount);
    }
    PlayPiece piece;
    piece.pose = frame.pose;
    // The frame's pose is sent whole, with its raw tick times less the offset. For example, run 30
    // ticks, all 50 ticks, 10 ms per tick and offset 100 give runMs 200 and allMs 400.
    piece.runMs = ceilMs(double(frame.runTime) * msPerTick - offsetMs);
    piece.lengthMs = piece.runMs;
    piece.allMs = ceilMs(double(frame.allTime) * msPerTick - offsetMs);
    pieces.push_back(std::move(piece));
    return pieces;
}

std::vector<PlayPiece> buildRestOfFramePieces(const PlayFrameData &from, const PlayFrameData &frame, double offsetMs,
                                              int msPerTick, int motorCount)
{
    if (!(offsetMs > 0.0) || !hasPose(frame) || msPerTick < 1)
        return buildFramePieces(from, frame, 0.0, msPerTick, motorCount);
    const double runMs = ticksToMs(frame.runTime, msPerTick);
    const double restMs = runMs - offsetMs;
    // A short rest falls back to the single piece holding the frame's own pose, so from is not
    // used then.
    if (!(restMs > double(kPieceMs)))
        return buildFramePieces(from, frame, offsetMs, msPerTick, motorCount);
    // Here the span is the rest itself and the start is 0, so fractions are measured from the
    // model's current pose and the last piece reaches the frame's pose exactly.
    return movingPieces(from.pose, frame, splitLengths(qint64(restMs)), 0.0, double(qint64(restMs)), msPerTick,
                        motorCount);
}

std::vector<PlayPiece> buildSingleFramePieces(const PlayFrameData &start, const PlayFrameData &frame, int msPerTick,
                                              int motorCount)
{
    std::vector<PlayPiece> pieces;
    if (!hasPose(frame) || msPerTick < 1)
        return pieces;
    const qint64 runMs = qint64(ticksToMs(frame.runTime, msPerTick));
    const std::vector<qint64> lengths = splitLengths(runMs);
    const double pauseTicks = double(frame.allTime) - double(frame.runTime);
    qint64 sum = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        sum += lengths[i];
        // Whole ticks, as the frame stores them.
        const qint64 runTicks = lengths[i] / msPerTick;
        double allTicks = double(runTicks);
        if (i + 1 == lengths.size())
            allTicks += pauseTicks;
        PlayPiece piece;
        piece.pose = interpolatePose(start.pose, frame.pose, double(sum) / double(runMs), motorCount);
        piece.lengthMs = double(lengths[i]);
        piece.runMs = ticksToMs(double(runTicks), msPerTick);
        piece.allMs = ticksToMs(allTicks, msPerTick);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace playback
