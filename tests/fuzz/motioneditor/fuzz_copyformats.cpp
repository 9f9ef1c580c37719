// Fuzzes the template file, "TemplateAction", "GroupCopyData" and "CopyData"
// decoders. The first byte picks the decoder, the rest is its input; for the
// template file, bit 2 of the first byte makes its size field agree with the
// input.
#include "FrameCopyFormat.h"
#include "GroupCopyFormat.h"
#include "TemplateFileFormat.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

void checkGroup(const CActionBlockGroupManager &group)
{
    // A group the decoders accept must survive its own byte form.
    const QByteArray once = group.ToBytes();
    CActionBlockGroupManager again;
    if (!again.SetData(once.constData(), once.size()) || again.ToBytes() != once)
        std::abort();
    group.GetActionStartTimeByIndex(group.GetActionCount());
    for (const CActionBlockData *frame : group.GetAllBlockData())
        frame->GetMotorAngle(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qint64 length = qint64(size - 1);
    switch (data[0] % 4) {
    case 0: {
        QByteArray file(bytes, int(length));
        if ((data[0] & 4) && file.size() >= 4)
            qToLittleEndian<quint32>(quint32(file.size()), file.data());
        QByteArray groupData;
        if (TemplateFileFormat::Decode(file.constData(), file.size(), &groupData)) {
            auto group = TemplateFileFormat::DecodeTemplateAction(groupData.constData(), groupData.size());
            if (!group)
                std::abort(); // Decode checked the group
            checkGroup(*group);
        }
        break;
    }
    case 1:
        if (auto group = TemplateFileFormat::DecodeTemplateAction(bytes, length))
            checkGroup(*group);
        break;
    case 2:
        if (auto group = GroupCopyFormat::Decode(QByteArray(bytes, int(length)), -1))
            checkGroup(*group);
        break;
    case 3: {
        FrameCopyFormat::Kind kind;
        std::vector<std::unique_ptr<CActionBlockData>> frames;
        if (FrameCopyFormat::Decode(QByteArray(bytes, int(length)), &kind, &frames) &&
            kind == FrameCopyFormat::eFrames) {
            std::vector<const CActionBlockData *> view;
            for (const auto &frame : frames)
                view.push_back(frame.get());
            const QByteArray once = FrameCopyFormat::EncodeFrames(view);
            std::vector<std::unique_ptr<CActionBlockData>> back;
            if (!FrameCopyFormat::Decode(once, &kind, &back) || back.size() != frames.size())
                std::abort();
        }
        break;
    }
    }
    return 0;
}
