/*
 * Builds and reads a layer's in-app copy of one action group. Encode writes a 4-byte little-endian
 * layer type followed by the group's own bytes, and LayerTypeOf reads that prefix back. Decode
 * uses the prefix to refuse empty copies and copies from another layer, then passes the remaining
 * bytes to a fresh group's SetData.
 */
#include "GroupCopyFormat.h"

#include <QCoreApplication>
#include <QtEndian>

const char GroupCopyFormat::kMimeType[] = "GroupCopyData";

QByteArray GroupCopyFormat::Encode(int layerType, const CActionBlockGroupManager &group)
{
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(layerType, out.data());
    group.AppendData(out);
    return out;
}

int GroupCopyFormat::LayerTypeOf(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return -1;
    return qFromLittleEndian<qint32>(bytes.constData());
}

std::unique_ptr<CActionBlockGroupManager> GroupCopyFormat::Decode(const QByteArray &bytes, int expectedLayerType,
                                                                  QString *errorText)
{
    const int type = LayerTypeOf(bytes);
    // A buffer of exactly 4 bytes means the group appended nothing, so it counts as empty, like a
    // too-short buffer. A negative stored type also lands here as "nothing copied".
    if (type < 0 || bytes.size() == 4) {
        if (errorText)
            *errorText = QCoreApplication::translate("GroupCopyFormat", "Nothing was copied.");
        return nullptr;
    }
    // A negative expectedLayerType turns this check off and accepts a copy from any layer.
    if (expectedLayerType >= 0 && type != expectedLayerType) {
        if (errorText)
            *errorText = QCoreApplication::translate("GroupCopyFormat", "The copy was made in another layer.");
        return nullptr;
    }
    auto group = std::make_unique<CActionBlockGroupManager>();
    if (!group->SetData(bytes.constData() + 4, bytes.size() - 4, errorText))
        return nullptr;
    return group;
}
