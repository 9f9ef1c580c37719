#pragma once
// The find-password page of the login dialog: a phone tab (number step, then
// code step) and an e-mail tab (e-mail step, then the sent page), with links
// back to the sign-in page and to the registration page. The page owns its
// four steps and switches between them.
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "LoginPageTypes.h"

#include <QString>
#include <memory>

class DialogLoginPage;
class loginLibMgr;
class SubWidgetMFindPassword;
class SubWidgetMHasFindPassword;
class SubWidgetPFindPassword;
class SubWidgetPHasFindpassword;
class Ui_WidgetFindPassword;

class KVXLOGIN_EXPORT WidgetFindPassword : public KVXWidget
{
    Q_OBJECT
public:
    WidgetFindPassword(QWidget *host, loginLibMgr *mgr);
    ~WidgetFindPassword() override;

    DialogLoginPage *host() const { return m_pHost; }

    // Only 0 (phone) and 1 (e-mail) select a tab.
    void SetCurrentTab(int nIndex);
    // Phone tab: 0 number step, 1 code step (which starts its countdown).
    void ShowPhoneSubPage(int nStep);
    // E-mail tab: 0 e-mail step, 1 sent page.
    void ShowMailSubPage(int nStep);
    // Hands the account a code or a recovery mail went to to the step that
    // shows it: 0 the code step, 1 the sent page.
    void SetSentAccount(int nType, const QString &strAccount);
    // The account whose check passed last: a phone number as typed (without
    // calling code) or an e-mail address.
    void SetAccount(const QString &strAccount) { m_strAccount = strAccount; }
    QString GetAccount() const { return m_strAccount; }
    // Calling code digits the number step used for the phone account above.
    void SetZoneCode(const QString &strZoneCode) { m_strZoneCode = strZoneCode; }
    QString GetZoneCode() const { return m_strZoneCode; }
    // A verified code leads to the reset-password page.
    void GotoResetPassword(const QString &strAccount, const QString &strCode);
    void UpdateLoginWidget(const QString &strUserName, const QString &strPassword, emAccountType eAccountType);

    SubWidgetPFindPassword *phoneStep() const { return m_pPhoneStep; }
    SubWidgetPHasFindpassword *codeStep() const { return m_pCodeStep; }
    SubWidgetMFindPassword *mailStep() const { return m_pMailStep; }
    SubWidgetMHasFindPassword *mailSentPage() const { return m_pMailSent; }

    void retranslateUi() override;

signals:
    void SigStartTime();
    void sigSetCurrentTab(int nCurrentTab);
    void sigUpdateLoginWidget(QString strUserName, QString strPassword, emAccountType eAccountType);

public slots:
    void onReturnLoginClicked();
    void onGotoRegisterClicked();

private slots:
    void on_tabWidgetGetPassword_currentChanged(int index);

private:
    std::unique_ptr<Ui_WidgetFindPassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    DialogLoginPage *m_pHost = nullptr;
    QString m_strAccount;
    QString m_strZoneCode;
    int m_nTabIndex = eAccountPhone;
    SubWidgetPFindPassword *m_pPhoneStep = nullptr;
    SubWidgetPHasFindpassword *m_pCodeStep = nullptr;
    SubWidgetMFindPassword *m_pMailStep = nullptr;
    SubWidgetMHasFindPassword *m_pMailSent = nullptr;
};
