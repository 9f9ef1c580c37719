/*
 * Turns one JSON network report from the robot into a WifiInfo through a strict jsoncpp reader,
 * and tests the encryption text for the need of a password.
 */
#include "WifiInfo.h"

#include <json/json.h>

#include <exception>
#include <memory>
#include <string>

bool parseWifiInfo(const QByteArray &text, WifiInfo *out)
{
    // out is written only after every check has passed.
    if (!out || text.isEmpty() || text.size() > kMaxWifiReportBytes)
        return false;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = false;
    // Text after the object, such as a second object, makes the parse fail.
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 64; // a network report is one flat object
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(text.constData(), text.constData() + text.size(), &parsed, &errors))
            return false;
    } catch (const std::exception &) { // nesting past the stack limit
        return false;
    }
    if (!parsed.isObject() || parsed.empty())
        return false;
    const Json::Value &object = parsed;
    // A missing key reads as a null value on the const object and, like a number, yields an empty
    // string.
    const auto field = [&object](const char *key) {
        const Json::Value &value = object[key];
        return value.isString() ? QString::fromStdString(value.asString()) : QString();
    };
    out->essid = field("ESSID");
    out->encryptionKey = field("EncryptionKey");
    out->ie = field("IE");
    out->quality = field("Quality");
    out->signalLevel = field("SignalLevel");
    return true;
}

bool wifiNeedsPassword(const QString &encryptionKey)
{
    return encryptionKey.contains(QLatin1String("on"), Qt::CaseInsensitive);
}
