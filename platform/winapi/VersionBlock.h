#pragma once
// The executable's version record.
//
// On Windows the product name, version and copyright live in the version
// resource of the .exe. Here the build writes the same strings into a marked
// block inside the binary (see MIRVO_DEFINE_VERSION_BLOCK); the reader scans a
// file for that block, so any program built with a block can be queried by path.
//
// Block layout: the marker, a NUL, then "Key\0Value\0" pairs, ended by an
// empty key. The marker is assembled at run time by the reader so that the
// reader's own code never contains it.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace winapi {

// The eight strings, in the order the version record lists them.
inline constexpr const char *kVersionFieldNames[8] = {"FileDescription",  "InternalName", "LegalCopyright",
                                                      "OriginalFilename", "ProductName",  "ProductVersion",
                                                      "CompanyName",      "FileVersion"};

// Returns the marker text that opens a version block.
QByteArray versionBlockMarker();

// Builds the bytes of a version block holding the given strings (used by the
// build-time generator and by tests that make fixture binaries).
QByteArray encodeVersionBlock(const QMap<QString, QString> &strings);

// Reads the version block of the file at path: the file is read front to
// back in pieces and reading stops at the first well-formed block (one whose
// pairs end within 64 KiB of its marker, or before the end of the file).
// False when the file cannot be read or holds no well-formed block; strings
// then stays unchanged.
bool readVersionBlock(const QString &path, QMap<QString, QString> *strings);

} // namespace winapi

// Fills fields[0..7] with FileDescription .. FileVersion of the file's version
// record. True when a record was found; a string that the record lacks leaves
// its field unchanged. False (fields unchanged) when the file has no record.
bool ReadFileVersionInfo(const QString &filePath, QString fields[8]);
