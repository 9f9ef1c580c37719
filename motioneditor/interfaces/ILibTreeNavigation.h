#pragma once
// The template dock as the editor sees it.
#include <QString>

class QWidget;

class ILibTreeNavigation
{
public:
    virtual ~ILibTreeNavigation() = default;
    // Writes name + ".tpl" into the custom template folder. Takes over data
    // (allocated with new[]) and frees it.
    virtual bool SaveToTemplate(char *data, int len, QString name) = 0;
    virtual bool Connect(QWidget *parent) = 0;
    // Deletes the dock.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    virtual void SetNavigationEvent(void *handler) = 0;
};
