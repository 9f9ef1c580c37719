/*
 * Phone step of the find-password page. The country box's text is parsed into calling-code digits,
 * which are shown read-only as "+code" and kept in m_strZoneCode. The button checks the number and
 * code, asks the service whether code plus number is registered, and then requests an SMS code. On
 * success it stores the number and code in the container and switches to the code step, whose
 * countdown starts through SigStartTime. g_requestLock is held only around each single request,
 * not across the checks or messages.
 */
#include "SubWidgetPFindPassword.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "LoginState.h"
#include "MyComboBox.h"
#include "NationCodes.h"
#include "WidgetFindPassword.h"
#include "loginLibMgr.h"
#include "ui_SubWidgetPFindPassword.h"

SubWidgetPFindPassword::SubWidgetPFindPassword(QWidget *container, loginLibMgr *mgr)
    : KVXWidget(container), ui(new Ui_SubWidgetPFindPassword), m_pLoginMgr(mgr),
      m_pContainer(qobject_cast<WidgetFindPassword *>(container))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    retranslateUi(); // the texts the form leaves to the code
    ui->cbxCountryCode->makeListChoiceOnly();
    ui->lEPhoneNum->setFocus();
    // The country list is filled only when the step sits in a find-password container.
    if (m_pContainer)
        ui->cbxCountryCode->addItemList(GetNationCodeList());

    connect(ui->pBPhoneFindPassword, &QPushButton::clicked, this, &SubWidgetPFindPassword::onPhoneFindPasswordClicked);
    connect(ui->cbxCountryCode, &QComboBox::editTextChanged, this,
            &SubWidgetPFindPassword::slotOnCurrentNationCodeChanged);
    // When this changes the box's text, editTextChanged runs the slot; the check below covers the
    // case where it does not.
    ui->cbxCountryCode->setCurrentData(GetSystemCountryName());
    // The code field shows, and the requests use, this step's own country
    // even when choosing it did not change the box's text.
    if (m_strZoneCode.isEmpty())
        slotOnCurrentNationCodeChanged(ui->cbxCountryCode->currentText());
}

SubWidgetPFindPassword::~SubWidgetPFindPassword() = default;

void SubWidgetPFindPassword::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lEPhoneNum->setPlaceholderText(tr("Please enter register phone number"));
    ui->labelPhoneUserInfo->clear();
}

void SubWidgetPFindPassword::slotOnCurrentNationCodeChanged(QString text)
{
    // Empty text is ignored, so a cleared box keeps the last code.
    if (text.isEmpty())
        return;
    const int code = ParseNationCode(text);
    // The code field is enabled only while it is written and then disabled again. It shows the
    // code but cannot be typed into.
    ui->IENactionCode->setEnabled(true);
    // The field shows a "+" that is not stored: a parsed 44 shows "+44" and m_strZoneCode becomes
    // "44".
    ui->IENactionCode->setText(QStringLiteral("+") + QString::number(code));
    m_strZoneCode = QString::number(code);
    ui->IENactionCode->setEnabled(false);
    ui->lEPhoneNum->setFocus();
}

bool SubWidgetPFindPassword::CheckAccount(const QString &phone)
{
    QLabel *line = ui->labelPhoneUserInfo;
    // A country outside the list has calling code 0: no account to look up.
    if (!showChecks(line,
                    {{phone, FieldCheck::Rule::NotEmpty, tr("Mobile phone can not be empty")},
                     {m_strZoneCode, FieldCheck::Rule::CallingCode, tr("Country code is empty")}},
                    OnPass::Keep))
        return false;
    // The lock is scoped to the query alone and is released before the result is shown.
    int result = 0;
    {
        kmoAutoLock lock(g_requestLock);
        // The account key is the code digits followed by the number: zone "44" and number "12345"
        // send "4412345". Type 0 is the phone kind, where the mail step uses 1.
        result = m_pLoginMgr->QueryUser(accountUrl("/user/check"), m_strZoneCode + phone, 0);
    }
    return showRegisteredAccountCheck(line, result,
                                      {tr("Request connection failure"), tr("The request didn't respond"),
                                       tr("Mobile phone number is not registered"), m_pLoginMgr->lastFailureReason()});
}

void SubWidgetPFindPassword::onPhoneFindPasswordClicked()
{
    if (!m_pContainer || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pContainer->host(), m_bBusy);
    const QString phone = ui->lEPhoneNum->text();
    if (!CheckAccount(phone))
        return;
    // The container keeps the number and code apart; the code step joins them again for resend and
    // verification.
    const QString zone = m_strZoneCode;
    m_pContainer->SetAccount(phone);
    m_pContainer->SetZoneCode(zone);
    m_ZoneCode = zone;
    bool sent = false;
    {
        kmoAutoLock lock(g_requestLock);
        sent = m_pLoginMgr->GetSmsCode(accountUrl("/system/getSmsCode"), zone + phone, smsLanguageKeyword());
    }
    // On failure the step stays visible. The container already holds the number and code.
    if (!sent) {
        showStatusText(ui->labelPhoneUserInfo, withFailureReason(tr("Message authentication code sent failure"),
                                                                 m_pLoginMgr->lastFailureReason()));
        return;
    }
    // The code step gets the number before it is shown. ShowPhoneSubPage(1) then emits
    // SigStartTime, which starts its countdown.
    m_pContainer->SetSentAccount(0, phone);
    m_pContainer->ShowPhoneSubPage(1);
}
