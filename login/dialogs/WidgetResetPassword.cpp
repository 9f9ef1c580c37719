/*
 * Implements the reset-password page. Before it is shown, SetZoneCode, SetAccount and
 * SetVerifyCode give it the phone number and the code the service verified. The reset button
 * checks the new password and its confirmation, then, under g_requestLock, sends the code to
 * "/system/verifySms" and the reset to "/user/rpasswordPhone". On success it writes the account to
 * g_userinfo and returns to the sign-in page after two seconds, emitting sigUpdateLoginWidget with
 * the number.
 */
#include "WidgetResetPassword.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "DialogLoginPage.h"
#include "LoginState.h"
#include "WidgetLogin.h"
#include "loginLibMgr.h"
#include "ui_WidgetResetPassword.h"

#include <QTimer>

namespace {
constexpr int kBackToLoginMs = 2000;
// The phone form of the reset: the only one, since it carries the verified
// code.
constexpr int kPhoneReset = 0;
} // namespace

WidgetResetPassword::WidgetResetPassword(QWidget *host, loginLibMgr *mgr)
    : KVXWidget(host), ui(new Ui_WidgetResetPassword), m_pLoginMgr(mgr), m_pHost(qobject_cast<DialogLoginPage *>(host))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    connect(ui->pBReturnLogin, &QPushButton::clicked, this, &WidgetResetPassword::slotOnReturnLoginClicked);
}

WidgetResetPassword::~WidgetResetPassword() = default;

void WidgetResetPassword::retranslateUi()
{
    ui->retranslateUi(this);
    for (QLabel *line : {ui->labelPhoneNumInfo, ui->labelCountryCode, ui->labelPhoneNum, ui->labelPasswordInfo,
                         ui->labelConfirmPasswordInfo, ui->labelResetPasswordInfo})
        line->clear();
}

void WidgetResetPassword::showEvent(QShowEvent *event)
{
    KVXWidget::showEvent(event);
    // Once the request that showed this page is over and the dialog is
    // enabled again.
    QTimer::singleShot(0, ui->lEPhonePassword, qOverload<>(&QWidget::setFocus));
}

// "13812345678" (11 characters) becomes "138" + 4 × "*" + "5678". A number of 7 or fewer
// characters is returned unchanged.
QString WidgetResetPassword::MaskPhoneNumber(const QString &number)
{
    if (number.size() <= 7)
        return number;
    return number.left(3) + QString(number.size() - 7, QLatin1Char('*')) + number.right(4);
}

QString WidgetResetPassword::ZoneCode() const
{
    return m_strZoneCode.isEmpty() ? m_ZoneCode : m_strZoneCode;
}

// ZoneCode() is read at call time, so SetZoneCode must come first for the label to show the
// account's own code.
void WidgetResetPassword::SetAccount(const QString &strAccount)
{
    m_strAccount = strAccount;
    ui->labelCountryCode->setText(QStringLiteral("+") + ZoneCode());
    ui->labelPhoneNum->setText(MaskPhoneNumber(strAccount));
}

void WidgetResetPassword::CheckPassword()
{
    m_bPasswordOk = false;
    m_strPassword = ui->lEPhonePassword->text();
    m_bPasswordOk = showPasswordCheck(ui->labelPasswordInfo, m_strPassword,
                                      {tr("Incorrect password!"), tr("Please enter 15 to 6 bit password!"),
                                       tr("Password may not contain characters other than letters or Numbers!")});
}

// When the password failed, the confirmation is not checked and m_bConfirmOk stays false.
void WidgetResetPassword::CheckPasswordConfirm()
{
    m_bConfirmOk = false;
    if (!m_bPasswordOk)
        return;
    m_strPasswordConfirm = ui->lEConfirmPhonePassword->text();
    m_bConfirmOk = showChecks(
        ui->labelConfirmPasswordInfo,
        {{m_strPasswordConfirm, FieldCheck::Rule::SameAs, tr("The two passwords are not identical!"), m_strPassword}},
        OnPass::Clear);
}

// kmoAutoLock holds g_requestLock until the handler returns, so the checks and both requests run
// under it.
void WidgetResetPassword::on_pBResetPassword_clicked()
{
    if (!m_pHost || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pHost, m_bBusy);
    kmoAutoLock lock(g_requestLock);
    CheckPassword();
    CheckPasswordConfirm();
    if (!m_bPasswordOk || !m_bConfirmOk)
        return;
    const QString account = ZoneCode() + m_strAccount;
    // The reset itself carries the code; the service decides on it there.
    m_pLoginMgr->VerifySmsCode(accountUrl("/system/verifySms"), account, m_strVerifyCode);
    if (!m_pLoginMgr->SetPassWord(accountUrl("/user/rpasswordPhone"), account, m_strPassword, kPhoneReset,
                                  m_strVerifyCode)) {
        showStatusText(ui->labelResetPasswordInfo,
                       withFailureReason(tr("Change password failed"), m_pLoginMgr->lastFailureReason()));
        return;
    }
    // g_userinfo gets the full account with its calling code, and is marked as not signed in.
    g_userinfo.strUserName = account;
    g_userinfo.strPassword = m_strPassword;
    g_userinfo.bLogin = false;
    ui->labelResetPasswordInfo->setText(tr("Reset Password Success!"));
    // With this as context, the timer does not fire once the page is destroyed.
    QTimer::singleShot(kBackToLoginMs, this, &WidgetResetPassword::slotOnReturnLoginClicked);
}

// m_ZoneCode is set before the emit, so a receiver that reads it, as
// WidgetLogin::slotUpdateLoginInfo does, selects this account's country. The number is emitted
// without its calling code.
void WidgetResetPassword::slotOnReturnLoginClicked()
{
    if (!m_pHost)
        return;
    m_pHost->SetCurrentPage(eLoginPageSignIn);
    // The sign-in page picks the country of this account.
    if (!m_strZoneCode.isEmpty())
        m_ZoneCode = m_strZoneCode;
    emit sigUpdateLoginWidget(m_strAccount, QString(), eAccountPhone);
}
