#pragma once
// "GroupCopyData": a layer's copy of one action group (never the system
// clipboard).
//
//   0   int32 little-endian: type of the layer that made the copy (0, 1, 4)
//   4   the group in the GroupData layout
#include "CActionBlockGroupManager.h"

#include <QByteArray>
#include <QString>
#include <memory>

class GroupCopyFormat
{
public:
    static const char kMimeType[]; // "GroupCopyData"

    static QByteArray Encode(int layerType, const CActionBlockGroupManager &group);
    // The layer type of a copy, -1 when the bytes are too short to hold one.
    static int LayerTypeOf(const QByteArray &bytes);
    // A new group read from the copy, or null when the copy is empty, was made
    // by another layer type (expectedLayerType >= 0) or is not one sound
    // GroupData record (errorText names the fault).
    static std::unique_ptr<CActionBlockGroupManager> Decode(const QByteArray &bytes, int expectedLayerType,
                                                            QString *errorText = nullptr);
};
