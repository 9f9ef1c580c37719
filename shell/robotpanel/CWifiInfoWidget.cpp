/*
 * Lists the wireless networks the robot reports and asks the robot to join one. A scan clears the
 * collected networks and sends the request. Each result text is reposted as an event, parsed into
 * a WifiInfo and appended, and the table is then rebuilt from every network collected so far.
 * Double-clicking a row sends a connect request with that row's name, plus a password when the key
 * column calls for one. Connection-state results show or hide the hint and report success or
 * failure.
 */
#include "CWifiInfoWidget.h"
#include "ui_CWifiInfoWidget.h"

#include "CMessageBox.h"
#include "CPrompts.h"
#include "RobotController.h"
#include "RobotPanelResources.h"
#include "RobotPanelTable.h"
#include "kmoEvent.h"

#include <QDebug>
#include <QHeaderView>
#include <QTimer>

namespace {
// Serves both as the scan button's press interval and as the delay before the button is enabled
// again when no answer comes.
constexpr int kScanPressIntervalMs = 4000;

// Gives cells a 12-pixel font; the table takes ownership of the item when it is passed to setItem.
QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    QFont font = item->font();
    font.setPixelSize(12);
    item->setFont(font);
    return item;
}
} // namespace

CWifiInfoWidget::CWifiInfoWidget(QWidget *parent) : KVXWidget(parent), m_ui(new Ui::CWifiInfoWidget)
{
    initRobotPanelResources();
    m_ui->setupUi(this);
    if (g_pRobotController)
        AddSubscribe(g_pRobotController, 0, 1);

    CTableWidget *table = m_ui->tableWidgetWifiInfos;
    // The key column is wide enough for its header text.
    setUpRobotPanelTable(table, {10, 180, 120, 100});
    table->setAlternatingRowColors(true);

    KVXWidget::setDefaultStyle(this, QStringLiteral(":/res/qss/mirvodefault.qss"));
    m_ui->labelHint->hide();
    m_ui->pushButtonScan->setPressInterval(kScanPressIntervalMs);
    m_ui->pushButtonScan->enablePressInterval(true);
    retranslateUi();
}

CWifiInfoWidget::~CWifiInfoWidget()
{
    if (g_pRobotController)
        RemoveSubscribe(g_pRobotController);
}

void CWifiInfoWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    m_ui->tableWidgetWifiInfos->setHorizontalHeaderLabels(
        {QString(), tr("Wifi Name"), tr("Encryption Key"), tr("Signal Level")});
    m_ui->pushButtonScan->setToolTip(tr("Let the robot look for wireless networks"));
}

void CWifiInfoWidget::OnNotify(int nMsgID, DWORD dwContext, WPARAM wParam, LPARAM lParam)
{
    // Scan results carry a text and are posted with it, while connect results carry only a state
    // in wParam.
    if (nMsgID == WM_MSG_GET_ROBOT_WIFI_LIST_RST)
        kmoEvent::postText(this, nMsgID, dwContext, wParam, lParam);
    else if (nMsgID == WM_MSG_ROBOT_CONNECT_WIFI_RST)
        kmoEvent::post(this, nMsgID, dwContext, wParam, lParam);
}

void CWifiInfoWidget::customEvent(QEvent *event)
{
    const int type = int(event->type());
    if (type != WM_MSG_GET_ROBOT_WIFI_LIST_RST && type != WM_MSG_ROBOT_CONNECT_WIFI_RST)
        return KVXWidget::customEvent(event);
    auto *e = static_cast<kmoEvent *>(event);
    if (type == WM_MSG_GET_ROBOT_WIFI_LIST_RST)
        onScanResult(e->wParam, e->takeText());
    else
        onConnectResult(e->wParam);
}

void CWifiInfoWidget::on_pushButtonScan_clicked()
{
    m_networks.clear();
    if (!g_pRobotController)
        return;
    // The robot answers once per network it found; the button stays off until
    // the first answer (or for the press interval when none comes).
    m_ui->pushButtonScan->setEnabled(false);
    // Either the first answer re-enables the button in onScanResult or this timer does after 4000
    // ms.
    QTimer::singleShot(kScanPressIntervalMs, this, [this] { m_ui->pushButtonScan->setEnabled(true); });
    g_pRobotController->Req_RobotWifiScan(0);
}

void CWifiInfoWidget::onScanResult(WPARAM ok, LPARAM text)
{
    // Owns the text and frees it with delete[] on every return, including the failure branch.
    std::unique_ptr<char[]> buffer(reinterpret_cast<char *>(text));
    m_ui->pushButtonScan->setEnabled(true);
    if (!ok) {
        CMessageBox::critical(this, tr("Error"), tr("Scan wifi failed!"));
        return;
    }
    if (buffer) {
        // The length runs to the first zero byte, but never past kMaxWifiReportBytes + 1 bytes.
        const QByteArray json(buffer.get(), int(qstrnlen(buffer.get(), kMaxWifiReportBytes + 1)));
        qDebug() << "wifi info" << json;
        auto info = std::make_unique<WifiInfo>();
        // A report that does not parse is dropped, but the table is still rebuilt.
        if (parseWifiInfo(json, info.get()))
            m_networks.push_back(std::move(info));
    }
    // Rebuilt once per report: three reports rebuild it three times, and the last rebuild shows
    // all three.
    rebuildTable();
}

void CWifiInfoWidget::rebuildTable()
{
    CTableWidget *table = m_ui->tableWidgetWifiInfos;
    table->clearContents();
    table->setRowCount(0);
    for (const auto &info : m_networks) {
        // A network with an empty name stays in m_networks but gets no row, so row numbers need
        // not match list positions. The double-click handler therefore reads the cells, not
        // m_networks.
        if (info->essid.isEmpty())
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 1, textItem(info->essid));
        table->setItem(row, 2, textItem(info->encryptionKey));
        table->setItem(row, 3, textItem(info->signalLevel));
    }
}

void CWifiInfoWidget::on_tableWidgetWifiInfos_cellDoubleClicked(int row, int)
{
    CTableWidget *table = m_ui->tableWidgetWifiInfos;
    const QTableWidgetItem *nameItem = table->item(row, 1);
    const QTableWidgetItem *keyItem = table->item(row, 2);
    if (!nameItem || !keyItem)
        return;
    const QString name = nameItem->text().trimmed();
    if (name.isEmpty())
        return;
    QString password;
    // When the key text calls for a password, the user is prompted. Cancelling or leaving the
    // password empty sends nothing.
    if (wifiNeedsPassword(keyItem->text().trimmed())) {
        bool ok = false;
        password = CPrompts::getPassword(this, tr("Connect WiFi"), name, tr("Please input the password"), &ok);
        if (!ok)
            return;
        if (password.isEmpty()) {
            CMessageBox::critical(this, tr("Error"), tr("Please input the password"));
            return;
        }
    }
    if (g_pRobotController)
        g_pRobotController->Req_RobotConnectWifi(name, password);
    // The hint stays up until a connected or failed state arrives.
    m_ui->labelHint->show();
}

void CWifiInfoWidget::onConnectResult(WPARAM state)
{
    // A connecting state keeps the hint up, and unknown states change nothing.
    switch (int(state)) {
    case eWifiConnecting:
        m_ui->labelHint->show();
        break;
    case eWifiConnected:
        m_ui->labelHint->hide();
        CMessageBox::information(this, tr("Connect WiFi"), tr("Connect WiFi") + QLatin1Char(' ') + tr("successfully"));
        break;
    case eWifiConnectFailed:
        m_ui->labelHint->hide();
        CMessageBox::warning(this, tr("Connect WiFi"), tr("Connect WiFi") + QLatin1Char(' ') + tr("failed"));
        break;
    default:
        break;
    }
}
