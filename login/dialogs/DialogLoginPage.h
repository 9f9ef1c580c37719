#pragma once
// The login dialog: a frameless dialog that stacks the account pages, shows
// one at a time and sizes itself for each. The host reaches it only through
// ILogin (created by CreateLoginUI); the pages call its plain methods to
// switch pages and to close it.
#include "CFramelessDialog.h"
#include "ILogin.h"
#include "NationCodes.h"

#include <memory>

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
    WidgetFindPassword *GetFindPasswordWidget() const { return m_pFindPasswordWidget; }
    WidgetResetPassword *GetResetPasswordWidget() const { return m_pResetPasswordWidget; }
    void CloseLoginDialog(bool accepted);
    void SetAccountType(int type) { m_nAccountType = type; }
    int GetAccountType() const { return m_nAccountType; }
    // Hands the verified phone number (without calling code), its SMS code
    // and the calling code it was verified with to the reset-password page.
    void SetResetPasswordInfo(const QString &account, const QString &code, const QString &zoneCode = QString());
    NationCodeItem FindNationCodeItem(const QString &zoneCode) const;
    loginLibMgr *GetLoginMgr() const { return m_pLoginMgr.get(); }

    void retranslateUi() override;

signals:
    void SigUpdataMessage(QString strName, QString strPassword);

protected slots:
    void slotNickNameChanged(QString strNickName);

private:
    void InitPages();
    // The four pages in page-number order.
    QList<QWidget *> pages() const;

    ILoginEvent *m_pEvent = nullptr;
    QString m_strExtraInfo;
    int m_nAccountType = -1;
    int m_nCurrentPage = -1;
    WidgetLogin *m_pLoginWidget = nullptr;
    Widgetregister *m_pRegisterWidget = nullptr;
    WidgetFindPassword *m_pFindPasswordWidget = nullptr;
    WidgetResetPassword *m_pResetPasswordWidget = nullptr;
    std::unique_ptr<Ui_DialogLoginPage> ui;
    std::unique_ptr<loginLibMgr> m_pLoginMgr; // shared with the pages, which do not own it
};
