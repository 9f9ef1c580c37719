#pragma once
// The robot's Wi-Fi page: lets the connected robot scan for wireless
// networks (one result per network) and join the one the user double-clicks.
#include "KVXWidget.h"
#include "WinTypes.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"
#include <shell/robotpanel/WifiInfo.h>

#include <QList>
#include <memory>
#include <vector>

namespace Ui {
class CWifiInfoWidget;
}

class CWifiInfoWidget : public KVXWidget, public kmoObserverBase
{
    Q_OBJECT
public:
    explicit CWifiInfoWidget(QWidget *parent = nullptr);
    ~CWifiInfoWidget() override;

    void OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam) override;
    // Only the scan result's text; it frees it.
    bool TakesNotifyText(int nMsgID) const override { return nMsgID == WM_MSG_GET_ROBOT_WIFI_LIST_RST; }
    void retranslateUi() override;

    // The networks of the current scan, in arrival order.
    const std::vector<std::unique_ptr<WifiInfo>> &networks() const { return m_networks; }
    Ui::CWifiInfoWidget *form() const { return m_ui.get(); }

public slots:
    void on_pushButtonScan_clicked();
    void on_tableWidgetWifiInfos_cellDoubleClicked(int row, int column);

protected:
    void customEvent(QEvent *event) override;

private:
    void onScanResult(WPARAM ok, LPARAM text);
    void onConnectResult(WPARAM state);
    void rebuildTable();

    std::unique_ptr<Ui::CWifiInfoWidget> m_ui;
    std::vector<std::unique_ptr<WifiInfo>> m_networks;
};
