#pragma once
// "CopyData": the frame table's copy buffer (never the system clipboard).
//
//   frame copy: int32 count, then count records {int32 length L; L bytes of
//               the frame's BlockData}; little-endian
//   cell copy:  the int32 0 alone (the cell values stay with the frame table)
//   empty:      nothing was copied
#include "CActionBlockData.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class FrameCopyFormat
{
public:
    static const char kMimeType[]; // "CopyData"

    enum Kind { eEmpty, eFrames, eCells };

    // Frames in the given order (null entries are left out).
    static QByteArray EncodeFrames(const std::vector<const CActionBlockData *> &frames);
    // The cell copy marker (int32 0).
    static QByteArray EncodeCells();

    // Reads a copy. eEmpty for no bytes, eCells for the marker, eFrames with
    // the frames (ids as copied) otherwise. All or nothing: a negative count,
    // a record that runs past the end, a count that does not match the
    // records or a record that is no sound BlockData gives false, frames
    // untouched and errorText set. Records of length 0 are skipped.
    static bool Decode(const QByteArray &bytes, Kind *kind, std::vector<std::unique_ptr<CActionBlockData>> *frames,
                       QString *errorText = nullptr);
};
