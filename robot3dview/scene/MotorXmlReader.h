#pragma once
// The 3D view's records of the robot's motor file ("Mirvok7.xml"): one per
// Motor element, in document order, read by the shared motor file reader.
// No OpenGL and no scene here.
#include "MotorFileReader.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

struct MotorFileRecord
{
    int id = 0;
    bool hasName = false;
    std::string name; // node of the model that this servo turns
    float initAngle = 0.0f;
    float offset = 0.0f;
    int axisCode = 0; // x + 2y + 3z of "Axis"
};

// Parses the file image. The count of records is the number of Motor
// elements (the rule of every reader of this file). False with a reason when
// the shared reader refuses the image.
bool parseMotorXml(const QByteArray &bytes, std::vector<MotorFileRecord> &records, QString *error = nullptr);

// Reads and parses a file; false with a reason when it is missing, not a
// regular file, too large or refused by the parser.
bool readMotorXmlFile(const QString &path, std::vector<MotorFileRecord> &records, QString *error = nullptr);

// What every table built from the motor file keeps of a record: the servo,
// its axis and offset, and the joint it turns.
template <typename Record> void copyMotorIdentity(const MotorFileRecord &from, Record &to)
{
    to.id = from.id;
    to.axisCode = from.axisCode;
    to.offset = from.offset;
    to.hasName = from.hasName;
    to.name = from.name;
}

// The first record of such a table that names the joint name, or null.
template <typename Record> Record *findNamedRecord(std::vector<Record> &records, const char *name)
{
    if (!name)
        return nullptr;
    for (auto &r : records)
        if (r.hasName && r.name == name)
            return &r;
    return nullptr;
}

// "Axis" text to its code: the first 99 characters split at commas, each
// component a decimal number truncated to an integer, a missing one 0.
int motorAxisCode(const QByteArray &text);
