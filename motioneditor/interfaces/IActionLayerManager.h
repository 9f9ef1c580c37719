#pragma once
// The editor layout: holds the options area and the main layer layout.
#include <QString>

class QWidget;
class IKVXRobot3DView;
class ILibTreeNavigation;

class IActionLayerManager
{
public:
    virtual ~IActionLayerManager() = default;
    virtual bool Connect(QWidget *parent) = 0;
    // Releases the main layer layout and the options area, deletes the layout.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    virtual bool GetData(char **data, int *length) = 0;
    virtual bool SetData(char *data, int length) = 0;
    virtual void UpdateLayerTimes() = 0;
    virtual void Set3DRobotView(IKVXRobot3DView *view) = 0;
    virtual void StopPlay() = 0;
    virtual void SetLibTreeNavigation(ILibTreeNavigation *navigation) = 0;
    virtual bool IsMotionModified() = 0;
    virtual void SetMotionModified(bool modified) = 0;
    virtual bool IsMusicModified() = 0;
    virtual void SetMusicModified(bool modified) = 0;
    virtual void SetProjectName(QString path) = 0;
    virtual QString GetLastLoadError() = 0;
};

// Creates the editor layout without parent; false only when allocation fails.
bool CreateActionLayerManager(IActionLayerManager **out);
