#pragma once
// The motion editor as the main window sees it.
//
//   IKVXMotionEditor *editor = nullptr;
//   CreateKVXMotionEditor(&editor);
//   editor->Connect(mainWindow);
//   editor->Set3DRobotView(view);
//   editor->SetData(nullptr, 0);          // empty project
//   layout->addWidget(editor->GetWidget());
//   ...
//   editor->Disconnect();                 // releases everything; pointer invalid
//
// Before Connect every operation does nothing and answers false or null.
// Project bytes cross unchanged: GetData returns a new[] buffer the caller
// frees; SetData's buffer stays the caller's.
#include <QString>

class QWidget;
class IKVXRobot3DView;
class ILibTreeNavigation;

class IKVXMotionEditor
{
public:
    virtual ~IKVXMotionEditor() = default;
    virtual bool Connect(QWidget *parent) = 0;
    // Releases the editor; the pointer is invalid afterwards.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    // The project container ("kvx-mirvo" version 2).
    virtual bool GetData(char **data, int *length) = 0;
    // Stops playback and loads a project container; (null, 0) makes an empty
    // project. False when the container is refused: the open project, its
    // time scale and cell count then stay as they were, and
    // GetLastLoadError() says why.
    virtual bool SetData(char *data, int length) = 0;
    virtual void UpdateLayerTimes() = 0;
    virtual void Set3DRobotView(IKVXRobot3DView *view) = 0;
    virtual void StopPlay() = 0;
    virtual void SetLibTreeNavigation(ILibTreeNavigation *navigation) = 0;
    virtual bool IsMotionModified() = 0;
    virtual void SetMotionModified(bool modified) = 0;
    virtual bool IsMusicModified() = 0;
    virtual void SetMusicModified(bool modified) = 0;
    // Tab text = file name of path, tab tool tip = path.
    virtual void SetProjectName(QString path) = 0;
    virtual QString GetLastLoadError() = 0;
};

// Creates the facade (not connected); false only when allocation fails.
bool CreateKVXMotionEditor(IKVXMotionEditor **out);
