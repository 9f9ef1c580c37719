#pragma once
// The time layer (type 0): carries the project's time scale and timeline
// length in the container. No action data, no options panel.
#include "CUILayerCommonImpl.h"

class CUITimeLayer : public CUILayerCommonImpl
{
public:
    CUITimeLayer() = default;

    bool Connect(QWidget *parent) override;
    bool Disconnect() override;
    // {int32 time scale, int32 cell count} of the layer manager.
    bool GetData(char **data, int *len) override;
    // 8 bytes {time scale, cell count}, or 4 bytes {v}: time scale 20 and
    // v / 20 cells. A time scale below 1 or a negative cell count is not
    // taken; other lengths are refused.
    bool SetData(char *data, int len) override;
    int GetType() override { return 0; }
    QString GetLayerName() override;
    void SetLayerTag(int first, int second) override;
    void GetLayerTag(int *first, int *second) override;
    int SetStartCell(int cell) override;

private:
    QWidget *m_pTimeParent = nullptr;
    int m_nTagA = 0;
    int m_nTagB = 0;
    int m_nStartCellX = 0;
};
