// Fuzzes the reader of the robot's Wi-Fi network reports.
#include "WifiInfo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    WifiInfo info;
    if (parseWifiInfo(text, &info))
        wifiNeedsPassword(info.encryptionKey);
    return 0;
}
