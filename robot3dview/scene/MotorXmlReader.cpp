/*
 * Turns the shared reader's Motor entries into the 3D view's numeric records, one for each entry
 * and in the same order. Text fields are parsed leniently: unreadable or non-finite numbers become
 * 0, integers are clamped to the int range, and huge angles are zeroed. Both entry points clear
 * the output first, so when reading fails the caller gets an empty vector.
 */
#include "MotorXmlReader.h"

#include <QList>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Decimal number as by atof; non-finite or unreadable values give 0.
double toNumber(const QByteArray &text, bool *finite = nullptr)
{
    const QByteArray t = text.trimmed();
    // strtod stops at the first character it cannot read and gives 0 when it reads nothing, so
    // "12abc" gives 12 and "abc" gives 0. An "inf" or "nan" result is then turned into 0.
    const double v = std::strtod(t.constData(), nullptr);
    const bool ok = std::isfinite(v);
    if (finite)
        *finite = ok;
    return ok ? v : 0.0;
}

// Integer as by atoi, kept within the int range.
int toInt(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    // strtoll saturates at the long long limits. The checks below then clamp to int, so
    // "3000000000" gives INT_MAX.
    const long long v = std::strtoll(t.constData(), nullptr, 10);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int truncToInt(double v)
{
    // This test also catches NaN, since a comparison with NaN is false. NaN and magnitudes of 1e9
    // or more give 0.
    if (!(std::fabs(v) < 1e9))
        return 0;
    return static_cast<int>(std::trunc(v));
}

} // namespace

int motorAxisCode(const QByteArray &text)
{
    const QList<QByteArray> parts = text.left(99).split(',');
    int code = 0;
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        code += (i + 1) * truncToInt(toNumber(parts[i]));
    return code;
}

namespace {

// The 3D view's record of one motor; missing fields stay zero, the name unset.
MotorFileRecord toRecord(const MotorFileEntry &motor)
{
    MotorFileRecord rec;
    if (motor.id)
        rec.id = toInt(motor.id->toLatin1());
    if (motor.name) {
        rec.name = motor.name->toLatin1().toStdString();
        rec.hasName = true;
    }
    if (motor.initAngle)
        rec.initAngle = static_cast<float>(toNumber(motor.initAngle->toLatin1()));
    if (motor.offset)
        rec.offset = static_cast<float>(toNumber(motor.offset->toLatin1()));
    if (motor.axis)
        rec.axisCode = motorAxisCode(motor.axis->toLatin1());
    // Angles beyond any servo's reach would only overflow later sums.
    if (!(std::fabs(rec.initAngle) <= 1e6f))
        rec.initAngle = 0.0f;
    // A finite double too large for float becomes infinity in the cast above; this test resets
    // that case to 0 as well.
    if (!(std::fabs(rec.offset) <= 1e6f))
        rec.offset = 0.0f;
    return rec;
}

void toRecords(const std::vector<MotorFileEntry> &motors, std::vector<MotorFileRecord> &records)
{
    records.reserve(motors.size());
    for (const MotorFileEntry &motor : motors)
        records.push_back(toRecord(motor));
}

} // namespace

bool parseMotorXml(const QByteArray &bytes, std::vector<MotorFileRecord> &records, QString *error)
{
    records.clear();
    std::vector<MotorFileEntry> motors;
    if (!parseMotorFile(bytes, motors, error))
        return false;
    toRecords(motors, records);
    return true;
}

bool readMotorXmlFile(const QString &path, std::vector<MotorFileRecord> &records, QString *error)
{
    records.clear();
    std::vector<MotorFileEntry> motors;
    if (!readMotorFile(path, motors, error))
        return false;
    toRecords(motors, records);
    return true;
}
