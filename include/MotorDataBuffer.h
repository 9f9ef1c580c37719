#pragma once
// Motor data buffer: a pose as it crosses the 3D view's interface and as a
// motion frame stores it. Little-endian bytes:
//
//   offset 0        int32  total length L in bytes, these 4 bytes included
//   offset 4 + 8i   int32  servo id of pair i
//   offset 8 + 8i   int32  angle of pair i in degrees
//
// Readers take the length from the byte count they were given, never from the
// leading field alone: a buffer of n bytes holds (n - 4) / 8 whole pairs, any
// trailing bytes are ignored, and a null buffer or one of 4 bytes or less holds
// none. From offset 4 on the pairs have the layout of __stMotorInfo.
#include "MotorTypes.h"

#include <QByteArray>
#include <QtEndian>
#include <cstring>
#include <vector>

namespace MotorDataBuffer {

constexpr int kLengthFieldBytes = 4;
constexpr int kPairBytes = 8;

// Number of whole pairs in length bytes at data.
inline int PairCount(const char *data, qint64 length)
{
    if (!data || length <= kLengthFieldBytes)
        return 0;
    const qint64 pairs = (length - kLengthFieldBytes) / kPairBytes;
    return pairs > 0x7fffffff / kPairBytes ? 0x7fffffff / kPairBytes : int(pairs);
}

// Buffer size for a pose of pairCount servos (a negative count counts as 0).
inline int ByteLength(int pairCount)
{
    return kLengthFieldBytes + kPairBytes * qMax(0, pairCount);
}

// The leading length field, or -1 when the buffer has no room for it.
inline int DeclaredLength(const char *data, qint64 length)
{
    if (!data || length < kLengthFieldBytes)
        return -1;
    return qFromLittleEndian<qint32>(data);
}

// Pair index of a buffer with at least index + 1 pairs.
inline __stMotorInfo PairAt(const char *data, int index)
{
    const char *p = data + kLengthFieldBytes + qint64(kPairBytes) * index;
    __stMotorInfo pair;
    pair.id = qFromLittleEndian<qint32>(p);
    pair.angle = qFromLittleEndian<qint32>(p + 4);
    return pair;
}

// Reads pair index; false when the buffer does not hold it.
inline bool ReadPair(const char *data, qint64 length, int index, __stMotorInfo *out)
{
    if (index < 0 || index >= PairCount(data, length))
        return false;
    if (out)
        *out = PairAt(data, index);
    return true;
}

// Angle of the first pair with servo id; false when no pair has it.
inline bool FindAngle(const char *data, qint64 length, int id, int *angle)
{
    const int count = PairCount(data, length);
    for (int i = 0; i < count; ++i) {
        const __stMotorInfo pair = PairAt(data, i);
        if (pair.id == id) {
            if (angle)
                *angle = pair.angle;
            return true;
        }
    }
    return false;
}

// Index of the first pair with servo id, or -1.
inline int IndexOf(const char *data, qint64 length, int id)
{
    const int count = PairCount(data, length);
    for (int i = 0; i < count; ++i) {
        if (PairAt(data, i).id == id)
            return i;
    }
    return -1;
}

// Replaces the angle of pair index in place; false when there is no such pair.
inline bool WriteAngleAt(char *data, qint64 length, int index, int angle)
{
    if (index < 0 || index >= PairCount(data, length))
        return false;
    qToLittleEndian<qint32>(angle, data + kLengthFieldBytes + qint64(kPairBytes) * index + 4);
    return true;
}

// Every whole pair, in buffer order.
inline std::vector<__stMotorInfo> Decode(const char *data, qint64 length)
{
    std::vector<__stMotorInfo> pairs;
    const int count = PairCount(data, length);
    pairs.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        pairs.push_back(PairAt(data, i));
    return pairs;
}

// Writes the buffer for pairs into out, which holds ByteLength(count) bytes.
inline void EncodeInto(const __stMotorInfo *pairs, int count, char *out)
{
    qToLittleEndian<qint32>(ByteLength(count), out);
    for (int i = 0; i < count; ++i) {
        char *p = out + kLengthFieldBytes + qint64(kPairBytes) * i;
        qToLittleEndian<qint32>(pairs[i].id, p);
        qToLittleEndian<qint32>(pairs[i].angle, p + 4);
    }
}

inline QByteArray Encode(const std::vector<__stMotorInfo> &pairs)
{
    QByteArray bytes(ByteLength(int(pairs.size())), Qt::Uninitialized);
    EncodeInto(pairs.data(), int(pairs.size()), bytes.data());
    return bytes;
}

// A new[] buffer for pairs, as handed across the 3D view's interface; the
// receiver frees it with delete[]. *length gets its size.
inline char *EncodeNew(const std::vector<__stMotorInfo> &pairs, int *length)
{
    const int bytes = ByteLength(int(pairs.size()));
    char *out = new char[size_t(bytes)];
    EncodeInto(pairs.data(), int(pairs.size()), out);
    if (length)
        *length = bytes;
    return out;
}

} // namespace MotorDataBuffer
