#pragma once
// The action sync panel (synchronising local actions to the robot's storage
// card) as the program sees it.
class QWidget;

// Implemented by the host; the panel asks nothing of it.
class ICardSyncPanelEvent
{
public:
    virtual ~ICardSyncPanelEvent() = default;
};

class ICardSyncPanel
{
public:
    virtual ~ICardSyncPanel() = default;
    // Builds the panel's widgets and subscribes to the robot controller.
    virtual bool Connect(QWidget *parent, ICardSyncPanelEvent *event) = 0;
    // Deletes the panel; the pointer is invalid afterwards.
    virtual void Disconnect() = 0;
    // The panel's widget, laid out by the host (which then owns it as a child).
    virtual QWidget *GetWidget() = 0;
};

// Creates an unconnected panel. False (output unchanged) when it cannot be made.
bool CreateCardSyncPanel(ICardSyncPanel **out);
