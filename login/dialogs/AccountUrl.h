#pragma once
// Address of an account-service operation: the configured server base
// address, "/kvx" and the operation's path (such as "/user/login").
#include <QString>

QString accountUrl(const char *path);

// The keyword of the current interface language as the account service
// expects it with a verification-code request.
QString smsLanguageKeyword();
