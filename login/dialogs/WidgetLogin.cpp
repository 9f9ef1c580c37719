/*
 * Implements the sign-in page. The constructor wires the buttons and the country box, then
 * restores the remembered sign-in through m_pMemory. Button clicks and Enter both go to SignIn,
 * which runs CheckAccount (asks "/user/check" whether the account exists) and CheckPassword, reads
 * the m_bAccountOk and m_bPasswordOk flags they set, sends the login under g_requestLock, then
 * closes the dialog and saves the sign-in. Tab changes go through RestoreAccountTab, which tells
 * the host the account type and reloads that tab's remembered data. m_ZoneCode is not a member of
 * this class; the reset page also reads and writes it, and here it is written when the phone "lost
 * password" link is used.
 */
#include "WidgetLogin.h"

#include "AccountChecks.h"
#include "AccountRequestScope.h"
#include "AccountUrl.h"
#include "CMessageBox.h"
#include "DialogLoginPage.h"
#include "LoginState.h"
#include "MirvoRobotLog.h"
#include "MyComboBox.h"
#include "NationCodes.h"
#include "Widgetregister.h"
#include "loginLibMgr.h"
#include "ui_WidgetLogin.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// "/user/check" answers 1111 for an existing account and 0 for an unregistered one. For sign-in,
// an existing account is the passing case.
constexpr int kAccountExists = 1111;
constexpr int kWrongPassword = 1001;
// -1 and 1 come from both the check and the login calls; requestFailureText turns them into
// messages that carry the client's failure reason.
constexpr int kRequestFailed = -1;
constexpr int kNoResponse = 1;
constexpr int kSignInOk = 0;
// Result of a sign-in that sent nothing.
constexpr int kNotSent = -2;

// Compares the raw UTF-16 unit, so letters such as 'é' or full-width digits fail, unlike
// QChar::isLetterOrNumber.
bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Takes its argument by value, so the caller's text stays as it is. Every '+' is removed, not only
// a leading one: "+86" becomes "86".
QString withoutPlus(QString text)
{
    return text.remove(QLatin1Char('+'));
}

// The message for an account request that brought no answer the page knows.
// A failed request's message carries the reason the client gives.
QString requestFailureText(int result, const QString &reason)
{
    // Any code other than -1 and 1 falls to the default and gets the generic text, without the
    // failure reason.
    switch (result) {
    case kRequestFailed:
        return withFailureReason(WidgetLogin::tr("Request connection failure!"), reason);
    case kNoResponse:
        return withFailureReason(WidgetLogin::tr("The request didn't respond!"), reason);
    default:
        return WidgetLogin::tr("Unknown Error!");
    }
}

} // namespace

// The length is tested before the characters, so "ab!" returns 1, not 2. "abc!12" (6 characters)
// returns 2 and "abc123" returns 3. size() counts UTF-16 units.
int CheckPasswordRule(const QString &password)
{
    if (password.size() < 6 || password.size() > 15)
        return 1;
    for (QChar c : password)
        if (!isAsciiLetterOrDigit(c))
            return 2;
    return 3;
}

// m_pHost is null when host is not a DialogLoginPage; every method that uses it checks it first,
// or is reached only through a caller that does.
WidgetLogin::WidgetLogin(QWidget *host, loginLibMgr *mgr)
    : KVXWidget(host), ui(new Ui_WidgetLogin), m_pLoginMgr(mgr), m_pHost(qobject_cast<DialogLoginPage *>(host)),
      m_pMemory(std::make_unique<CRememberedSignIn>())
{
    // setupUi must run before retranslateUi and the connects below, since they all dereference
    // widgets in ui.
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    retranslateUi(); // the texts the form leaves to the code

    connect(ui->pBPhoneLogin, &QPushButton::clicked, this, &WidgetLogin::onPhoneLoginClicked);
    connect(ui->pBMaiLogin, &QPushButton::clicked, this, &WidgetLogin::onMaiLoginClicked);
    connect(ui->tabWidgetLogin, &QTabWidget::currentChanged, this, &WidgetLogin::onLoginCurrentChanged);
    connect(ui->pBRegisterByPhone, &QPushButton::clicked, this, &WidgetLogin::onBPhoneResgisterClicked);
    connect(ui->pBRegisterByMail, &QPushButton::clicked, this, &WidgetLogin::onMailRegisterClicked);
    connect(ui->pBLostMailPassWord, &QPushButton::clicked, this, &WidgetLogin::onLostMailPassWordClicked);
    connect(ui->pBLostPhonePassword, &QPushButton::clicked, this, &WidgetLogin::onLostPhonePasswordClicked);

    // Narrows the combo box's editor to the box's maximum width minus its icon width.
    QLineEdit *countryText = ui->cbxCountryCode->makeListChoiceOnly();
    countryText->setMaximumWidth(ui->cbxCountryCode->maximumWidth() - ui->cbxCountryCode->iconSize().width());
    connect(ui->cbxCountryCode, &QComboBox::editTextChanged, this, &WidgetLogin::slotOnCurrentNationCodeChanged);
    ui->cbxCountryCode->addItemList(GetNationCodeList());

    // m_nAccountType still holds its initializer eAccountPhone here, so the phone tab is restored.
    // RestorePhoneLogin then loads the stored account type into m_nAccountType.
    if (m_nAccountType == eAccountMail)
        RestoreMailLogin();
    else
        RestorePhoneLogin();
}

WidgetLogin::~WidgetLogin() = default;

void WidgetLogin::FocusAccountField()
{
    if (m_nAccountType == eAccountPhone)
        ui->lEPhoneUserName->setFocus();
    else if (m_nAccountType == eAccountMail)
        ui->lEMailUserName->setFocus();
}

// The six status lines are cleared rather than retranslated, because they hold messages that
// earlier checks set in the old language.
void WidgetLogin::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lEPhoneUserName->setPlaceholderText(tr("Please enter your phone number"));
    ui->lEPhonePassword->setPlaceholderText(tr("Please enter the password"));
    ui->lEMailUserName->setPlaceholderText(tr("Please enter your Emai account"));
    ui->lEMailPassword->setPlaceholderText(tr("Please enter the password"));
    for (QLabel *line : {ui->labelPUserInfo, ui->labelPPassWordInfo, ui->labelPLoginInfo, ui->labelMUserInfo,
                         ui->labelMPasswordInfo, ui->labelMLoginInfo})
        line->clear();
}

void WidgetLogin::SetMessage(QLabel *line, const QString &text)
{
    showStatusText(line, text);
}

// Uses the host's account type, not this page's m_nAccountType, to pick which pair of fields to
// fill. Without a host nothing changes.
void WidgetLogin::on_UpdateMessage(QString strName, QString strPassword)
{
    if (!m_pHost)
        return;
    if (m_pHost->GetAccountType() == eAccountPhone) {
        ui->lEPhoneUserName->setText(strName);
        ui->lEPhonePassword->setText(strPassword);
    } else if (m_pHost->GetAccountType() == eAccountMail) {
        ui->lEMailUserName->setText(strName);
        ui->lEMailPassword->setText(strPassword);
    }
}

// RestoreAccountTab first reloads the remembered data of that tab; the name and password passed in
// then overwrite the fields. Without a host the tab is not switched, and m_nAccountType decides
// which fields are filled.
void WidgetLogin::slotUpdateLoginInfo(QString strUserName, QString strPassword, emAccountType eAccountType)
{
    if (m_pHost)
        RestoreAccountTab(eAccountType);
    if (m_nAccountType == eAccountPhone) {
        // The country is taken from the shared m_ZoneCode, not from the box. item.second is the
        // key that setCurrentData matches.
        const NationCodeItem item = FindNationCodeItem(m_ZoneCode);
        ui->cbxCountryCode->setCurrentData(item.second.toString());
        ui->lEPhoneUserName->setText(strUserName);
        ui->lEPhonePassword->setText(strPassword);
    } else if (m_nAccountType == eAccountMail) {
        ui->lEMailUserName->setText(strUserName);
        ui->lEMailPassword->setText(strPassword);
    }
}

// "+86 " becomes "86". "+0" parses to 0 and yields an empty string, and an empty field fails
// toInt, so CheckAccount reports a missing country code in both cases.
QString WidgetLogin::ZoneCodeDigits() const
{
    const QString digits = withoutPlus(ui->lEISO->text()).trimmed();
    bool ok = false;
    const int code = digits.toInt(&ok);
    // "+0" (a country that is not in the list) is no calling code either.
    return ok && code > 0 ? digits : QString();
}

// The flag is reset first, so every early return leaves the account marked as not OK. The phone
// account is the calling code and the number joined with no separator, e.g. "86" + "13800000000".
// The last argument of QueryUser is 0 for a phone and 1 for an e-mail.
void WidgetLogin::CheckAccount(int type)
{
    m_bAccountOk = false;
    const QString url = accountUrl("/user/check");
    QLabel *line = nullptr;
    int result = 0;
    QString unregistered;
    if (type == eAccountPhone) {
        line = ui->labelPUserInfo;
        const QString code = ZoneCodeDigits();
        const QString phone = ui->lEPhoneUserName->text();
        if (code.isEmpty()) {
            SetMessage(line, tr("Country Code cant't be empty"));
            return;
        }
        if (phone.isEmpty()) {
            SetMessage(line, tr("Mobile phone cant't be empty!"));
            return;
        }
        result = m_pLoginMgr->QueryUser(url, code + phone, 0);
        unregistered = tr("Mobile phone number isn't be registered!");
    } else if (type == eAccountMail) {
        line = ui->labelMUserInfo;
        const QString address = ui->lEMailUserName->text();
        if (address.isEmpty()) {
            SetMessage(line, tr("Email cannot be empty!"));
            return;
        }
        if (!looksLikeMailAddress(address)) {
            SetMessage(line, tr("Email is wrong!"));
            return;
        }
        result = m_pLoginMgr->QueryUser(url, address, 1);
        unregistered = tr("Email isn't be registered!");
    } else {
        return;
    }
    // Only 1111 passes. 0 shows this tab's "not registered" text, and any other code shows the
    // request failure text.
    switch (result) {
    case kAccountExists:
        line->clear();
        m_bAccountOk = true;
        break;
    case 0:
        SetMessage(line, unregistered);
        break;
    default:
        SetMessage(line, requestFailureText(result, m_pLoginMgr->lastFailureReason()));
        break;
    }
}

// An unknown type returns with m_bPasswordOk already false. showPasswordCheck writes the matching
// message to the line and returns whether the password passed.
void WidgetLogin::CheckPassword(int type)
{
    m_bPasswordOk = false;
    QLabel *line = nullptr;
    QString password;
    if (type == eAccountPhone) {
        line = ui->labelPPassWordInfo;
        password = ui->lEPhonePassword->text();
    } else if (type == eAccountMail) {
        line = ui->labelMPasswordInfo;
        password = ui->lEMailPassword->text();
    } else {
        return;
    }
    m_bPasswordOk = showPasswordCheck(line, password,
                                      {tr("Incorrect password!"), tr("Please enter 15 to 6 bit password!"),
                                       tr("Password may not contain characters other than letters or Numbers!")});
}

void WidgetLogin::SignIn(int type)
{
    // One request at a time: a click or key that reaches the page while a
    // request waits in its nested event loop is ignored.
    if (m_bBusy || (type != eAccountPhone && type != eAccountMail))
        return;
    // Starting at kNotSent keeps the switch below silent when a field was empty and no login was
    // sent.
    int result = kNotSent;
    {
        // The scope lasts until the end of this block, so it has ended before the dialog is closed
        // and the sign-in is saved.
        AccountRequestScope scope(this, m_pHost, m_bBusy);
        CheckAccount(type);
        CheckPassword(type);
        // CheckAccount has already sent its request by the time this return is reached.
        if (!m_pHost || !m_bAccountOk || !m_bPasswordOk)
            return;

        // No return lies between Lock and Unlock, so the lock is released on every path through
        // this block.
        g_requestLock.Lock();
        const QString url = accountUrl("/user/login");
        int userId = 0;
        if (type == eAccountPhone) {
            const QString phone = ui->lEPhoneUserName->text();
            const QString password = ui->lEPhonePassword->text();
            const QString code = ZoneCodeDigits();
            // The calling code is sent both on its own and as the prefix of the account.
            if (!phone.isEmpty() && !password.isEmpty() && !code.isEmpty())
                result = m_pLoginMgr->LoginP(url, code, code + phone, password, m_userGender, userId);
        } else {
            const QString address = ui->lEMailUserName->text();
            const QString password = ui->lEMailPassword->text();
            if (!address.isEmpty() && !password.isEmpty())
                result = m_pLoginMgr->LoginMail(url, address, password, m_userGender, userId);
        }
        g_requestLock.Unlock();

        QLabel *resultLine = type == eAccountPhone ? ui->labelPLoginInfo : ui->labelMLoginInfo;
        switch (result) {
        case kNotSent:
            break;
        case kSignInOk:
            // A successful phone sign-in is only logged, while an e-mail one shows on the result
            // line. The dialog closes in both cases.
            if (type == eAccountPhone)
                MirvoRobotLog::getInstance()->printDebug(tr("login success!"));
            else
                SetMessage(resultLine, tr("login success!"));
            break;
        case kWrongPassword:
            SetMessage(resultLine, tr("Password error!"));
            break;
        default:
            SetMessage(resultLine, requestFailureText(result, m_pLoginMgr->lastFailureReason()));
            break;
        }
    }
    // Runs after the block, once the request scope has ended.
    if (result != kSignInOk)
        return;
    // The dialog is closed before saving, so a keyring notice from SaveLoginInfo appears after the
    // login page is gone. That notice is parented to m_pHost.
    m_pHost->CloseLoginDialog(true);
    SaveLoginInfo(type);
}

// The phone tab stores the country key looked up from m_ZoneCode, not the box's current row. User
// names are trimmed, passwords are stored as typed.
void WidgetLogin::SaveLoginInfo(int type)
{
    CRememberedSignIn::SaveResult saved = CRememberedSignIn::Saved;
    if (type == eAccountPhone) {
        const QString countryKey = FindNationCodeItem(m_ZoneCode).second.toString();
        saved = m_pMemory->save(CRememberedSignIn::PhoneTab, ui->lEPhoneUserName->text().trimmed(),
                                ui->lEPhonePassword->text(), ui->cBSavePPassword->isChecked(), countryKey);
    } else if (type == eAccountMail) {
        saved = m_pMemory->save(CRememberedSignIn::MailTab, ui->lEMailUserName->text().trimmed(),
                                ui->lEMailPassword->text(), ui->cBSaveMPassword->isChecked());
    }
    // The account was still saved. Only the password was left out, and this box says so.
    if (saved == CRememberedSignIn::SavedWithoutPassword)
        CMessageBox::information(
            m_pHost, QString(),
            tr("The password cannot be remembered because no system keyring is available; only the account is "
               "remembered."));
}

// A stored type other than phone or e-mail falls back to phone. A password is filled in only when
// "remember" was stored. The keyring warning goes to the password status line.
void WidgetLogin::RestorePhoneLogin()
{
    bool passwordUnavailable = false;
    const RememberedLogin stored = m_pMemory->load(CRememberedSignIn::PhoneTab, &passwordUnavailable);
    m_nAccountType =
        stored.userType == eAccountPhone || stored.userType == eAccountMail ? stored.userType : eAccountPhone;
    m_bRemember = stored.remember;
    // With no stored country, the system's country is selected.
    const QString country = stored.countryKey.isEmpty() ? GetSystemCountryName() : stored.countryKey;
    m_strUserName = stored.userName;
    m_strPassword = m_bRemember ? stored.password : QString();

    // Switching the tab runs the tab-change slot, which restores once more.
    ui->tabWidgetLogin->setCurrentIndex(0);
    ui->cbxCountryCode->setCurrentData(country);
    ui->cBSavePPassword->setChecked(m_bRemember);
    ui->lEPhoneUserName->setText(m_strUserName);
    ui->lEPhonePassword->setText(m_strPassword);
    if (passwordUnavailable)
        SetMessage(ui->labelPPassWordInfo, tr("The remembered password cannot be read from the system keyring."));
    if (m_pHost)
        m_pHost->SetAccountType(eAccountPhone);
}

void WidgetLogin::RestoreMailLogin()
{
    bool passwordUnavailable = false;
    const RememberedLogin stored = m_pMemory->load(CRememberedSignIn::MailTab, &passwordUnavailable);
    m_nAccountType =
        stored.userType == eAccountPhone || stored.userType == eAccountMail ? stored.userType : eAccountMail;
    m_strUserName = stored.userName;
    m_bRemember = stored.remember;
    m_strPassword = m_bRemember ? stored.password : QString();

    // Like the phone tab, changing to tab 1 runs this method once more through the tab-change
    // slot. Only the mail restore moves the focus.
    ui->tabWidgetLogin->setCurrentIndex(1);
    ui->cBSaveMPassword->setChecked(m_bRemember);
    ui->lEMailUserName->setText(m_strUserName);
    ui->lEMailPassword->setText(m_strPassword);
    ui->lEMailUserName->setFocus();
    if (passwordUnavailable)
        SetMessage(ui->labelMPasswordInfo, tr("The remembered password cannot be read from the system keyring."));
    if (m_pHost)
        m_pHost->SetAccountType(eAccountMail);
}

void WidgetLogin::onPhoneLoginClicked()
{
    SignIn(eAccountPhone);
}

void WidgetLogin::onMaiLoginClicked()
{
    SignIn(eAccountMail);
}

void WidgetLogin::onLoginCurrentChanged(int index)
{
    // The tabs stand in the order of the account types.
    if (m_pHost)
        RestoreAccountTab(index);
}

// The first two branches dereference m_pHost without a check; both callers check it before
// calling. RestorePhoneLogin and RestoreMailLogin set m_nAccountType again from the stored type.
void WidgetLogin::RestoreAccountTab(int type)
{
    if (type == eAccountPhone) {
        m_nAccountType = eAccountPhone;
        m_pHost->SetAccountType(eAccountPhone);
        RestorePhoneLogin();
    } else if (type == eAccountMail) {
        m_nAccountType = eAccountMail;
        m_pHost->SetAccountType(eAccountMail);
        RestoreMailLogin();
    } else {
        m_nAccountType = 2;
        RestorePhoneLogin();
    }
}

// Shows the registration page on the tab of the given account type.
static void openRegisterPage(DialogLoginPage *host, int tab)
{
    // The registration page is shown before its tab is set.
    if (!host)
        return;
    host->SetCurrentPage(eLoginPageRegister);
    if (Widgetregister *page = host->GetRegisterWidget())
        page->slotSetCurrentTabIndex(tab);
}

void WidgetLogin::onBPhoneResgisterClicked()
{
    openRegisterPage(m_pHost, eAccountPhone);
}

void WidgetLogin::onMailRegisterClicked()
{
    openRegisterPage(m_pHost, eAccountMail);
}

void WidgetLogin::onLostMailPassWordClicked()
{
    if (m_pHost)
        m_pHost->SetCurrentPage(eLoginPageFindPassword);
}

// Stores the calling code without '+' in the shared m_ZoneCode, so the recovery pages can read the
// country chosen here. The e-mail link leaves it unchanged.
void WidgetLogin::onLostPhonePasswordClicked()
{
    m_ZoneCode = withoutPlus(ui->lEISO->text());
    if (m_pHost)
        m_pHost->SetCurrentPage(eLoginPageFindPassword);
}

// An empty text is ignored. Otherwise the code field gets "+" plus the number ParseNationCode
// returns, e.g. "+86". A country outside the list gives "+0", which ZoneCodeDigits rejects. The
// field is left disabled, so only the box changes it.
void WidgetLogin::slotOnCurrentNationCodeChanged(QString strNation)
{
    if (strNation.isEmpty())
        return;
    ui->lEISO->setEnabled(true);
    ui->lEISO->setText(QStringLiteral("+") + QString::number(ParseNationCode(strNation)));
    ui->lEISO->setEnabled(false);
}

// Return and Enter are consumed even when the account type is neither phone nor e-mail. Other keys
// go to the base class.
void WidgetLogin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_nAccountType == eAccountPhone || m_nAccountType == eAccountMail)
            SignIn(m_nAccountType);
        return;
    }
    KVXWidget::keyPressEvent(event);
}
