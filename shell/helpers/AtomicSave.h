#pragma once
// Whole-file writes that never destroy the previous file: the bytes go to a
// temporary file beside the target, which is synced to disk and renamed over
// the target; then the folder is synced so the rename survives a power cut.
//
// The temporary is named ".<file name>.mirvo-save-XXXXXX" (X letters and
// digits). A save that was killed before its rename leaves one behind; the next
// save of the same file removes such leftovers.
#include <QString>

// Writes length bytes of data to path as described. False on any failure, with
// the system's reason (e.g. "No space left on device") in reason when given;
// the previous file is then unchanged. A missing folder is created first.
bool saveBytesAtomically(const QString &path, const char *data, qint64 length, QString *reason = nullptr);

// Copies the file from to to in the same way, streaming it in chunks: to is
// replaced only once the whole copy is on disk. False on any failure, with the
// reason (a source that cannot be read is named; a write gives the system's
// reason); to is then unchanged and no temporary is left behind.
bool copyFileAtomically(const QString &from, const QString &to, QString *reason = nullptr);

// Creates the folder that is to hold path, with its missing parents. False
// when it cannot, with a reason that names the folder.
bool makeFolderFor(const QString &path, QString *reason = nullptr);

// Removes the leftover temporaries of path that are at least minAgeSeconds
// old (a younger one may belong to a save in progress in another process).
// Returns how many were removed.
int removeStaleSaveFiles(const QString &path, int minAgeSeconds = 60);

// The name pattern of the temporaries of path (for tests and clean-up).
QString saveFilePattern(const QString &path);
