#pragma once
// Builds serialised action data field by field, independently of the data
// model's writer, so that tests can compare the writer against a layout.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <vector>

namespace actionbytes {

inline void i32(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

inline void f32(QByteArray &out, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    out.append(b, 4);
}

// Overwrites 4 bytes at pos with v (little-endian).
inline void patch(QByteArray &out, int pos, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.replace(pos, 4, b, 4);
}
inline void patchU(QByteArray &out, int pos, quint32 v)
{
    patch(out, pos, qint32(v));
}

// 30 UTF-16LE units, zero padded.
inline void name60(QByteArray &out, const QString &text)
{
    QByteArray field(60, '\0');
    for (int i = 0; i < text.size() && i < 30; ++i) {
        const ushort u = text.at(i).unicode();
        field[2 * i] = char(u & 0xff);
        field[2 * i + 1] = char(u >> 8);
    }
    out.append(field);
}

inline QByteArray pose(const std::vector<std::pair<int, int>> &pairs)
{
    QByteArray out;
    i32(out, 4 + 8 * int(pairs.size()));
    for (const auto &p : pairs) {
        i32(out, p.first);
        i32(out, p.second);
    }
    return out;
}

// BlockData.
inline QByteArray frame(int id, float run, float all, const QString &desc, const QByteArray &ext)
{
    QByteArray out;
    i32(out, 80 + ext.size());
    i32(out, id);
    f32(out, run);
    f32(out, all);
    name60(out, desc);
    i32(out, ext.size());
    out.append(ext);
    return out;
}

// GroupData from complete frame records (BlockData each).
inline QByteArray group(int id, float start, float end, const QString &name, const std::vector<QByteArray> &frames,
                        const QByteArray &tag)
{
    QByteArray body;
    i32(body, id);
    f32(body, start);
    f32(body, end);
    name60(body, name);
    i32(body, int(frames.size()));
    for (const QByteArray &f : frames) {
        i32(body, f.size());
        body.append(f);
    }
    i32(body, tag.size());
    body.append(tag);
    QByteArray out;
    i32(out, 4 + body.size());
    out.append(body);
    return out;
}

// LayerData from complete GroupData records.
inline QByteArray layer(const std::vector<QByteArray> &groups)
{
    QByteArray body;
    i32(body, int(groups.size()));
    for (const QByteArray &g : groups) {
        i32(body, g.size());
        body.append(g);
    }
    QByteArray out;
    i32(out, 4 + body.size());
    out.append(body);
    return out;
}

} // namespace actionbytes
