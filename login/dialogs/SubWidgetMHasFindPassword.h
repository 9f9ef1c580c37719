#pragma once
// Sent page of the find-password page's e-mail tab: confirms that the
// recovery mail went out and leads back to the sign-in page with the address
// filled in.
#include "KVXWidget.h"

#include <QString>
#include <memory>

class WidgetFindPassword;
class loginLibMgr;
class Ui_SubWidgetMHasFindPassword;

class SubWidgetMHasFindPassword : public KVXWidget
{
    Q_OBJECT
public:
    SubWidgetMHasFindPassword(QWidget *container, loginLibMgr *mgr);
    ~SubWidgetMHasFindPassword() override;

    void SetMailAccount(const QString &mail);
    QString mailAccount() const { return m_strMail; }

    void retranslateUi() override;

private slots:
    void onFindMailPasswordOkClicked();

private:
    std::unique_ptr<Ui_SubWidgetMHasFindPassword> ui;
    loginLibMgr *m_pLoginMgr = nullptr;
    WidgetFindPassword *m_pContainer = nullptr;
    QString m_strMail;
};
