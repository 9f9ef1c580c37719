/*
 * Pack copies the first kPlainBytes bytes and the length, then encodes the rest in a greedy scan
 * of nonzero runs and zero runs. UnpackTo decodes through forEachRun, limiting every write to the
 * stored length. The two comparison functions skip bytes kTimesAt to kPlainBytes-1.
 * SameApartFromTimes walks the tokens against a raw record without unpacking, while
 * SameKeptApartFromTimes compares two stored forms byte for byte.
 */
#include "PackedRecord.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace PackedRecord {

namespace {
// The length field sits at offset 16; the tokens start at offset 20.
constexpr int kLengthAt = kPlainBytes;
constexpr int kTokensAt = kPlainBytes + 4;
// L and Z are 4-bit fields, so neither run can exceed 15.
constexpr int kMaxRun = 15;
constexpr int kTimesAt = 8;

bool isPacked(const QByteArray &packed)
{
    // Raw forms are under kPlainBytes bytes and every packed form has at least kTokensAt bytes, so
    // the size alone tells the two forms apart.
    return packed.size() >= kTokensAt;
}

// Calls literal(bytes, count) and zeros(count) for the tokens of a packed
// form in order; stops early when either returns false, or at a token that
// claims more literal bytes than are left.
template <typename Literal, typename Zeros> bool forEachRun(const QByteArray &packed, Literal literal, Zeros zeros)
{
    const auto *p = reinterpret_cast<const unsigned char *>(packed.constData()) + kTokensAt;
    const auto *end = reinterpret_cast<const unsigned char *>(packed.constData()) + packed.size();
    while (p < end) {
        // The high nibble is the count of literal bytes and the low nibble the count of zero
        // bytes.
        const int l = *p >> 4;
        const int z = *p & 0x0f;
        ++p;
        // A token whose literal bytes run past the end stops the walk with false.
        if (end - p < l)
            return false;
        if (l && !literal(reinterpret_cast<const char *>(p), l))
            return false;
        p += l;
        if (z && !zeros(z))
            return false;
    }
    return true;
}
} // namespace

QByteArray Pack(const char *record, qint64 length)
{
    if (!record || length < kPlainBytes)
        return QByteArray(record, record ? int(length) : 0);
    // Worst case: a token for every 15 bytes, none of them zero.
    thread_local std::vector<char> buffer;
    buffer.resize(size_t(kTokensAt + length + length / kMaxRun + 1));
    char *out = buffer.data();
    std::memcpy(out, record, kPlainBytes);
    qToLittleEndian<quint32>(quint32(length), out + kLengthAt);
    out += kTokensAt;
    const char *in = record + kPlainBytes;
    const char *const end = record + length;
    // Each token takes up to 15 nonzero bytes, then up to 15 zeros. Example: a tail "AB", 20
    // zeros, then "C" gives 0x2F "AB", then 0x05, then 0x10 "C".
    while (in < end) {
        const char *literalEnd = in;
        const char *literalLimit = std::min(end, in + kMaxRun);
        while (literalEnd < literalLimit && *literalEnd != 0)
            ++literalEnd;
        const char *zerosEnd = literalEnd;
        const char *zerosLimit = std::min(end, literalEnd + kMaxRun);
        while (zerosEnd < zerosLimit && *zerosEnd == 0)
            ++zerosEnd;
        const int l = int(literalEnd - in);
        *out++ = char((l << 4) | int(zerosEnd - literalEnd));
        std::memcpy(out, in, size_t(l));
        out += l;
        in = zerosEnd;
    }
    return QByteArray(buffer.data(), int(out - buffer.data()));
}

qint64 RecordLength(const QByteArray &packed)
{
    if (!isPacked(packed))
        return packed.size();
    return qFromLittleEndian<quint32>(packed.constData() + kLengthAt);
}

char *UnpackTo(const QByteArray &packed, char *out)
{
    if (!isPacked(packed)) {
        std::memcpy(out, packed.constData(), size_t(packed.size()));
        return out + packed.size();
    }
    const qint64 length = RecordLength(packed);
    char *const end = out + length;
    // Pack output always holds at least 16 bytes, but a damaged length may claim fewer, so the
    // copy is capped.
    std::memcpy(out, packed.constData(), size_t(std::min<qint64>(kPlainBytes, length)));
    char *at = out + std::min<qint64>(kPlainBytes, length);
    forEachRun(
        packed,
        [&](const char *bytes, int count) {
            const qint64 n = std::min<qint64>(count, end - at);
            std::memcpy(at, bytes, size_t(n));
            at += n;
            // Returning false once the output is full stops the walk early.
            return at < end;
        },
        [&](int count) {
            const qint64 n = std::min<qint64>(count, end - at);
            std::memset(at, 0, size_t(n));
            at += n;
            return at < end;
        });
    // Only a damaged form leaves bytes unwritten.
    std::memset(at, 0, size_t(end - at));
    return end;
}

QByteArray Unpack(const QByteArray &packed)
{
    if (!isPacked(packed))
        return packed;
    QByteArray record(int(RecordLength(packed)), Qt::Uninitialized);
    UnpackTo(packed, record.data());
    return record;
}

bool SameApartFromTimes(const QByteArray &packed, const char *record, qint64 length)
{
    if (RecordLength(packed) != length)
        return false;
    // Both forms are raw here with equal lengths. Below 16 bytes the whole record is compared;
    // otherwise bytes 8-15 are skipped.
    if (!isPacked(packed))
        return length < kPlainBytes ? std::memcmp(packed.constData(), record, size_t(length)) == 0
                                    : std::memcmp(packed.constData(), record, kTimesAt) == 0 &&
                                          std::memcmp(packed.constData() + kPlainBytes, record + kPlainBytes,
                                                      size_t(length - kPlainBytes)) == 0;
    if (std::memcmp(packed.constData(), record, kTimesAt) != 0)
        return false;
    // The walk starts after the plain header in the record as well, so bytes 8-15 are never
    // compared.
    const char *at = record + kPlainBytes;
    const char *const end = record + length;
    const bool matched = forEachRun(
        packed,
        [&](const char *bytes, int count) {
            if (end - at < count || std::memcmp(at, bytes, size_t(count)) != 0)
                return false;
            at += count;
            return true;
        },
        [&](int count) {
            if (end - at < count)
                return false;
            for (int i = 0; i < count; ++i) {
                if (at[i] != 0)
                    return false;
            }
            at += count;
            return true;
        });
    // at == end rejects a packed form whose tokens cover fewer bytes than the stored length.
    return matched && at == end;
}

bool SameKeptApartFromTimes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Implicitly shared copies of one array are equal without a compare.
    if (a.constData() == b.constData())
        return true;
    if (a.size() < kPlainBytes)
        return a == b;
    // Bytes 16 onward (the length and the tokens) are compared whole, relying on equal records
    // outside the times having equal packed bytes there.
    return std::memcmp(a.constData(), b.constData(), kTimesAt) == 0 &&
           std::memcmp(a.constData() + kPlainBytes, b.constData() + kPlainBytes, size_t(a.size() - kPlainBytes)) == 0;
}

} // namespace PackedRecord
