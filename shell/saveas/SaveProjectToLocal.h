#pragma once
// The local save of a project: the editor's container as
// "<folder>/<name>.mvox" and the music copy beside it.
#include "SaveAsInfo.h"

#include <QString>

class IKVXMotionEditor;

// Writes the project of editor under info's folder and name (the folder is
// created when missing; a failed write keeps the previous file). When the
// music folder holds exactly one ".mp3" file it is copied beside the project
// as "<name>.mp3" first, and info's music file names the copy. True when the
// project file and its music were written; a music copy that fails fails the
// save before the project file is touched. Otherwise reason (when given)
// holds the file and the system's reason, which are also logged.
bool SaveProjectToLocal(IKVXMotionEditor *editor, SaveAsInfo *info, QString *reason = nullptr);

// Path of the project file of info: folder joined with name + ".mvox".
QString projectFilePath(const SaveAsInfo &info);

// The music file beside a project file: the project's whole file name with
// its last extension replaced, "dance.v2.mvox" -> "dance.v2.mp3".
QString musicPathBesideProject(const QString &projectPath);

// Copies from to to through a temporary file, replacing to only when the
// whole copy was written (copyFileAtomically); false for two names of one
// file. reason (when given) receives why a copy failed.
bool copyFileSafely(const QString &from, const QString &to, QString *reason = nullptr);
