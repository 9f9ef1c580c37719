/*
 * Fills the process-wide globals from the singleton INI settings in one pass. An empty action path
 * or server address falls back to a default, which is written back to the settings. The verify
 * address and the record-file paths are built from those two values, and the log and frame-delay
 * values are read as stored.
 */
#include "GlobalConfig.h"

#include "CConfigs.h"
#include "CIniConfig.h"

#include <QDir>

QString g_serverAddress;
QString g_verifyAddress;
QString g_downloadedInfoPath;
QString g_downloadingInfoPath;
bool g_logEnabled = true;
int g_bigFrameDelay = 0;
int g_smallFrameDelay = 0;

// Until this runs, the addresses and paths are empty, logging is on and both delays are 0.
void InitGlobalConfig()
{
    CIniConfig *config = CIniConfig::getInstance();

    QString actPath;
    config->getValueActPath(actPath);
    if (actPath.isEmpty()) {
        actPath = CConfigs::getLocalActLibDir();
        config->setValueActPath(actPath);
    }

    QString server;
    config->getValueServer(server);
    if (server.isEmpty()) {
        server = CIniConfig::defaultServer();
        config->setValueServer(server);
    }
    g_serverAddress = server;
    // For example, a server base address S gives S/kvx/version/verify/.
    g_verifyAddress = server + QString::fromUtf8("/kvx") + QString::fromUtf8("/version/verify/");

    const QString sep = QDir::separator();
    g_downloadedInfoPath = actPath + sep + QStringLiteral("downloadedinfo.xml");
    g_downloadingInfoPath = actPath + sep + QStringLiteral("downloadinginfo.xml");

    config->getValueIsLogEnable(g_logEnabled);
    config->getValueBigFrameDelay(g_bigFrameDelay);
    config->getValueSmallFrameDelay(g_smallFrameDelay);
}
