#pragma once
// What the playback thread sends: frames of the action cut into pieces of at
// most 5000 ms, each with an interpolated pose. Pure functions, no state.
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace playback {

// Longest piece a long frame is cut into.
constexpr qint64 kPieceMs = 5000;
// Most pieces one frame is cut into; longer frames get longer pieces.
constexpr int kMaxPiecesPerFrame = 1000;
// Longest frame time taken from the data (about 11.5 days); longer ones are cut off.
constexpr double kMaxFrameMs = 1.0e9;
// A piece is sent only when its remaining run time x time scale is above this.
constexpr double kSendThreshold = 200.0;

// A frame as the playback thread reads it: times in ticks and the pose as a
// motor data buffer (empty when the frame has none).
struct PlayFrameData
{
    float runTime = 0.0f;
    float allTime = 0.0f;
    QByteArray pose;
};

// One pose to send and the time it takes, in milliseconds.
struct PlayPiece
{
    double lengthMs = 0.0; // share of the frame's run time this piece covers
    double runMs = 0.0;
    double allMs = 0.0;
    QByteArray pose;
};

// ceil(ms) for a time computed from float ticks (a value a float rounding step
// above a whole millisecond counts as that millisecond); 0 for non-finite or
// negative input, at most kMaxFrameMs.
double ceilMs(double ms);
// Milliseconds of a time in ticks: ceilMs(ticks x msPerTick).
double ticksToMs(double ticks, int msPerTick);
// Truncates toward zero into the int range (0 for NaN).
int toInt(double value);

// Lengths of the pieces of a frame of totalMs (> 0): pieces of pieceMs, the
// last two sharing the remainder equally (12000 -> 5000, 3500, 3500). When
// that would give more than maxPieces pieces, the piece length grows so that
// maxPieces pieces cover the frame. Empty for totalMs <= 0.
std::vector<qint64> splitLengths(qint64 totalMs, qint64 pieceMs = kPieceMs, int maxPieces = kMaxPiecesPerFrame);

// The pose between from and to at fraction (clamped to 0 .. 1): a copy of
// from in which the angle of each servo 1 .. motorCount that both poses hold
// becomes from + (to - from) x fraction, rounded half up (+0.5, then
// truncated). With motorCount <= 0 every servo of from is moved.
QByteArray interpolatePose(const QByteArray &from, const QByteArray &to, double fraction, int motorCount);

// Pieces of frame when it follows prev in a group or layer walk, starting
// offsetMs into the frame. A frame whose remaining run time is above 5000 ms
// is cut into interpolated pieces; the last one keeps the frame's pause after
// the movement. Otherwise one piece with the frame's own pose and times less
// the offset. A frame without pose gives no piece.
std::vector<PlayPiece> buildFramePieces(const PlayFrameData &prev, const PlayFrameData &frame, double offsetMs,
                                        int msPerTick, int motorCount);

// Pieces of the rest of a frame when a run starts offsetMs into it from the
// pose the model is in (from): the movement goes from that pose to the
// frame's pose in the remaining run time, cut as above; the last piece keeps
// the frame's pause. With an offset of 0 this is buildFramePieces from from.
std::vector<PlayPiece> buildRestOfFramePieces(const PlayFrameData &from, const PlayFrameData &frame, double offsetMs,
                                              int msPerTick, int motorCount);

// Pieces of a frame played on its own from the start pose: its run time cut
// as above, run and all time of each piece in whole ticks, the last piece
// keeping the frame's pause. Empty for a run time of 0 or a frame without pose.
std::vector<PlayPiece> buildSingleFramePieces(const PlayFrameData &start, const PlayFrameData &frame, int msPerTick,
                                              int motorCount);

} // namespace playback
