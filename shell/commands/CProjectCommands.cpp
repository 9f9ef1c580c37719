// New, Save, Save As, the exports and the save question.
#include "CProjectCommands.h"

#include "CConfigs.h"
#include "CIniConfig.h"
#include "CMessageBox.h"
#include "CPrompts.h"
#include "KVXUndoRedoManager.h"
#include "MirvoRobotLog.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <shell/files/HtsExport.h>
#include <shell/files/HtsXmlExport.h>
#include <shell/helpers/SharedHelpers.h>
#include <shell/saveas/CFilesSaveAsUI.h>
#include <shell/saveas/SaveProjectToLocal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <memory>

CProjectCommands::CProjectCommands(QWidget *parent, IProjectCommandsEvent *events)
    : QObject(parent), m_parent(parent), m_events(events)
{
}

CProjectCommands::~CProjectCommands() = default;

void CProjectCommands::initSaveAsInfo()
{
    m_info.folder = getLastProjectFolder();
}

QString CProjectCommands::getLastProjectFolder()
{
    QString folder;
    // The folder is used only when it is set and is still a directory; otherwise the current
    // directory is used, so dialogs start in a folder that exists.
    CIniConfig::getInstance()->getPath(CIniConfig::ePathProject, folder);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::currentPath();
}

void CProjectCommands::warn(const QString &text)
{
    CMessageBox::warning(m_parent, QString(), text, QMessageBox::Ok);
}

void CProjectCommands::setProjectName(const QString &name)
{
    if (!m_editor)
        return;
    m_editor->SetProjectName(name);
    emit sigProjectNameChanged(name);
}

void CProjectCommands::clearModified()
{
    if (!m_editor)
        return;
    // Both flags are cleared together because isModified treats either one as a modified project.
    m_editor->SetMotionModified(false);
    m_editor->SetMusicModified(false);
}

bool CProjectCommands::isModified() const
{
    // A null editor counts as unmodified, so askToSave lets the caller go on.
    return m_editor && (m_editor->IsMotionModified() || m_editor->IsMusicModified());
}

void CProjectCommands::retranslate()
{
    // Only an unnamed project shows the translated "untitled"; a named one keeps its path as its
    // name.
    if (!m_projectNamed && m_editor)
        setProjectName(QCoreApplication::translate("MainWindowWidget", "untitled"));
}

bool CProjectCommands::askToSave()
{
    if (!m_editor)
        return true;
    // Playback is stopped before the check, even when nothing is modified and no question follows.
    m_editor->StopPlay();
    if (!isModified())
        return true;
    const auto answer = CMessageBox::question(
        m_parent, QString(),
        QCoreApplication::translate("MainWindowWidget", "The project has been modified, would you like to save it?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false; // Cancel, or the box was closed
    // Going on is only safe when the project really was written.
    return save();
}

bool CProjectCommands::askToSaveBeforeClose()
{
    if (!askToSave())
        return false;
    // Clearing the flags after "No" means that a further askToSave would not ask again.
    clearModified();
    return true;
}

bool CProjectCommands::newProject()
{
    if (!askToSave())
        return false;
    // Only now, with the user's answer given, is the history of the old
    // project dropped.
    KVXUndoRedoManager::getInstance()->clearAllList();
    // The local wave and music folders hold the old project's content and are emptied for the new
    // one.
    EmptyFolder(CConfigs::getLocalWaveDir());
    EmptyFolder(CConfigs::getLocalMusicDir());

    // With an event sink the window builds a fresh editor, which may be null when its factory
    // fails; without one the existing editor is emptied in place, relinked to the dock and marked
    // unmodified.
    if (m_events) {
        m_editor = m_events->RecreateMotionEditor();
    } else if (m_editor) {
        m_editor->SetData(nullptr, 0);
        if (m_dock)
            m_editor->SetLibTreeNavigation(m_dock);
        clearModified();
    }
    if (m_editor)
        setProjectName(QCoreApplication::translate("MainWindowWidget", "untitled"));
    // The flag is reset even when no editor is left, so retranslate and the window treat the
    // project as unnamed.
    m_projectNamed = false;
    m_info.clear();
    // After the record is cleared it gets the last project folder back, which is the same starting
    // point that initSaveAsInfo gives.
    m_info.folder = getLastProjectFolder();
    return true;
}

bool CProjectCommands::save()
{
    if (!m_editor)
        return false;
    // Without both a folder and a name there is no file to write, so Save turns into Save As.
    if (m_info.folder.isEmpty() || m_info.name.isEmpty())
        return saveAs();
    QString reason;
    if (!SaveProjectToLocal(m_editor, &m_info, &reason)) {
        // The previous file is untouched and the project stays modified.
        warn(appendReason(QCoreApplication::translate("MainWindowWidget", "Save the file failed"), reason));
        return false;
    }
    clearModified();
    return true;
}

bool CProjectCommands::saveAs()
{
    m_info.actionId = 0;
    CFilesSaveAsUI dialog(&m_info, m_parent);
    dialog.setMotionEditor(m_editor);
    dialog.exec();

    // The folder from the dialog is remembered as the project folder even when the dialog was
    // cancelled, as long as the record holds one.
    if (!m_info.folder.isEmpty())
        CIniConfig::getInstance()->setPath(CIniConfig::ePathProject, m_info.folder);
    if (!dialog.hasSaved() || !m_editor)
        return false; // cancelled or failed: the project stays modified
    clearModified();
    // When the dialog left no name, the editor's project name and the named flag stay as they
    // were.
    if (!m_info.name.isEmpty()) {
        setProjectName(projectFilePath(m_info));
        m_projectNamed = true;
    }
    return true;
}

bool CProjectCommands::exportToHts()
{
    return exportFrames(false);
}

bool CProjectCommands::exportToXml()
{
    return exportFrames(true);
}

bool CProjectCommands::exportFrames(bool xml)
{
    if (!m_editor)
        return false;
    const QString extension = xml ? QStringLiteral(".xml") : QStringLiteral(".hts");
    const QString filter =
        QStringLiteral("%1(*%2)").arg(QCoreApplication::translate("MainWindowWidget", "Action File"), extension);
    const QString name = m_info.name.isEmpty() ? QStringLiteral("default") : m_info.name;
    // For example, the name "walk" in folder "/p" exported as XML suggests getFilePath("/p",
    // "walk") + ".xml"; with no name and no folder, the suggestion is "default.hts" or
    // "default.xml".
    const QString suggestion =
        (m_info.folder.isEmpty() ? name : CConfigs::getFilePath(m_info.folder, name)) + extension;
    const QString caption = xml ? QCoreApplication::translate("MainWindowWidget", "Export")
                                : QCoreApplication::translate("MainWindowWidget", "Export Hts");
    QString path = CPrompts::getSaveFileName(m_parent, caption, suggestion, filter);
    if (path.isEmpty())
        return false;
    // A name typed without the format's extension gets it; the dialog only
    // asked about replacing the name as typed, so ask for the completed one.
    if (!path.endsWith(extension, Qt::CaseInsensitive)) {
        path += extension;
        // The question defaults to No, so both No and closing the box cancel the export.
        if (QFileInfo::exists(path) &&
            CMessageBox::question(
                m_parent, QString(),
                QCoreApplication::translate("MainWindowWidget", "%1 already exists.\nDo you want to replace it?")
                    .arg(QFileInfo(path).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }

    bool written = false;
    QString error;
    char *data = nullptr;
    int length = 0;
    const bool haveData = m_editor->GetData(&data, &length);
    // The editor's buffer is owned as char[] right after GetData, so it is freed on every return
    // path, including when GetData reports failure but still set a pointer.
    const std::unique_ptr<char[]> releaseData(data);
    // A missing buffer or a zero length is reported as having no action to export, not as a write
    // error.
    if (haveData && data && length > 0) {
        char *hts = nullptr;
        int htsLength = 0;
        if (ExportHtsData(data, length, &hts, &htsLength, &error)) {
            // On success ExportHtsData hands over the hts buffer, and it is released once the
            // write is done.
            const std::unique_ptr<char[]> releaseHts(hts);
            // XML export converts the HTS bytes to XML while writing; HTS export writes them
            // unchanged.
            written = xml ? ExportHtsToXml(hts, htsLength, path, &error) : WriteWholeFile(path, hts, htsLength, &error);
        }
    } else {
        error = QCoreApplication::translate("HtsExport", "There is no action to export.");
    }
    // Each failure, including a failed conversion, is both logged with the target path and shown
    // to the user.
    if (!written) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Export to %1 failed: %2").arg(path, error));
        warn(appendReason(xml ? QCoreApplication::translate("MainWindowWidget", "create file failed.")
                              : QCoreApplication::translate("MainWindowWidget", "create hts file failed."),
                          error));
    }
    return written;
}
