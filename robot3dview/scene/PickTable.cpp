/*
 * Builds the scene's pick table from the motor file and turns a mouse drag into a model angle for
 * one servo. Each record starts with both its drag-start angle and its latest angle set to
 * initAngle + offset. dragTargetAngle reads the drag-start angle of the dragged record and, for
 * the two fifth leg joints, the drag-start angle of the opposite joint as well.
 */
#include "PickTable.h"

#include "MotorXmlReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool readPickTable(const char *path, std::vector<PickRecord> &table)
{
    table.clear();
    std::vector<MotorFileRecord> file;
    if (!path || !readMotorXmlFile(QString::fromUtf8(path), file))
        return false;
    table.reserve(file.size());
    for (const auto &f : file) {
        PickRecord r;
        copyMotorIdentity(f, r);
        r.dragStartAngle = r.latestAngle = f.initAngle + f.offset;
        table.push_back(std::move(r));
    }
    return true;
}

PickRecord *findPickRecord(std::vector<PickRecord> &table, const char *name)
{
    return findNamedRecord(table, name);
}

const PickRecord *findPickRecord(const std::vector<PickRecord> &table, const char *name)
{
    // Forwards to the non-const lookup, which only reads the table.
    return findPickRecord(const_cast<std::vector<PickRecord> &>(table), name);
}

bool isReversedDragServo(int id)
{
    switch (id) {
    case 1:
    case 5:
    case 6:
    case 8:
    case 11:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

bool isHorizontalDragJoint(const std::string &name)
{
    return name == "rightleg5" || name == "leftleg5";
}

int dragTargetAngle(const std::vector<PickRecord> &table, const PickRecord &rec, int d, int max)
{
    max = std::max(0, max);
    // A negative max is first raised to 0, which gives a zero step and the one-point range [o, o].
    const long long step = std::clamp<long long>(d, -max, max);
    const double start = rec.dragStartAngle;
    // Worked example with max 180, start 40.6 and offset 10.3: d = 250 becomes a step of 180,
    // giving 220.6, truncated to 220. For a reversed servo it gives -139.4, truncated to -139.
    long long w = static_cast<long long>(std::trunc(isReversedDragServo(rec.id) ? start - step : start + step));
    const long long o = static_cast<long long>(std::trunc(rec.offset));
    // Both results are clamped to [10, 190], so 220 becomes 190 and -139 becomes 10.
    w = std::clamp<long long>(w, o, o + max);
    // rightleg5 is capped at leftleg5's drag-start angle, and leftleg5 is held at or above
    // rightleg5's. The check is skipped when the other joint is missing.
    if (rec.name == "rightleg5") {
        if (const PickRecord *other = findPickRecord(table, "leftleg5"))
            w = std::min<long long>(w, static_cast<long long>(std::trunc(other->dragStartAngle)));
    } else if (rec.name == "leftleg5") {
        if (const PickRecord *other = findPickRecord(table, "rightleg5"))
            w = std::max<long long>(w, static_cast<long long>(std::trunc(other->dragStartAngle)));
    }
    return int(w);
}
