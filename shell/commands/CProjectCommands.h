#pragma once
// The project commands of the main window: New, Open (with the ".mvo"
// upgrade, the ".tab" import and the music found beside a project), Save,
// Save As (with its upload dialog), Export HTS and Export XML, and the
// save question asked before a project is replaced or the window closes.
// It keeps the save record and the project-named flag of the current project
// and works on the window's motion editor.
//
// Wiring in the main window (one CProjectCommands member, created in the
// constructor with the window as parent and event sink):
//
//   constructor, after the editor and the template dock exist:
//       m_commands = new CProjectCommands(this, this);
//       m_commands->setMotionEditor(m_editor);         // again whenever the window replaces it
//       m_commands->setLibTreeNavigation(m_dock);
//       m_commands->initSaveAsInfo();                  // record's folder = last project folder
//   slotNew()          -> m_commands->newProject();
//   slotOpen()         -> m_commands->openProject();
//   slotSave()         -> m_commands->save();
//   slotSaveAs()       -> m_commands->saveAs();
//   slotExportToHts()  -> m_commands->exportToHts();
//   slotExportToXml()  -> m_commands->exportToXml();
//   on_pbNew_clicked / on_pbOpen_clicked / on_pbSave_clicked / on_pbSaveAs_clicked
//                      -> the four slots above, as before
//   closeEvent(event)  -> if (!m_commands->askToSaveBeforeClose()) { event->ignore(); return; }
//                         (stops playback, asks Yes / No / Cancel; false for Cancel and when
//                         "Yes" did not save; on true the modified flags are cleared)
//   retranslateUi()    -> m_commands->retranslate();   // "untitled" again while unnamed
//   getLastProjectFolder() -> CProjectCommands::getLastProjectFolder()
//   SaveAsInfo / project-named flag -> m_commands->saveAsInfo(), m_commands->isProjectNamed()
//
// The window implements IProjectCommandsEvent::RecreateMotionEditor (New
// builds a fresh editor in the Edit page).
#include <shell/saveas/SaveAsInfo.h>

#include <QByteArray>
#include <QObject>
#include <QString>

class ILibTreeNavigation;
class IKVXMotionEditor;
class QWidget;

class IProjectCommandsEvent
{
public:
    virtual ~IProjectCommandsEvent() = default;
    // Releases the current editor (hide its widget, Disconnect) and builds a
    // fresh one in its place: CreateKVXMotionEditor, Connect(window),
    // Set3DRobotView(view), hide, SetData(nullptr, 0), insert its widget into
    // "mainHL" at index 1 with stretch 10, SetLibTreeNavigation(dock), show.
    // Returns the new editor (owned by the window), null when the factory
    // failed.
    virtual IKVXMotionEditor *RecreateMotionEditor() = 0;
};

class CProjectCommands : public QObject
{
    Q_OBJECT
public:
    // parent: the window the dialogs belong to; events may be null (New then
    // empties the existing editor instead of replacing it).
    CProjectCommands(QWidget *parent, IProjectCommandsEvent *events);
    ~CProjectCommands() override;

    void setMotionEditor(IKVXMotionEditor *editor) { m_editor = editor; }
    IKVXMotionEditor *motionEditor() const { return m_editor; }
    void setLibTreeNavigation(ILibTreeNavigation *dock) { m_dock = dock; }

    SaveAsInfo &saveAsInfo() { return m_info; }
    const SaveAsInfo &saveAsInfo() const { return m_info; }
    bool isProjectNamed() const { return m_projectNamed; }
    // The record's folder becomes the last project folder.
    void initSaveAsInfo();

    // The project folder of the settings when it exists, else the current
    // directory.
    static QString getLastProjectFolder();

    // ---- commands; each returns true when it was carried out ----
    bool newProject();
    bool openProject();
    // Open without the file dialog (path of a ".mvox", ".mvo" or ".tab").
    bool openProjectFile(QString path);
    bool save();
    bool saveAs();
    bool exportToHts();
    bool exportToXml();

    // Stops playback; when the project is modified asks whether to save it.
    // True to go on: "No", or "Yes" and the save happened.
    bool askToSave();
    // askToSave, and when going on the modified flags are cleared.
    bool askToSaveBeforeClose();

    // ---- steps of Open ----
    // True when the file at path may be loaded; bytes then hold the project
    // to load (the file, or its converted copy, which replaces path).
    bool convertProjectFile(QString &path, QByteArray *bytes);
    // Offers the music beside the project at path and loads bytes into the
    // editor. On failure a message is shown and the open project, its music
    // and wave folders stay as they were.
    bool loadProject(const QString &path, QByteArray bytes);

    // Re-applies "untitled" while the project has no file.
    void retranslate();

signals:
    // The editor's project name changed (a path, or "untitled").
    void sigProjectNameChanged(const QString &name);

private:
    bool exportFrames(bool xml);
    void setProjectName(const QString &name);
    void clearModified();
    bool isModified() const;
    void warn(const QString &text);

    QWidget *m_parent = nullptr;
    IProjectCommandsEvent *m_events = nullptr;
    IKVXMotionEditor *m_editor = nullptr;
    ILibTreeNavigation *m_dock = nullptr;
    SaveAsInfo m_info;
    bool m_projectNamed = false;
};
