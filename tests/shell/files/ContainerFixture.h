/*
 * Every number is written as four little-endian bytes. Nested pieces use two kinds of length
 * prefix: block, group, layer and container data carry a length that counts its own four bytes,
 * while record and layer carry only the length of what follows. container holds layer records,
 * layerData holds group records, and each group holds frame records followed by its tag.
 * ensureMotorFile writes a 16-motor file only when no seeded copy exists.
 */
#pragma once
// Builds project container bytes field by field for the tests, so the
// readers and writers are checked against the layout and not against each
// other.
#include "CConfigs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVector>
#include <cstring>
#include <utility>

namespace fixture {

inline QByteArray u32(quint32 v)
{
    // Bytes are set lowest first, whatever byte order the host uses.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

inline QByteArray f32(float f)
{
    quint32 bits;
    // The float's bits are copied unchanged, so the field holds its IEEE pattern.
    std::memcpy(&bits, &f, 4);
    return u32(bits);
}

// 60-byte UTF-16LE field, zero padded.
inline QByteArray textField(const QString &text)
{
    QByteArray b(60, '\0');
    // Only the first 30 UTF-16 units are written; a longer text is cut and a shorter one is left
    // zero-padded.
    for (int i = 0; i < text.size() && i < 30; ++i) {
        const ushort u = text.at(i).unicode();
        b[2 * i] = char(u & 0xFF);
        b[2 * i + 1] = char(u >> 8);
    }
    return b;
}

struct Frame
{
    qint32 id = 1;
    float runTicks = 0;
    float allTicks = 0;
    QVector<std::pair<qint32, qint32>> motors;
    QString description = QStringLiteral("Action");
};

struct Group
{
    qint32 id = 1;
    float start = 0;
    float end = 0;
    QString name;
    QVector<Frame> frames;
    QByteArray tag = "motion";
};

inline QByteArray motorBuffer(const QVector<std::pair<qint32, qint32>> &motors)
{
    // The length counts its own 4 bytes plus 8 per motor, so two motors give 20.
    QByteArray b = u32(quint32(4 + 8 * motors.size()));
    for (const auto &m : motors)
        b += u32(quint32(m.first)) + u32(quint32(m.second));
    return b;
}

inline QByteArray blockData(const Frame &f)
{
    // A frame with no motors writes an extension length of 0 and no extension bytes.
    const QByteArray ext = f.motors.isEmpty() ? QByteArray() : motorBuffer(f.motors);
    QByteArray body = u32(quint32(f.id)) + f32(f.runTicks) + f32(f.allTicks) + textField(f.description) +
                      u32(quint32(ext.size())) + ext;
    // With no motors the body is 76 bytes (4+4+4+60+4), so the prefix is 80.
    return u32(quint32(body.size() + 4)) + body;
}

inline QByteArray record(const QByteArray &data)
{
    return u32(quint32(data.size())) + data;
}

inline QByteArray groupData(const Group &g)
{
    QByteArray body =
        u32(quint32(g.id)) + f32(g.start) + f32(g.end) + textField(g.name) + u32(quint32(g.frames.size()));
    for (const Frame &f : g.frames)
        body += record(blockData(f));
    body += u32(quint32(g.tag.size())) + g.tag;
    // The tag goes last, after the frame records, with a plain length in front.
    return u32(quint32(body.size() + 4)) + body;
}

inline QByteArray layerData(const QVector<Group> &groups)
{
    QByteArray body = u32(quint32(groups.size()));
    for (const Group &g : groups)
        body += record(groupData(g));
    return u32(quint32(body.size() + 4)) + body;
}

inline QByteArray layer(quint32 type, const QByteArray &data)
{
    return u32(type) + u32(quint32(data.size())) + data;
}

inline QByteArray timeLayer(qint32 scale, qint32 cells)
{
    // A time layer is type 0 with two values, the scale and the cell count.
    return layer(0, u32(quint32(scale)) + u32(quint32(cells)));
}

// Header with the right total length around the given layer records.
inline QByteArray container(quint32 version, const QVector<QByteArray> &layers)
{
    // The magic text is 9 bytes with no terminator; the version and layer count follow it.
    QByteArray body = QByteArray("kvx-mirvo") + u32(version) + u32(quint32(layers.size()));
    for (const QByteArray &l : layers)
        body += l;
    return u32(quint32(body.size() + 4)) + body;
}

inline QVector<std::pair<qint32, qint32>> servos(int count, qint32 angle)
{
    QVector<std::pair<qint32, qint32>> m;
    for (int i = 1; i <= count; ++i)
        m.append({i, angle});
    return m;
}

// The robot's motor file as the folder provider ships it; written here only
// when the shipped copy has not been seeded.
inline bool ensureMotorFile(int motors = 16)
{
    CConfigs::instance();
    const QString path = CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml"));
    if (QFileInfo::exists(path))
        return true;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Motors>\n";
    for (int i = 1; i <= motors; ++i)
        xml += "  <Motor><ID>" + QByteArray::number(i) + "</ID><InitAngle>90</InitAngle></Motor>\n";
    xml += "</Motors>\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Returns false if the file cannot be opened or if fewer bytes are written than the XML holds.
    return f.open(QIODevice::WriteOnly) && f.write(xml) == xml.size();
}

} // namespace fixture
