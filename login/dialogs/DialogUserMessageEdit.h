#pragma once
// The signed-in user's profile: nick name, gender, country code and the
// account's phone number or mail address. It opens read-only; "EditUserInfo"
// unlocks nick name and gender (and the country for mail accounts) and "Ok"
// sends the change to the account service.
#include "CFramelessDialog.h"
#include "KVXLoginGlobals.h"

#include <memory>

class loginLibMgr;
class Ui_DialogUserMessageEdit;

class KVXLOGIN_EXPORT DialogUserMessageEdit : public CFramelessDialog
{
    Q_OBJECT
public:
    DialogUserMessageEdit(QWidget *parent, loginLibMgr *mgr);
    ~DialogUserMessageEdit() override;

    bool isEditing() const { return m_bEditing; }
    int accountType() const { return m_nAccountType; }
    // The calling code that an edit of a mail account sends.
    QString zoneCode() const { return m_strZoneCode; }

    void retranslateUi() override;

signals:
    void sigNickNameChanged(QString sNickName);

private slots:
    void onEditUserInfoClicked();
    void onEditUserInfoOk();
    void InitNationCode();
    void on_cBNation_currentIndexChanged(int index);

private:
    void InitUserInfo();
    void SelectCountry();
    QString ChosenGender() const;

    std::unique_ptr<Ui_DialogUserMessageEdit> ui;
    bool m_bEditing = false;
    int m_nAccountType = 0;
    loginLibMgr *m_pLoginMgr = nullptr;
    QString m_strZoneCode;
};
