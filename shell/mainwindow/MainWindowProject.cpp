// The main window's project commands (New, Open, Save, Save As, exports) and
// the fresh editor that New asks for. The commands themselves live in
// CProjectCommands; the window hands them its editor and template dock and
// shows the project's name in its title.
#include "MainWindowForm.h"
#include "MainWindowWidget.h"

#include "MirvoRobotLog.h"
#include <motioneditor/interfaces/IKVXMotionEditor.h>
#include <motioneditor/interfaces/ILibTreeNavigation.h>

#include <QFileInfo>
#include <QHBoxLayout>

QString MainWindowWidget::getLastProjectFolder()
{
    return CProjectCommands::getLastProjectFolder();
}

void MainWindowWidget::buildProjectCommands()
{
    m_commands = new CProjectCommands(this, this);
    m_commands->setMotionEditor(m_editor);
    m_commands->setLibTreeNavigation(m_dock);
    m_commands->initSaveAsInfo();
    connect(m_commands, &CProjectCommands::sigProjectNameChanged, this, &MainWindowWidget::slotOnProjectNameChanged);
    // A new editor starts as "untitled".
    m_commands->retranslate();
    updateWindowTitle();
}

IKVXMotionEditor *MainWindowWidget::RecreateMotionEditor()
{
    if (m_editor) {
        if (QWidget *widget = m_editor->GetWidget()) {
            widget->hide();
            m_ui->mainHL->removeWidget(widget);
        }
        m_editor->Disconnect();
        m_editor = nullptr;
    }

    IKVXMotionEditor *editor = nullptr;
    if (!m_components.createMotionEditor || !m_components.createMotionEditor(&editor) || !editor) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("MainWindow: the new motion editor was not created"));
        return nullptr;
    }
    m_editor = editor;
    m_editor->Connect(workPage());
    m_editor->Set3DRobotView(m_view);
    QWidget *widget = m_editor->GetWidget();
    if (widget)
        widget->hide();
    m_editor->SetData(nullptr, 0);
    // As in the constructor, the work panes exist only together with the 3D view.
    const bool inPane = widget && m_view && m_view->GetWidget();
    if (inPane)
        insertEditorPane();
    if (m_dock)
        m_editor->SetLibTreeNavigation(m_dock);
    if (inPane)
        widget->show();
    return m_editor;
}

void MainWindowWidget::slotOnProjectNameChanged(const QString &name)
{
    m_projectName = name;
    updateWindowTitle();
}

void MainWindowWidget::updateWindowTitle()
{
    // The file name only; the desktop adds the program's name.
    setWindowTitle(QFileInfo(m_projectName).fileName());
}

void MainWindowWidget::slotNew()
{
    m_commands->newProject();
}

void MainWindowWidget::slotOpen()
{
    m_commands->openProject();
}

void MainWindowWidget::slotSave()
{
    m_commands->save();
}

void MainWindowWidget::slotSaveAs()
{
    m_commands->saveAs();
}

void MainWindowWidget::slotExportToHts()
{
    m_commands->exportToHts();
}

void MainWindowWidget::slotExportToXml()
{
    m_commands->exportToXml();
}
