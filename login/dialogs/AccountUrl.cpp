/*
 * Builds account-service addresses from the configured server address and gives the language
 * keyword for code requests.
 */
#include "AccountUrl.h"

#include "CLanguageMgr.h"

#include <shell/core/GlobalConfig.h>

QString accountUrl(const char *path)
{
    return g_serverAddress + QStringLiteral("/kvx") + QString::fromLatin1(path);
}

QString smsLanguageKeyword()
{
    return CLanguageMgr::getNetLanguageKeyword(CLanguageMgr::getInstance()->getLanguageKeyword());
}
