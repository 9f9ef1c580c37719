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

} // namespace ActionDataRevision
