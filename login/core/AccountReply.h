#pragma once
// Reader of the account service's JSON replies. Replies are outside input:
// every member is checked for its JSON type, and a member of the wrong type
// makes the reply unreadable rather than being converted.
#include <QString>
#include <optional>

#include <json/value.h>

// The user record ("models"[0]); a member that is missing or null stays unset.
struct AccountUser
{
    std::optional<QString> token;
    std::optional<int> userId;
    std::optional<QString> userName;
    std::optional<QString> userPhone;
    std::optional<QString> userEmail;
    std::optional<QString> userGender;   // text form
    std::optional<int> userGenderNumber; // number form (profile query)
    std::optional<QString> countryCode;
};

class AccountReply
{
public:
    // Largest nesting accepted in a reply.
    static constexpr int kMaxDepth = 32;

    // False when the text is not JSON, not an object, or has no members.
    bool parse(const char *data, qint64 size);

    // "status" as a boolean; false when it is missing or not a boolean.
    bool status(bool &value) const;
    // "info" as a decimal code (leading digits, 0 when there are none); false
    // when it is missing or not a text.
    bool infoCode(int &code) const;
    // The user record. hasRecord tells whether "models" holds one; false when
    // "models" or one of the record's members has the wrong type.
    bool user(AccountUser &user, bool &hasRecord) const;

    // Leading decimal digits of a text as an int (capped), 0 when none.
    static int leadingNumber(const QString &text);

private:
    Json::Value m_root;
};
