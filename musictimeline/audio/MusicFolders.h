#pragma once
// Clean-up of the program's music folder and WAV copy folder.
#include <QString>

class MusicFolders
{
public:
    // Deletes every file below folder, descending into its subfolders, which
    // stay. Only the music folder and the wave folder are cleaned, never
    // through a symbolic link: a link found inside is removed itself, and a
    // folder that is itself a link is left alone. False when folder is not
    // one of the two (nothing is deleted) or a file could not be deleted.
    // The file keep (when given) stays.
    static bool RemoveFilesIn(const QString &folder, const QString &keep = QString());
};
