#pragma once
// The reset-password page of the login dialog, the last step of recovering a
// password by phone: shows the (masked) phone number whose code the service
// verified, takes the new password twice and sends the reset.
#include "KVXLoginGlobals.h"
#include "KVXWidget.h"
#include "LoginPageTypes.h"

#include <QString>
#include <memory>

class DialogLoginPage;
class loginLibMgr;
class Ui_WidgetResetPassword;

class KVXLOGIN_EXPORT WidgetResetPassword : public KVXWidget
{
    Q_OBJECT
public:
    WidgetResetPassword(QWidget *host, loginLibMgr *mgr);
    ~WidgetResetPassword() override;

    // Calling code digits of the account; without one the shared calling
    // code is used.
    void SetZoneCode(const QString &strZoneCode) { m_strZoneCode = strZoneCode; }
    // The phone number as typed, without calling code.
    void SetAccount(const QString &strAccount);
    void SetVerifyCode(const QString &strCode) { m_strVerifyCode = strCode; }
    // All but the first 3 and the last 4 characters of a number longer than 7
    // become "*".
    static QString MaskPhoneNumber(const QString &number);

    void retranslateUi() override;

signals:
    void sigUpdateLoginWidget(QString strUserName, QString strPassword, emAccountType eAccountType);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pBResetPassword_clicked();
    void slotOnReturnLoginClicked();

private:
    QString ZoneCode() const;
    void CheckPassword();
    void CheckPasswordConfirm();

    std::unique_ptr<Ui_WidgetResetPassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    DialogLoginPage *m_pHost = nullptr;
    QString m_strAccount;
    QString m_strZoneCode;
    QString m_strPassword;
    QString m_strPasswordConfirm;
    QString m_strVerifyCode;
    bool m_bPasswordOk = false;
    bool m_bConfirmOk = false;
    bool m_bBusy = false;
};
