#pragma once
// Reader of the robot's motor file ("Mirvok7.xml"): one record per Motor
// element of the root, in document order. No OpenGL and no scene here.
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

// Largest motor file read (bytes) and most Motor elements taken.
constexpr qint64 kMotorFileMaxBytes = 1024 * 1024;
constexpr int kMotorFileMaxMotors = 256;

// Parses the file image. The count of records is the number of Motor
// elements (the rule of every reader of this file). False with a reason when
// the image is too large or not well-formed XML, or has no root element.
bool ParseMotorXml(const QByteArray &bytes, std::vector<MotorFileRecord> &records, QString *error = nullptr);

// Reads and parses a file; false when it cannot be opened or parsed.
bool ReadMotorXmlFile(const QString &path, std::vector<MotorFileRecord> &records, QString *error = nullptr);

// "Axis" text to its code: the first 99 characters split at commas, each
// component a decimal number truncated to an integer, a missing one 0.
int MotorAxisCode(const QByteArray &text);
