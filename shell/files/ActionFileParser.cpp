/*
 * Reads a project container into action groups, converting frame times from container ticks to
 * milliseconds and upgrading an older container in place. Parse resets its per-call state, checks
 * the header and raises the version field when it is below the current one. It then walks the
 * layer records in file order: a time layer sets m_timeScale, and a motion layer is split into
 * groups, groups into frames and frames into {id, angle} pairs. Each level checks its own length
 * field against the span its parent gave it, and each refusal goes through fail. A time scale
 * affects only frames read after the time layer.
 */
#include "ActionFileParser.h"

#include "ContainerBytes.h"
#include <shell/helpers/SharedHelpers.h>

#include <QCoreApplication>
#include <cmath>
#include <cstring>

using namespace containerbytes;

namespace {

// This file's texts, in the translation context "CActionFileParser".
class CActionFileParserText
{
    Q_DECLARE_TR_FUNCTIONS(CActionFileParser)
};

// Milliseconds per tick of a container that has no usable time layer, as the
// editor reads it.
constexpr qint32 kDefaultTimeScale = 10;
// A 4-byte time layer of old files holds one value; its ticks are 20 ms.
constexpr qint32 kShortTimeLayerScale = 20;

} // namespace

// Reads the version field without checking the magic, so for bytes that are not a container it
// returns whatever lies at that offset.
quint32 CActionFileParser::GetVersion(const char *data, qint64 length)
{
    if (!data || length < kHeaderSize)
        return 0;
    return readU32(data + kVersionOffset);
}

bool CActionFileParser::CheckHeader(const char *header, qint64 headerLength, qint64 fileSize, QString *reason)
{
    QString why;
    // The checks run in order and the first failing one gives the reason; the length field is the
    // first four bytes, read little-endian, so a field of 1000 on a 999-byte file is refused as
    // damaged.
    if (!header || headerLength < kHeaderSize || fileSize < kHeaderSize)
        why = CActionFileParserText::tr("The file is too short to be an action file.");
    else if (std::memcmp(header + kMagicOffset, kMagic, kMagicSize) != 0)
        why = CActionFileParserText::tr("The file is not an action file.");
    else if (qint64(readU32(header)) != fileSize)
        why = CActionFileParserText::tr("The file's length field does not match its size; the file is damaged.");
    // On success the reason is set to an empty string, not left as it was.
    if (reason)
        *reason = why;
    return why.isEmpty();
}

bool CActionFileParser::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool CActionFileParser::UpgradeToCurrentVersion(char *data, int length)
{
    // The groups are thrown away; only the rewritten buffer matters to the caller.
    GroupInfoList scratch;
    return Parse(data, length, scratch);
}

bool CActionFileParser::Parse(char *data, int length, GroupInfoList &groups)
{
    // Clearing the error, the upgrade flag and the scale here lets one parser object read several
    // buffers without one file's state carrying into the next.
    m_error.clear();
    m_upgrading = false;
    m_timeScale = kDefaultTimeScale;
    QString headerError;
    // The buffer length serves as both the header span and the file size, so the length field must
    // equal the whole buffer.
    if (!CheckHeader(data, length, length, &headerError))
        return fail(headerError);

    // The version is raised before any layer is read, so a later failure leaves a buffer that
    // claims version 2 with only some frames upgraded; versions above the current one are read
    // unchanged.
    if (readU32(data + kVersionOffset) < kCurrentVersion) {
        m_upgrading = true;
        const LE32 version(kCurrentVersion);
        std::memcpy(data + kVersionOffset, version.bytes, 4);
    }

    bool layersRead = true;
    // Returning false stops the walk, which then reports Stopped.
    const auto readLayer = [&](const ActionFileContainer::LayerRecord &record) {
        // Empty records are skipped without touching the data.
        if (record.length == 0)
            return true;
        char *layer = data + record.offset; // upgraded in place
        const quint32 layerLength = quint32(record.length);
        // Layers of any other type, such as music, are passed over and the walk goes on.
        if (record.type == kTimeLayerType)
            readTimeLayer(layer, layerLength);
        else if (record.type == kMotionLayerType)
            layersRead = readMotionLayer(layer, layerLength, groups);
        return layersRead;
    };
    // Only the structural results of the walk get their own texts here.
    switch (ActionFileContainer::WalkRecords(data, length, readLayer)) {
    case ActionFileContainer::WalkResult::Done:
        return true;
    case ActionFileContainer::WalkResult::RecordCutOff:
        return fail(CActionFileParserText::tr("A layer record runs past the end of the file."));
    case ActionFileContainer::WalkResult::RecordPastEnd:
    case ActionFileContainer::WalkResult::RecordTooLarge:
        return fail(CActionFileParserText::tr("A layer runs past the end of the file."));
    case ActionFileContainer::WalkResult::Stopped:
        break;
    }
    // Stopped comes only from readLayer returning false, which happens only after a reader has
    // called fail.
    return false; // the motion layer's reader has said why
}

// Four bytes means a fixed 20 ms tick; at eight bytes or more the first signed value becomes the
// scale when it is at least 1. A scale of 0 or below, or a length of 1 to 3 or 5 to 7, leaves the
// 10 ms set by Parse.
void CActionFileParser::readTimeLayer(const char *layer, quint32 length)
{
    if (length == 4) {
        m_timeScale = kShortTimeLayerScale;
        return;
    }
    if (length < 8)
        return; // too short for both values: the scale stays as it is, as in the editor
    const qint32 scale = readI32(layer);
    if (scale >= 1)
        m_timeScale = scale;
}

bool CActionFileParser::readMotionLayer(char *layer, quint32 length, GroupInfoList &groups)
{
    // The layer opens with its own total length, which must equal the record's length, then the
    // group count; each group follows with a four-byte length in front of it.
    if (length < 8 || readU32(layer) != length)
        return fail(CActionFileParserText::tr("The motion layer is damaged (its length field is wrong)."));
    const quint32 groupCount = readU32(layer + 4);
    // Positions are 64-bit, so pos plus a length near 4 GB cannot wrap and slip past the bounds
    // checks.
    quint64 pos = 8;
    for (quint32 g = 0; g < groupCount; ++g) {
        if (pos + 4 > length)
            return fail(CActionFileParserText::tr("An action group runs past the end of the motion layer."));
        const quint32 groupLength = readU32(layer + pos);
        pos += 4;
        if (pos + groupLength > length)
            return fail(CActionFileParserText::tr("An action group runs past the end of the motion layer."));
        GroupInfo group;
        // A zero-length group is still pushed, as an unnamed group with no frames, so later groups
        // keep their numbers.
        if (groupLength > 0 && !readGroup(layer + pos, groupLength, group))
            return false;
        groups.push_back(std::move(group));
        pos += groupLength;
    }
    return true;
}

bool CActionFileParser::readGroup(char *group, quint32 length, GroupInfo &out)
{
    // The group repeats the length that preceded it as its first field; the two must agree.
    if (length < 4 || readU32(group) != length)
        return fail(CActionFileParserText::tr("An action group is damaged (its length field is wrong)."));
    if (length < quint32(kGroupHeaderSize))
        return fail(CActionFileParserText::tr("An action group is shorter than its fixed fields."));
    // The name is a fixed field of UTF-16LE units at a fixed offset, read whole whatever it
    // contains.
    out.name = Utf16BytesToQString(group + kNameOffset, kNameSize);
    const quint32 frameCount = readU32(group + kFrameCountOffset);
    quint64 pos = kGroupHeaderSize;
    // Frames follow the fixed header, each with its length in front, bounded like groups.
    for (quint32 f = 0; f < frameCount; ++f) {
        if (pos + 4 > length)
            return fail(CActionFileParserText::tr("A frame runs past the end of its action group."));
        const quint32 frameLength = readU32(group + pos);
        pos += 4;
        if (pos + frameLength > length)
            return fail(CActionFileParserText::tr("A frame runs past the end of its action group."));
        FrameInfo frame;
        if (frameLength > 0 && !readFrame(group + pos, frameLength, frame))
            return false;
        out.frames.push_back(std::move(frame));
        pos += frameLength;
    }
    return true;
}

// Rejects non-finite or negative ticks, multiplies by the time scale and rounds up: with a scale
// of 10, 2.35 ticks gives 23.5 and then 24 ms. A product that overflows float to infinity is
// refused too.
bool CActionFileParser::ticksToMs(float ticks, float &ms)
{
    if (!std::isfinite(ticks) || ticks < 0.0f)
        return fail(CActionFileParserText::tr("A frame has an invalid time."));
    const float product = float(m_timeScale) * ticks;
    if (!std::isfinite(product))
        return fail(CActionFileParserText::tr("A frame has an invalid time."));
    ms = std::ceil(product);
    return true;
}

bool CActionFileParser::readFrame(char *frame, quint32 length, FrameInfo &out)
{
    if (length < 4 || readU32(frame) != length)
        return fail(CActionFileParserText::tr("A frame is damaged (its length field is wrong)."));
    if (length < quint32(kBlockHeaderSize))
        return fail(CActionFileParserText::tr("A frame is shorter than its fixed fields."));
    // The total time is read before the upgrade below, and a refusal here leaves this frame's
    // bytes unchanged.
    if (!ticksToMs(readF32(frame + kAllTimeOffset), out.allTime))
        return false;
    // The run time field is overwritten in the buffer itself, so a stored upgraded file keeps the
    // copied value; the run time is read only after the copy.
    if (m_upgrading) {
        // Old files kept the pose's transition in the total time only.
        std::memmove(frame + kRunTimeOffset, frame + kAllTimeOffset, 4);
    }
    if (!ticksToMs(readF32(frame + kRunTimeOffset), out.runTime))
        return false;

    // A signed extension length of zero or less means the frame has no servo data.
    const qint32 ext = readI32(frame + kExtLengthOffset);
    if (ext <= 0)
        return true;
    if (quint64(kBlockHeaderSize) + quint64(ext) > length)
        return fail(CActionFileParserText::tr("A frame's servo data runs past the end of the frame."));
    const char *motors = frame + kBlockHeaderSize;
    // The servo block opens with its own length, which must equal the frame's extension length.
    if (ext < 4 || readU32(motors) != quint32(ext))
        return fail(CActionFileParserText::tr("A frame's servo data is damaged (its length field is wrong)."));
    // Only pairs that lie wholly inside the servo data are read.
    const quint32 pairs = (quint32(ext) - 4) / 8;
    // With an extension length of 28, (28 - 4) / 8 gives 3 pairs; with 30 the same 3 pairs are
    // read and the last 2 bytes are ignored.
    for (quint32 k = 0; k < pairs; ++k) {
        const char *p = motors + 4 + quint64(k) * 8;
        __stMotorInfo info;
        info.id = readI32(p);
        info.angle = readI32(p + 4);
        out.motors.push_back(info);
    }
    return true;
}
