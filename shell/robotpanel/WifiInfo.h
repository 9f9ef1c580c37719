#pragma once
// One wireless network as the robot reports it after a scan, and the reader
// of the robot's report (a JSON object text per network).
#include <QByteArray>
#include <QString>

struct WifiInfo
{
    QString essid;
    QString encryptionKey;
    QString ie;
    QString quality;
    QString signalLevel;
};

// The longest network report accepted; the robot's are far below 1 KiB.
constexpr int kMaxWifiReportBytes = 64 * 1024;

// Reads one network report. False (and *out untouched) for a text that is
// too long, not JSON, not an object, or an empty object. Each field is the
// value of its key ("ESSID", "EncryptionKey", "IE", "Quality",
// "SignalLevel") when that is a JSON string, else empty.
bool parseWifiInfo(const QByteArray &text, WifiInfo *out);

// Whether joining a network whose encryption-key text is this needs a
// password: the text contains "on" in any case ("on", "ON", but also "none";
// "off" does not).
bool wifiNeedsPassword(const QString &encryptionKey);
