/*
 * Implements the login dialog behind ILogin. It owns one loginLibMgr that its four pages share:
 * sign-in, register, find password and reset password. It shows one page at a time and sizes
 * itself for that page. The register, find-password and reset-password pages send
 * sigUpdateLoginWidget straight to the sign-in page, and the find-password page also sets the
 * register page's tab. CreateLoginUI hands out a dialog and Disconnect deletes it, so its holder
 * must not use the pointer afterwards.
 */
#include "DialogLoginPage.h"

#include "AccountUrl.h"
#include "DialogUserMessageEdit.h"
#include "KVXLoginGlobals.h"
#include "LoginPageTypes.h"
#include "LoginState.h"
#include "WidgetFindPassword.h"
#include "WidgetLogin.h"
#include "WidgetResetPassword.h"
#include "Widgetregister.h"
#include "loginLibMgr.h"
#include "ui_DialogLoginPage.h"
#include <shell/core/GlobalConfig.h>

#include <memory>

namespace {
const QSize kPageSize(526, 388); // wide enough for the entry fields' hints
// The register page is narrower and taller than the other pages.
const QSize kRegisterPageSize(400, 490);
} // namespace

bool CreateLoginUI(ILogin **out, QWidget *)
{
    if (!out)
        return false;
    // new (std::nothrow) yields null instead of throwing; the caller then gets false and *out is
    // left unchanged. The parent argument is ignored, so the dialog is top-level.
    auto *dialog = new (std::nothrow) DialogLoginPage(nullptr);
    if (!dialog)
        return false;
    *out = dialog;
    return true;
}

DialogLoginPage::DialogLoginPage(QWidget *parent) : CFramelessDialog(parent), ui(new Ui_DialogLoginPage)
{
    ui->setupUi(this);
    // Every new dialog reads the server address again, so a changed setting
    // takes effect with the next sign-in.
    InitGlobalConfig();
    InitPages();
    loadStyleSheet(QStringLiteral(":/res/qss/KVXLoginDefault.qss"));
    // Closing goes through reject, which reaches CFramelessDialog::done and is ignored while a
    // request waits.
    ui->pbClose->hide();
    connect(ui->pbClose_Win, &QPushButton::clicked, this, &QDialog::reject);
}

DialogLoginPage::~DialogLoginPage()
{
    // The client goes here, before the pages (children of the dialog, deleted
    // by the base class), which do not use it on their way out; its destructor
    // cancels a request that still waits.
    ui.reset();
    m_pLoginMgr.reset();
}

void DialogLoginPage::InitPages()
{
    // The client is created before the pages because each page is given its raw pointer; the
    // unique_ptr stays its only owner.
    m_pLoginMgr = std::make_unique<loginLibMgr>(this);
    loginLibMgr *mgr = m_pLoginMgr.get();
    m_pLoginWidget = new WidgetLogin(this, mgr);
    m_pRegisterWidget = new Widgetregister(this, mgr);
    m_pFindPasswordWidget = new WidgetFindPassword(this, mgr);
    m_pResetPasswordWidget = new WidgetResetPassword(this, mgr);
    // SetCurrentPage indexes pages() by page number, so the order of this list must follow the
    // eLoginPage values.
    for (QWidget *page : pages())
        ui->verticalLayoutPage->addWidget(page);
    connect(m_pResetPasswordWidget, &WidgetResetPassword::sigUpdateLoginWidget, m_pLoginWidget,
            &WidgetLogin::slotUpdateLoginInfo, Qt::DirectConnection);
    connect(m_pFindPasswordWidget, &WidgetFindPassword::sigUpdateLoginWidget, m_pLoginWidget,
            &WidgetLogin::slotUpdateLoginInfo, Qt::DirectConnection);
    connect(m_pRegisterWidget, &Widgetregister::sigUpdateLoginWidget, m_pLoginWidget, &WidgetLogin::slotUpdateLoginInfo,
            Qt::DirectConnection);
    connect(m_pFindPasswordWidget, &WidgetFindPassword::sigSetCurrentTab, m_pRegisterWidget,
            &Widgetregister::slotSetCurrentTabIndex, Qt::DirectConnection);

    m_pRegisterWidget->hide();
    m_pLoginWidget->show();
    m_nCurrentPage = eLoginPageSignIn;
    m_pLoginWidget->FocusAccountField();
    m_pFindPasswordWidget->hide();
    m_pResetPasswordWidget->hide();
    // The dialog starts with kPageSize; only the register page changes it, in SetCurrentPage.
    setFixedSize(kPageSize);
    ui->horizontalLayout_2->setContentsMargins(10, 6, 10, 0);
}

QList<QWidget *> DialogLoginPage::pages() const
{
    return {m_pLoginWidget, m_pRegisterWidget, m_pFindPasswordWidget, m_pResetPasswordWidget};
}

bool DialogLoginPage::HasPage(int page) const
{
    switch (page) {
    case eLoginPageSignIn:
        return m_pLoginWidget;
    case eLoginPageRegister:
        return m_pRegisterWidget;
    case eLoginPageFindPassword:
        return m_pFindPasswordWidget;
    case eLoginPageResetPassword:
        return m_pResetPasswordWidget;
    default:
        return false;
    }
}

void DialogLoginPage::SetCurrentPage(int page)
{
    if (!HasPage(page))
        return;
    // The find-password page takes the tab for GetAccountType before it is shown.
    if (page == eLoginPageFindPassword)
        m_pFindPasswordWidget->SetCurrentTab(GetAccountType());
    m_nCurrentPage = page;
    const QList<QWidget *> all = pages();
    // For example, for page 1 every other page is hidden first and then page 1 is shown, so two
    // pages are never visible together.
    for (int i = 0; i < all.size(); ++i)
        if (i != page)
            all[i]->hide();
    all[page]->show();
    if (page == eLoginPageSignIn)
        m_pLoginWidget->FocusAccountField();
    else if (page == eLoginPageRegister)
        m_pRegisterWidget->FocusAccountField();
    setFixedSize(page == eLoginPageRegister ? kRegisterPageSize : kPageSize);
}

void DialogLoginPage::CloseLoginDialog(bool accepted)
{
    if (accepted)
        accept();
    else
        reject();
}

void DialogLoginPage::SetResetPasswordInfo(const QString &account, const QString &code, const QString &zoneCode)
{
    if (!m_pResetPasswordWidget)
        return;
    m_pResetPasswordWidget->SetZoneCode(zoneCode);
    m_pResetPasswordWidget->SetAccount(account);
    m_pResetPasswordWidget->SetVerifyCode(code);
}

NationCodeItem DialogLoginPage::FindNationCodeItem(const QString &zoneCode) const
{
    return ::FindNationCodeItem(zoneCode);
}

bool DialogLoginPage::Connect(QWidget *, ILoginEvent *pEvent)
{
    m_pEvent = pEvent;
    return true;
}

void DialogLoginPage::Disconnect()
{
    // The dialog deletes itself, and its destructor also destroys the client; nothing may use this
    // object after the call.
    delete this;
}

QDialog *DialogLoginPage::GetDialog()
{
    return this;
}

bool DialogLoginPage::LogOut()
{
    // Returns the client's result for the logout request to the service's /user/loginOut address.
    return m_pLoginMgr->LoginOut(accountUrl("/user/loginOut"));
}

bool DialogLoginPage::EditUserInfo()
{
    // The edit dialog has no parent and belongs to the unique_ptr, so it is deleted when this
    // method returns; the method returns true whether or not the edit was accepted.
    auto edit = std::make_unique<DialogUserMessageEdit>(nullptr, m_pLoginMgr.get());
    connect(edit.get(), &DialogUserMessageEdit::sigNickNameChanged, this, &DialogLoginPage::slotNickNameChanged);
    // Only an accepted edit emits the current global user name and password.
    if (edit->exec() == QDialog::Accepted)
        emit SigUpdataMessage(g_userinfo.strUserName, g_userinfo.strPassword);
    return true;
}

QString DialogLoginPage::GetNickName()
{
    return m_userNickName;
}

QString DialogLoginPage::GetExtraInfo()
{
    return m_strExtraInfo;
}

int DialogLoginPage::GetUserId()
{
    return g_loginUserId;
}

void DialogLoginPage::retranslateUi()
{
    ui->retranslateUi(this);
}

void DialogLoginPage::slotNickNameChanged(QString strNickName)
{
    // Until Connect supplies an event sink, name changes are dropped.
    if (m_pEvent)
        m_pEvent->OnNickNameChanged(strNickName);
}
