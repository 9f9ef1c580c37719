/*
 * Sends the account service's sign-in, registration, password, SMS and profile requests and turns
 * their JSON answers into results. Each public operation fills a body template through exchange.
 * exchange signs the body with GetRequestKey, logs it as asked, posts it through the synchronous
 * HTTP client and parses the reply. resultCode, infoResult or statusTrue then map the outcome to
 * the operation's return value. Successful sign-ins and registrations copy the user record into
 * the shared current-user variables. m_strFailureReason keeps the text the page shows when an
 * operation fails.
 */
#include "loginLibMgr.h"

#include "AccountReply.h"
#include "AccountRequestBody.h"
#include "AccountSettings.h"
#include "HttpOperSync.h"
#include "LoginState.h"
#include "Md5Digest.h"
#include "MirvoRobotLog.h"
#include "NationCodes.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QPointer>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Largest account reply read; a longer one counts as an HTTP failure.
constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// SignFailed means no body could be built. HttpFailed means there was no reply, or the owner went
// away. Unreadable means the reply is not a JSON object. Parsed means a JSON object was read.
enum class Outcome { SignFailed, HttpFailed, Unreadable, Parsed };
// How exchange logs a request: not at all; the body at debug level; URL and body at debug level;
// or, after the reply, URL, body and reply at info level.
enum class LogKind { None, DebugBody, DebugUrlBody, InfoProfile };

// Frees the reply buffer of the HTTP client on every path.
struct ReplyBuffer
{
    char *data = nullptr;
    // The HTTP client hands back its buffer in data, and it is released with std::free however
    // exchange returns.
    ~ReplyBuffer() { std::free(data); }
};

// Signs, sends and parses one request. Every body carries the signature
// (appType 1, serviceVersion, requestKey, requestTime) between the values
// before and after it. The owner may be deleted while the request waits; then
// nothing of it is touched afterwards.
Outcome exchange(loginLibMgr *owner, QtHttpOperSync *client, QString *failure, const QString &url,
                 const char *bodyTemplate, const QVector<BodyValue> &before, const QVector<BodyValue> &after,
                 LogKind log, AccountReply &reply)
{
    // failure always holds what the page shows should this request fail;
    // until the request is sent, only its signing can.
    *failure = loginLibMgr::tr("the request could not be signed (the signing key is missing or not valid)");
    const QString version = g_exefileinfo.strFileVersion;
    char timeBuffer[16] = {};
    char keyBuffer[40] = {};
    // Both buffers are larger than GetRequestKey's minimums of 15 and 33 bytes.
    if (!owner->GetRequestKey(timeBuffer, int(sizeof(timeBuffer)), keyBuffer, int(sizeof(keyBuffer))))
        return Outcome::SignFailed;
    const QString key = QString::fromLatin1(keyBuffer).toUpper();
    const QString time = QString::fromLatin1(timeBuffer);

    // The order must match the template's placeholders. In LoginP the three values before the
    // signature fill countryCode, userName and userPassword; appType, serviceVersion, requestKey
    // and requestTime then take the signature.
    const QVector<BodyValue> values =
        before +
        QVector<BodyValue>{BodyValue::num(1), BodyValue::str(version), BodyValue::str(key), BodyValue::str(time)} +
        after;
    const QByteArray body = formatAccountBody(bodyTemplate, values);
    // A body that cannot be formatted is reported with the signing reason set above.
    if (body.isEmpty())
        return Outcome::SignFailed;
    switch (log) {
    case LogKind::DebugBody:
        // The third argument, true, asks formatAccountBody for the form written to the log; the
        // sent body is not logged.
        qDebug().noquote() << QString::fromUtf8(formatAccountBody(bodyTemplate, values, true));
        break;
    case LogKind::DebugUrlBody:
        qDebug().noquote() << "URL:" << url
                           << "Param:" << QString::fromUtf8(formatAccountBody(bodyTemplate, values, true));
        break;
    default:
        break;
    }

    client->setTimeoutMs(AccountSettings::requestTimeoutMs());
    client->setAllowPlainHttp(AccountSettings::allowPlainHttp());
    client->setMaxReplyBytes(kMaxReplyBytes);

    *failure = QString();
    // failure points into the owner, so the guard watches the owner for as long as ExecuteRequest
    // waits.
    QPointer<loginLibMgr> guard(owner);
    ReplyBuffer buffer;
    qint64 length = 0;
    char errorText[32] = {};
    const bool ok =
        client->ExecuteRequest(1, url, body.constData(), nullptr, nullptr, &buffer.data, &length, errorText);
    if (!guard)
        return Outcome::HttpFailed; // the owner, and so failure, is gone
    if (!ok) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("account request failed: %1").arg(client->lastError()));
        *failure = client->failureReason();
        return Outcome::HttpFailed;
    }
    if (log == LogKind::InfoProfile) {
        const QString masked = QString::fromUtf8(formatAccountBody(bodyTemplate, values, true));
        // The reply is logged through maskTokenValues, not as received.
        const QString output = maskTokenValues(QString::fromUtf8(buffer.data, int(length)));
        MirvoRobotLog::getInstance()->printInfo(
            QStringLiteral("url: %1\n parameter: %2\n output: %3").arg(url, masked, output));
    }
    // An empty reply gets its own failure text; any other unreadable reply gets the JSON-object
    // text.
    if (!reply.parse(buffer.data, length)) {
        *failure = length == 0 ? loginLibMgr::tr("the server's answer could not be read: it is empty")
                               : loginLibMgr::tr("the server's answer could not be read: it is not a JSON object");
        return Outcome::Unreadable;
    }
    // A parsed answer still fails when a member is missing or of the wrong type.
    *failure = loginLibMgr::tr("the server's answer could not be read: a member is missing or has the wrong type");
    // This reason stays set for the callers' checks of status and record; statusTrue clears it
    // once a status has been read.
    return Outcome::Parsed;
}

// Result code of the int operations: 0 success (onSuccess accepted the
// record), the "info" code of a refusal, -1 when unreadable, 1 HTTP failure.
int resultCode(Outcome outcome, const AccountReply &reply, const std::function<bool(const AccountReply &)> &onSuccess)
{
    // For example: status false with info 2001 returns 2001; status true with a record that
    // onSuccess refuses returns -1; HttpFailed returns 1.
    switch (outcome) {
    case Outcome::SignFailed:
    case Outcome::Unreadable:
        return -1;
    case Outcome::HttpFailed:
        return 1;
    case Outcome::Parsed:
        break;
    }
    bool status = false;
    if (!reply.status(status))
        return -1;
    if (status)
        return onSuccess(reply) ? 0 : -1;
    int code = 0;
    // A refusal must never read as success: a missing or zero code is unreadable.
    if (!reply.infoCode(code) || code == 0)
        return -1;
    return code;
}

// Code of the existence query and of the profile operations without callers.
int infoResult(Outcome outcome, const AccountReply &reply)
{
    // Unlike resultCode, a signing failure counts here as 1, like an HTTP failure. A parsed reply
    // returns its info code whatever its status.
    switch (outcome) {
    case Outcome::SignFailed:
    case Outcome::HttpFailed:
        return 1;
    case Outcome::Unreadable:
        return -1;
    case Outcome::Parsed:
        break;
    }
    int code = 0;
    return reply.infoCode(code) ? code : -1;
}

// Whether the service said yes. A plain no is the service's own answer, for
// which the page has its message: it carries no failure reason. An answer
// without a readable status keeps the reason that says so.
bool statusTrue(Outcome outcome, const AccountReply &reply, QString *failure)
{
    bool status = false;
    if (outcome != Outcome::Parsed || !reply.status(status))
        return false;
    failure->clear();
    return status;
}

QString nickNameOf(const AccountUser &user, const QString &fallback)
{
    // An absent or empty name falls back to the given text, such as the user name the caller
    // signed in with.
    return user.userName && !user.userName->isEmpty() ? *user.userName : fallback;
}

QString genderOf(const AccountUser &user)
{
    return user.userGender ? *user.userGender : QStringLiteral("0");
}

// The user record of a successful sign-in or registration: it must carry a
// token, a user id and the account member (userPhone or userEmail), and its
// gender must be a text.
bool signInRecord(const AccountReply &reply, AccountUser &user, bool phone)
{
    bool hasRecord = false;
    if (!reply.user(user, hasRecord) || !hasRecord)
        return false;
    // A numeric userGender, which sets userGenderNumber, rejects the record, and so does a missing
    // token or user id.
    if (!user.token || !user.userId || user.userGenderNumber)
        return false;
    return phone ? bool(user.userPhone) : bool(user.userEmail);
}

// A successful sign-in: the record's user becomes the signed-in one.
bool applySignedInUser(const AccountReply &reply, const QString &userName, bool phone, AccountUser &user)
{
    if (!signInRecord(reply, user, phone))
        return false;
    // The shared current-user variables are written only after the whole record has passed
    // signInRecord, so a rejected record leaves their previous values.
    g_loginToken = *user.token;
    m_userNickName = nickNameOf(user, userName);
    m_userNameInfo = phone ? *user.userPhone : *user.userEmail;
    m_userGender = genderOf(user);
    g_loginUserId = *user.userId;
    return true;
}

// A successful registration: the record's user becomes the current one.
bool applyRegisteredUser(const AccountReply &reply, const QString &userName, bool phone)
{
    AccountUser user;
    if (!signInRecord(reply, user, phone))
        return false;
    // Registration sets the current-user token and id, not the signed-in g_loginToken and
    // g_loginUserId.
    m_userToken = *user.token;
    m_userNameInfo = phone ? *user.userPhone : *user.userEmail;
    m_userGender = genderOf(user);
    m_userNickName = nickNameOf(user, userName);
    m_userIdInfo = *user.userId;
    return true;
}

// System language for password recovery: the locale name after its last "_".
QString systemLanguage()
{
    const QString name = QLocale::system().name();
    const int underscore = name.lastIndexOf(QLatin1Char('_'));
    // "en_US" gives "US"; a name without "_" is returned whole.
    return underscore < 0 ? name : name.mid(underscore + 1);
}

BodyValue str(const QString &value)
{
    return BodyValue::str(value);
}
BodyValue secret(const QString &value)
{
    return BodyValue::secretStr(value);
}
BodyValue num(int value)
{
    return BodyValue::num(value);
}

} // namespace

// The client's parent is the given widget, while this object has none; the unique pointer's
// deleter releases the client through Release.
loginLibMgr::loginLibMgr(QWidget *parent) : QObject(nullptr), m_pHttpSync(new QtHttpOperSync(parent)) {}

void loginLibMgr::HttpClientRelease::operator()(QtHttpOperSync *client) const
{
    client->Release();
}

loginLibMgr::~loginLibMgr()
{
    // A request still waiting ends now; the client goes once it has returned.
    m_pHttpSync.reset();
}

void loginLibMgr::Cancel()
{
    m_pHttpSync->Cancel();
}

void loginLibMgr::onRequestResult(bool, char *, int) {}

bool loginLibMgr::GetRequestKey(char *timeBuffer, int timeSize, char *keyBuffer, int keySize)
{
    // The minimums leave room for the 14-digit time and the 32-character key, each with its
    // terminator.
    if (!timeBuffer || !keyBuffer || timeSize < 15 || keySize < 33)
        return false;
    const QString signingKey = AccountSettings::requestSigningKey();
    if (!AccountSettings::isValidSigningKey(signingKey))
        return false;
    // Local time as 14 digits, from year to second; a result of any other length fails.
    const QByteArray time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (time.size() != 14)
        return false;
    // The key is the uppercase MD5 hex of the time digits followed by the signing key, so it
    // changes every second.
    const QByteArray key = md5HexUpper(time + signingKey.toLatin1());
    std::memcpy(timeBuffer, time.constData(), 14);
    timeBuffer[14] = '\0';
    std::memcpy(keyBuffer, key.constData(), 32);
    keyBuffer[32] = '\0';
    return true;
}

int loginLibMgr::LoginP(const QString &url, const QString &countryCode, const QString &userName,
                        const QString &password, const QString &, int &userId)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"countryCode\":\"%s\",\"userName\":\"%s\",\"userPassword\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\","
        "\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
        {str(countryCode), str(userName), secret(password)}, {}, LogKind::DebugBody, reply);
    const int code = resultCode(outcome, reply, [&](const AccountReply &r) {
        AccountUser user;
        if (!applySignedInUser(r, userName, true, user))
            return false;
        // The zone code is taken from the request, not from the record.
        m_ZoneCode = countryCode;
        return true;
    });
    // These lines run after every outcome. After a failure, userId, m_userIdInfo and m_userToken
    // take whatever values the globals already held.
    userId = g_loginUserId;
    m_userIdInfo = g_loginUserId;
    m_userToken = g_loginToken;
    return code;
}

int loginLibMgr::LoginMail(const QString &url, const QString &userName, const QString &password, const QString &,
                           int &userId)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"userName\":\"%s\",\"userPassword\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
        "\"requestTime\":\"%s\"}",
        {str(userName), secret(password)}, {}, LogKind::DebugBody, reply);
    const int code = resultCode(outcome, reply, [&](const AccountReply &r) {
        AccountUser user;
        if (!applySignedInUser(r, userName, false, user))
            return false;
        // A missing or non-positive code falls back to the calling code of the system locale's
        // country, which is "-1" when no row matches. For example, "" parses as 0 and takes the
        // fallback.
        m_ZoneCode = user.countryCode ? *user.countryCode : QString();
        bool ok = false;
        if (m_ZoneCode.toInt(&ok) < 1 || !ok)
            m_ZoneCode = QString::number(GetNationCodeByCountry(GetSystemCountryName()));
        return true;
    });
    userId = g_loginUserId;
    m_userIdInfo = g_loginUserId;
    m_userToken = g_loginToken;
    return code;
}

int loginLibMgr::RegisterP(const QString &url, const QString &countryCode, const QString &userName,
                           const QString &password, int type)
{
    AccountReply reply;
    const Outcome outcome =
        exchange(this, m_pHttpSync.get(), &m_strFailureReason, url,
                 "{\"countryCode\":\"%s\",\"userName\":\"%s\",\"type\":%d,\"userPassword\":\"%s\",\"appType\":%d,"
                 "\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
                 {str(countryCode), str(userName), num(type), secret(password)}, {}, LogKind::DebugBody, reply);
    return resultCode(outcome, reply, [&](const AccountReply &r) { return applyRegisteredUser(r, userName, true); });
}

int loginLibMgr::RegisterMail(const QString &url, const QString &userName, const QString &password, int type)
{
    AccountReply reply;
    const Outcome outcome =
        exchange(this, m_pHttpSync.get(), &m_strFailureReason, url,
                 "{\"userName\":\"%s\",\"type\":%d,\"userPassword\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\","
                 "\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
                 {str(userName), num(type), secret(password)}, {}, LogKind::None, reply);
    return resultCode(outcome, reply, [&](const AccountReply &r) { return applyRegisteredUser(r, userName, false); });
}

namespace {
// Success of a profile edit: the record (when the reply has one) updates the
// gender and the nick name.
bool applyProfileReply(const AccountReply &reply, const QString &nickName)
{
    AccountUser user;
    bool hasRecord = false;
    // A reply without a user record still succeeds; the gender then becomes "0" and the nick name
    // the one given.
    if (!reply.user(user, hasRecord) || user.userGenderNumber)
        return false;
    m_userGender = genderOf(user);
    m_userNickName = nickNameOf(user, nickName);
    return true;
}
} // namespace

int loginLibMgr::SetUserInfo(const QString &url, const QString &, const QString &nickName, const QString &gender,
                             const QString &countryCode)
{
    AccountReply reply;
    // The body sends the stored m_userNickName rather than nickName, plus an empty userImage and
    // userEmail. nickName serves only as the fallback when the reply is applied.
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"token\":\"%s\",\"userId\":%d,\"userName\":\"%s\",\"userGender\":\"%s\",\"userImage\":\"%s\","
        "\"userEmail\":\"%s\",\"countryCode\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
        "\"requestTime\":\"%s\"}",
        {secret(m_userToken), num(m_userIdInfo), str(m_userNickName), str(gender), str(QString()), str(QString()),
         str(countryCode)},
        {}, LogKind::None, reply);
    return resultCode(outcome, reply, [&](const AccountReply &r) { return applyProfileReply(r, nickName); });
}

int loginLibMgr::SetUserInfoP(const QString &url, const QString &, const QString &nickName, const QString &gender)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"token\":\"%s\",\"userId\":%d,\"userName\":\"%s\",\"userGender\":\"%s\",\"appType\":%d,"
        "\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
        {secret(m_userToken), num(m_userIdInfo), str(m_userNickName), str(gender)}, {}, LogKind::InfoProfile, reply);
    return resultCode(outcome, reply, [&](const AccountReply &r) { return applyProfileReply(r, nickName); });
}

bool loginLibMgr::LoginOut(const QString &url)
{
    AccountReply reply;
    const Outcome outcome =
        exchange(this, m_pHttpSync.get(), &m_strFailureReason, url,
                 "{\"userId\":%d,\"token\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
                 "\"requestTime\":\"%s\"}",
                 {num(g_loginUserId), secret(g_loginToken)}, {}, LogKind::None, reply);
    // Only a status of true clears the signed-in token, the user id and the zone code. Any other
    // answer leaves the session as it was.
    if (!statusTrue(outcome, reply, &m_strFailureReason))
        return false;
    g_loginToken.clear();
    g_loginUserId = 0;
    m_ZoneCode.clear();
    return true;
}

bool loginLibMgr::FindPassWord(const QString &url, const QString &account, int type)
{
    // Type 0 selects the phone form and any other value the e-mail form; systemLanguage follows
    // the signature.
    const char *bodyTemplate =
        type == 0 ? "{\"userPhone\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
                    "\"requestTime\":\"%s\", \"systemLanguage\":\"%s\"}"
                  : "{\"userEmail\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
                    "\"requestTime\":\"%s\", \"systemLanguage\":\"%s\"}";
    AccountReply reply;
    const Outcome outcome = exchange(this, m_pHttpSync.get(), &m_strFailureReason, url, bodyTemplate, {str(account)},
                                     {str(systemLanguage())}, LogKind::DebugUrlBody, reply);
    return statusTrue(outcome, reply, &m_strFailureReason);
}

bool loginLibMgr::SetPassWord(const QString &url, const QString &account, const QString &password, int type,
                              const QString &code)
{
    // Only the phone form carries the verification code that proves the
    // caller owns the account; a reset without one is never sent.
    if (type != 0)
        return false;
    // The type member is always sent as 0, and the verification code follows the signature.
    AccountReply reply;
    const Outcome outcome =
        exchange(this, m_pHttpSync.get(), &m_strFailureReason, url,
                 "{\"userPhone\":\"%s\",\"type\":%d,\"userPassword\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\","
                 "\"requestKey\":\"%s\",\"requestTime\":\"%s\",\"code\":\"%s\"}",
                 {str(account), num(0), secret(password)}, {secret(code)}, LogKind::None, reply);
    return statusTrue(outcome, reply, &m_strFailureReason);
}

bool loginLibMgr::GetSmsCode(const QString &url, const QString &phone, const QString &languageKeyword)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"code\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\","
        "\"systemLanguage\":\"%s\"}",
        {str(phone)}, {str(languageKeyword)}, LogKind::None, reply);
    return statusTrue(outcome, reply, &m_strFailureReason);
}

bool loginLibMgr::VerifySmsCode(const QString &url, const QString &phone, const QString &code)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"phoneNumber\":\"%s\",\"code\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
        "\"requestTime\":\"%s\"}",
        {str(phone), secret(code)}, {}, LogKind::None, reply);
    return statusTrue(outcome, reply, &m_strFailureReason);
}

int loginLibMgr::QueryUser(const QString &url, const QString &account, int type)
{
    // The template is indexed by type: 0 is phone, 1 is e-mail, 2 is user name.
    static const char *const templates[] = {
        "{\"userPhone\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
        "{\"userEmail\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
        "{\"userName\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
    };
    // An out-of-range type returns 1, the same code infoResult gives an HTTP failure, and nothing
    // is sent.
    if (type < 0 || type > 2)
        return 1;
    AccountReply reply;
    const Outcome outcome = exchange(this, m_pHttpSync.get(), &m_strFailureReason, url, templates[type], {str(account)},
                                     {}, LogKind::None, reply);
    return infoResult(outcome, reply);
}

bool loginLibMgr::GetPersonalInfomation(const QString &url, QString &name, QString &phone, QString &email, int &gender)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"userId\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\",\"requestTime\":\"%s\"}",
        {str(QString::number(g_loginUserId))}, {}, LogKind::None, reply);
    AccountUser user;
    bool hasRecord = false;
    // The out-parameters change only when a record was read; otherwise they keep the caller's
    // values. The gender is the number itself, or the leading number of its text.
    if (outcome == Outcome::Parsed && reply.user(user, hasRecord) && hasRecord) {
        name = user.userName.value_or(QString());
        phone = user.userPhone.value_or(QString());
        email = user.userEmail.value_or(QString());
        gender = user.userGenderNumber ? *user.userGenderNumber
                                       : AccountReply::leadingNumber(user.userGender.value_or(QString()));
    }
    // Returns true for any code but 0, so it also returns true after a failed or unreadable
    // request.
    return infoResult(outcome, reply) != 0;
}

bool loginLibMgr::EditPersonalInfo(const QString &url, const QString &name, const QString &, const QString &,
                                   const QString &gender)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"userId\":\"%s\",\"userName\":\"%s\",\"userGender\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\","
        "\"requestKey\":\"%s\",\"requestTime\":\"%s\",\"token\":\"%s\"}",
        {str(QString::number(g_loginUserId)), str(name), str(gender)}, {secret(g_loginToken)}, LogKind::None, reply);
    return infoResult(outcome, reply) != 0;
}

bool loginLibMgr::QueryMyCollect(const QString &url)
{
    AccountReply reply;
    const Outcome outcome =
        exchange(this, m_pHttpSync.get(), &m_strFailureReason, url,
                 "{\"collectRelationId\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
                 "\"requestTime\":\"%s\",\"token\":\"%s\"}",
                 {str(QString::number(g_loginUserId))}, {secret(g_loginToken)}, LogKind::None, reply);
    return infoResult(outcome, reply) != 0;
}

bool loginLibMgr::EditPersonalImage(const QString &url, const QString &image)
{
    AccountReply reply;
    const Outcome outcome = exchange(
        this, m_pHttpSync.get(), &m_strFailureReason, url,
        "{\"userId\":\"%s\",\"userImage\":\"%s\",\"appType\":%d,\"serviceVersion\":\"%s\",\"requestKey\":\"%s\","
        "\"requestTime\":\"%s\",\"token\":\"%s\"}",
        {str(QString::number(g_loginUserId)), str(image)}, {secret(g_loginToken)}, LogKind::None, reply);
    // Returns true for any code but 0, as in GetPersonalInfomation.
    return infoResult(outcome, reply) != 0;
}
