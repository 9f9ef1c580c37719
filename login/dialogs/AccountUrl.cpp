#include "AccountUrl.h"

#include <shell/core/GlobalConfig.h>

QString accountUrl(const char *path)
{
    return g_serverAddress + QStringLiteral("/kvx") + QString::fromLatin1(path);
}
