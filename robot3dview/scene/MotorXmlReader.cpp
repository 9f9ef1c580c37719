#include "MotorXmlReader.h"

#include <QDomDocument>
#include <QFile>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Decimal number as by atof; non-finite or unreadable values give 0.
double toNumber(const QByteArray &text, bool *finite = nullptr)
{
    const QByteArray t = text.trimmed();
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
    const long long v = std::strtoll(t.constData(), nullptr, 10);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int truncToInt(double v)
{
    if (!(std::fabs(v) < 1e9))
        return 0;
    return static_cast<int>(std::trunc(v));
}

} // namespace

int MotorAxisCode(const QByteArray &text)
{
    const QList<QByteArray> parts = text.left(99).split(',');
    int code = 0;
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        code += (i + 1) * truncToInt(toNumber(parts[i]));
    return code;
}

bool ParseMotorXml(const QByteArray &bytes, std::vector<MotorFileRecord> &records, QString *error)
{
    records.clear();
    if (bytes.size() > kMotorFileMaxBytes) {
        if (error)
            *error = QStringLiteral("the motor file is too large");
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(bytes, false, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("the motor file is not valid XML (line %1, column %2: %3)")
                         .arg(line)
                         .arg(column)
                         .arg(message);
        return false;
    }
    const QDomElement root = doc.documentElement();
    if (root.isNull()) {
        if (error)
            *error = QStringLiteral("the motor file has no root element");
        return false;
    }
    for (QDomElement motor = root.firstChildElement(QStringLiteral("Motor")); !motor.isNull();
         motor = motor.nextSiblingElement(QStringLiteral("Motor"))) {
        if (static_cast<int>(records.size()) >= kMotorFileMaxMotors)
            break;
        MotorFileRecord rec;
        for (QDomElement e = motor.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            const QByteArray text = e.text().toLatin1();
            if (tag == QLatin1String("ID")) {
                rec.id = toInt(text);
            } else if (tag == QLatin1String("Name")) {
                rec.name = text.toStdString();
                rec.hasName = true;
            } else if (tag == QLatin1String("InitAngle")) {
                rec.initAngle = static_cast<float>(toNumber(text));
            } else if (tag == QLatin1String("Offset")) {
                rec.offset = static_cast<float>(toNumber(text));
            } else if (tag == QLatin1String("Axis")) {
                rec.axisCode = MotorAxisCode(text);
            }
        }
        // Angles beyond any servo's reach would only overflow later sums.
        if (!(std::fabs(rec.initAngle) <= 1e6f))
            rec.initAngle = 0.0f;
        if (!(std::fabs(rec.offset) <= 1e6f))
            rec.offset = 0.0f;
        records.push_back(std::move(rec));
    }
    return true;
}

bool ReadMotorXmlFile(const QString &path, std::vector<MotorFileRecord> &records, QString *error)
{
    records.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMotorFileMaxBytes) {
        if (error)
            *error = QStringLiteral("the motor file %1 is too large").arg(path);
        return false;
    }
    return ParseMotorXml(file.read(kMotorFileMaxBytes + 1), records, error);
}
