/*
 * One object that is the QWidget the facade shows, the IActionLayerManager it forwards to, and the
 * ILayerManager_Event sink the main layer layout reports to. Its two child pointers start null,
 * are set by Connect, and are cleared, then disconnected, by Disconnect.
 */
#pragma once
// The editor layout: holds the options area and the main layer layout, and
// passes the facade's requests down and the current options panel across.
#include "IActionLayerManager.h"
#include "ILayerManager.h"

#include <QWidget>

class ILayerOption;
class IUILayerManager;

class CKVXMotionEditorLayout : public QWidget, public IActionLayerManager, public ILayerManager_Event
{
    Q_OBJECT
public:
    explicit CKVXMotionEditorLayout(QWidget *parent = nullptr);
    ~CKVXMotionEditorLayout() override;

    // ---- IActionLayerManager ----
    bool Connect(QWidget *parent) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    bool GetData(char **data, int *length) override;
    bool SetData(char *data, int length) override;
    void UpdateLayerTimes() override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    void StopPlay() override;
    void SetLibTreeNavigation(ILibTreeNavigation *navigation) override;
    bool IsMotionModified() override;
    void SetMotionModified(bool modified) override;
    bool IsMusicModified() override;
    void SetMusicModified(bool modified) override;
    void SetProjectName(QString path) override;
    QString GetLastLoadError() override;

    // ---- ILayerManager_Event ----
    void OnLayerOptionHandler(ILayerOptionHandler *handler) override;
    void OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    int GetLayoutState() override { return 0; }
    void OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler) override;

    // Both accessors return null before Connect or when that child could not be created.
    ILayerOption *Options() const { return m_pLayerOption; }
    ILayerManager *MainLayerLayout() const { return m_pLayerManager; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The manager of the layer with the given type, or null when any link in that chain is
    // missing.
    IUILayerManager *LayerManagerOf(int type);

    // Released only by Disconnect, through the child's own Disconnect, never by the destructor.
    ILayerManager *m_pLayerManager = nullptr;
    ILayerOption *m_pLayerOption = nullptr;
};
