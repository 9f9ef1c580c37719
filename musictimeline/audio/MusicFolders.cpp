/*
 * Deletes files below the music folder or the wave folder: RemoveFilesIn checks the folder, then
 * removeBelow recurses, removing symbolic links themselves and every file but keep while
 * subfolders stay.
 */
#include "MusicFolders.h"

#include "CConfigs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool removeBelow(const QString &folder, const QString &keep)
{
    bool ok = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The removal is called before "&& ok", so each entry is still tried after an earlier failure;
    // ok only records that one failed.
    for (const QFileInfo &entry : entries) {
        // Checked before isDir, so a link to a folder is never descended into.
        if (entry.isSymLink())
            ok = QFile::remove(entry.absoluteFilePath()) && ok; // the link, not what it names
        else if (entry.isDir())
            ok = removeBelow(entry.absoluteFilePath(), keep) && ok;
        else if (QDir::cleanPath(entry.absoluteFilePath()) != keep)
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return ok;
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

bool MusicFolders::RemoveFilesIn(const QString &folder, const QString &keep)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return false;
    // Both sides are made absolute and cleaned, so relative or dotted spellings of the same folder
    // still match.
    if (!sameFolder(folder, CConfigs::getLocalMusicDir()) && !sameFolder(folder, CConfigs::getLocalWaveDir()))
        return false;
    return removeBelow(info.absoluteFilePath(),
                       keep.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(keep).absoluteFilePath()));
}
