#pragma once
// The ".hts" robot frame file: a zero header record, one 33-byte record per
// frame and a trailer carrying the total time. Record layout:
//   0 0xFB, 1 0xBF, 2 0x01, 3 kind (1 first, 2 middle, 3 last or only),
//   4-5 frame count (LE), 6-7 position from 1 (LE), 8-27 servo angles,
//   28 run time / 20 ms, 29-30 total time in 20 ms units (BE),
//   31 low byte of the sum of bytes 2-30, 32 0xED.
#include <QString>
#include <QtGlobal>

namespace hts {
constexpr int kRecordSize = 33;
constexpr int kServoBytes = 20;
constexpr int kDecodedServos = 16;
constexpr int kFrameValues = 22; // 20 angles, run time, total time (ms)
constexpr int kMaxFrames = 65535;
constexpr int kMaxRunTimeMs = 5119;             // byte 28 holds run time / 20
constexpr int kMaxTotalUnits = 65535;           // bytes 29-30
constexpr qint64 kMaxTrailerTotalMs = 0xFFFFFF; // trailer bytes 29-31
constexpr unsigned char kStartMarker = 0xFB;
constexpr unsigned char kEndMarker = 0xED;
constexpr unsigned char kFrameTag = 0x01;
constexpr int kKindFirst = 1;
constexpr int kKindMiddle = 2;
constexpr int kKindLast = 3;
} // namespace hts

// A decoded frame record.
struct HtsFrameInfo
{
    struct Pair
    {
        qint32 id = 0;
        qint32 angle = 0;
    };
    qint32 kind = 0;
    qint32 frameCount = 0;
    qint32 position = 0;
    qint32 runUnits = 0;
    qint32 totalUnits = 0;
    Pair motors[hts::kDecodedServos];
};

// Remainders of the 20 ms rounding carried from frame to frame over one
// export, kept apart for short (< 256 units) and long frames.
struct HtsRemainders
{
    qint32 shortFrames = 0;
    qint32 longFrames = 0;
};

// ---- byte operations ----
unsigned char SwapNibbles(unsigned char byte);
quint32 SumBytes(const char *data, int n);
bool AllBytesEqual(const char *data, int n, unsigned char value);
// Unsigned value of n (1..4) bytes.
quint32 BytesToInt(const char *data, int n, bool bigEndian);
// BytesToInt only when data is present, 1 <= n <= 4 and available >= n.
bool ReadInt(const char *data, qint64 available, quint32 *out, int n, bool bigEndian);

// ---- records ----
// Fills the 33-byte record from values (20 angles, run ms, total ms).
// Refuses, leaving an error text, a run time of 5120 ms or more, a total
// that does not fit 16 bits of 20 ms units, or a negative time.
bool BuildHtsFrame(int kind, int count, int position, const int values[hts::kFrameValues], HtsRemainders &remainders,
                   char *record, QString *error = nullptr);
bool IsHtsFrameValid(const char *record, int size, int expected = hts::kRecordSize);
bool FindHtsFrame(const char *data, qint64 length, const char **found);
bool ParseHtsFrame(const char *record, int size, HtsFrameInfo *out);

// ---- whole images ----
bool IsHtsDataValid(const char *data, qint64 length);
// Total time in ms from the image's last 4 bytes; false with -1 when there
// is no data or fewer than 33 bytes.
bool GetHtsTotalTime(const char *data, qint64 length, int *total);
