/*
 * Mail step of the find-password page. The button first checks the address locally, then asks the
 * service whether it belongs to an account, and then asks for the recovery mail. On success it
 * tells the container which address was used and switches the mail tab to its sent page. Every
 * error is written to the status label under the address field. Each request runs inside an
 * AccountRequestScope keyed on m_bBusy and under g_requestLock.
 */
#include "SubWidgetMFindPassword.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "LoginState.h"
#include "WidgetFindPassword.h"
#include "loginLibMgr.h"
#include "ui_SubWidgetMFindPassword.h"

SubWidgetMFindPassword::SubWidgetMFindPassword(QWidget *container, loginLibMgr *mgr)
    : KVXWidget(container), ui(new Ui_SubWidgetMFindPassword), m_pLoginMgr(mgr),
      m_pContainer(qobject_cast<WidgetFindPassword *>(container))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    retranslateUi(); // the texts the form leaves to the code
    connect(ui->pBMailFindPassword, &QPushButton::clicked, this, &SubWidgetMFindPassword::onMailFindPasswordClicked);
}

SubWidgetMFindPassword::~SubWidgetMFindPassword() = default;

void SubWidgetMFindPassword::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lEMailName->setPlaceholderText(tr("Please enter register mail account"));
    // Any status message is dropped, so a language change also clears a pending error.
    ui->labelMailUserInfo->clear();
}

bool SubWidgetMFindPassword::CheckAccount()
{
    // With no find-password container there is no page to report to, so the check fails before any
    // request.
    if (!m_pContainer)
        return false;
    QLabel *line = ui->labelMailUserInfo;
    const QString address = ui->lEMailName->text();
    // Both rules test the same text; a false result returns before the service is asked.
    if (!showChecks(line,
                    {{address, FieldCheck::Rule::NotEmpty, tr("Email can not be empty")},
                     {address, FieldCheck::Rule::MailAddress, tr("Email is error")}},
                    OnPass::Keep))
        return false;
    // The answer first: its failure reason is read after it.
    const int answer = m_pLoginMgr->QueryUser(accountUrl("/user/check"), address, 1);
    return showRegisteredAccountCheck(line, answer,
                                      {tr("Request connection failure"), tr("The request didn't respond"),
                                       tr("Email is not registered"), m_pLoginMgr->lastFailureReason()});
}

void SubWidgetMFindPassword::onMailFindPasswordClicked()
{
    if (!m_pContainer || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pContainer->host(), m_bBusy);
    // The lock covers the query in CheckAccount as well as the mail request, as CheckAccount
    // expects.
    kmoAutoLock lock(g_requestLock);
    if (!CheckAccount())
        return;
    const QString address = ui->lEMailName->text();
    // The address is stored before the request, so going back to sign-in carries it even when
    // sending fails.
    m_pContainer->SetAccount(address);
    if (m_pLoginMgr->FindPassWord(accountUrl("/user/fopassword"), address, 1)) {
        // The sent page gets the address before it is shown, so its message names it.
        m_pContainer->SetSentAccount(1, address);
        m_pContainer->ShowMailSubPage(1);
    } else {
        showStatusText(ui->labelMailUserInfo,
                       withFailureReason(tr("Email password failure"), m_pLoginMgr->lastFailureReason()));
    }
}
