#pragma once
// Number step of the find-password page's phone tab: country and phone
// number; checks that the account exists and asks the service to send a
// verification code to it.
#include "KVXWidget.h"

#include <QString>
#include <memory>

class WidgetFindPassword;
class loginLibMgr;
class Ui_SubWidgetPFindPassword;

class SubWidgetPFindPassword : public KVXWidget
{
    Q_OBJECT
public:
    SubWidgetPFindPassword(QWidget *container, loginLibMgr *mgr);
    ~SubWidgetPFindPassword() override;

    // Calling code digits (no "+") of the country this step shows.
    QString zoneCode() const { return m_strZoneCode; }

    void retranslateUi() override;

private slots:
    void onPhoneFindPasswordClicked();
    void slotOnCurrentNationCodeChanged(QString text);

private:
    bool CheckAccount(const QString &phone);

    std::unique_ptr<Ui_SubWidgetPFindPassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    WidgetFindPassword *m_pContainer = nullptr;
    QString m_strZoneCode;
    bool m_bBusy = false;
};
