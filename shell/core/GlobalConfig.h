#pragma once
// Process-wide addresses and switches read from the settings at start-up.
#include <QString>

// Server base address of the account, action-library and update service.
extern QString g_serverAddress;
// Version-verify address: server base address + "/kvx" + "/version/verify/".
extern QString g_verifyAddress;
// Record files of the action folder.
extern QString g_downloadedInfoPath;
extern QString g_downloadingInfoPath;
extern bool g_logEnabled;
extern int g_bigFrameDelay;
extern int g_smallFrameDelay;

// Reads the settings above, writing the defaults of an empty action path and
// an empty server address back to the settings.
void InitGlobalConfig();
