#pragma once
// Field offsets of the project container's layer data and little-endian field
// access on raw bytes, for the readers that walk old containers in place.
// Callers check bounds before reading; nothing here checks them.
#include "CActionBlockData.h"
#include "CActionBlockGroupManager.h"
#include <motioneditor/data/ActionFileContainer.h>

#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace containerbytes {

// The container's layout comes from its codec.
constexpr int kMagicOffset = ActionFileContainer::kMagicOffset;
constexpr int kMagicSize = ActionFileContainer::kMagicBytes;
constexpr int kVersionOffset = ActionFileContainer::kVersionOffset;
constexpr int kHeaderSize = ActionFileContainer::kHeaderBytes;
constexpr int kLayerRecordHeaderSize = ActionFileContainer::kLayerRecordHeaderBytes;
constexpr quint32 kCurrentVersion = ActionFileContainer::kVersion;
inline const char *const kMagic = ActionFileContainer::kMagic;

constexpr quint32 kTimeLayerType = ActionFileContainer::kLayerTime;
constexpr quint32 kMotionLayerType = ActionFileContainer::kLayerMotion;
constexpr quint32 kMusicLayerType = ActionFileContainer::kLayerMusic;

// GroupData fields.
constexpr int kGroupIdOffset = 4;
constexpr int kGroupStartOffset = 8;
constexpr int kGroupEndOffset = 12;
constexpr int kNameOffset = 16;
constexpr int kNameSize = CActionBlockData::kMaxDescriptionSize * 2; // UTF-16LE units
constexpr int kFrameCountOffset = 76;
constexpr int kGroupHeaderSize = CActionBlockGroupManager::kHeaderBytes;

// BlockData fields.
constexpr int kBlockIdOffset = 4;
constexpr int kRunTimeOffset = 8;
constexpr int kAllTimeOffset = 12;
constexpr int kDescriptionOffset = 16;
constexpr int kExtLengthOffset = 76;
constexpr int kBlockHeaderSize = CActionBlockData::kHeaderBytes;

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
