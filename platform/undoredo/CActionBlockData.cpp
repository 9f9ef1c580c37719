#include "CActionBlockData.h"

#include "ActionDataCodec.h"
#include "MotorDataBuffer.h"

#include <QObject>
#include <cstring>

using namespace ActionDataCodec;

CActionBlockData::CActionBlockData() = default;

CActionBlockData::CActionBlockData(const CActionBlockData &other)
    : m_nID(other.m_nID), m_fRunTime(other.m_fRunTime), m_fAllTime(other.m_fAllTime), m_extData(other.m_extData)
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
    }
    return *this;
}

CActionBlockData::~CActionBlockData() = default;

QString CActionBlockData::GetDescriptionText() const
{
    return unitsToText(m_szDescription, MAX_DESCRIPTION_SIZE);
}

void CActionBlockData::SetDescription(const char16_t *units, int count)
{
    setUnits(m_szDescription, MAX_DESCRIPTION_SIZE, units, count);
}

void CActionBlockData::SetDescription(const QString &text)
{
    setUnits(m_szDescription, MAX_DESCRIPTION_SIZE, text);
}

void CActionBlockData::SetExtBlockData(int length, const char *data)
{
    if (!data || length <= 0)
        m_extData.clear();
    else
        m_extData = QByteArray(data, length);
}

bool CActionBlockData::GetExtBlockData(char **data, int &length) const
{
    if (!data)
        return false;
    if (m_extData.isEmpty()) {
        *data = nullptr;
        length = 0;
        return false;
    }
    length = m_extData.size();
    *data = new char[size_t(length)];
    std::memcpy(*data, m_extData.constData(), size_t(length));
    return true;
}

int CActionBlockData::GetMotorAngle(int servoId) const
{
    int angle = -1;
    if (!MotorDataBuffer::FindAngle(m_extData.constData(), m_extData.size(), servoId, &angle))
        return -1;
    return angle;
}

bool CActionBlockData::SetMotorAngle(int servoId, int angle)
{
    const int index = MotorDataBuffer::IndexOf(m_extData.constData(), m_extData.size(), servoId);
    if (index < 0)
        return false;
    return MotorDataBuffer::WriteAngleAt(m_extData.data(), m_extData.size(), index, angle);
}

void CActionBlockData::AppendData(QByteArray &out) const
{
    appendI32(out, DataLength());
    appendI32(out, m_nID);
    appendFloat(out, m_fRunTime);
    appendFloat(out, m_fAllTime);
    appendUnits(out, m_szDescription, MAX_DESCRIPTION_SIZE);
    appendI32(out, m_extData.size());
    out.append(m_extData);
}

QByteArray CActionBlockData::ToBytes() const
{
    QByteArray out;
    out.reserve(DataLength());
    AppendData(out);
    return out;
}

bool CActionBlockData::GetData(char **data, int &length) const
{
    return copyOut(ToBytes(), data, length);
}

bool CActionBlockData::SetData(const char *data, int length, QString *errorText)
{
    if (!data || length < HEADER_BYTES)
        return fail(errorText, QObject::tr("frame record shorter than %1 bytes").arg(HEADER_BYTES));
    Reader in(data, length);
    qint32 declared = 0, id = 0, extLength = 0;
    float run = 0, all = 0;
    in.readI32(&declared);
    if (declared != length)
        return fail(errorText,
                    QObject::tr("frame length field %1 differs from its record length %2").arg(declared).arg(length));
    in.readI32(&id);
    in.readFloat(&run);
    in.readFloat(&all);
    if (!validTicks(run, MAX_TICKS) || !validTicks(all, MAX_TICKS))
        return fail(errorText, QObject::tr("frame %1 has an invalid time").arg(id));
    const char *description = in.current();
    in.skip(2 * MAX_DESCRIPTION_SIZE);
    in.readI32(&extLength);
    if (extLength < 0 || qint64(extLength) > in.remaining())
        return fail(errorText, QObject::tr("frame %1 extra data length %2 exceeds its record").arg(id).arg(extLength));

    m_nID = id;
    m_fRunTime = run;
    m_fAllTime = all;
    readUnits(description, m_szDescription, MAX_DESCRIPTION_SIZE);
    m_szDescription[MAX_DESCRIPTION_SIZE] = 0;
    m_extData = QByteArray(in.current(), extLength);
    return true;
}
