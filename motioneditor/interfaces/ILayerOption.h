#pragma once
// The options area: remembers the current layer options panel and hands the
// timeline's selection to it. It is never shown.
class QWidget;
class CActionBlockDataManager;
class ILayerOptionHandler;

class ILayerOption
{
public:
    virtual ~ILayerOption() = default;
    virtual bool Connect(QWidget *parent) = 0;
    // Deletes the options area.
    virtual void Disconnect() = 0;
    virtual QWidget *GetWidget() = 0;
    virtual void SetOptionHandler(ILayerOptionHandler *handler) = 0;
    virtual ILayerOptionHandler *GetOptionHandler() = 0;
    virtual void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) = 0;
    virtual void ClearOptionHandler() = 0;
    // Forgets handler when it is the current one.
    virtual void RemoveOptionHandler(ILayerOptionHandler *handler) = 0;
};

// Creates the options area without parent; false only when allocation fails.
bool CreateLayerOption(ILayerOption **out);
