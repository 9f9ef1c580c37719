// The main window's account, robot-type, help and dialog commands.
#include "MainWindowForm.h"
#include "MainWindowWidget.h"

#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CMessageBox.h"
#include "DialogAbout.h"
#include "KVXLoginGlobals.h"
#include "KVXUpdateAdministrator.h"
#include "MirvoRobotLog.h"
#include "SettingDialog.h"
#include "TitleBar.h"
#include <shell/helpers/SharedHelpers.h>

#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// onRefreshVersionIcon and onRefreshVideoTutorialAlert reschedule themselves with these periods.
// Each outside call starts one more chain of repeats.
constexpr int kVersionIconPeriodMs = 14400000;   // 4 hours
constexpr int kVideoTutorialPeriodMs = 28800000; // 8 hours

// Help addresses are settings; these are the values used when none is stored.
struct HelpAddress
{
    const char *key;
    const char *fallback;
};
const HelpAddress kHelpDocCN{"Help/DocumentCN", "https://www.mirvo-robot.com/help/zh_CN/index.html"};
const HelpAddress kHelpDocEN{"Help/DocumentEN", "https://www.mirvo-robot.com/help/en/index.html"};
const HelpAddress kVideoCN{"Help/VideoTutorialCN", "www.mirvo-robot.com/kvx/system/introduction?systemLanguage=CN"};
const HelpAddress kVideoEN{"Help/VideoTutorialEN", "www.mirvo-robot.com/kvx/system/introduction?systemLanguage=EN"};

QString helpAddress(const HelpAddress &address)
{
    QString value;
    if (!CIniConfig::getInstance()->getValue(QString::fromLatin1(address.key), value) || value.isEmpty())
        value = QString::fromLatin1(address.fallback);
    return value;
}

// Any language setting other than zh_CN uses the English addresses.
bool isChinese()
{
    return CIniConfig::getInstance()->getValueLanguage() == QLatin1String("zh_CN");
}

} // namespace

// Each call makes a new dialog parented to this window.
void MainWindowWidget::slotAbout()
{
    auto *dialog = new DialogAbout(this);
    dialog->show();
}

// The previous settings dialog is deleted before a new one is made, so at most one exists, and the
// settings are read from the file on each open.
void MainWindowWidget::slotOnSetting()
{
    const QString path = CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini"));
    delete m_settingDialog;
    m_settingDialog = new SettingDialog(path, this);
    m_settingDialog->setObjectName(QStringLiteral("m_pSettingDialog"));
    m_settingDialog->loadSettings(path);
    m_settingDialog->show();
}

void MainWindowWidget::openHelpAddress(const QString &address, bool forceHttp)
{
    // The tutorial addresses are stored without scheme: they get "http://",
    // so that their host does not end up in the path of the address.
    const QString text =
        forceHttp && !address.contains(QLatin1String("://")) ? QStringLiteral("http://") + address : address;
    char *gb = nullptr;
    const int length = Utf8ToGB2312(text.toUtf8().constData(), &gb);
    std::unique_ptr<char[]> guard(gb);
    QUrl url = QUrl::fromEncoded(QByteArray(gb ? gb : "", gb ? length : 0), QUrl::TolerantMode);
    // With forceHttp, even an address stored with an https scheme is opened over http.
    if (forceHttp)
        url.setScheme(QStringLiteral("http"));
    // Only web addresses are handed to the system: a setting must not make
    // the program open local files or run other URL handlers.
    const QString scheme = url.scheme().toLower();
    // An invalid URL skips this scheme check and is logged below together with the parser's error.
    if (url.isValid() && scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Invalid url: ") + address);
        return;
    }
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
        return;
    }
    MirvoRobotLog::getInstance()->printDebug(QStringLiteral("Error: ") + url.errorString());
    MirvoRobotLog::getInstance()->printError(QStringLiteral("Invalid url: ") + address);
}

void MainWindowWidget::slotOnOpenHelpDoc()
{
    openHelpAddress(helpAddress(isChinese() ? kHelpDocCN : kHelpDocEN), false);
}

void MainWindowWidget::slotOnVideoTutorial()
{
    openHelpAddress(helpAddress(isChinese() ? kVideoCN : kVideoEN), true);
}

void MainWindowWidget::slotOnCheckUpdateSysEmbedVersion()
{
    KVXUpdateAdministrator *updates = KVXUpdateAdministrator::getInstance();
    updates->checkUpdateSystemsEmbedded(true);
    QWidget *firmware = updates->getSysEmbedUpdateWidget();
    // Over the middle of this window, wherever the window system would put it.
    firmware->move(frameGeometry().center() - QPoint(firmware->width() / 2, firmware->height() / 2));
    KVXWidget::execByAppModal(firmware);
}

void MainWindowWidget::slotOnShowSystemPCSoftVersion()
{
    KVXUpdateAdministrator::getInstance()->showSytemPCSoftVersionUI();
}

// Each run takes the PC software alert from the last check's status, starts a firmware check, and
// schedules the next run in 4 hours.
void MainWindowWidget::onRefreshVersionIcon()
{
    KVXUpdateAdministrator *updates = KVXUpdateAdministrator::getInstance();
    m_titleBar->setPCSoftVersionAlert(updates->getSystemPCSoftVersionUI()->getUpdateCheckStatus());
    updates->checkUpdateSystemsEmbedded(false);
    QTimer::singleShot(kVersionIconPeriodMs, this, &MainWindowWidget::onRefreshVersionIcon);
}

void MainWindowWidget::onRefreshSystemEmbedVersionIcon(int nStatus)
{
    m_titleBar->setRobotFirmwareVersionAlert(nStatus);
}

void MainWindowWidget::onRefreshVideoTutorialAlert()
{
    KVXUpdateAdministrator *updates = KVXUpdateAdministrator::getInstance();
    m_titleBar->setVideoTutorialAlert(updates->getVideoTutorialHandle()->getUpdateCheckStatus());
    QTimer::singleShot(kVideoTutorialPeriodMs, this, &MainWindowWidget::onRefreshVideoTutorialAlert);
}

// When already signed in, the call shows the account menu instead. Any earlier login object is
// disconnected and dropped before a new one is made. If Connect fails, the new object stays in
// m_login without a dialog.
void MainWindowWidget::onUserLogin()
{
    // A request that arrives while the dialog runs (its account requests spin
    // nested event loops) would release the running dialog: it is ignored.
    if (m_bLoginRunning)
        return;
    if (g_userinfo.bLogin) {
        showUserMenu();
        return;
    }
    if (m_login) {
        m_login->Disconnect();
        m_login = nullptr;
    }
    // Until a sign-in UI is available the request opens nothing.
    if (!m_components.createLoginUI)
        return;
    ILogin *login = nullptr;
    if (!m_components.createLoginUI(&login, this) || !login)
        return;
    m_login = login;
    if (!m_login->Connect(this, this))
        return;
    QDialog *dialog = m_login->GetDialog();
    if (!dialog)
        return;
    m_bLoginRunning = true;
    const int result = dialog->exec();
    m_bLoginRunning = false;
    if (result != QDialog::Accepted)
        return;
    // State 1 sets g_userinfo.bLogin, which OnDownloadBtnClicked and the detail page read. The id
    // then reaches the update manager, which the lists page and uploads read.
    OnLoginStatusChanged(m_login->GetNickName(), QString(), 1);
    if (g_actupdatemgr)
        g_actupdatemgr->SetUserID(m_login->GetUserId());
    applyActionLibSignIn(true);
}

// exec blocks until an entry is chosen or the menu closes. The style sheet is applied only if its
// resource opens.
void MainWindowWidget::showUserMenu()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFile qss(QStringLiteral(":/res/qss/mirvoMenuDefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        menu->setStyleSheet(QString::fromUtf8(qss.readAll()));
    connect(menu->addAction(tr("userinfo")), &QAction::triggered, this, &MainWindowWidget::onUserMessageEdit);
    connect(menu->addAction(tr("logout")), &QAction::triggered, this, &MainWindowWidget::onUserLogout);
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void MainWindowWidget::onUserMessageEdit()
{
    if (!m_login || m_bLoginRunning)
        return;
    // The profile dialog belongs to the login object: it must not be
    // released while the dialog runs.
    m_bLoginRunning = true;
    // The flag keeps onUserLogin and onUserLogout from dropping or replacing the login object
    // while its profile dialog runs.
    m_login->EditUserInfo();
    m_bLoginRunning = false;
}

void MainWindowWidget::onUserLogout()
{
    // Nothing changes unless the login object reports a successful log-out. After that, the title
    // text, the manager's user id and the Action Library buttons are all reset.
    if (!m_login || m_bLoginRunning || !m_login->LogOut())
        return;
    OnLoginStatusChanged(tr("login or reg"), QString(), 0);
    if (g_actupdatemgr)
        g_actupdatemgr->SetUserID(-1);
    applyActionLibSignIn(false);
}

// Any nonzero nState counts as signed in. The second argument is ignored.
void MainWindowWidget::OnLoginStatusChanged(QString sText, QString, int nState)
{
    emit SigTextChange(sText);
    g_userinfo.bLogin = nState != 0;
    m_titleBar->showWelcome(nState != 0);
}

void MainWindowWidget::OnNickNameChanged(QString sNickName)
{
    emit SigTextChange(sNickName);
}

// An unknown type gives empty text, and then no setting is written. Yes asks for invalid angles to
// be marked for manual editing. No, the default, asks for them to be clamped.
void MainWindowWidget::onRobotProductTypeChange(int, int nNewType)
{
    const QString text = KVXBase::productTypeToStr(nNewType);
    if (!text.isEmpty())
        CIniConfig::getInstance()->setValueRobotType(text);
    const auto answer = CMessageBox::warning(
        this, tr("Warning"), tr("Robot type has changed, do you want to manual modify the invalid action angles ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    emit KVXBase::getInstance()->sigAngleValueCheckWay(answer == QMessageBox::Yes ? eAngleCheckWayMark
                                                                                  : eAngleCheckWayClamp);
}
