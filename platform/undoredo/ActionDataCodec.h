#pragma once
// Little-endian field access for the serialised action data. Internal to the
// data model.
#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace ActionDataCodec {

// A bounded reader over bytes it does not own. Every read checks the
// remaining length in 64-bit arithmetic and fails without moving past the end.
class Reader
{
public:
    Reader(const char *data, qint64 length) : m_data(data), m_length(data ? length : 0) {}

    qint64 position() const { return m_pos; }
    qint64 remaining() const { return m_length - m_pos; }
    const char *current() const { return m_data + m_pos; }

    bool readI32(qint32 *out)
    {
        if (remaining() < 4)
            return false;
        *out = qFromLittleEndian<qint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool readU32(quint32 *out)
    {
        if (remaining() < 4)
            return false;
        *out = qFromLittleEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool readFloat(float *out);
    bool skip(qint64 n)
    {
        if (n < 0 || remaining() < n)
            return false;
        m_pos += n;
        return true;
    }

private:
    const char *m_data;
    qint64 m_length;
    qint64 m_pos = 0;
};

inline void appendI32(QByteArray &out, qint32 value)
{
    char b[4];
    qToLittleEndian<qint32>(value, b);
    out.append(b, 4);
}
inline void appendU32(QByteArray &out, quint32 value)
{
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}
inline void appendFloat(QByteArray &out, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    out.append(b, 4);
}
inline void patchI32(QByteArray &out, int position, qint32 value)
{
    qToLittleEndian<qint32>(value, out.data() + position);
}
// 30 UTF-16 units as 60 little-endian bytes.
inline void appendUnits(QByteArray &out, const char16_t *units, int count)
{
    for (int i = 0; i < count; ++i) {
        char b[2];
        qToLittleEndian<quint16>(quint16(units[i]), b);
        out.append(b, 2);
    }
}

// Writers into memory that already has room for the fields (the serialised
// form is sized first and then written once, front to back): each stores its
// field little-endian at out and returns the place after it.
inline char *putI32(char *out, qint32 value)
{
    qToLittleEndian<qint32>(value, out);
    return out + 4;
}
inline char *putFloat(char *out, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian<quint32>(bits, out);
    return out + 4;
}
// The float stored little-endian at data (4 bytes the caller has checked).
inline float getFloat(const char *data)
{
    const quint32 bits = qFromLittleEndian<quint32>(data);
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

inline bool Reader::readFloat(float *out)
{
    if (remaining() < 4)
        return false;
    *out = getFloat(m_data + m_pos);
    m_pos += 4;
    return true;
}
inline char *putUnits(char *out, const char16_t *units, int count)
{
    qToLittleEndian<quint16>(units, count, out);
    return out + 2 * count;
}
inline char *putBytes(char *out, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return out + bytes.size();
}

inline void readUnits(const char *data, char16_t *units, int count)
{
    qFromLittleEndian<quint16>(data, count, units);
}

// A stored time must be finite, not negative and within the model's bound.
inline bool validTicks(float ticks, float maxTicks)
{
    return std::isfinite(ticks) && ticks >= 0.0f && ticks <= maxTicks;
}

// Copies text (cut at a 0 unit and at count units) into a zero-filled field of count + 1 units.
inline void setUnits(char16_t *field, int fieldUnits, const char16_t *units, int count)
{
    std::memset(field, 0, sizeof(char16_t) * size_t(fieldUnits + 1));
    if (!units)
        return;
    for (int i = 0; i < count && i < fieldUnits; ++i) {
        if (units[i] == 0)
            break;
        field[i] = units[i];
    }
}
inline void setUnits(char16_t *field, int fieldUnits, const QString &text)
{
    setUnits(field, fieldUnits, reinterpret_cast<const char16_t *>(text.utf16()), text.size());
}
inline QString unitsToText(const char16_t *field, int fieldUnits)
{
    int n = 0;
    while (n < fieldUnits && field[n] != 0)
        ++n;
    return QString::fromUtf16(field, n);
}

// Stores text as the error (when asked for) and returns false.
inline bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// Hands out the serialised form of item (DataLength() bytes written by
// WriteData()) as a new[] buffer that the caller frees, written in place.
template <typename Item> bool writeOut(const Item &item, char **data, int &length)
{
    if (!data)
        return false;
    const qint64 size = item.DataLength();
    if (size > 0x7fffffff)
        return false;
    *data = new char[size_t(size)];
    item.WriteData(*data);
    length = int(size);
    return true;
}

// Hands bytes out as a new[] buffer that the caller frees.
inline bool copyOut(const QByteArray &bytes, char **data, int &length)
{
    if (!data)
        return false;
    length = bytes.size();
    *data = new char[size_t(length)];
    std::memcpy(*data, bytes.constData(), size_t(length));
    return true;
}

// Extra data of a frame or group: a copy of length bytes, or nothing for a
// null pointer or a length <= 0.
inline void setExtData(QByteArray &field, int length, const char *data)
{
    if (!data || length <= 0)
        field.clear();
    else
        field = QByteArray(data, length);
}

// Hands extra data out like copyOut; null, 0 and false when there is none.
inline bool copyOutExtData(const QByteArray &bytes, char **data, int &length)
{
    if (!data)
        return false;
    if (bytes.isEmpty()) {
        *data = nullptr;
        length = 0;
        return false;
    }
    return copyOut(bytes, data, length);
}

} // namespace ActionDataCodec
