#pragma once
// The login library's interface and the host's event interface.
#include "KVXLoginGlobals.h"

#include <QString>

class QDialog;
class QWidget;

// Implemented by the host (the main window) to hear about sign-in changes.
class ILoginEvent
{
public:
    virtual ~ILoginEvent() = default;
    // text goes to the title bar's login text, state to g_userinfo.bLogin.
    virtual void OnLoginStatusChanged(QString text, QString info, int state) = 0;
    virtual void OnNickNameChanged(QString nickName) = 0;
};

class ILogin
{
public:
    virtual ~ILogin() = default;
    virtual bool Connect(QWidget *parent, ILoginEvent *sink) = 0;
    // Deletes the login object; the pointer is invalid afterwards.
    virtual void Disconnect() = 0;
    virtual QDialog *GetDialog() = 0;
    virtual bool LogOut() = 0;
    virtual bool EditUserInfo() = 0;
    virtual QString GetNickName() = 0;
    virtual QString GetExtraInfo() = 0;
    virtual int GetUserId() = 0;
};

// Creates a new login dialog (without a Qt parent; parent is not used) and
// stores its ILogin part in out. The caller releases it with Disconnect.
KVXLOGIN_EXPORT bool CreateLoginUI(ILogin **out, QWidget *parent);
