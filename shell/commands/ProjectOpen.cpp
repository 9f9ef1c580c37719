// Open: choosing the file, converting old formats, offering the music found
// beside the project and loading it into the editor.
#include "CProjectCommands.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CMessageBox.h"
#include "CPrompts.h"
#include "FolderStash.h"
#include "InputFile.h"
#include "KVXUndoRedoManager.h"
#include "MirvoRobotLog.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <shell/files/ActionFileParser.h>
#include <shell/files/ContainerBytes.h>
#include <shell/files/TabScriptConverter.h>
#include <shell/helpers/SharedHelpers.h>
#include <shell/saveas/SaveProjectToLocal.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <limits>
#include <memory>
#include <utility>

namespace {

// These are compared case-sensitively through extensionOf: "walk.MVOX" matches none of them.
const QString kProjectExtension = QStringLiteral(".mvox");
const QString kOldProjectExtension = QStringLiteral(".mvo");
const QString kScriptExtension = QStringLiteral(".tab");

// This file's texts, in the translation context "MainWindowWidget".
class MainWindowWidgetText
{
    Q_DECLARE_TR_FUNCTIONS(MainWindowWidget)
};

// From the last "." on; the whole path when it has none (case-sensitive use).
QString extensionOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // For example, "a/b.c/walk.mvox" gives ".mvox", while "a/b.c/walk" gives ".c/walk" and "walk"
    // gives "walk"; neither of the last two matches any project extension.
    return dot < 0 ? path : path.mid(dot);
}

// Reads a project file whole, checked before anything more than its header
// is read: a regular file (a FIFO would block the open), no larger than a
// container can be, whose header names the format and whose length field
// matches the file's size. False with the reason for the user otherwise.
bool readProjectFile(const QString &path, QByteArray *out, QString *reason)
{
    QFile file;
    if (!inputfile::open(file, path, inputfile::kMaxWholeRead, reason))
        return false;
    char header[containerbytes::kHeaderSize];
    const qint64 got = file.read(header, sizeof header);
    // CheckHeader gets the count of bytes actually read along with the file's size, so a file
    // shorter than the header, or one whose length field disagrees with its size, fails before the
    // rest is read.
    if (!CActionFileParser::CheckHeader(header, got, file.size(), reason))
        return false;
    // The header read moved the position, so the file is rewound before readAll takes it whole.
    if (!file.seek(0)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    *out = file.readAll();
    // A read that returns fewer bytes than the file's size counts as a failure.
    if (out->size() != file.size()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

QString saveConvertedAs(QWidget *parent, const QString &path)
{
    const QString filter = QStringLiteral("%1(*%2)").arg(MainWindowWidgetText::tr("Action File"), kProjectExtension);
    QString answer = CPrompts::getSaveFileName(parent, MainWindowWidgetText::tr("Save New Format Project"),
                                               ReplaceFileExtension(path, kProjectExtension), filter);
    // An empty answer means the dialog was cancelled, and it is returned as is.
    if (answer.isEmpty())
        return answer;
    answer = QDir::toNativeSeparators(answer);
    // The copy is opened right after; it must carry the project extension.
    if (!answer.endsWith(kProjectExtension))
        answer += kProjectExtension;
    return answer;
}

bool askConvert(QWidget *parent)
{
    return CMessageBox::question(parent, QString(), MainWindowWidgetText::tr("Convert to new format or not?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace

bool CProjectCommands::openProject()
{
    // The old project may be saved, or the open cancelled, before the file dialog appears.
    if (!askToSave())
        return false;
    // askToSave returns true when there is no editor, so the editor is checked again here.
    if (!m_editor)
        return false;
    const QString filter =
        QStringLiteral("%1(*%2 *%3 *%4)")
            .arg(MainWindowWidgetText::tr("Action File"), kProjectExtension, kOldProjectExtension, kScriptExtension);
    const QString path =
        CPrompts::getOpenFileName(m_parent, MainWindowWidgetText::tr("Open Project"), getLastProjectFolder(), filter);
    if (path.isEmpty())
        return false;
    return openProjectFile(QDir::toNativeSeparators(path));
}

bool CProjectCommands::openProjectFile(QString path)
{
    if (!m_editor || path.isEmpty())
        return false;
    // The file is read once: the version check, a conversion and the load
    // all work on these bytes.
    QByteArray bytes;
    // convertProjectFile may replace path with a converted copy, and the rest of Open then works
    // on that copy.
    if (!convertProjectFile(path, &bytes))
        return false;
    if (!loadProject(path, std::move(bytes)))
        return false; // the open project, its name and its history stay

    // The undo history is dropped only once the new project has loaded.
    KVXUndoRedoManager::getInstance()->clearAllList();
    const QFileInfo file(path);
    const QString folder = file.path();
    if (!folder.isEmpty())
        CIniConfig::getInstance()->setPath(CIniConfig::ePathProject, folder);
    m_info.clear();
    m_info.folder = GetFileDirPath(path);
    // completeBaseName keeps the inner dots: "walk.v2.mvox" gives the name "walk.v2".
    m_info.name = file.completeBaseName();
    setProjectName(path);
    m_projectNamed = true;
    return true;
}

bool CProjectCommands::convertProjectFile(QString &path, QByteArray *bytes)
{
    const QString extension = extensionOf(path);
    if (extension == kProjectExtension || extension == kOldProjectExtension) {
        QString reason;
        if (!readProjectFile(path, bytes, &reason)) {
            MirvoRobotLog::getInstance()->printError(QStringLiteral("Opening %1 failed: %2").arg(path, reason));
            warn(appendReason(MainWindowWidgetText::tr("open file failed"), reason));
            return false;
        }
        // An equal version loads as read. A higher one is refused. A lower one is upgraded in
        // place if the user agrees, written to a new file the user chooses, and path then points
        // to that file.
        const quint32 version = CActionFileParser::GetVersion(bytes->constData(), bytes->size());
        if (version == containerbytes::kCurrentVersion)
            return true;
        if (version > containerbytes::kCurrentVersion) {
            warn(MainWindowWidgetText::tr("Can't open the high version of the file"));
            return false;
        }
        if (!askConvert(m_parent))
            return false;
        CActionFileParser parser;
        if (!parser.UpgradeToCurrentVersion(bytes->data(), bytes->size())) {
            MirvoRobotLog::getInstance()->printError(
                QStringLiteral("Upgrading %1 failed: %2").arg(path, parser.ErrorString()));
            warn(appendReason(MainWindowWidgetText::tr("Convert format failed"), parser.ErrorString()));
            return false;
        }
        const QString target = saveConvertedAs(m_parent, path);
        reason.clear();
        // A cancelled target dialog also lands here, with an empty reason.
        if (target.isEmpty() || !WriteWholeFile(target, bytes->constData(), bytes->size(), &reason)) {
            warn(appendReason(MainWindowWidgetText::tr("Convert format write file failed"), reason));
            return false;
        }
        // Switching to the copy means loadProject sees the ".mvox" extension and the project is
        // named after the copy.
        path = target;
        return true;
    }

    if (extension == kScriptExtension) {
        if (!askConvert(m_parent))
            return false;
        CTabScriptConverter converter;
        char *data = nullptr;
        int length = 0;
        const bool converted = converter.Convert(path, &data, &length);
        // The converter's buffer is owned as char[] from here on, so it is freed on every return,
        // whether or not the conversion succeeded.
        const std::unique_ptr<char[]> release(data);
        if (!converted) {
            QString text = MainWindowWidgetText::tr("Convert format failed");
            if (!converter.ErrorString().isEmpty())
                text += QLatin1Char('\n') + converter.ErrorString();
            warn(text);
            return false;
        }
        const QString target = saveConvertedAs(m_parent, path);
        // Cancelling the target dialog ends the open without a message.
        if (target.isEmpty())
            return false;
        QString reason;
        if (!WriteWholeFile(target, data, length, &reason)) {
            MirvoRobotLog::getInstance()->printError(QStringLiteral("Writing %1 failed: %2").arg(target, reason));
            warn(appendReason(MainWindowWidgetText::tr("Save the file failed"), reason));
            return false;
        }
        *bytes = QByteArray(data, length);
        path = target;
        return true;
    }
    // Anything else is refused by loadProject.
    return true;
}

bool CProjectCommands::loadProject(const QString &path, QByteArray bytes)
{
    if (path.isEmpty() || !m_editor)
        return false;
    const QString extension = extensionOf(path);
    // This is the only place an unknown extension or an empty file is refused, with a debug log
    // and a warning.
    if ((extension != kProjectExtension && extension != kOldProjectExtension) || bytes.isEmpty()) {
        MirvoRobotLog::getInstance()->printDebug(QStringLiteral("open file failed: %1").arg(path));
        warn(MainWindowWidgetText::tr("open file failed"));
        return false;
    }

    // The music beside the project carries the project's whole name.
    const QString musicCandidate = musicPathBesideProject(path);
    QString chosenMusic;
    // The question is asked only when a music file exists beside the project. The user may then
    // pick any existing .mp3, which is copied under the found file's name.
    if (QFileInfo::exists(musicCandidate) &&
        CMessageBox::question(m_parent, QString(), MainWindowWidgetText::tr("Found music file exist, Open it?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes) {
        const QString filter =
            QStringLiteral("%1(*%2)").arg(MainWindowWidgetText::tr("Music File"), QStringLiteral(".mp3"));
        const QString picked = CPrompts::getOpenFileName(m_parent, MainWindowWidgetText::tr("Choose a music file"),
                                                         GetFileDirPath(path), filter);
        if (!picked.isEmpty() && QFileInfo::exists(picked))
            chosenMusic = QDir::toNativeSeparators(picked);
    }

    // The editor reads the music folder while it loads, so the new project's
    // music must be in place first; the old content comes back when the
    // project is refused.
    const QString musicDir = CConfigs::getLocalMusicDir();
    const QString waveDir = CConfigs::getLocalWaveDir();
    const QString stashRoot = CConfigs::getLocalTempDir();
    FolderStash musicStash;
    FolderStash waveStash;
    // If the music stash fails, no wave stash is attempted. A failure is only logged: the folders
    // are still emptied, and restore then has nothing to bring back.
    if (!musicStash.stash(musicDir, stashRoot) || !waveStash.stash(waveDir, stashRoot))
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Could not set the music folders aside"));
    EmptyFolder(musicDir);
    EmptyFolder(waveDir);
    QString musicError;
    if (!chosenMusic.isEmpty()) {
        // The copy takes the found file's name, not the picked one, so the music in the folder is
        // named after the project.
        const QString copy = JoinPath(musicDir, QFileInfo(musicCandidate).fileName());
        QString reason;
        // A failed copy does not stop the load; its message is shown only after the project has
        // loaded.
        if (!copyFileSafely(chosenMusic, copy, &reason)) {
            MirvoRobotLog::getInstance()->printError(
                QStringLiteral("Copying the music to %1 failed: %2").arg(copy, reason));
            musicError = MainWindowWidgetText::tr("The project was opened without its music: %1 cannot be copied to "
                                                  "%2: %3")
                             .arg(QDir::toNativeSeparators(chosenMusic), QDir::toNativeSeparators(copy), reason);
        }
    }

    // The editor's widget is hidden while the data are set and shown again whether or not the load
    // succeeded.
    QWidget *widget = m_editor->GetWidget();
    if (widget)
        widget->hide();
    const bool loaded = m_editor->SetData(bytes.data(), bytes.size());
    if (loaded)
        m_editor->UpdateLayerTimes();
    if (widget)
        widget->show();

    if (!loaded) {
        // The stashes are restored in the reverse order of stashing. The music copy error is
        // dropped here, because the load failure message replaces it.
        waveStash.restore();
        musicStash.restore();
        QString text = MainWindowWidgetText::tr("open file failed");
        const QString reason = m_editor->GetLastLoadError();
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        warn(text);
        return false;
    }
    // Committing deletes the old project's music and wave files that were set aside.
    waveStash.commit();
    musicStash.commit();
    // The editor is linked to the dock again after its data have been replaced.
    if (m_dock)
        m_editor->SetLibTreeNavigation(m_dock);
    clearModified();
    if (!musicError.isEmpty())
        warn(musicError);
    return true;
}
