#pragma once
// The form in which groups and undo snapshots keep a GroupData record in
// memory: the same bytes with their runs of zero bytes squeezed out. A pose
// is mostly small numbers in 32-bit fields and a description mostly unused
// units, so a typical record keeps under half its size. Internal to the data
// model; never written to a file.
//
//   bytes 0-15   the record's first 16 bytes as they are (its length, id,
//                start and end time), so they read as in the record itself
//   bytes 16-19  the record's full length (32-bit little-endian)
//   then         tokens for the rest: one byte (L << 4) | Z, then L bytes
//                taken as they are, then Z zero bytes left out (L, Z 0-15)
//
// A record shorter than 16 bytes is kept as it is. Packing is a function of
// the record's bytes (the encoder is greedy and deterministic), so two packed
// records are equal exactly when the records are; equal records outside the
// start and end time have equal packed bytes outside bytes 8-15.
#include <QByteArray>

namespace PackedRecord {

constexpr int kPlainBytes = 16;

// The packed form of the length bytes at record.
QByteArray Pack(const char *record, qint64 length);
// The length of the record a packed form holds.
qint64 RecordLength(const QByteArray &packed);
// Writes the record (RecordLength(packed) bytes) at out and returns the place
// after it. A damaged packed form never writes past that length.
char *UnpackTo(const QByteArray &packed, char *out);
QByteArray Unpack(const QByteArray &packed);
// Whether the record at record (length bytes) is the packed one apart from
// bytes 8-15 (the start and end time).
bool SameApartFromTimes(const QByteArray &packed, const char *record, qint64 length);
// Whether two packed forms hold the same record apart from the start and end
// time (the same bytes outside bytes 8-15).
bool SameKeptApartFromTimes(const QByteArray &a, const QByteArray &b);

} // namespace PackedRecord
