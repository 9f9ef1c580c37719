#pragma once
// The main layer layout (shows the layer manager as its single tab) and the
// events it sends up to the editor layout.
#include <QString>

class QWidget;
class CActionBlockDataManager;
class IKVXRobot3DView;
class ILayerOptionHandler;
class ILayerUI;
class ILibTreeNavigation;
class ILayerManager_Event;

class ILayerManager
{
public:
    virtual ~ILayerManager() = default;
    virtual bool Connect(QWidget *parent, ILayerManager_Event *sink) = 0;
    // Releases the layer manager and deletes the layout.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    virtual bool GetData(char **data, int *length) = 0;
    virtual bool SetData(char *data, int length) = 0;
    virtual void UpdateLayerTimes() = 0;
    virtual ILayerUI *GetLayer(int type) = 0;
    virtual void Set3DRobotView(IKVXRobot3DView *view) = 0;
    virtual void SetLibTreeNavigation(ILibTreeNavigation *navigation) = 0;
    virtual void StopPlay() = 0;
    virtual void SetProjectName(QString path) = 0;
    // The reason the last SetData refused its container.
    virtual QString GetLastLoadError() = 0;
};

class ILayerManager_Event
{
public:
    virtual ~ILayerManager_Event() = default;
    virtual void OnLayerOptionHandler(ILayerOptionHandler *handler) = 0;
    virtual void OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    virtual int GetLayoutState() = 0;
    virtual void OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler) = 0;
};

// Creates the main layer layout without parent; false only when allocation fails.
bool CreateLayerManager(ILayerManager **out);
