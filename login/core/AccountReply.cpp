/*
 * Turns an account service reply into a checked JSON object and reads single members from it.
 * parse must come first: it clears the stored root before trying, so after a failed parse status,
 * infoCode and user all return false. The helpers look members up only on objects and treat a
 * missing or null member as absent rather than as an error, while a member of another type fails
 * the whole read.
 */
#include "AccountReply.h"

#include <json/reader.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

const Json::Value *findMember(const Json::Value &object, const char *name)
{
    return object.isObject() ? object.find(name, name + std::strlen(name)) : nullptr;
}

// Reads a text member; false when present with another type than text.
bool readText(const Json::Value &object, const char *name, std::optional<QString> &out)
{
    const Json::Value *member = findMember(object, name);
    if (!member || member->isNull())
        return true;
    if (!member->isString())
        return false;
    const char *begin = nullptr;
    const char *end = nullptr;
    member->getString(&begin, &end);
    out = QString::fromUtf8(begin, int(end - begin));
    return true;
}

bool readInt(const Json::Value &object, const char *name, std::optional<int> &out)
{
    const Json::Value *member = findMember(object, name);
    if (!member || member->isNull())
        return true;
    // Booleans and numbers that do not fit an int are rejected rather than converted.
    if (!member->isNumeric() || member->isBool() || !member->isInt())
        return false;
    out = member->asInt();
    return true;
}

} // namespace

bool AccountReply::parse(const char *data, qint64 size)
{
    // Cleared before any check so that an earlier reply can never be read after a failed parse.
    m_root = Json::Value();
    if (!data || size <= 0)
        return false;
    Json::CharReaderBuilder builder;
    // Comments are accepted, text after the value is refused, nesting is capped at kMaxDepth, and
    // a duplicated key does not make the reply unreadable.
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["stackLimit"] = kMaxDepth;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(data, data + size, &root, &errors))
            return false;
    } catch (const std::exception &) {
        // A reader that throws is treated like one that reports an error.
        return false;
    }
    if (!root.isObject() || root.empty())
        return false;
    m_root = std::move(root);
    return true;
}

bool AccountReply::status(bool &value) const
{
    const Json::Value *member = findMember(m_root, "status");
    if (!member || !member->isBool())
        return false;
    value = member->asBool();
    return true;
}

int AccountReply::leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // value is at most INT_MAX before this step, so the qint64 cannot overflow; "1003 exists"
        // gives 1003, "99999999999" stops at INT_MAX and "x1" gives 0.
        value = value * 10 + (c.unicode() - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return int(value);
}

bool AccountReply::infoCode(int &code) const
{
    if (!m_root.isObject())
        return false;
    std::optional<QString> info;
    if (!readText(m_root, "info", info) || !info)
        return false;
    code = leadingNumber(*info);
    return true;
}

bool AccountReply::user(AccountUser &user, bool &hasRecord) const
{
    user = AccountUser();
    hasRecord = false;
    if (!m_root.isObject())
        return false;
    const Json::Value *models = findMember(m_root, "models");
    // Missing, null or empty models, or a null first entry, mean no record but a readable reply;
    // only entry 0 is read.
    if (!models || models->isNull())
        return true;
    if (!models->isArray())
        return false;
    if (models->empty())
        return true;
    const Json::Value &record = (*models)[0];
    if (record.isNull())
        return true;
    if (!record.isObject())
        return false;
    hasRecord = true;
    if (!readText(record, "token", user.token) || !readInt(record, "userId", user.userId) ||
        !readText(record, "userName", user.userName) || !readText(record, "userPhone", user.userPhone) ||
        !readText(record, "userEmail", user.userEmail) || !readText(record, "countryCode", user.countryCode))
        return false;
    const Json::Value *gender = findMember(record, "userGender");
    if (gender && !gender->isNull()) {
        if (gender->isString())
            readText(record, "userGender", user.userGender);
        else if (gender->isInt() && !gender->isBool())
            user.userGenderNumber = gender->asInt();
        else
            return false;
    }
    return true;
}
