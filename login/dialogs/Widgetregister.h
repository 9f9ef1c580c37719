#pragma once
// The registration page of the login dialog: registration by phone number
// (with an SMS verification code) or by e-mail address. Every input is
// checked in place; a successful registration returns to the sign-in page
// with the new account filled in.
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "LoginPageTypes.h"

#include <QString>
#include <memory>

class CSmsCountdown;
class DialogLoginPage;
class loginLibMgr;
class QLabel;
class Ui_Widgetregister;

class KVXLOGIN_EXPORT Widgetregister : public KVXWidget
{
    Q_OBJECT
public:
    Widgetregister(QWidget *parent, loginLibMgr *mgr);
    ~Widgetregister() override;

    // Focuses the account field of the current tab.
    void FocusAccountField();
    // The verification-code countdown of the phone tab.
    CSmsCountdown *countdown() const { return m_pCountdown; }
    // Calling code digits (no "+") of the country this page shows.
    QString zoneCode() const;

    void retranslateUi() override;

public slots:
    void slotSetCurrentTabIndex(int nIndex);

signals:
    void sigUpdateLoginWidget(QString strUserName, QString strPassword, emAccountType eAccountType);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onReturnLogin();
    void onGetMessageCodeClicked();
    void onPhoneRegisterClicked();
    void onMailRegisterClicked();
    void slotOnCurrentNationCodeChanged(QString strNation);
    void onTabWidgetRegisterCurrentChanged(int index);
    void OnUserResgisterResult(QString strUserName, QString strPassword, emAccountType eAccountType, bool bRslt);
    void onCountdownSeconds(int seconds);
    void onCountdownFinished();

private:
    void UpdateZoneCode();
    void CheckAccount(int mode);
    void CheckPassword(int mode);
    void CheckPasswordConfirm(int mode);
    void CheckSmsCode();
    void ShowRegisterResult(int result, int mode);
    void RegisterDone(int mode, const QString &account, const QString &password);

    std::unique_ptr<Ui_Widgetregister> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    DialogLoginPage *m_pHost = nullptr;
    CSmsCountdown *m_pCountdown = nullptr;
    QString m_strAccount;
    QString m_strPassword;
    QString m_strPasswordConfirm;
    int m_nTabIndex = eAccountPhone;
    bool m_bSmsCodeOk = false;
    bool m_bPasswordOk = false;
    bool m_bConfirmOk = false;
    bool m_bAccountOk = false;
    bool m_bBusy = false;
};
