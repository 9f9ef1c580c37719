// Fuzzes the project container reader and the layer data it hands out. The
// first byte chooses how the rest is used, so that the fuzzer does not spend
// its time on the fixed header:
//   bit 0  the container's length field is made to agree with the input;
//   bit 1  the input is the part after the magic and version (layer count and
//          records), and the harness puts the header in front;
//   bit 2  the input is also handed to the data model as LayerData.
#include "ActionFileContainer.h"
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 0x7fffffff)
        return 0;
    QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 4) {
        CActionBlockDataManager manager;
        if (manager.SetData(input.constData(), input.size())) {
            const QByteArray once = manager.ToBytes();
            CActionBlockDataManager again;
            if (!again.SetData(once.constData(), once.size()) || again.ToBytes() != once)
                std::abort();
            // A snapshot read back into the layer it was taken from keeps its
            // groups and gives the same bytes.
            const auto snapshot = CActionLayerState::Capture(&manager);
            const QByteArray image = snapshot->ToBytes();
            if (image != once || !manager.SetData(image.constData(), image.size()) || manager.ToBytes() != once)
                std::abort();
        }
    }
    if (data[0] & 2) {
        QByteArray header(4, '\0');
        header.append(ActionFileContainer::kMagic, ActionFileContainer::kMagicBytes);
        header.append("\x02\0\0\0", 4);
        input.prepend(header);
        qToLittleEndian<quint32>(quint32(input.size()), input.data());
    }
    if ((data[0] & 1) && input.size() >= 4)
        qToLittleEndian<quint32>(quint32(input.size()), input.data());
    std::vector<ActionFileLayer> layers;
    QString error;
    if (!ActionFileContainer::Read(input.constData(), input.size(), &layers, &error))
        return 0;
    for (const ActionFileLayer &layer : layers) {
        if (layer.nType == ActionFileContainer::kLayerTime) {
            if (!ActionFileContainer::DecodeTimeLayer(layer.data.constData(), layer.data.size(), nullptr))
                std::abort(); // Read hands out only sound time records
            continue;
        }
        // Read checked this layer: the model must take it, and its own output
        // must read back to the same bytes.
        CActionBlockDataManager manager;
        if (!manager.SetData(layer.data.constData(), layer.data.size()))
            std::abort();
        const QByteArray once = manager.ToBytes();
        CActionBlockDataManager again;
        if (!again.SetData(once.constData(), once.size()) || again.ToBytes() != once)
            std::abort();
        if (!layer.model || layer.model->ToBytes() != once)
            std::abort(); // the model Read hands out is the layer's data
        int g = 0, f = 0, o = 0;
        manager.getSelectGroupFrameArrayIndex(manager.GetMaxTime() / 2, g, f, o);
    }
    QByteArray rewritten;
    if (!ActionFileContainer::Write(layers, &rewritten) ||
        !ActionFileContainer::Read(rewritten.constData(), rewritten.size(), nullptr))
        std::abort();
    return 0;
}
