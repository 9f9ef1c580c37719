#pragma once
// Revision stamps of the action data model. Internal to the data model.
//
// Every frame and group carries the stamp of its last change. Stamps come
// from one counter for the whole process, so a stamp is never handed out
// twice and every change gives a value above every stamp seen before: a
// group whose own stamp and whose frames' stamps are all unchanged has not
// changed, also when frames were deleted and others made in the meantime.
#include <QtGlobal>
#include <cstring>

namespace ActionDataRevision {

// A new stamp, above every stamp handed out before (thread-safe).
quint64 next();

// Whether two times are stored as the same bytes (a setter that keeps them
// is no change).
inline bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool sameBits(int a, int b)
{
    return a == b;
}

// The setter of one field of a frame or group: stores value and gives
// revision a new stamp, unless the field already holds the same bytes.
template <typename T> void assignAndTouch(T &field, T value, quint64 &revision)
{
    if (sameBits(field, value))
        return;
    field = value;
    revision = next();
}

} // namespace ActionDataRevision
