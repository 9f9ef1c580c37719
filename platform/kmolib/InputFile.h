#pragma once
// Opening files that come from outside (projects, scripts, templates, robot
// files). Only regular files are opened: a FIFO would block the open until a
// writer appears, and a device or socket never ends. A size limit is checked
// before anything is read.
#include "kmolib_global.h"
#include <QByteArray>
#include <QFile>
#include <QString>

namespace inputfile {

// No size limit.
constexpr qint64 kAnySize = -1;

// The most a whole-file read can hold in memory: one QByteArray, whose size
// is an int less its own header, rounded down to whole MiB (2047 MiB).
constexpr qint64 kMaxWholeRead = 2047 * qint64(1024 * 1024);

// Opens path read-only into file when it names a regular file (a link to one
// counts) of at most maxBytes. On refusal file stays closed and reason (when
// given) says why, in words a user can act on.
KMOLIB_EXPORT bool open(QFile &file, const QString &path, qint64 maxBytes, QString *reason = nullptr);

// The same test without keeping the file open; size receives the file's size.
KMOLIB_EXPORT bool check(const QString &path, qint64 maxBytes, QString *reason = nullptr, qint64 *size = nullptr);

// Reads the whole file under the same rules (and at most kMaxWholeRead
// bytes); false when it is refused or cannot be read completely.
KMOLIB_EXPORT bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason = nullptr);

} // namespace inputfile
