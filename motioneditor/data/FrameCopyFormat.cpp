/*
 * Encodes and decodes the frame table's copy buffer. EncodeFrames writes a count placeholder,
 * appends each non-null frame's length and BlockData, then patches the real count; EncodeCells
 * writes the zero count alone. Decode tells the three kinds apart by size and count, reading
 * frames into a local vector that replaces the caller's only once every record and the end
 * position check out.
 */
#include "FrameCopyFormat.h"

#include "ActionDataCodec.h"

#include <QCoreApplication>
#include <QtEndian>

const char FrameCopyFormat::kMimeType[] = "CopyData";

using ActionDataCodec::appendI32;
using ActionDataCodec::fail;

namespace {

// This file's texts, in the translation context "FrameCopyFormat".
class FrameCopyFormatText
{
    Q_DECLARE_TR_FUNCTIONS(FrameCopyFormat)
};

} // namespace

QByteArray FrameCopyFormat::EncodeFrames(const std::vector<const CActionBlockData *> &frames)
{
    QByteArray out;
    appendI32(out, 0); // count, patched below
    qint32 count = 0;
    for (const CActionBlockData *frame : frames) {
        if (!frame)
            continue;
        // The length goes before the body, so DataLength must equal what AppendData writes.
        appendI32(out, frame->DataLength());
        frame->AppendData(out);
        ++count;
    }
    // Counting only frames actually written means null entries leave no gap, e.g. {a, null, b}
    // gives 2.
    qToLittleEndian<qint32>(count, out.data());
    return out;
}

QByteArray FrameCopyFormat::EncodeCells()
{
    QByteArray out;
    appendI32(out, 0);
    return out;
}

bool FrameCopyFormat::Decode(const QByteArray &bytes, Kind *kind,
                             std::vector<std::unique_ptr<CActionBlockData>> *frames, QString *errorText)
{
    if (bytes.isEmpty()) {
        if (kind)
            *kind = eEmpty;
        if (frames)
            frames->clear();
        return true;
    }
    const qint64 size = bytes.size();
    if (size < 4)
        return fail(errorText, FrameCopyFormatText::tr("The frame copy is cut off."));
    const char *data = bytes.constData();
    const qint32 count = qFromLittleEndian<qint32>(data);
    if (count < 0)
        return fail(errorText, FrameCopyFormatText::tr("The frame copy has a negative count."));
    // A zero count is the cell marker and must stand alone in four bytes.
    if (count == 0) {
        if (size != 4)
            return fail(errorText, FrameCopyFormatText::tr("The cell copy marker is followed by stray bytes."));
        if (kind)
            *kind = eCells;
        if (frames)
            frames->clear();
        return true;
    }
    std::vector<std::unique_ptr<CActionBlockData>> read;
    qint64 pos = 4;
    for (qint32 i = 0; i < count; ++i) {
        if (size - pos < 4)
            return fail(errorText, FrameCopyFormatText::tr("Frame record %1 of %2 is missing.").arg(i + 1).arg(count));
        // Widened to qint64 so the bounds test below cannot overflow.
        const qint64 length = qFromLittleEndian<qint32>(data + pos);
        pos += 4;
        if (length < 0 || size - pos < length)
            return fail(errorText,
                        FrameCopyFormatText::tr("Frame record %1 of %2 runs past the end.").arg(i + 1).arg(count));
        // A zero-length record counts toward count but yields no frame, so frames may hold fewer
        // than count.
        if (length > 0) {
            auto frame = std::make_unique<CActionBlockData>();
            // SetData's own error text is passed on; the frames read so far are dropped.
            if (!frame->SetData(data + pos, int(length), errorText))
                return false;
            read.push_back(std::move(frame));
        }
        pos += length;
    }
    // Bytes after the last record make the whole copy invalid.
    if (pos != size)
        return fail(errorText, FrameCopyFormatText::tr("The frame copy holds bytes after its %1 records.").arg(count));
    if (kind)
        *kind = eFrames;
    if (frames)
        *frames = std::move(read);
    return true;
}
