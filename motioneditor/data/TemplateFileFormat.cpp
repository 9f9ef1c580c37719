/*
 * Writes and checks the template file image and the "TemplateAction" drag data. Encode builds the
 * 24-byte header around the GroupData bytes and patches the size field last. Decode checks the
 * header fields in file order, can optionally parse the payload as a group, and copies the payload
 * out only once everything has passed. The drag data has no header: EncodeTemplateAction is just
 * the group's bytes, and DecodeTemplateAction parses them straight into a new group. Every refusal
 * is reported through errorText.
 */
#include "TemplateFileFormat.h"

#include "ActionDataCodec.h"

#include <QCoreApplication>
#include <QtEndian>
#include <climits>
#include <cstring>

const char TemplateFileFormat::kMagic[] = "kvx-template";
const char TemplateFileFormat::kMimeType[] = "TemplateAction";

using ActionDataCodec::appendU32;
using ActionDataCodec::fail;

namespace {

// This file's texts, in the translation context "TemplateFileFormat".
class TemplateFileFormatText
{
    Q_DECLARE_TR_FUNCTIONS(TemplateFileFormat)
};

} // namespace

QByteArray TemplateFileFormat::Encode(const char *groupData, int length)
{
    // Refuses negative lengths, a null pointer with bytes to copy, and images whose size would not
    // fit an int. For example, length INT_MAX - 10 gives INT_MAX + 14. The empty array is the
    // failure signal.
    if (length < 0 || (length > 0 && !groupData) || qint64(length) + kHeaderBytes > INT_MAX)
        return QByteArray();
    QByteArray out;
    out.reserve(kHeaderBytes + length);
    appendU32(out, 0); // patched once the image is complete
    appendU32(out, kMagicBytes);
    out.append(kMagic, kMagicBytes);
    appendU32(out, quint32(length));
    out.append(groupData, length);
    // The size field is written over the first 4 bytes once everything is appended, so it holds
    // the real image size of 24 + length. For example, 100 bytes of group data give 124, and an
    // empty group gives a 24-byte file with N = 0.
    qToLittleEndian<quint32>(quint32(out.size()), out.data());
    return out;
}

QByteArray TemplateFileFormat::Encode(const CActionBlockGroupManager &group)
{
    const QByteArray bytes = group.ToBytes();
    return Encode(bytes.constData(), bytes.size());
}

bool TemplateFileFormat::Decode(const char *data, qint64 length, QByteArray *groupData, QString *errorText,
                                bool checkGroup)
{
    if (!data || length < kHeaderBytes)
        return fail(
            errorText,
            TemplateFileFormatText::tr("The template file is shorter than its %1-byte header.").arg(kHeaderBytes));
    // The field is read as unsigned 32-bit into a 64-bit value, so it cannot wrap when compared.
    // It must equal length exactly, so trailing bytes are refused as well as truncation.
    const qint64 declared = qFromLittleEndian<quint32>(data);
    if (declared != length)
        return fail(errorText,
                    TemplateFileFormatText::tr("The template file's size field (%1) differs from its size (%2).")
                        .arg(declared)
                        .arg(length));
    // Both the stored magic length and the 12 magic bytes at offset 8 must match; no terminator is
    // compared.
    if (qFromLittleEndian<quint32>(data + 4) != quint32(kMagicBytes) || std::memcmp(data + 8, kMagic, kMagicBytes) != 0)
        return fail(errorText, TemplateFileFormatText::tr("The file is not a template (no \"kvx-template\" mark)."));
    const qint64 n = qFromLittleEndian<quint32>(data + 20);
    // kHeaderBytes + n is computed in 64 bits, so even n near 2^32 cannot overflow. n > INT_MAX
    // guards the int casts below, because length itself can reach 2^32 - 1.
    if (kHeaderBytes + n > length || n > INT_MAX)
        return fail(
            errorText,
            TemplateFileFormatText::tr("The template's group data (%1 bytes) runs past the end of the file.").arg(n));
    // With checkGroup false the payload is only bounds-checked, never parsed.
    if (checkGroup) {
        CActionBlockGroupManager check;
        QString error;
        if (!check.SetData(data + kHeaderBytes, int(n), &error))
            return fail(errorText, TemplateFileFormatText::tr("The template's group data is damaged: %1").arg(error));
    }
    if (groupData)
        *groupData = QByteArray(data + kHeaderBytes, int(n));
    return true;
}

QByteArray TemplateFileFormat::EncodeTemplateAction(const CActionBlockGroupManager &group)
{
    return group.ToBytes();
}

std::unique_ptr<CActionBlockGroupManager> TemplateFileFormat::DecodeTemplateAction(const char *data, qint64 length,
                                                                                   QString *errorText)
{
    // SetData takes an int length, so empty input and input larger than INT_MAX are refused before
    // the cast.
    if (!data || length <= 0 || length > INT_MAX) {
        fail(errorText, TemplateFileFormatText::tr("The dropped template holds no group."));
        return nullptr;
    }
    auto group = std::make_unique<CActionBlockGroupManager>();
    if (!group->SetData(data, int(length), errorText))
        return nullptr;
    return group;
}
