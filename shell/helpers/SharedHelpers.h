#pragma once
// Small free functions shared by the shell, the motion editor and the music
// timeline: text and code-page conversions, rounding, file names, growable
// byte buffers, the motor file reader and file/folder routines. They keep no
// state between calls and lock nothing.
#include "MotorTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

// ---- text and code pages ----
QString AppendUtf8(const QString &text, const char *utf8);
// One 16-bit unit per UTF-8 byte (exact for ASCII only); out holds 2L + 2 bytes.
int QStringToWideBytes(const QString &text, char *out);
QString WideBytesToQString(const char *data, unsigned length);
int WidenBytes(const char *data, int length, char *out);
// UTF-16LE without byte-order mark or terminator; out holds 2 x text.length() bytes.
int QStringToUtf16Bytes(void *out, const QString &text);
// Reads up to length bytes of UTF-16LE, stopping at the first zero unit.
QString Utf16BytesToQString(const void *data, unsigned length);
// *out gets a new[] zero-terminated array; returns the encoded length.
int QStringToGB2312(const QString &text, char **out);
int Utf8ToGB2312(const char *utf8, char **out);

// ---- numbers and file names ----
float RoundFloat(float x, int n);
qint64 GetFileSize(const QString &path);
// Only a dot inside the file name counts: "/a.b/song" + ".mvox" -> "/a.b/song.mvox".
QString ReplaceFileExtension(const QString &path, const QString &ext);

// ---- byte buffers ----
int AppendBytes(std::vector<char> *buffer, const void *data, int n);
// Patches bytes in place; false (nothing written) when the range is outside the content.
bool WriteBytesAt(std::vector<char> *buffer, int position, const void *data, int n);
int CopyBytesOut(const std::vector<char> *buffer, void *out);

// ---- motor file ----
// One record per Motor element (id from ID, angle from InitAngle), read by
// the shared motor file reader; nothing when the file is missing or refused.
void ReadMotorXml(const QString &path, std::vector<__stMotorInfo *> &list);
void FreeMotorList(std::vector<__stMotorInfo *> &list);
int GetRobotMotorCount();

// ---- files and folders ----
QString GetFileDirPath(const QString &path);
bool MakeDirIfMissing(const QString &path);
QString GetFileBaseName(const QString &path);
QString GetFileSuffix(const QString &path);
bool CopyFileReplace(const QString &from, const QString &to, bool replace);
qint64 ReadWholeFile(const QString &path, char **data, qint64 length);
QString JoinPath(const QString &folder, const QString &name);
// Writes through a temporary and renames: a failed write keeps the old file
// and reason (when given) receives the system's reason.
bool WriteWholeFile(const QString &path, const char *data, int length, QString *reason = nullptr);
// A failure message followed by its reason on a line of its own (the message
// alone when there is no reason).
QString appendReason(const QString &text, const QString &reason);
QStringList ListFiles(const QString &folder);
QStringList ListFilesContaining(const QString &folder, const QString &part);
// Deletes every file below folder (hidden ones too), keeps the folder tree,
// and never follows a symbolic link out of the folder.
void EmptyFolder(const QString &folder);
