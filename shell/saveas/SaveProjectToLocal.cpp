#include "SaveProjectToLocal.h"

#include "CConfigs.h"
#include "MirvoRobotLog.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <shell/helpers/AtomicSave.h>
#include <shell/helpers/SharedHelpers.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

// This file's texts, in the translation context "SaveProjectToLocal".
class SaveProjectText
{
    Q_DECLARE_TR_FUNCTIONS(SaveProjectToLocal)
};

const char *const kProjectExtension = ".mvox";
const char *const kMusicExtension = ".mp3";
} // namespace

QString projectFilePath(const SaveAsInfo &info)
{
    return CConfigs::getFilePath(info.folder, info.name + QLatin1String(kProjectExtension));
}

QString musicPathBesideProject(const QString &projectPath)
{
    const QFileInfo project(projectPath);
    const QString folder = projectPath.left(projectPath.size() - project.fileName().size());
    return folder + project.completeBaseName() + QLatin1String(kMusicExtension);
}

bool copyFileSafely(const QString &from, const QString &to, QString *reason)
{
    if (from.isEmpty() || to.isEmpty() || QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
        return false;
    return copyFileAtomically(from, to, reason);
}

bool SaveProjectToLocal(IKVXMotionEditor *editor, SaveAsInfo *info, QString *reason)
{
    if (!editor || !info || info->name.isEmpty() || info->folder.isEmpty())
        return false;

    const QString projectPath = projectFilePath(*info);
    // Every failure is logged and handed to the caller, who shows it.
    const auto failed = [&](const QString &why) {
        MirvoRobotLog::getInstance()->printError(
            QStringLiteral("Saving the project %1 failed: %2").arg(projectPath, why));
        if (reason)
            *reason = why;
        return false;
    };
    char *data = nullptr;
    int length = 0;
    const bool haveData = editor->GetData(&data, &length);
    const std::unique_ptr<char[]> release(data);
    if (!haveData || !data || length <= 0)
        return failed(SaveProjectText::tr("The project has no data to write."));

    // The folder first, so that a folder that cannot be made is named as such.
    QString why;
    if (!makeFolderFor(projectPath, &why))
        return failed(why);
    // The music goes next: when it cannot be written (a full disk, most
    // often, as it is the larger file) the save fails before the project
    // file is touched, so the previous project and its music stay a pair.
    QStringList music;
    const QFileInfoList entries = QDir(CConfigs::getLocalMusicDir()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (entry.suffix().compare(QLatin1String(kMusicExtension + 1), Qt::CaseInsensitive) == 0)
            music << entry.absoluteFilePath();
    QString musicCopy;
    if (music.size() == 1) {
        musicCopy = musicPathBesideProject(projectPath);
        if (!copyFileSafely(music.first(), musicCopy, &why))
            return failed(SaveProjectText::tr("The music cannot be copied to %1: %2")
                              .arg(QDir::toNativeSeparators(musicCopy), why));
    }

    if (!WriteWholeFile(projectPath, data, length, &why))
        return failed(why);
    if (!musicCopy.isEmpty())
        info->musicFile = musicCopy;
    return true;
}
