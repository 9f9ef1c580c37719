/*
 * Implements one frame of an action group. Each setter stores a value and takes a new revision
 * stamp only when the value really changes. The serialiser sizes the record first, then writes the
 * 80-byte header and the extra data in one pass. The parser checks the whole record before it
 * changes any field. Motor angles are read and patched in place inside the extra data through
 * MotorDataBuffer.
 */
#include "CActionBlockData.h"

#include "ActionDataCodec.h"
#include "ActionDataRevision.h"
#include "MotorDataBuffer.h"

#include <QObject>
#include <cstring>

using namespace ActionDataCodec;

CActionBlockData::CActionBlockData() : m_revision(ActionDataRevision::next()) {}

// A copy takes a fresh stamp, not the source's, so it is never mistaken for the unchanged
// original.
CActionBlockData::CActionBlockData(const CActionBlockData &other)
    : m_nID(other.m_nID), m_fRunTime(other.m_fRunTime), m_fAllTime(other.m_fAllTime), m_extData(other.m_extData),
      m_revision(ActionDataRevision::next())
{
    std::memcpy(m_szDescription, other.m_szDescription, sizeof(m_szDescription));
}

CActionBlockData &CActionBlockData::operator=(const CActionBlockData &other)
{
    if (this != &other) {
        m_nID = other.m_nID;
        m_fRunTime = other.m_fRunTime;
        m_fAllTime = other.m_fAllTime;
        std::memcpy(m_szDescription, other.m_szDescription, sizeof(m_szDescription));
        m_extData = other.m_extData;
        // Assignment always counts as a change, even when every copied value is equal, unlike the
        // field setters.
        touch();
    }
    return *this;
}

CActionBlockData::~CActionBlockData() = default;

void CActionBlockData::touch()
{
    m_revision = ActionDataRevision::next();
}

void CActionBlockData::SetID(int id)
{
    ActionDataRevision::assignAndTouch(m_nID, id, m_revision);
}

void CActionBlockData::SetRunTime(float ticks)
{
    ActionDataRevision::assignAndTouch(m_fRunTime, ticks, m_revision);
}

void CActionBlockData::SetAllTime(float ticks)
{
    ActionDataRevision::assignAndTouch(m_fAllTime, ticks, m_revision);
}

QString CActionBlockData::GetDescriptionText() const
{
    return unitsToText(m_szDescription, kMaxDescriptionSize);
}

void CActionBlockData::SetDescription(const char16_t *units, int count)
{
    setUnits(m_szDescription, kMaxDescriptionSize, units, count);
    // Both description setters touch unconditionally, even when the new text equals the old one.
    touch();
}

void CActionBlockData::SetDescription(const QString &text)
{
    setUnits(m_szDescription, kMaxDescriptionSize, text);
    touch();
}

void CActionBlockData::SetExtBlockData(int length, const char *data)
{
    setExtData(m_extData, length, data);
    touch();
}

bool CActionBlockData::GetExtBlockData(char **data, int &length) const
{
    return copyOutExtData(m_extData, data, length);
}

int CActionBlockData::GetMotorAngle(int servoId) const
{
    int angle = -1;
    // Returns -1 whenever FindAngle fails, whatever it left in angle.
    if (!MotorDataBuffer::FindAngle(m_extData.constData(), m_extData.size(), servoId, &angle))
        return -1;
    return angle;
}

bool CActionBlockData::SetMotorAngle(int servoId, int angle)
{
    const int index = MotorDataBuffer::IndexOf(m_extData.constData(), m_extData.size(), servoId);
    if (index < 0)
        return false;
    // The stamp moves before the write, whatever WriteAngleAt then returns.
    touch();
    return MotorDataBuffer::WriteAngleAt(m_extData.data(), m_extData.size(), index, angle);
}

char *CActionBlockData::WriteData(char *out) const
{
    // The first field is the record's own length: 12 extra bytes give 80 + 12 = 92.
    out = putI32(out, DataLength());
    out = putI32(out, m_nID);
    out = putFloat(out, m_fRunTime);
    out = putFloat(out, m_fAllTime);
    out = putUnits(out, m_szDescription, kMaxDescriptionSize);
    out = putI32(out, m_extData.size());
    return putBytes(out, m_extData);
}

void CActionBlockData::AppendData(QByteArray &out) const
{
    const int at = out.size();
    // The position is taken before the resize, so WriteData writes straight into out without a
    // temporary buffer.
    out.resize(at + DataLength());
    WriteData(out.data() + at);
}

QByteArray CActionBlockData::ToBytes() const
{
    QByteArray out(DataLength(), Qt::Uninitialized);
    WriteData(out.data());
    return out;
}

bool CActionBlockData::GetData(char **data, int &length) const
{
    return writeOut(*this, data, length);
}

bool CActionBlockData::SetData(const char *data, int length, QString *errorText)
{
    // A length of at least 80 guarantees the following header reads (4+4+4+4+60+4 bytes) cannot
    // fail, so their results go unchecked.
    if (!data || length < kHeaderBytes)
        return fail(errorText, QObject::tr("frame record shorter than %1 bytes").arg(kHeaderBytes));
    Reader in(data, length);
    qint32 declared = 0, id = 0, extLength = 0;
    float run = 0, all = 0;
    in.readI32(&declared);
    // The length field must match exactly: a declared 92 against a length of 100 is rejected.
    if (declared != length)
        return fail(errorText,
                    QObject::tr("frame length field %1 differs from its record length %2").arg(declared).arg(length));
    in.readI32(&id);
    in.readFloat(&run);
    in.readFloat(&all);
    if (!validTicks(run, kMaxTicks) || !validTicks(all, kMaxTicks))
        return fail(errorText, QObject::tr("frame %1 has an invalid time").arg(id));
    // Only the position is kept here; the units are decoded after every check, so a rejected
    // record leaves the frame untouched.
    const char *description = in.current();
    in.skip(2 * kMaxDescriptionSize);
    in.readI32(&extLength);
    // Bytes after the extra data are accepted and dropped: with length 100 and E 12, 20 bytes
    // remain and the last 8 are ignored.
    if (extLength < 0 || qint64(extLength) > in.remaining())
        return fail(errorText, QObject::tr("frame %1 extra data length %2 exceeds its record").arg(id).arg(extLength));

    m_nID = id;
    m_fRunTime = run;
    m_fAllTime = all;
    readUnits(description, m_szDescription, kMaxDescriptionSize);
    // Restores the terminating unit that GetDescription promises.
    m_szDescription[kMaxDescriptionSize] = 0;
    m_extData = QByteArray(in.current(), extLength);
    touch();
    return true;
}
