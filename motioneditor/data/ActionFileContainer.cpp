/*
 * Builds and parses the layered project image. Write sizes the image with containerLength,
 * rejecting totals over INT_MAX, and then writeContainer fills the header and every layer record
 * in one pass, taking each body from the layer's data or from its source model. Read checks the
 * header, then drives WalkRecords with a lambda that decodes time records and loads motion and
 * music records into data models. Results collect in a local vector that reaches the caller only
 * after every record and the final duration check pass. The time-layer and project helpers build
 * the small records that ComposeProject packs as time, music, motion.
 */
#include "ActionFileContainer.h"

#include "CActionBlockDataManager.h"

#include "ActionDataCodec.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

// The array holds ten chars with its terminator, but only the first kMagicBytes (9) are written
// and compared.
const char ActionFileContainer::kMagic[] = "kvx-mirvo";

using ActionDataCodec::appendU32;
using ActionDataCodec::fail;

namespace {

// This file's texts, in the translation context "ActionFileContainer".
class ActionFileContainerText
{
    Q_DECLARE_TR_FUNCTIONS(ActionFileContainer)
};

// Unaligned little-endian read of four bytes; callers make sure the four bytes lie inside the
// buffer.
quint32 u32At(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

qint32 i32At(const char *p)
{
    return qFromLittleEndian<qint32>(p);
}

} // namespace

namespace {

// Sizing and writing both go through this, so the length a record declares matches the bytes
// written for it.
qint64 layerLength(const ActionFileLayer &layer)
{
    return layer.source ? layer.source->DataLength() : qint64(layer.data.size());
}

// The size of the container for layers; -1 when it would not fit the
// 32-bit length field.
qint64 containerLength(const std::vector<ActionFileLayer> &layers)
{
    // Checking after every layer keeps the running total small enough to never overflow qint64.
    // Example: the header (21) plus one 8-byte time record (8 + 8) gives 45.
    qint64 total = ActionFileContainer::kHeaderBytes;
    for (const ActionFileLayer &layer : layers) {
        total += ActionFileContainer::kLayerRecordHeaderBytes + layerLength(layer);
        if (total > INT_MAX)
            return -1;
    }
    return total;
}

// Writes the container of total bytes (containerLength) at out.
void writeContainer(const std::vector<ActionFileLayer> &layers, qint64 total, char *out)
{
    // The length field counts itself; total is already at most INT_MAX, so the cast is exact.
    qToLittleEndian<quint32>(quint32(total), out);
    std::memcpy(out + ActionFileContainer::kMagicOffset, ActionFileContainer::kMagic, ActionFileContainer::kMagicBytes);
    qToLittleEndian<qint32>(ActionFileContainer::kVersion, out + ActionFileContainer::kVersionOffset);
    qToLittleEndian<quint32>(quint32(layers.size()), out + ActionFileContainer::kLayerCountOffset);
    out += ActionFileContainer::kHeaderBytes;
    for (const ActionFileLayer &layer : layers) {
        const qint64 length = layerLength(layer);
        qToLittleEndian<quint32>(layer.nType, out);
        qToLittleEndian<quint32>(quint32(length), out + 4);
        out += ActionFileContainer::kLayerRecordHeaderBytes;
        // The next record starts length bytes further on, so a source must write exactly
        // DataLength bytes.
        if (layer.source)
            layer.source->WriteData(out);
        else if (length > 0)
            std::memcpy(out, layer.data.constData(), size_t(length));
        out += length;
    }
}

} // namespace

bool ActionFileContainer::Write(const std::vector<ActionFileLayer> &layers, QByteArray *out)
{
    const qint64 total = containerLength(layers);
    if (!out || total < 0)
        return false;
    // Uninitialized is enough because writeContainer sets every byte: 4 + 9 + 4 + 4 header bytes,
    // then each record header and body.
    QByteArray bytes(int(total), Qt::Uninitialized);
    writeContainer(layers, total, bytes.data());
    *out = std::move(bytes);
    return true;
}

bool ActionFileContainer::Write(const std::vector<ActionFileLayer> &layers, char **data, int *length)
{
    const qint64 total = containerLength(layers);
    if (!data || !length || total < 0)
        return false;
    *data = new char[size_t(total)];
    writeContainer(layers, total, *data);
    *length = int(total);
    return true;
}

// Two little-endian words, time scale first; negative values go out as their two's-complement bit
// patterns.
QByteArray ActionFileContainer::EncodeTimeLayer(int timeScale, int cellCount)
{
    QByteArray out;
    appendU32(out, quint32(timeScale));
    appendU32(out, quint32(cellCount));
    return out;
}

bool ActionFileContainer::DecodeTimeLayer(const char *data, qint64 length, TimeLayerValues *out, QString *errorText)
{
    // A longer record carries its two values first (later bytes are unused).
    if (!data || (length != 4 && length < 8))
        return fail(
            errorText,
            ActionFileContainerText::tr("The time layer record has %1 bytes instead of 4 or at least 8.").arg(length));
    // Both fields are assigned on every path below, so the defaults never reach the caller.
    TimeLayerValues values;
    if (length == 4) {
        const qint32 v = i32At(data);
        if (v < 0)
            return fail(errorText, ActionFileContainerText::tr("The time layer holds a negative length (%1).").arg(v));
        // The 4-byte form fixes the scale at 20 and divides down, e.g. v = 1000 gives 50 cells and
        // v = 39 gives 0.
        values.nTimeScale = 20;
        values.nCellCount = v / 20;
    } else {
        values.nTimeScale = i32At(data);
        values.nCellCount = i32At(data + 4);
    }
    // Applies to both forms; the fixed 20 always passes, so for the 4-byte form only the cell
    // count can fail.
    if (values.nTimeScale < kMinTimeScale || values.nTimeScale > kMaxTimeScale)
        return fail(errorText, ActionFileContainerText::tr("The time scale %1 lies outside %2..%3 ms per tick.")
                                   .arg(values.nTimeScale)
                                   .arg(kMinTimeScale)
                                   .arg(kMaxTimeScale));
    if (values.nCellCount < 0 || values.nCellCount > kMaxCellCount)
        return fail(errorText, ActionFileContainerText::tr("The cell count %1 lies outside 0..%2.")
                                   .arg(values.nCellCount)
                                   .arg(kMaxCellCount));
    // out may be null to only check a record.
    if (out)
        *out = values;
    return true;
}

QByteArray ActionFileContainer::EmptyLayerData()
{
    QByteArray out;
    appendU32(out, 8);
    appendU32(out, 0);
    return out;
}

QByteArray ActionFileContainer::EmptyProject()
{
    // 21 header bytes plus three records of 8 header and 8 body bytes each: 21 + 3 × 16 = 69.
    return ComposeProject(10, 10, EmptyLayerData());
}

QByteArray ActionFileContainer::ComposeProject(int timeScale, int cellCount, const QByteArray &motion,
                                               const QByteArray &music)
{
    QByteArray out;
    // Write can fail only beyond INT_MAX bytes; out then stays empty.
    Write({{kLayerTime, EncodeTimeLayer(timeScale, cellCount)}, {kLayerMusic, music}, {kLayerMotion, motion}}, &out);
    return out;
}

ActionFileContainer::WalkResult ActionFileContainer::WalkRecords(const char *data, qint64 length,
                                                                 const std::function<bool(const LayerRecord &)> &visit,
                                                                 quint32 *failedIndex)
{
    // Nothing here checks length against the header; a large count from the file just ends in
    // RecordCutOff once the bytes run out.
    const quint32 count = u32At(data + kLayerCountOffset);
    qint64 pos = kHeaderBytes;
    for (quint32 i = 0; i < count; ++i) {
        if (failedIndex)
            *failedIndex = i;
        // Subtracting from length instead of adding to pos keeps the test free of overflow.
        if (length - pos < kLayerRecordHeaderBytes)
            return WalkResult::RecordCutOff;
        LayerRecord record;
        record.index = i;
        record.type = u32At(data + pos);
        record.length = u32At(data + pos + 4);
        pos += kLayerRecordHeaderBytes;
        // record.length is at most 0xFFFFFFFF, so the 64-bit comparison is exact.
        if (length - pos < record.length)
            return WalkResult::RecordPastEnd;
        // Reached only when more than INT_MAX bytes actually follow pos in the buffer.
        if (record.length > INT_MAX)
            return WalkResult::RecordTooLarge;
        record.offset = pos;
        record.body = data + pos;
        pos += record.length;
        if (!visit(record))
            return WalkResult::Stopped;
    }
    return WalkResult::Done;
}

bool ActionFileContainer::Read(const char *data, qint64 length, std::vector<ActionFileLayer> *layers,
                               QString *errorText, LayerBytes bytes)
{
    // At least 21 bytes make every header field readable and meet WalkRecords' precondition.
    if (!data || length < kHeaderBytes)
        return fail(
            errorText,
            ActionFileContainerText::tr("The project file is shorter than its %1-byte header.").arg(kHeaderBytes));
    // A truncated or padded image fails here, before any record is read.
    if (qint64(u32At(data)) != length)
        return fail(errorText,
                    ActionFileContainerText::tr("The project file's length field (%1) differs from its size (%2).")
                        .arg(u32At(data))
                        .arg(length));
    if (std::memcmp(data + 4, kMagic, kMagicBytes) != 0)
        return fail(errorText, ActionFileContainerText::tr("The file is not a project (no \"kvx-mirvo\" mark)."));
    // 13 and 17 are kVersionOffset and kLayerCountOffset.
    const qint32 version = i32At(data + 13);
    if (version != kVersion)
        return fail(errorText, ActionFileContainerText::tr("The project version %1 is not supported (expected %2).")
                                   .arg(version)
                                   .arg(kVersion));
    // Used only in the error messages; WalkRecords reads the count itself.
    const quint32 count = u32At(data + 17);

    std::vector<ActionFileLayer> result;
    TimeLayerValues time;
    bool haveTime = false;
    // The longest time across all motion and music models; it sets the duration check below.
    float maxTicks = 0.0f;
    QString error;
    // Returns false only after setting error, which the Stopped case reports.
    const auto take = [&](const LayerRecord &record) {
        if (record.type == kLayerTime) {
            // A 5- to 7-byte record is skipped instead of failing the file, although
            // DecodeTimeLayer would reject it.
            if (record.length != 4 && record.length < 8)
                return true; // a time record of 5 to 7 bytes carries nothing usable
            if (!DecodeTimeLayer(record.body, record.length, &time, &error))
                return false;
            // A later time record overwrites time, so the last one sets the scale used below,
            // while every one is kept in result.
            haveTime = true;
            result.push_back({record.type, QByteArray(record.body, int(record.length))});
        } else if (record.type == kLayerMotion || record.type == kLayerMusic) {
            if (record.length == 0)
                return true;
            // Shared so the caller's layer can take over the model that did the checking instead
            // of parsing the bytes again.
            auto model = std::make_shared<CActionBlockDataManager>();
            QString modelError;
            if (!model->SetData(record.body, int(record.length), &modelError)) {
                const QString layer = record.type == kLayerMotion ? ActionFileContainerText::tr("motion")
                                                                  : ActionFileContainerText::tr("music");
                error = ActionFileContainerText::tr("The %1 layer is damaged: %2").arg(layer, modelError);
                return false;
            }
            maxTicks = std::max(maxTicks, model->GetMaxTime());
            QByteArray kept;
            // With ModelOnly the layer's data stays empty and only the model carries the content.
            if (bytes == LayerBytes::Keep)
                kept = QByteArray(record.body, int(record.length));
            result.push_back({record.type, std::move(kept), std::move(model)});
        }
        return true;
    };
    // 0-based; the messages add 1.
    quint32 failed = 0;
    switch (WalkRecords(data, length, take, &failed)) {
    case WalkResult::Done:
        break;
    case WalkResult::RecordCutOff:
        return fail(errorText,
                    ActionFileContainerText::tr("Layer record %1 of %2 is cut off.").arg(failed + 1).arg(count));
    case WalkResult::RecordPastEnd:
        return fail(errorText, ActionFileContainerText::tr("Layer record %1 of %2 runs past the end of the file.")
                                   .arg(failed + 1)
                                   .arg(count));
    case WalkResult::RecordTooLarge:
        return fail(errorText,
                    ActionFileContainerText::tr("Layer record %1 of %2 is too large.").arg(failed + 1).arg(count));
    case WalkResult::Stopped:
        return fail(errorText, error);
    }

    // ceil covers fractional tick times. Example: 250000000 ticks at 10 ms give 2.5e9, above
    // INT_MAX (2147483647), so the file is refused.
    const double scale = haveTime ? time.nTimeScale : 10.0;
    if (std::ceil(double(maxTicks) * scale) > double(INT_MAX))
        return fail(
            errorText,
            ActionFileContainerText::tr("The action is too long for its time scale (%1 ms per tick).").arg(scale));
    // layers may be null to only validate an image.
    if (layers)
        *layers = std::move(result);
    return true;
}
