/*
 * Encodes and decodes the 33-byte records of the .hts robot frame file and checks whole images.
 * recordValid is the one test that validation, searching and parsing share: start marker, its
 * nibble-swapped copy, end marker and the checksum over bytes 2 to 30. BuildHtsFrame turns
 * millisecond times into 20 ms units and carries rounding remainders between calls through an
 * HtsRemainders the caller owns. The records of one export must therefore be built in order with
 * the same object. ParseHtsFrame reads the same fields back.
 */
#include "HtsFormat.h"

#include "HtsExportText.h"

namespace {

using hts::setError;

unsigned char byteAt(const char *data, qint64 i)
{
    return static_cast<unsigned char>(data[i]);
}

// Reads all 33 bytes of r, so the caller must make sure that many are there.
bool recordValid(const char *r)
{
    return byteAt(r, 0) == hts::kStartMarker && byteAt(r, 1) == SwapNibbles(hts::kStartMarker) &&
           byteAt(r, 32) == hts::kEndMarker && byteAt(r, 31) == (SumBytes(r + 2, 29) & 0xFF);
}

} // namespace

// Turns 0xFB into 0xBF, the second marker byte.
unsigned char SwapNibbles(unsigned char byte)
{
    return static_cast<unsigned char>((byte << 4) | (byte >> 4));
}

quint32 SumBytes(const char *data, int n)
{
    quint32 sum = 0;
    if (!data)
        return 0;
    // Bytes are added as unsigned values, so bytes of 0x80 and above count positively.
    for (int i = 0; i < n; ++i)
        sum += byteAt(data, i);
    return sum;
}

bool AllBytesEqual(const char *data, int n, unsigned char value)
{
    if (!data || n < 1)
        return false;
    for (int i = 0; i < n; ++i)
        if (byteAt(data, i) != value)
            return false;
    return true;
}

// Big-endian takes the first byte as the highest; little-endian walks from the last byte down, so
// the bytes 0x34, 0x12 give 0x1234.
quint32 BytesToInt(const char *data, int n, bool bigEndian)
{
    quint32 v = 0;
    for (int i = 0; i < n && i < 4; ++i) {
        const unsigned char b = byteAt(data, bigEndian ? i : n - 1 - i);
        v = (v << 8) | b;
    }
    return v;
}

bool ReadInt(const char *data, qint64 available, quint32 *out, int n, bool bigEndian)
{
    // n must fit a 32-bit result and the data must hold n bytes, neither of which BytesToInt
    // itself checks.
    if (!data || !out || n < 1 || n > 4 || available < n)
        return false;
    *out = BytesToInt(data, n, bigEndian);
    return true;
}

bool BuildHtsFrame(int kind, int count, int position, const int values[hts::kFrameValues], HtsRemainders &remainders,
                   char *record, QString *error)
{
    if (!values || !record)
        return setError(error, HtsExportText::tr("No frame data."));
    // Slots 20 and 21 carry the run and total times in ms after the twenty angles.
    const int run = values[20];
    int total = values[21];
    if (run < 0 || total < 0)
        return setError(error, HtsExportText::tr("Frame %1 has a negative time.").arg(position));
    if (run > hts::kMaxRunTimeMs)
        return setError(error, HtsExportText::tr("Frame %1 runs %2 ms; a robot frame takes at most %3 ms.")
                                   .arg(position)
                                   .arg(run)
                                   .arg(hts::kMaxRunTimeMs));

    // The robot adds 40 ms to every frame of 60 ms or more.
    if (total >= 60)
        total -= 40;
    // A total of 150 ms becomes 110, so q is 5 units and r 10 ms; if the short remainder held 15
    // it reaches 25, one unit is added and 5 is kept for the next frame.
    const int q = total / 20;
    const int r = total % 20;
    int high = 0;
    int low = 0;
    // Totals under 256 units and longer ones draw on separate remainders, picked per frame by q.
    qint32 &acc = q < 256 ? remainders.shortFrames : remainders.longFrames;
    high = q / 256;
    low = q % 256;
    acc += r;
    if (acc >= 20) {
        acc -= 20;
        ++low;
    }
    // A carry that pushes the low byte to 256 moves into the high byte; a low byte of 0 is written
    // as 1, so a zero total is stored as one unit.
    if (low > 255) {
        low = 0;
        ++high;
    } else if (low == 0) {
        low = 1;
    }
    // The limit is checked after rounding and carries, since a carry can push a total past 16
    // bits.
    if (high * 256 + low > hts::kMaxTotalUnits)
        return setError(error, HtsExportText::tr("Frame %1 lasts %2 ms, longer than a robot frame can hold.")
                                   .arg(position)
                                   .arg(values[21]));

    unsigned char b[hts::kRecordSize] = {};
    b[0] = hts::kStartMarker;
    b[1] = SwapNibbles(hts::kStartMarker);
    b[2] = hts::kFrameTag;
    b[3] = static_cast<unsigned char>(kind);
    b[4] = static_cast<unsigned char>(count & 0xFF);
    b[5] = static_cast<unsigned char>((count >> 8) & 0xFF);
    b[6] = static_cast<unsigned char>(position & 0xFF);
    b[7] = static_cast<unsigned char>((position >> 8) & 0xFF);
    for (int k = 0; k < hts::kServoBytes; ++k)
        b[8 + k] = static_cast<unsigned char>(values[k] & 0xFF);
    // The run time is cut to whole 20 ms units: 5119 ms gives 255, the byte's largest value.
    b[28] = static_cast<unsigned char>(run / 20);
    b[29] = static_cast<unsigned char>(high);
    b[30] = static_cast<unsigned char>(low);
    // The checksum is computed last, over bytes 2 to 30 as already filled in.
    b[31] = static_cast<unsigned char>(SumBytes(reinterpret_cast<const char *>(b) + 2, 29) & 0xFF);
    b[32] = hts::kEndMarker;
    for (int i = 0; i < hts::kRecordSize; ++i)
        record[i] = static_cast<char>(b[i]);
    return true;
}

bool IsHtsFrameValid(const char *record, int size, int expected)
{
    // The size has to match both the caller's expected size and 33.
    return record && size == expected && size == hts::kRecordSize && recordValid(record);
}

bool FindHtsFrame(const char *data, qint64 length, const char **found)
{
    if (!data || length < hts::kRecordSize)
        return false;
    // The scan moves one byte at a time rather than one record, and stops at the first offset
    // where a whole valid record fits.
    for (qint64 pos = 0; pos + hts::kRecordSize <= length; ++pos) {
        if (recordValid(data + pos)) {
            if (found)
                *found = data + pos;
            return true;
        }
    }
    return false;
}

bool ParseHtsFrame(const char *record, int size, HtsFrameInfo *out)
{
    if (!out || !IsHtsFrameValid(record, size))
        return false;
    out->kind = byteAt(record, 3);
    out->frameCount = qint32(BytesToInt(record + 4, 2, false));
    out->position = qint32(BytesToInt(record + 6, 2, false));
    // Only the first 16 of the 20 angle bytes are decoded, as ids 1 to 16 from bytes 8 to 23.
    for (int k = 1; k <= hts::kDecodedServos; ++k) {
        out->motors[k - 1].id = k;
        out->motors[k - 1].angle = byteAt(record, 7 + k);
    }
    out->runUnits = byteAt(record, 28);
    // Bytes 29 and 30 are big-endian; a stored 5 units becomes 7, or 140 ms, while 0 and 1 are
    // kept as they are.
    qint32 total = qint32(BytesToInt(record + 29, 2, true));
    if (total > 1)
        total += 2; // the 40 ms taken off when the record was written
    out->totalUnits = total;
    return true;
}

bool IsHtsDataValid(const char *data, qint64 length)
{
    // The image must be whole records, open with an all-zero header and hold only valid frame
    // records between the header and the last record.
    if (!data || length <= 0 || length % hts::kRecordSize != 0)
        return false;
    if (!AllBytesEqual(data, hts::kRecordSize, 0))
        return false;
    const qint64 last = length - hts::kRecordSize;
    for (qint64 pos = hts::kRecordSize; pos < last; pos += hts::kRecordSize)
        if (!recordValid(data + pos))
            return false;
    // The last record needs only its first 29 bytes zero, leaving bytes 29 to 32 for the total; a
    // 66-byte image of header and trailer alone passes.
    return AllBytesEqual(data + last, 29, 0);
}

bool GetHtsTotalTime(const char *data, qint64 length, int *total)
{
    if (!data || length < hts::kRecordSize) {
        if (total)
            *total = -1;
        return false;
    }
    // The last four bytes are read little-endian, so the trailer's byte 32 becomes the top byte of
    // the total.
    const quint32 v = BytesToInt(data + length - 4, 4, false);
    if (total)
        *total = qint32(v);
    return true;
}
