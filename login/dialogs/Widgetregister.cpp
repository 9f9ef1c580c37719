/*
 * Implements the registration page, with a phone tab and an e-mail tab. Each check method writes
 * its message to a status line and sets an m_b…Ok flag that the button handlers read. Here the
 * account check passes only when "/user/check" reports the account as free, the reverse of
 * sign-in. A phone registration needs an SMS code: "Get code" runs the checks, requests the code
 * and starts CSmsCountdown, whose signals drive the button's text and state. Registering runs the
 * checks (and, for phone, verifies the code) before RegisterP or RegisterMail. Success fills
 * g_userinfo and returns to the sign-in page after two seconds. UpdateZoneCode refreshes the
 * shared m_ZoneCode from the code field before each use.
 */
#include "Widgetregister.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "CMessageBox.h"
#include "CSmsCountdown.h"
#include "DialogLoginPage.h"
#include "LoginState.h"
#include "MyComboBox.h"
#include "NationCodes.h"
#include "WidgetLogin.h"
#include "loginLibMgr.h"
#include "ui_Widgetregister.h"

#include <QKeyEvent>
#include <QListView>
#include <QTimer>

namespace {

// "/user/check" answers 0 for a free account and 1111 for a taken one. The register call itself
// answers 1003 when the account exists.
constexpr int kAccountFree = 0;
constexpr int kAccountExists = 1111;
constexpr int kRegisterExists = 1003;
constexpr int kRequestFailed = -1;
constexpr int kNoResponse = 1;
constexpr int kBackToLoginMs = 2000;

} // namespace

// The countdown is parented to this page, so it is deleted with the page.
Widgetregister::Widgetregister(QWidget *parent, loginLibMgr *mgr)
    : KVXWidget(parent), ui(new Ui_Widgetregister), m_pLoginMgr(mgr), m_pHost(qobject_cast<DialogLoginPage *>(parent)),
      m_pCountdown(new CSmsCountdown(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    connect(ui->pBReturnLogin, &QPushButton::clicked, this, &Widgetregister::onReturnLogin);
    connect(ui->pBPhoneRegister, &QPushButton::clicked, this, &Widgetregister::onPhoneRegisterClicked);
    connect(ui->pBMailRegister, &QPushButton::clicked, this, &Widgetregister::onMailRegisterClicked);
    connect(ui->pBGetMessageCode, &QPushButton::clicked, this, &Widgetregister::onGetMessageCodeClicked);
    connect(ui->tabWidgetRegister, &QTabWidget::currentChanged, this,
            &Widgetregister::onTabWidgetRegisterCurrentChanged);
    connect(ui->cBNation, &QComboBox::editTextChanged, this, &Widgetregister::slotOnCurrentNationCodeChanged);
    connect(m_pCountdown, &CSmsCountdown::sigSecondsLeft, this, &Widgetregister::onCountdownSeconds);
    connect(m_pCountdown, &CSmsCountdown::sigFinished, this, &Widgetregister::onCountdownFinished);

    ui->tabWidgetRegister->setCurrentIndex(0);
    ui->cBNation->setView(new QListView(ui->cBNation));
    ui->cBNation->makeListChoiceOnly();
    ui->cBNation->setMaxVisibleItems(20);
    ui->cBNation->addItemList(GetNationCodeList());

    retranslateUi(); // the texts the form leaves to the code

    ui->cBNation->setCurrentData(GetSystemCountryName());
    // The calling code field always shows the code this page sends, also
    // when the chosen row did not change the box's text.
    if (ui->lEISO->text().isEmpty())
        slotOnCurrentNationCodeChanged(ui->cBNation->currentText());
}

Widgetregister::~Widgetregister() = default;

void Widgetregister::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lEPhoneUserName->setPlaceholderText(tr("Please input the phone number"));
    ui->lEPhonePassword->setPlaceholderText(tr("Please input 6~15 char password"));
    ui->lEMailPassword->setPlaceholderText(tr("Please input 6~15 char password"));
    ui->lEPhonePasswordConfirm->setPlaceholderText(tr("Please input the password again"));
    ui->lEMailPasswordConfirm->setPlaceholderText(tr("Please input the password again"));
    ui->lEMessageCode->setPlaceholderText(tr("Please input the verify code"));
    ui->lEMailUserName->setPlaceholderText(tr("Please input your Email"));
    for (QLabel *line : {ui->labelPhoneNumStatus, ui->labelPPasswordStatus, ui->labelPConfirmPasswordStatus,
                         ui->labelGetMsgCodeStatus, ui->labelRegisgerPhoneInfo, ui->labelMailNumStatus,
                         ui->labelMailPasswordStatus, ui->labelMailPasswordAgainStatus, ui->labelRegisterMailInfo})
        line->clear();
}

void Widgetregister::FocusAccountField()
{
    if (m_nTabIndex == eAccountPhone)
        ui->lEPhoneUserName->setFocus();
    else if (m_nTabIndex == eAccountMail)
        ui->lEMailUserName->setFocus();
}

void Widgetregister::slotSetCurrentTabIndex(int nIndex)
{
    ui->tabWidgetRegister->setCurrentIndex(nIndex);
}

void Widgetregister::onTabWidgetRegisterCurrentChanged(int index)
{
    m_nTabIndex = index;
}

// "+44" gives "44". An empty field gives "86". "+0" gives "0", which the CallingCode check in
// CheckAccount rejects.
QString Widgetregister::zoneCode() const
{
    const QString code = ui->lEISO->text().remove(QLatin1Char('+'));
    return code.isEmpty() ? QStringLiteral("86") : code;
}

void Widgetregister::UpdateZoneCode()
{
    m_ZoneCode = zoneCode();
}

// The focus moves to the phone number after each country change, including the call the
// constructor makes.
void Widgetregister::slotOnCurrentNationCodeChanged(QString strNation)
{
    if (strNation.isEmpty())
        return;
    ui->lEISO->setEnabled(true);
    ui->lEISO->setText(QStringLiteral("+") + QString::number(ParseNationCode(strNation)));
    ui->lEISO->setEnabled(false);
    ui->lEPhoneUserName->setFocus();
}

// OnPass::Keep leaves the status line as it is when the local checks pass; the line is cleared
// only when the service answers 0. The number is tested before the calling code, so an empty
// number is reported first.
void Widgetregister::CheckAccount(int mode)
{
    m_bAccountOk = false;
    QLabel *line = nullptr;
    QString exists;
    int result = 0;
    if (mode == eAccountPhone) {
        line = ui->labelPhoneNumStatus;
        const QString number = ui->lEPhoneUserName->text();
        UpdateZoneCode();
        // A country outside the list reads as calling code 0: no phone
        // account can be formed with it.
        if (!showChecks(line,
                        {{number, FieldCheck::Rule::NotEmpty, tr("Mobile phone cant't be empty!")},
                         {m_ZoneCode, FieldCheck::Rule::CallingCode, tr("Please choose your country!")}},
                        OnPass::Keep))
            return;
        result = m_pLoginMgr->QueryUser(accountUrl("/user/check"), m_ZoneCode + number, 0);
        exists = tr("Mobile phone number has been in existence!");
    } else if (mode == eAccountMail) {
        line = ui->labelMailNumStatus;
        const QString address = ui->lEMailUserName->text();
        if (!showChecks(line,
                        {{address, FieldCheck::Rule::NotEmpty, tr("Email cannot be empty!")},
                         {address, FieldCheck::Rule::MailAddress, tr("Email is wrong!")}},
                        OnPass::Keep))
            return;
        result = m_pLoginMgr->QueryUser(accountUrl("/user/check"), address, 1);
        exists = tr("Email has been in existence!");
    } else {
        return;
    }
    switch (result) {
    case kAccountFree:
        line->clear();
        m_bAccountOk = true;
        break;
    case kAccountExists:
        showStatusText(line, exists);
        break;
    case kRequestFailed:
        showStatusText(line, withFailureReason(tr("Request connection failure!"), m_pLoginMgr->lastFailureReason()));
        break;
    case kNoResponse:
        showStatusText(line, withFailureReason(tr("The request didn't respond!"), m_pLoginMgr->lastFailureReason()));
        break;
    default:
        showStatusText(line, tr("Unknown Error!"));
        break;
    }
}

// An unknown mode returns before the reset, so m_bPasswordOk keeps its previous value. The
// password is kept in m_strPassword for the confirmation check.
void Widgetregister::CheckPassword(int mode)
{
    if (mode != eAccountPhone && mode != eAccountMail)
        return;
    m_bPasswordOk = false;
    QLabel *line = mode == eAccountPhone ? ui->labelPPasswordStatus : ui->labelMailPasswordStatus;
    m_strPassword = (mode == eAccountPhone ? ui->lEPhonePassword : ui->lEMailPassword)->text();
    m_bPasswordOk = showPasswordCheck(line, m_strPassword,
                                      {tr("Incorrect password!"), tr("Please enter 15 to 6 bit password!"),
                                       tr("Password may not contain characters other than letters or Numbers!")});
}

// When the password failed, this returns without touching m_bConfirmOk. Every caller also tests
// m_bPasswordOk, so a stale value never lets a request through.
void Widgetregister::CheckPasswordConfirm(int mode)
{
    if ((mode != eAccountPhone && mode != eAccountMail) || !m_bPasswordOk)
        return;
    m_bConfirmOk = false;
    QLabel *line = mode == eAccountPhone ? ui->labelPConfirmPasswordStatus : ui->labelMailPasswordAgainStatus;
    m_strPasswordConfirm = (mode == eAccountPhone ? ui->lEPhonePasswordConfirm : ui->lEMailPasswordConfirm)->text();
    m_bConfirmOk = showChecks(
        line,
        {{m_strPasswordConfirm, FieldCheck::Rule::SameAs, tr("The two passwords are not identical!"), m_strPassword}},
        OnPass::Clear);
}

// The code is verified against the calling code and the number as they are at this moment. The
// field may differ from the number the code was sent to.
void Widgetregister::CheckSmsCode()
{
    m_bSmsCodeOk = false;
    UpdateZoneCode();
    const QString code = ui->lEMessageCode->text();
    if (!showChecks(ui->labelGetMsgCodeStatus,
                    {{code, FieldCheck::Rule::NotEmpty, tr("Please Enter Verification code error")}}, OnPass::Keep))
        return;
    if (m_pLoginMgr->VerifySmsCode(accountUrl("/system/verifySms"), m_ZoneCode + ui->lEPhoneUserName->text(), code)) {
        m_bSmsCodeOk = true;
        ui->labelGetMsgCodeStatus->clear();
    } else {
        showStatusText(ui->labelGetMsgCodeStatus,
                       withFailureReason(tr("Verification code error"), m_pLoginMgr->lastFailureReason()));
    }
}

// The checks run before g_requestLock is taken; the lock covers only the code request. The button
// stays disabled until onCountdownFinished enables it again.
void Widgetregister::onGetMessageCodeClicked()
{
    if (m_bBusy)
        return;
    AccountRequestScope scope(this, m_pHost, m_bBusy);
    CheckAccount(eAccountPhone);
    CheckPassword(eAccountPhone);
    CheckPasswordConfirm(eAccountPhone);
    if (!m_pHost || !m_bAccountOk || !m_bPasswordOk || !m_bConfirmOk)
        return;
    kmoAutoLock lock(g_requestLock);
    UpdateZoneCode();
    if (m_pLoginMgr->GetSmsCode(accountUrl("/system/getSmsCode"), m_ZoneCode + ui->lEPhoneUserName->text(),
                                smsLanguageKeyword())) {
        ui->labelGetMsgCodeStatus->setText(tr("message is sending to your phone"));
        ui->pBGetMessageCode->setEnabled(false);
        m_pCountdown->start();
    } else {
        showStatusText(ui->labelGetMsgCodeStatus, withFailureReason(tr("Message authentication code sent failure"),
                                                                    m_pLoginMgr->lastFailureReason()));
    }
}

void Widgetregister::onCountdownSeconds(int seconds)
{
    // 42 seconds left shows as "42s".
    ui->pBGetMessageCode->setText(QStringLiteral("%1s").arg(seconds));
}

void Widgetregister::onCountdownFinished()
{
    ui->pBGetMessageCode->setEnabled(true);
    ui->pBGetMessageCode->setText(tr("Get Verify Code"));
}

// Unlike the e-mail path, the lock is taken before the checks, so the "/user/check" and
// "/system/verifySms" requests also run under it.
void Widgetregister::onPhoneRegisterClicked()
{
    if (!m_pHost || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pHost, m_bBusy);
    kmoAutoLock lock(g_requestLock);
    CheckAccount(eAccountPhone);
    CheckPassword(eAccountPhone);
    CheckPasswordConfirm(eAccountPhone);
    CheckSmsCode();
    if (!m_bAccountOk || !m_bPasswordOk || !m_bConfirmOk || !m_bSmsCodeOk)
        return;
    // m_strAccount keeps the number without its calling code. onReturnLogin hands it to the
    // sign-in page, and the registered account is the calling code plus this number.
    m_strAccount = ui->lEPhoneUserName->text();
    const QString password = ui->lEPhonePassword->text();
    UpdateZoneCode();
    const QString account = m_ZoneCode + m_strAccount;
    const int result = m_pLoginMgr->RegisterP(accountUrl("/user/register"), m_ZoneCode, account, password, 0);
    if (result == 0)
        RegisterDone(eAccountPhone, account, password);
    else
        ShowRegisterResult(result, eAccountPhone);
}

// Here the lock covers only RegisterMail; the account check runs without it.
void Widgetregister::onMailRegisterClicked()
{
    if (!m_pHost || m_bBusy)
        return;
    AccountRequestScope scope(this, m_pHost, m_bBusy);
    CheckAccount(eAccountMail);
    CheckPassword(eAccountMail);
    CheckPasswordConfirm(eAccountMail);
    if (!m_bAccountOk || !m_bPasswordOk || !m_bConfirmOk)
        return;
    m_strAccount = ui->lEMailUserName->text();
    const QString password = ui->lEMailPassword->text();
    int result = 0;
    {
        kmoAutoLock lock(g_requestLock);
        result = m_pLoginMgr->RegisterMail(accountUrl("/user/register"), m_strAccount, password, 1);
    }
    if (result == 0)
        RegisterDone(eAccountMail, m_strAccount, password);
    else
        ShowRegisterResult(result, eAccountMail);
}

// Success is shown on the tab's own line, and after kBackToLoginMs the page goes back to sign-in.
void Widgetregister::RegisterDone(int mode, const QString &account, const QString &password)
{
    g_userinfo.nAccountType = eAccountPhone;
    g_userinfo.strUserName = account;
    g_userinfo.strPassword = password;
    g_userinfo.bLogin = false;
    (mode == eAccountPhone ? ui->labelRegisgerPhoneInfo : ui->labelRegisterMailInfo)
        ->setText(tr("Register successful"));
    QTimer::singleShot(kBackToLoginMs, this, &Widgetregister::onReturnLogin);
}

// 1003 gets a tab-specific text. -1 and 1 carry the client's failure reason. Any other code gets
// the generic text.
void Widgetregister::ShowRegisterResult(int result, int mode)
{
    QString text;
    switch (result) {
    case kRegisterExists:
        text = mode == eAccountPhone ? tr("Mobile phone number has been in existence")
                                     : tr("Mail Account has been in existence");
        break;
    case kRequestFailed:
        text = withFailureReason(tr("Request connection failure"), m_pLoginMgr->lastFailureReason());
        break;
    case kNoResponse:
        text = withFailureReason(tr("The request didn't respond"), m_pLoginMgr->lastFailureReason());
        break;
    default:
        text = tr("Unknown Error");
        break;
    }
    CMessageBox::warning(m_pHost, QString(), text);
}

// The current tab index is cast to emAccountType, so tab 0 maps to phone and tab 1 to e-mail.
void Widgetregister::onReturnLogin()
{
    if (!m_pHost)
        return;
    m_pHost->SetCurrentPage(eLoginPageSignIn);
    // The password is never handed on.
    emit sigUpdateLoginWidget(m_strAccount, QString(), emAccountType(m_nTabIndex));
}

// The failure box has no parent. On success, the page switches only if the user answers Yes, which
// is the default button.
void Widgetregister::OnUserResgisterResult(QString strUserName, QString, emAccountType eAccountType, bool bRslt)
{
    if (!bRslt) {
        CMessageBox::information(nullptr, QString(), tr("Register Failed!"));
        return;
    }
    if (!m_pHost)
        return;
    if (CMessageBox::question(this, QString(), tr("Register Success! Go To Login?"), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) != QMessageBox::Yes)
        return;
    m_pHost->SetCurrentPage(eLoginPageSignIn);
    emit sigUpdateLoginWidget(strUserName, QString(), eAccountType);
}

// Return and Enter register on the current tab and are consumed on any tab; other keys go to the
// base class.
void Widgetregister::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_nTabIndex == eAccountPhone)
            onPhoneRegisterClicked();
        else if (m_nTabIndex == eAccountMail)
            onMailRegisterClicked();
        return;
    }
    KVXWidget::keyPressEvent(event);
}
