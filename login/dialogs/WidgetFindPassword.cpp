/*
 * Find-password page with a phone tab and a mail tab. Each tab stacks two steps in its layout and
 * shows one at a time. The steps call back into this page to store the account and calling code,
 * to switch steps, and to move the host dialog to the sign-in, register or reset-password page.
 * sigUpdateLoginWidget carries an account to the sign-in page. m_nTabIndex follows the tab widget
 * and serves as the account type.
 */
#include "WidgetFindPassword.h"

#include "DialogLoginPage.h"
#include "SubWidgetMFindPassword.h"
#include "SubWidgetMHasFindPassword.h"
#include "SubWidgetPFindPassword.h"
#include "SubWidgetPHasFindpassword.h"
#include "ui_WidgetFindPassword.h"

WidgetFindPassword::WidgetFindPassword(QWidget *host, loginLibMgr *mgr)
    : KVXWidget(host), ui(new Ui_WidgetFindPassword), m_pLoginMgr(mgr), m_pHost(qobject_cast<DialogLoginPage *>(host))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    m_pPhoneStep = new SubWidgetPFindPassword(this, m_pLoginMgr);
    m_pCodeStep = new SubWidgetPHasFindpassword(this, m_pLoginMgr);
    m_pMailStep = new SubWidgetMFindPassword(this, m_pLoginMgr);
    m_pMailSent = new SubWidgetMHasFindPassword(this, m_pLoginMgr);
    ui->verticalLayoutPFind->addWidget(m_pPhoneStep);
    ui->verticalLayoutPFind->addWidget(m_pCodeStep);
    ui->verticalLayoutMFind->addWidget(m_pMailStep);
    ui->verticalLayoutMFind->addWidget(m_pMailSent);
    // Both tabs start on their first step. Showing step 0 emits nothing, so no countdown starts
    // here.
    ShowPhoneSubPage(0);
    ShowMailSubPage(0);

    connect(ui->pBReturnLogin, &QPushButton::clicked, this, &WidgetFindPassword::onReturnLoginClicked);
    connect(ui->pBGotoRegister, &QPushButton::clicked, this, &WidgetFindPassword::onGotoRegisterClicked);
    // Every switch to the code step emits SigStartTime, so each visit restarts its countdown.
    connect(this, &WidgetFindPassword::SigStartTime, m_pCodeStep, &SubWidgetPHasFindpassword::onStartTime);
    // currentChanged reports only later changes, so the starting tab is read once here.
    m_nTabIndex = ui->tabWidgetGetPassword->currentIndex();
}

WidgetFindPassword::~WidgetFindPassword()
{
    disconnect();
}

void WidgetFindPassword::retranslateUi()
{
    ui->retranslateUi(this);
}

void WidgetFindPassword::SetCurrentTab(int nIndex)
{
    // Only tab 0 (phone) and tab 1 (mail) are accepted; any other index leaves the tab as it is.
    if (nIndex == eAccountPhone || nIndex == eAccountMail)
        ui->tabWidgetGetPassword->setCurrentIndex(nIndex);
}

void WidgetFindPassword::ShowPhoneSubPage(int nStep)
{
    if (nStep == 0) {
        m_pCodeStep->hide();
        m_pPhoneStep->show();
    } else if (nStep == 1) {
        m_pPhoneStep->hide();
        m_pCodeStep->show();
        // The signal is emitted after the code step is shown, so its countdown runs on a visible
        // step.
        emit SigStartTime();
    }
}

void WidgetFindPassword::ShowMailSubPage(int nStep)
{
    if (nStep == 0) {
        m_pMailSent->hide();
        m_pMailStep->show();
    } else if (nStep == 1) {
        m_pMailStep->hide();
        m_pMailSent->show();
    }
}

void WidgetFindPassword::SetSentAccount(int nType, const QString &strAccount)
{
    // Type 0 writes the number into the code step's message and type 1 writes the address into the
    // mail sent page; any other type does nothing.
    if (nType == 0)
        m_pCodeStep->SetPhoneNumber(strAccount);
    else if (nType == 1)
        m_pMailSent->SetMailAccount(strAccount);
}

void WidgetFindPassword::GotoResetPassword(const QString &strAccount, const QString &strCode)
{
    if (!m_pHost)
        return;
    // The calling code stored by the phone step goes along, so the reset page gets the code the
    // SMS was verified with.
    m_pHost->SetResetPasswordInfo(strAccount, strCode, m_strZoneCode);
    m_pHost->SetCurrentPage(eLoginPageResetPassword);
}

void WidgetFindPassword::UpdateLoginWidget(const QString &strUserName, const QString &strPassword,
                                           emAccountType eAccountType)
{
    emit sigUpdateLoginWidget(strUserName, strPassword, eAccountType);
}

void WidgetFindPassword::onReturnLoginClicked()
{
    if (!m_pHost)
        return;
    m_pHost->SetCurrentPage(eLoginPageSignIn);
    // The tab index is cast to the account type (0 phone, 1 mail). The account is the last one any
    // step stored, whichever tab stored it.
    emit sigUpdateLoginWidget(m_strAccount, QString(), emAccountType(m_nTabIndex));
}

void WidgetFindPassword::onGotoRegisterClicked()
{
    if (!m_pHost)
        return;
    m_pHost->SetCurrentPage(eLoginPageRegister);
    // The register page is told to open the same tab that was showing here.
    emit sigSetCurrentTab(m_nTabIndex);
}

void WidgetFindPassword::on_tabWidgetGetPassword_currentChanged(int index)
{
    m_nTabIndex = index;
}
