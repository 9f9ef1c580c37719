/*
 * Reads and writes the account client's settings through the CIniConfig singleton. Each getter
 * falls back to a built-in default when its item is missing or unusable, so callers always get a
 * value; the setters write the text form the getters read back.
 */
#include "AccountSettings.h"

#include "CIniConfig.h"

namespace {
const char kSigningKey[] = "Account/RequestSigningKey";
const char kPasswordKey[] = "Account/RememberedPasswordKey";
const char kTimeout[] = "Network/RequestTimeout";
const char kAllowHttp[] = "Network/AllowPlainHttp";

const char kDefaultSigningKey[] = "MirvoAccount2026";
constexpr quint64 kDefaultPasswordKey = Q_UINT64_C(0x4D76A3C1592E7B08);
constexpr double kDefaultTimeoutSeconds = 20.0;

QString readSetting(const char *key)
{
    QString value;
    CIniConfig::getInstance()->getValue(QString::fromLatin1(key), value);
    return value.trimmed();
}
} // namespace

namespace AccountSettings {

bool isValidSigningKey(const QString &key)
{
    if (key.size() != 16)
        return false;
    for (const QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QString requestSigningKey()
{
    // An empty item counts as missing.
    QString key;
    // Read without trimming: surrounding spaces are kept and count toward the 16 characters
    // isValidSigningKey demands.
    CIniConfig::getInstance()->getValue(QString::fromLatin1(kSigningKey), key);
    return key.isEmpty() ? QString::fromLatin1(kDefaultSigningKey) : key;
}

void setRequestSigningKey(const QString &key)
{
    CIniConfig::getInstance()->setValue(QString::fromLatin1(kSigningKey), key);
}

quint64 rememberedPasswordKey()
{
    const QString text = readSetting(kPasswordKey);
    bool ok = false;
    const quint64 key = text.toULongLong(&ok, 16);
    return ok && !text.isEmpty() ? key : kDefaultPasswordKey;
}

void setRememberedPasswordKey(quint64 key)
{
    CIniConfig::getInstance()->setValue(QString::fromLatin1(kPasswordKey),
                                        QStringLiteral("%1").arg(key, 16, 16, QLatin1Char('0')).toUpper());
}

int requestTimeoutMs()
{
    bool ok = false;
    double seconds = readSetting(kTimeout).toDouble(&ok);
    // Unparseable, zero, negative, NaN or over an hour falls back to 20 s; "2.5" gives 2500 ms,
    // and qMax keeps a tiny value such as 0.0001 from becoming 0 ms.
    if (!ok || !(seconds > 0.0) || seconds > 3600.0)
        seconds = kDefaultTimeoutSeconds;
    return qMax(1, int(seconds * 1000.0));
}

void setRequestTimeoutSeconds(double seconds)
{
    CIniConfig::getInstance()->setValue(QString::fromLatin1(kTimeout), QString::number(seconds));
}

bool allowPlainHttp()
{
    const QString value = readSetting(kAllowHttp).toLower();
    // Only "true" or "1", in any case, enable plain http; a missing item disables it.
    return value == QLatin1String("true") || value == QLatin1String("1");
}

void setAllowPlainHttp(bool allow)
{
    CIniConfig::getInstance()->setValue(QString::fromLatin1(kAllowHttp),
                                        allow ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace AccountSettings
