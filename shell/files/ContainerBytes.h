#pragma once
// Fixed facts of the project container and little-endian field access on raw
// bytes. Callers check bounds before reading; nothing here checks them.
#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace containerbytes {

constexpr int kMagicOffset = 4;
constexpr int kMagicSize = 9;
constexpr int kVersionOffset = 13;
constexpr int kLayerCountOffset = 17;
constexpr int kHeaderSize = 21; // length, magic, version, layer count
constexpr int kLayerRecordHeaderSize = 8;
constexpr quint32 kCurrentVersion = 2;
constexpr char kMagic[kMagicSize + 1] = "kvx-mirvo";

constexpr quint32 kTimeLayerType = 0;
constexpr quint32 kMotionLayerType = 1;
constexpr quint32 kMusicLayerType = 4;

// GroupData fields.
constexpr int kGroupIdOffset = 4;
constexpr int kGroupStartOffset = 8;
constexpr int kGroupEndOffset = 12;
constexpr int kNameOffset = 16;
constexpr int kNameSize = 60; // 30 UTF-16LE units
constexpr int kFrameCountOffset = 76;
constexpr int kGroupHeaderSize = 80;

// BlockData fields.
constexpr int kBlockIdOffset = 4;
constexpr int kRunTimeOffset = 8;
constexpr int kAllTimeOffset = 12;
constexpr int kDescriptionOffset = 16;
constexpr int kExtLengthOffset = 76;
constexpr int kBlockHeaderSize = 80;

inline quint32 readU32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

inline qint32 readI32(const char *p)
{
    return qint32(readU32(p));
}

inline float readF32(const char *p)
{
    const quint32 bits = readU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Four little-endian bytes of v, ready to append.
struct LE32
{
    char bytes[4];
    explicit LE32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((v >> (8 * i)) & 0xFF);
    }
    static LE32 fromFloat(float f)
    {
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        return LE32(bits);
    }
};

} // namespace containerbytes
