#pragma once
// The main layer layout: shows the layer manager as the single tab of a tab
// widget, keeps that tab's title, and passes the layer manager's events up to
// the editor layout.
#include "ILayerManager.h"
#include "IUILayerManager.h"

#include <QWidget>
#include <memory>

class QTabWidget;

// Events of the (unused) layout tool strip.
class ILayoutTools_Event
{
public:
    virtual ~ILayoutTools_Event() = default;
    virtual void OnToolPlay() = 0;
    virtual void OnToolStop() = 0;
};

class CUIMainLayerLayout : public QWidget, public ILayerManager, public ILayoutTools_Event, public IUILayerManager_Event
{
    Q_OBJECT
public:
    explicit CUIMainLayerLayout(QWidget *parent = nullptr);
    ~CUIMainLayerLayout() override;

    // ---- ILayerManager ----
    bool Connect(QWidget *parent, ILayerManager_Event *sink) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    bool GetData(char **data, int *length) override;
    bool SetData(char *data, int length) override;
    void UpdateLayerTimes() override;
    ILayerUI *GetLayer(int type) override;
    void Set3DRobotView(IKVXRobot3DView *view) override;
    void SetLibTreeNavigation(ILibTreeNavigation *navigation) override;
    void StopPlay() override;
    void SetProjectName(QString path) override;
    QString GetLastLoadError() override;

    // ---- ILayoutTools_Event ----
    void OnToolPlay() override {}
    void OnToolStop() override {}

    // ---- IUILayerManager_Event ----
    void OnLayerOptionHandler(ILayerOptionHandler *handler) override;
    void OnLayerSelected(ILayerOptionHandler *handler, int layerType, int a, int b, int c, int d) override;
    void RequestTimeScale(int msPerTick) override;
    void OnActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void OnLayerOptionHandlerRemoved(ILayerOptionHandler *handler) override;
    int GetLayoutState() override;

    // Text and tool tip of the tab that shows widget (nothing when it is no tab).
    void SetTabText(QWidget *widget, const QString &text);
    void SetTabToolTip(QWidget *widget, const QString &text);
    QTabWidget *TabWidget() const { return m_pTabWidget; }
    IUILayerManager *LayerManager() const { return m_pLayerManager; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTabWidget *m_pTabWidget = nullptr;
    IUILayerManager *m_pLayerManager = nullptr;
    ILayerManager_Event *m_pSink = nullptr;
    std::unique_ptr<QWidget> m_pToolsWidget; // CUIMainLayerLayoutToolsWidget: made, never shown
};
