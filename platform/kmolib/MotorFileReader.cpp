#include "MotorFileReader.h"

#include "InputFile.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

// This file's texts, in the translation context "MotorFileReader".
class MotorFileReaderText
{
    Q_DECLARE_TR_FUNCTIONS(MotorFileReader)
};

enum class Field { None, Id, Name, InitAngle, Offset, Axis, MaxAngle };

Field fieldOf(const QStringRef &tag)
{
    if (tag == QLatin1String("ID"))
        return Field::Id;
    if (tag == QLatin1String("Name"))
        return Field::Name;
    if (tag == QLatin1String("InitAngle"))
        return Field::InitAngle;
    if (tag == QLatin1String("Offset"))
        return Field::Offset;
    if (tag == QLatin1String("Axis"))
        return Field::Axis;
    if (tag == QLatin1String("MaxAngle"))
        return Field::MaxAngle;
    return Field::None;
}

std::optional<QString> *slotOf(MotorFileEntry &entry, Field field)
{
    switch (field) {
    case Field::Id:
        return &entry.id;
    case Field::Name:
        return &entry.name;
    case Field::InitAngle:
        return &entry.initAngle;
    case Field::Offset:
        return &entry.offset;
    case Field::Axis:
        return &entry.axis;
    case Field::MaxAngle:
        return &entry.maxAngle;
    case Field::None:
        break;
    }
    return nullptr;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool parseMotorFile(const QByteArray &bytes, std::vector<MotorFileEntry> &motors, QString *error)
{
    motors.clear();
    if (bytes.size() > kMotorFileMaxBytes)
        return fail(error, MotorFileReaderText::tr("the motor file is too large (%1 bytes; at most %2)")
                               .arg(bytes.size())
                               .arg(kMotorFileMaxBytes));

    QXmlStreamReader xml(bytes);
    // One flag per open element: whether its children are visited.
    std::vector<bool> visits;
    visits.reserve(kMotorFileMaxDepth);
    MotorFileEntry *current = nullptr;
    // The field element being read, its depth and whether its text still counts.
    std::optional<QString> *field = nullptr;
    int fieldDepth = 0;
    bool fieldText = false;
    bool haveText = false;
    QString text;
    bool sawRoot = false;

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (int(visits.size()) >= kMotorFileMaxDepth) {
                motors.clear();
                return fail(error, MotorFileReaderText::tr("the motor file is nested more than %1 levels deep")
                                       .arg(kMotorFileMaxDepth));
            }
            if (field)
                fieldText = false; // an element inside a field ends its text
            if (visits.empty()) {
                sawRoot = true;
                visits.push_back(true);
                continue;
            }
            if (!visits.back()) {
                visits.push_back(false);
                continue;
            }
            if (xml.name() == QLatin1String("Motor")) {
                if (int(motors.size()) < kMotorFileMaxMotors) {
                    motors.emplace_back();
                    current = &motors.back();
                } else {
                    current = nullptr;
                }
                visits.push_back(true);
                continue;
            }
            const Field kind = fieldOf(xml.name());
            if (kind != Field::None && current) {
                field = slotOf(*current, kind);
                fieldDepth = int(visits.size());
                fieldText = true;
                haveText = false;
                text.clear();
            }
            visits.push_back(false);
        } else if (token == QXmlStreamReader::EndElement) {
            visits.pop_back();
            if (field && int(visits.size()) == fieldDepth) {
                if (haveText)
                    *field = text;
                field = nullptr;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (field && fieldText && int(visits.size()) == fieldDepth + 1) {
                haveText = true;
                text += xml.text();
            }
        } else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction ||
                   token == QXmlStreamReader::EntityReference) {
            if (field)
                fieldText = false;
        }
    }
    if (xml.hasError()) {
        motors.clear();
        return fail(error, MotorFileReaderText::tr("the motor file is not valid XML (line %1, column %2: %3)")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(xml.errorString()));
    }
    if (!sawRoot)
        return fail(error, MotorFileReaderText::tr("the motor file has no root element"));
    return true;
}

bool readMotorFile(const QString &path, std::vector<MotorFileEntry> &motors, QString *error)
{
    motors.clear();
    QByteArray bytes;
    QString reason;
    if (!inputfile::read(path, kMotorFileMaxBytes, &bytes, &reason))
        return fail(error, MotorFileReaderText::tr("cannot read the motor file %1: %2").arg(path, reason));
    return parseMotorFile(bytes, motors, error);
}
