#pragma once
// The one reader of the robot's motor file ("Mirvok7.xml"). The file is
// streamed, never built into a tree, so its size and nesting depth are bounded
// before they can cost memory or stack. Each caller turns the field texts
// into the numbers it needs.
//
// Walk: the children of the root element are visited; a "Motor" element
// starts a new record and its own children are visited the same way; the
// field elements ("ID", "Name", "InitAngle", "Offset", "Axis", "MaxAngle")
// fill the record started last (field elements before the first Motor are
// ignored); any other element is skipped with everything in it. A field takes
// the text that comes first inside its element; an element whose first child
// is not text leaves the field as it was.
#include "kmolib_global.h"
#include <QString>
#include <optional>
#include <vector>

struct MotorFileEntry
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> initAngle;
    std::optional<QString> offset;
    std::optional<QString> axis;
    std::optional<QString> maxAngle;
};

// Largest motor file read (bytes), deepest element nesting and most Motor
// elements taken.
constexpr qint64 kMotorFileMaxBytes = 1024 * 1024;
constexpr int kMotorFileMaxDepth = 64;
constexpr int kMotorFileMaxMotors = 256;

// Parses a file image. False with a reason (and no records) when the image is
// too large, not well-formed XML, nested too deeply or has no root element.
KMOLIB_EXPORT bool parseMotorFile(const QByteArray &bytes, std::vector<MotorFileEntry> &motors,
                                  QString *error = nullptr);

// Reads and parses the file; also false when it is missing, unreadable, not a
// regular file or too large.
KMOLIB_EXPORT bool readMotorFile(const QString &path, std::vector<MotorFileEntry> &motors, QString *error = nullptr);
