#pragma once
// The options area: remembers the current layer options panel and hands the
// timeline's selection to it. Never shown.
#include "ILayerOption.h"

#include <QWidget>

class CUILayerOptions : public QWidget, public ILayerOption
{
    Q_OBJECT
public:
    explicit CUILayerOptions(QWidget *parent = nullptr);
    ~CUILayerOptions() override;

    bool Connect(QWidget *parent) override;
    void Disconnect() override;
    QWidget *GetWidget() override;
    void SetOptionHandler(ILayerOptionHandler *handler) override;
    ILayerOptionHandler *GetOptionHandler() override;
    void SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex) override;
    void ClearOptionHandler() override;
    void RemoveOptionHandler(ILayerOptionHandler *handler) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ILayerOptionHandler *m_pOptionHandler = nullptr;
};
