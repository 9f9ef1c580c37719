/*
 * Streams a motor file's XML with QXmlStreamReader and fills one MotorFileEntry per Motor element.
 * parseMotorFile checks the size, then passes each start, end, text and other-node token to a
 * MotorFileWalk, which keeps a stack of visit flags and the field being collected. It stops on
 * excess depth or an XML error and drops the records in those cases. readMotorFile loads the bytes
 * through inputfile::read with the same size limit and hands them on.
 */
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

// Tag names match exactly and case-sensitively; any other name is not a field.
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

// Returns where a field's text goes inside entry, or null for Field::None.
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

namespace {

// The state of one walk over a motor file's elements, between two tokens.
class MotorFileWalk
{
public:
    explicit MotorFileWalk(std::vector<MotorFileEntry> &motors) : m_motors(motors)
    {
        m_visits.reserve(kMotorFileMaxDepth);
    }

    int depth() const { return int(m_visits.size()); }
    bool sawRoot() const { return m_sawRoot; }

    // Example with <Motors><Motor><ID>3</ID></Motor></Motors>: the root pushes true, Motor starts
    // entry 0 and pushes true, and ID sets m_field to that entry's id with m_fieldDepth 2 and
    // pushes false. The text at depth 3 is collected, and ending ID at depth 2 stores "3".
    void startElement(const QStringRef &name)
    {
        if (m_field)
            m_fieldText = false; // an element inside a field ends its text
        if (m_visits.empty()) {
            m_sawRoot = true;
            m_visits.push_back(true);
            return;
        }
        // Children of a skipped element are skipped too. A field element is pushed as skipped, so
        // no Motor can start while m_field is set, and emplace_back never moves the entry that
        // m_field points into.
        if (!m_visits.back()) {
            m_visits.push_back(false);
            return;
        }
        if (name == QLatin1String("Motor")) {
            startMotor();
            return;
        }
        const Field kind = fieldOf(name);
        // Fields outside any Motor, or in Motors past the limit, find m_current null and are
        // ignored.
        if (kind != Field::None && m_current) {
            m_field = slotOf(*m_current, kind);
            m_fieldDepth = depth();
            m_fieldText = true;
            m_haveText = false;
            m_text.clear();
        }
        m_visits.push_back(false);
    }

    void endElement()
    {
        m_visits.pop_back();
        // Only the end of the field's own element stores its text; an empty element never set
        // m_haveText, so the field keeps its value.
        if (m_field && depth() == m_fieldDepth) {
            if (m_haveText)
                *m_field = m_text;
            m_field = nullptr;
        }
    }

    void characters(const QStringRef &text)
    {
        // Only text directly inside the field counts, and several text tokens in a row, as around
        // a CDATA section, are joined.
        if (m_field && m_fieldText && depth() == m_fieldDepth + 1) {
            m_haveText = true;
            m_text += text;
        }
    }

    // A comment, processing instruction or entity reference inside a field
    // ends its text.
    void otherNode()
    {
        if (m_field)
            m_fieldText = false;
    }

private:
    void startMotor()
    {
        // Motors past the 256th are still visited so their nesting is tracked, but their fields
        // have no record to go to.
        if (int(m_motors.size()) < kMotorFileMaxMotors) {
            m_motors.emplace_back();
            m_current = &m_motors.back();
        } else {
            m_current = nullptr;
        }
        m_visits.push_back(true);
    }

    std::vector<MotorFileEntry> &m_motors;
    // One flag per open element: whether its children are visited.
    std::vector<bool> m_visits;
    MotorFileEntry *m_current = nullptr;
    // The field element being read, its depth and whether its text still counts.
    std::optional<QString> *m_field = nullptr;
    int m_fieldDepth = 0;
    bool m_fieldText = false;
    bool m_haveText = false;
    QString m_text;
    bool m_sawRoot = false;
};

} // namespace

bool parseMotorFile(const QByteArray &bytes, std::vector<MotorFileEntry> &motors, QString *error)
{
    motors.clear();
    if (bytes.size() > kMotorFileMaxBytes)
        return fail(error, MotorFileReaderText::tr("the motor file is too large (%1 bytes; at most %2)")
                               .arg(bytes.size())
                               .arg(kMotorFileMaxBytes));

    QXmlStreamReader xml(bytes);
    MotorFileWalk walk(motors);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The check comes before the push, so at most kMotorFileMaxDepth elements are ever
            // open.
            if (walk.depth() >= kMotorFileMaxDepth) {
                motors.clear();
                return fail(error, MotorFileReaderText::tr("the motor file is nested more than %1 levels deep")
                                       .arg(kMotorFileMaxDepth));
            }
            walk.startElement(xml.name());
        } else if (token == QXmlStreamReader::EndElement) {
            walk.endElement();
        } else if (token == QXmlStreamReader::Characters) {
            walk.characters(xml.text());
        } else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction ||
                   token == QXmlStreamReader::EntityReference) {
            walk.otherNode();
        }
    }
    // After an error atEnd turns true and the loop ends; the records gathered up to that point are
    // dropped.
    if (xml.hasError()) {
        motors.clear();
        return fail(error, MotorFileReaderText::tr("the motor file is not valid XML (line %1, column %2: %3)")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(xml.errorString()));
    }
    if (!walk.sawRoot())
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
