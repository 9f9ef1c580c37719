/*
 * Defines the library's sign-in globals, a registered Qt event type for sign-in requests, and
 * KVXLogin's default constructor.
 */
#include "LoginState.h"
#include "KVXLoginGlobals.h"

#include <QEvent>

const unsigned int NOTIFY_MSG_LOGIN_REQUEST = static_cast<unsigned int>(QEvent::registerEventType());

USERINFO g_userinfo;
FILEVERINFO g_exefileinfo;

int m_userIdInfo = 0;
QString m_ZoneCode;
QString m_userToken;
QString m_userNameInfo;
QString m_userNickName;
QString m_userGender;

QString g_loginToken;
int g_loginUserId = 0;
kmoCriticalSection g_requestLock;

KVXLogin::KVXLogin() = default;
// Copies nothing, so the target keeps its own state.
KVXLogin &KVXLogin::operator=(const KVXLogin &)
{
    return *this;
}
