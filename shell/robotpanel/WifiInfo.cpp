#include "WifiInfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

bool ParseWifiInfo(const QByteArray &text, WifiInfo *out)
{
    if (!out || text.isEmpty() || text.size() > kMaxWifiReportBytes)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    if (object.isEmpty())
        return false;
    const auto field = [&object](const char *key) {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    out->essid = field("ESSID");
    out->encryptionKey = field("EncryptionKey");
    out->ie = field("IE");
    out->quality = field("Quality");
    out->signalLevel = field("SignalLevel");
    return true;
}

bool WifiNeedsPassword(const QString &encryptionKey)
{
    return encryptionKey.contains(QLatin1String("on"), Qt::CaseInsensitive);
}
