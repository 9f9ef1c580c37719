#pragma once
// The sign-in page of the login dialog: a phone tab (country and phone
// number) and an e-mail tab. It checks the input, asks the service whether
// the account exists, signs in, closes the dialog as accepted and remembers
// the last sign-in of each tab.
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "LoginPageTypes.h"
#include "RememberedSignIn.h"

#include <QString>
#include <memory>

class DialogLoginPage;
class loginLibMgr;
class QLabel;
class Ui_WidgetLogin;

// The password rule of the account pages: 1 fewer than 6 or more than 15
// characters, 2 a character other than an ASCII digit or letter, 3 valid.
KVXLOGIN_EXPORT int CheckPasswordRule(const QString &password);

class KVXLOGIN_EXPORT WidgetLogin : public KVXWidget
{
    Q_OBJECT
public:
    WidgetLogin(QWidget *host, loginLibMgr *mgr);
    ~WidgetLogin() override;

    // Gives the account field of the current account type the focus.
    void FocusAccountField();
    int accountType() const { return m_nAccountType; }
    // True while a check or sign-in request of this page waits.
    bool isRequestRunning() const { return m_bBusy; }

    void retranslateUi() override;

public slots:
    void on_UpdateMessage(QString strName, QString strPassword);
    void slotUpdateLoginInfo(QString strUserName, QString strPassword, emAccountType eAccountType);

private slots:
    void onPhoneLoginClicked();
    void onMaiLoginClicked();
    void onLoginCurrentChanged(int index);
    void onBPhoneResgisterClicked();
    void onMailRegisterClicked();
    void onLostMailPassWordClicked();
    void onLostPhonePasswordClicked();
    void slotOnCurrentNationCodeChanged(QString strNation);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SignIn(int type);
    void CheckAccount(int type);
    void CheckPassword(int type);
    // The calling code of the phone tab's code field without "+", or empty
    // when the field holds no usable code.
    QString ZoneCodeDigits() const;
    void SaveLoginInfo(int type);
    void RestorePhoneLogin();
    void RestoreMailLogin();
    // Makes type (eAccountPhone, eAccountMail) the page's account type and
    // restores its tab; any other type restores the phone tab.
    void RestoreAccountTab(int type);
    void SetMessage(QLabel *line, const QString &text);

    std::unique_ptr<Ui_WidgetLogin> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    DialogLoginPage *m_pHost = nullptr;
    std::unique_ptr<CRememberedSignIn> m_pMemory;
    QString m_strUserName;
    QString m_strPassword;
    int m_nAccountType = eAccountPhone;
    bool m_bRemember = false;
    bool m_bAccountOk = false;
    bool m_bPasswordOk = false;
    bool m_bBusy = false;
};
