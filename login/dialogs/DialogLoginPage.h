#pragma once
// The login dialog: a frameless dialog that stacks the account pages, shows
// one at a time and sizes itself for each. The host reaches it only through
// ILogin (created by CreateLoginUI); the pages call its plain methods to
// switch pages and to close it.
#include "CFramelessDialog.h"
#include "ILogin.h"
#include "NationCodes.h"

class loginLibMgr;
class Ui_DialogLoginPage;
class WidgetLogin;
class Widgetregister;
class WidgetFindPassword;
class WidgetResetPassword;

class KVXLOGIN_EXPORT DialogLoginPage : public CFramelessDialog, public ILogin
{
    Q_OBJECT
public:
    explicit DialogLoginPage(QWidget *parent = nullptr);
    ~DialogLoginPage() override;

    // ILogin
    bool Connect(QWidget *parent, ILoginEvent *pEvent) override;
    void Disconnect() override;
    QDialog *GetDialog() override;
    bool LogOut() override;
    bool EditUserInfo() override;
    QString GetNickName() override;
    QString GetExtraInfo() override;
    int GetUserId() override;

    // For the pages. A page number outside 0..3, or of a page this dialog
    // does not have, changes nothing.
    void SetCurrentPage(int page);
    int CurrentPage() const { return m_nCurrentPage; }
    bool HasPage(int page) const;
    Widgetregister *GetRegisterWidget() const { return m_pRegisterWidget; }
    WidgetLogin *GetLoginWidget() const { return m_pLoginWidget; }
    void CloseLoginDialog(bool accepted);
    void SetAccountType(int type) { m_nAccountType = type; }
    int GetAccountType() const { return m_nAccountType; }
    void SetResetPasswordInfo(const QString &account, const QString &code);
    NationCodeItem FindNationCodeItem(const QString &zoneCode) const;
    loginLibMgr *GetLoginMgr() const { return m_pLoginMgr; }

    void retranslateUi() override;

signals:
    void SigUpdataMessage(QString strName, QString strPassword);

protected slots:
    void slotNickNameChanged(QString strNickName);

private:
    void InitPages();

    ILoginEvent *m_pEvent = nullptr;
    QString m_strExtraInfo;
    int m_nAccountType = -1;
    int m_nCurrentPage = -1;
    WidgetLogin *m_pLoginWidget = nullptr;
    // Registration, find-password and reset-password pages: this library
    // does not offer them yet, so they stay null and the login page hides
    // the buttons that would lead there.
    Widgetregister *m_pRegisterWidget = nullptr;
    WidgetFindPassword *m_pFindPasswordWidget = nullptr;
    WidgetResetPassword *m_pResetPasswordWidget = nullptr;
    Ui_DialogLoginPage *ui = nullptr;
    loginLibMgr *m_pLoginMgr = nullptr;
};
