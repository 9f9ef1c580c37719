#pragma once
// State the login library shares with its host.
#include "LoginTypes.h"
#include <QtGlobal>

#if defined(KVXLOGIN_LIBRARY)
#define KVXLOGIN_EXPORT Q_DECL_EXPORT
#else
#define KVXLOGIN_EXPORT Q_DECL_IMPORT
#endif

// Bus message asking the host to run the sign-in (a Qt event type registered
// when the library loads).
extern KVXLOGIN_EXPORT const unsigned int NOTIFY_MSG_LOGIN_REQUEST;

extern KVXLOGIN_EXPORT USERINFO g_userinfo;
extern KVXLOGIN_EXPORT FILEVERINFO g_exefileinfo;

// The signed-in (or just registered) user.
extern KVXLOGIN_EXPORT int m_userIdInfo;
extern KVXLOGIN_EXPORT QString m_ZoneCode;     // calling code digits, no "+"
extern KVXLOGIN_EXPORT QString m_userToken;    // token sent with profile edits
extern KVXLOGIN_EXPORT QString m_userNameInfo; // phone account or e-mail
extern KVXLOGIN_EXPORT QString m_userNickName;
extern KVXLOGIN_EXPORT QString m_userGender; // "0" not set, "1", "2"

// Carries the library's name; nothing uses it.
class KVXLOGIN_EXPORT KVXLogin
{
public:
    KVXLogin();
    KVXLogin &operator=(const KVXLogin &);
};
