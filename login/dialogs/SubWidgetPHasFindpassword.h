#pragma once
// Code step of the find-password page's phone tab: tells where the code went,
// takes the code, offers a resend after a countdown and, once the service
// has verified the code, leads to the reset-password page.
#include "KVXWidget.h"

#include <QString>
#include <memory>

class CSmsCountdown;
class WidgetFindPassword;
class loginLibMgr;
class Ui_SubWidgetPHasFindpassword;

class SubWidgetPHasFindpassword : public KVXWidget
{
    Q_OBJECT
public:
    SubWidgetPHasFindpassword(QWidget *container, loginLibMgr *mgr);
    ~SubWidgetPHasFindpassword() override;

    // Rewrites the message area for the phone number the code went to.
    void SetPhoneNumber(const QString &phone);
    CSmsCountdown *countdown() const { return m_pCountdown; }

    void retranslateUi() override;

public slots:
    void onStartTime();

private slots:
    void onResendMsgClicked();
    void onResetPasswordClicked();
    void onCountdownSeconds(int seconds);
    void onCountdownFinished();

private:
    std::unique_ptr<Ui_SubWidgetPHasFindpassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    WidgetFindPassword *m_pContainer = nullptr;
    CSmsCountdown *m_pCountdown = nullptr;
    bool m_bBusy = false;
    QString m_phone; // the number the message area names, for a language change
};
