#include "SaveProjectToLocal.h"

#include "CConfigs.h"
#include "MirvoRobotLog.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <shell/helpers/SharedHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

namespace {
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

bool copyFileSafely(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty() || QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QString dir = QFileInfo(to).absolutePath();
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = source.read(chunk, sizeof chunk);
        if (got < 0) {
            target.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (target.write(chunk, got) != got) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

bool SaveProjectToLocal(IKVXMotionEditor *editor, SaveAsInfo *info, QString *reason)
{
    if (!editor || !info || info->name.isEmpty() || info->folder.isEmpty())
        return false;

    const QString projectPath = projectFilePath(*info);
    char *data = nullptr;
    int length = 0;
    const bool haveData = editor->GetData(&data, &length);
    const std::unique_ptr<char[]> release(data);
    QString why;
    if (!haveData || !data || length <= 0 || !WriteWholeFile(projectPath, data, length, &why)) {
        MirvoRobotLog::getInstance()->printError(
            QStringLiteral("Writing the project %1 failed: %2").arg(projectPath, why));
        if (reason)
            *reason = why;
        return false;
    }

    QStringList music;
    const QFileInfoList entries = QDir(CConfigs::getLocalMusicDir()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (entry.suffix().compare(QLatin1String(kMusicExtension + 1), Qt::CaseInsensitive) == 0)
            music << entry.absoluteFilePath();
    if (music.size() == 1) {
        const QString copy = musicPathBesideProject(projectPath);
        if (copyFileSafely(music.first(), copy))
            info->musicFile = copy;
        else
            MirvoRobotLog::getInstance()->printError(QStringLiteral("Copying the music to %1 failed").arg(copy));
    }
    return true;
}
