/*
 * Turns a password into the versioned, chained byte form and back, and wraps both directions in
 * base64 text. SetKey must run first, because it fills the eight-byte table that both directions
 * need; without it each call warns, records OutcomeNoKey and returns empty. Scramble optionally
 * compresses, puts the random byte and the integrity field in front of the data, then chains every
 * body byte. Unscramble undoes the chain, checks the field and then decompresses. Each completed
 * call leaves its result in lastOutcome.
 */
#include "PasswordScrambler.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

namespace {
constexpr char kVersion = 3;
constexpr char kFlagCompressed = 0x01;
constexpr char kFlagChecksum = 0x02;
constexpr char kFlagHash = 0x04;
constexpr int kHashSize = 20;
constexpr quint32 kMaxPlainBytes = 64 * 1024;
} // namespace

CPasswordScrambler::CPasswordScrambler() = default;

void CPasswordScrambler::SetKey(quint64 key)
{
    m_key = key;
    m_keyTable.clear();
    // The table holds the key's bytes lowest first: key 0x0102 gives table bytes 0x02, 0x01, then
    // the remaining six bytes of the key.
    for (int i = 0; i < 8; ++i)
        m_keyTable.append(char((key >> (8 * i)) & 0xFF));
}

QByteArray CPasswordScrambler::Scramble(const QByteArray &plain)
{
    if (m_keyTable.isEmpty()) {
        qWarning("No key set.");
        m_lastOutcome = OutcomeNoKey;
        return QByteArray();
    }
    QByteArray data = plain;
    char flags = 0;
    // In auto mode compression is kept only when it shortens the data. A one-character password
    // grows under qCompress's four-byte length header and zlib framing, so it stays plain and the
    // compressed flag stays clear.
    if (m_compression == CompressionAlways) {
        data = qCompress(data, 9);
        flags |= kFlagCompressed;
    } else if (m_compression == CompressionAuto) {
        const QByteArray compressed = qCompress(data, 9);
        if (compressed.size() < data.size()) {
            data = compressed;
            flags |= kFlagCompressed;
        }
    }

    QByteArray field;
    if (m_integrity == IntegrityChecksum) {
        flags |= kFlagChecksum;
        // The field covers the data after compression, so Unscramble must check it before
        // decompressing. The CRC is stored high byte first.
        const quint16 sum = qChecksum(data.constData(), uint(data.size()));
        field.append(char(sum >> 8));
        field.append(char(sum & 0xFF));
    } else if (m_integrity == IntegrityHash) {
        flags |= kFlagHash;
        field = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
    }

    QByteArray body;
    body.reserve(1 + field.size() + data.size());
    // Every later byte is chained to this random one, so two scrambles of the same password differ
    // all the way through.
    body.append(char(QRandomGenerator::global()->bounded(256)));
    body.append(field);
    body.append(data);

    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        // Each output byte is the input XOR the key byte at position i mod 8 XOR the previous
        // output byte; the first byte uses 0.
        body[i] = char(body[i] ^ m_keyTable.at(i % 8) ^ previous);
        previous = body[i];
    }

    QByteArray result;
    result.reserve(2 + body.size());
    // Version and flags stay unchained, so Unscramble can read them before it knows the layout.
    result.append(kVersion);
    result.append(flags);
    result.append(body);
    m_lastOutcome = OutcomeOk;
    return result;
}

QByteArray CPasswordScrambler::Unscramble(const QByteArray &scrambled)
{
    if (m_keyTable.isEmpty()) {
        qWarning("No key set.");
        m_lastOutcome = OutcomeNoKey;
        return QByteArray();
    }
    // Three bytes are the version, the flags and the random byte; shorter input returns empty, and
    // lastOutcome keeps its earlier value.
    if (scrambled.size() < 3)
        return QByteArray();
    if (scrambled.at(0) != kVersion) {
        m_lastOutcome = OutcomeUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    const char flags = scrambled.at(1);
    QByteArray body = scrambled.mid(2);
    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        body[i] = char(c ^ m_keyTable.at(i % 8) ^ previous);
        // Chains on the received byte c, mirroring Scramble, which chained on its output.
        previous = c;
    }
    // Drops the random byte; what remains is the integrity field followed by the data.
    QByteArray data = body.mid(1);

    // When both flags are set, the checksum is checked and the hash is not; with neither flag, the
    // data is taken unchecked.
    if (flags & kFlagChecksum) {
        if (data.size() < 2) {
            m_lastOutcome = OutcomeIntegrity;
            return QByteArray();
        }
        const quint16 stored = quint16((quint8(data.at(0)) << 8) | quint8(data.at(1)));
        data.remove(0, 2);
        if (qChecksum(data.constData(), uint(data.size())) != stored) {
            m_lastOutcome = OutcomeIntegrity;
            return QByteArray();
        }
    } else if (flags & kFlagHash) {
        if (data.size() < kHashSize) {
            m_lastOutcome = OutcomeIntegrity;
            return QByteArray();
        }
        const QByteArray stored = data.left(kHashSize);
        data.remove(0, kHashSize);
        if (QCryptographicHash::hash(data, QCryptographicHash::Sha1) != stored) {
            m_lastOutcome = OutcomeIntegrity;
            return QByteArray();
        }
    }
    if (flags & kFlagCompressed) {
        // A password is short: refuse a stated plain length that would make
        // the decompressor reserve a large buffer.
        if (data.size() < 4 || qFromBigEndian<quint32>(data.constData()) > kMaxPlainBytes) {
            m_lastOutcome = OutcomeIntegrity;
            return QByteArray();
        }
        data = qUncompress(data);
    }
    m_lastOutcome = OutcomeOk;
    return data;
}

QString CPasswordScrambler::ScrambleText(const QString &text)
{
    return QString::fromLatin1(Scramble(text.toUtf8()).toBase64());
}

QString CPasswordScrambler::UnscrambleText(const QString &text)
{
    const QByteArray plain = Unscramble(QByteArray::fromBase64(text.toLatin1()));
    // An empty result, from any failure or from an empty password, becomes a null QString.
    return plain.isEmpty() ? QString() : QString::fromUtf8(plain);
}
