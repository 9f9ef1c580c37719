#pragma once
// File rules of the template library: which names may become template files,
// how a file is matched to its template, and reading, writing, backing up and
// restoring ".tpl" files. Each call works on the files it is given and keeps
// no state.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TemplateStore {

// The template file extension, with its dot.
extern const char kSuffix[]; // ".tpl"

// A name the user typed may become a file name: not empty, no path
// separators, no "..", none of : * ? " < > | and no control characters, and
// not ending in a dot or a space (names a file system cannot hold).
bool IsValidName(const QString &name);
// The message that refuses a name IsValidName rejects.
QString InvalidNameMessage();

// The template's name of a file: the whole file name without its last
// extension ("walk.v2.tpl" -> "walk.v2").
QString NameOf(const QString &path);
// True for a file whose last extension is "tpl" in any letter case.
bool HasTemplateSuffix(const QString &path);
// folder + "/" + name + ".tpl" with native separators.
QString PathFor(const QString &folder, const QString &name);
// True when path names a file directly inside folder.
bool IsInside(const QString &folder, const QString &path);

// The template files of folder (hidden ones included, symbolic links left
// out), smallest first, as full paths with native separators.
QStringList Scan(const QString &folder);
// The first file of folder (sorted by name) whose template name equals name
// ignoring letter case; empty when there is none.
QString FindByName(const QString &folder, const QString &name);

// Writes a template file of groupData through a temporary file, so a failed
// write leaves an older file of that name as it was. False (errorText set)
// when nothing was written.
bool Write(const QString &path, const char *groupData, int length, QString *errorText = nullptr);
// Reads and checks a template file; groupData gets the group bytes. False
// (errorText set) for a missing, unreadable, oversized or invalid file.
bool Read(const QString &path, QByteArray *groupData, QString *errorText = nullptr);
// Copies the file from to to through a temporary file; the copy is written
// completely or not at all. False when from cannot be read or to not written.
bool CopyFile(const QString &from, const QString &to);

} // namespace TemplateStore
