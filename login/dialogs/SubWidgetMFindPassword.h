#pragma once
// E-mail step of the find-password page: checks that the address belongs to
// an account and asks the service to mail the password recovery.
#include "KVXWidget.h"

#include <memory>

class WidgetFindPassword;
class loginLibMgr;
class Ui_SubWidgetMFindPassword;

class SubWidgetMFindPassword : public KVXWidget
{
    Q_OBJECT
public:
    SubWidgetMFindPassword(QWidget *container, loginLibMgr *mgr);
    ~SubWidgetMFindPassword() override;

    // The address check; the caller holds the request lock.
    bool CheckAccount();

    void retranslateUi() override;

private slots:
    void onMailFindPasswordClicked();

private:
    std::unique_ptr<Ui_SubWidgetMFindPassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    WidgetFindPassword *m_pContainer = nullptr;
    bool m_bBusy = false;
};
