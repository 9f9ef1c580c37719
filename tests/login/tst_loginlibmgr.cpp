// The account-service client against the local account service: request
// bodies and signatures, result codes, shared state and failure handling.
#include "AccountServiceFixture.h"
#include "AccountSettings.h"
#include "LoginState.h"
#include "Md5Digest.h"
#include "MirvoRobotLog.h"
#include "TestSupport.h"
#include "loginLibMgr.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString kPhone = QStringLiteral("8613800000000");
const QString kPhonePassword = QStringLiteral("abc123");
const QString kMail = QStringLiteral("robot@example.com");
const QString kMailPassword = QStringLiteral("mail99");

// Sets every global that the client reads or writes back to empty text or zero, including the
// version text that goes into request bodies. init calls it so that each test starts with no
// earlier sign-in. Some tests also call it part-way through, to see what a failing call writes
// when it starts from a clean state.
void resetSharedState()
{
    g_loginToken.clear();
    g_loginUserId = 0;
    m_userIdInfo = 0;
    m_ZoneCode.clear();
    m_userToken.clear();
    m_userNameInfo.clear();
    m_userNickName.clear();
    m_userGender.clear();
    g_exefileinfo.strFileVersion.clear();
}

// Captures the sign-in globals in its default member initialisers. `const SharedSnapshot before;`
// records the state at that point, and a later `SharedSnapshot()` records it again. Comparing the
// two shows whether a call changed any of the eight values. The version text is not captured.
struct SharedSnapshot
{
    QString loginToken = g_loginToken;
    int loginUserId = g_loginUserId;
    int userId = m_userIdInfo;
    QString zone = m_ZoneCode, token = m_userToken, name = m_userNameInfo, nick = m_userNickName, gender = m_userGender;
    // Compares all eight captured values field by field. It is only used inside QVERIFY, so a
    // failure shows that something changed but not which value.
    bool operator==(const SharedSnapshot &o) const
    {
        return loginToken == o.loginToken && loginUserId == o.loginUserId && userId == o.userId && zone == o.zone &&
               token == o.token && name == o.name && nick == o.nick && gender == o.gender;
    }
};

// Messages written to Qt's debug output while a test runs.
QStringList g_messages;
// Message handler that secretsNeverReachTheLogs installs. It ignores the message type and context
// and keeps only the text, so every message can be searched afterwards. It does not pass messages
// on to the previous handler, so nothing is printed while it is installed.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

using AccountCall = std::function<void(loginLibMgr &, const QString &)>;

} // namespace

// Registers the std::function alias with Qt's meta-type system. Without this, a QTest data column
// cannot hold the calls that requestBodies fetches with QFETCH.
Q_DECLARE_METATYPE(AccountCall)

class TestLoginLibMgr : public QObject
{
    Q_OBJECT
private:
    // Members are built in declaration order, so this member exists before the service and the
    // client. Those two stay empty until initTestCase and init create them.
    mirvo::test::TempHome m_home;
    // Started once for the whole run and reset before each test. cleanupTestCase destroys it only
    // after the client.
    std::unique_ptr<mirvo::test::AccountService> m_service;
    // A new client is made in init for every test. deletingTheClientWhileACallWaitsIsSafe releases
    // ownership, so this pointer does not delete that client a second time.
    std::unique_ptr<loginLibMgr> m_mgr;

    // Builds an address on the local service from an endpoint path, so tests only name the
    // endpoint.
    QString url(const char *path) const { return m_service->url(QString::fromLatin1(path)); }

    // Signs in the registered phone account with country 86. The id out-parameter is a local and
    // is discarded, so callers only see the result code: 0 for success and 1001 for a wrong
    // password, as the tests expect.
    int signInByPhone(const QString &password = kPhonePassword)
    {
        int id = -1;
        return m_mgr->LoginP(url("/user/login"), "86", kPhone, password, "0", id);
    }

    // Checks the signature of a recorded body and returns the body with its
    // signature values replaced by $KEY and $TIME.
    QString checkedBody(const QJsonObject &recorded)
    {
        // The service records each request as an object whose "body" member holds the raw text as
        // it was sent. The result is built from that text, not from a re-serialised object, so the
        // comparison also checks member order and spacing.
        const QString raw = recorded.value("body").toString();
        const QJsonObject body = QJsonDocument::fromJson(raw.toUtf8()).object();
        const QString time = body.value("requestTime").toString();
        const QString key = body.value("requestKey").toString();
        // requestTime must be exactly fourteen digits. Any other value returns an error message in
        // place of the body, which makes the QCOMPARE in requestBodies fail and print it.
        if (!QRegularExpression("^\\d{14}$").match(time).hasMatch())
            return QStringLiteral("bad requestTime: ") + raw;
        // Parsed as local time. A difference of more than 120 seconds in either direction counts
        // as wrong. For example, a UTC time sent from a machine two hours away from UTC fails
        // here.
        const QDateTime sent = QDateTime::fromString(time, "yyyyMMddHHmmss");
        if (qAbs(sent.secsTo(QDateTime::currentDateTime())) > 120)
            return QStringLiteral("requestTime is not the local time: ") + time;
        // The key must be the upper-case hex MD5 of the time text followed by the configured
        // signing key. A lower-case digest, or one computed over other bytes, is reported together
        // with the whole body.
        if (key != QString::fromLatin1(md5HexUpper(time.toLatin1() + AccountSettings::requestSigningKey().toLatin1())))
            return QStringLiteral("bad requestKey: ") + raw;
        // The key is replaced before the time. If the time replacement ran first, any run of the
        // time's digits inside the hex key would change the key text, and the key would no longer
        // be found and replaced.
        QString generic = raw;
        generic.replace(key, "$KEY").replace(time, "$TIME");
        return generic;
    }

private slots:
    // Runs once before all tests. It starts the service and registers the two accounts. If the
    // service does not start, QVERIFY2 fails the whole test case with that message.
    void initTestCase()
    {
        m_service = std::make_unique<mirvo::test::AccountService>();
        QVERIFY2(m_service->isRunning(), "the local account service did not start");
        // The phone account gets a nick, gender 2 and country 86, which
        // phoneSignInFillsTheSharedState later reads back. The mail account gets country 44 and no
        // nick or gender.
        QVERIFY(m_service->addUser(kPhone, kPhonePassword,
                                   {{"phone", kPhone}, {"nick", "Robo"}, {"gender", "2"}, {"countryCode", "86"}}));
        QVERIFY(m_service->addUser(kMail, kMailPassword, {{"email", kMail}, {"countryCode", "44"}}));
    }
    void cleanupTestCase()
    {
        // The client is destroyed before the service it talks to.
        m_mgr.reset();
        m_service.reset();
    }
    // Runs before every test function. Some tests change the settings, so it resets the service,
    // clears the globals, restores the default signing key and a 20-second timeout, and builds a
    // new client. Nothing from the previous test carries over.
    void init()
    {
        QVERIFY(m_service->reset());
        resetSharedState();
        AccountSettings::setRequestSigningKey(mirvo::test::AccountService::defaultSigningKey());
        AccountSettings::setRequestTimeoutSeconds(20);
        m_mgr = std::make_unique<loginLibMgr>();
    }

    // The first comparison fixes the MD5 helper's output for a known input. The second checks that
    // GetRequestKey writes a 14-character time and a key the helper derives from that time and the
    // default key, so the client and the helper agree. The buffers hold 14 digits or 32 hex
    // characters plus the terminating zero.
    void signatureWorkedExample()
    {
        // requestTime 20260101120000 with the default signing key.
        QCOMPARE(md5HexUpper("20260101120000MirvoAccount2026"), QByteArray("786DB6AE783445F324374BE2BD848F7D"));
        char time[15];
        char key[33];
        QVERIFY(m_mgr->GetRequestKey(time, sizeof(time), key, sizeof(key)));
        QCOMPARE(int(std::strlen(time)), 14);
        QCOMPARE(QByteArray(key), md5HexUpper(QByteArray(time) + "MirvoAccount2026"));
    }

    // The rows cover the smallest buffers that fit (15 and 33 bytes including the terminator), a
    // much larger time buffer, and each buffer one byte too short.
    void signatureBufferSizes_data()
    {
        QTest::addColumn<int>("timeSize");
        QTest::addColumn<int>("keySize");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exact") << 15 << 33 << true;
        QTest::newRow("callers' sizes") << 512 << 33 << true;
        QTest::newRow("time too small") << 14 << 33 << false;
        QTest::newRow("key too small") << 15 << 32 << false;
    }
    void signatureBufferSizes()
    {
        QFETCH(int, timeSize);
        QFETCH(int, keySize);
        QFETCH(bool, ok);
        // Both buffers are pre-filled with 'Z'. A refused call that still writes part of its
        // output is caught, because on failure both buffers must come back unchanged, byte for
        // byte.
        QByteArray time(timeSize, 'Z');
        QByteArray key(keySize, 'Z');
        QCOMPARE(m_mgr->GetRequestKey(time.data(), timeSize, key.data(), keySize), ok);
        if (!ok) {
            QCOMPARE(time, QByteArray(timeSize, 'Z'));
            QCOMPARE(key, QByteArray(keySize, 'Z'));
        }
    }

    // With an unusable signing key, every call fails before anything is sent. Sign-in returns -1,
    // the existence query returns 1 and the SMS request returns false. The service must have
    // recorded no request at all.
    void invalidSigningKeySendsNothing()
    {
        AccountSettings::setRequestSigningKey("too short");
        int id = 0;
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", kPhone, kPhonePassword, "", id), -1);
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), 1);
        QVERIFY(!m_mgr->GetSmsCode(url("/system/getSmsCode"), kPhone, "en"));
        QVERIFY(m_service->requests().isEmpty());
    }

    // This key is well formed, so the request does reach the service. The service refuses the
    // signature, and its refusal code 1009 comes back as the sign-in result.
    void serviceRejectsAnotherSigningKey()
    {
        AccountSettings::setRequestSigningKey("Another-Key-0123");
        QCOMPARE(signInByPhone(), 1009);
    }

    // Each row pairs one client call with the exact body text it must send after checkedBody has
    // replaced the signature values. tail is the common ending. Because the expected text is
    // compared as a whole, member order and the version text set in requestBodies are checked as
    // well.
    void requestBodies_data()
    {
        using Call = AccountCall;
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("expected");
        const QString tail =
            ",\"appType\":1,\"serviceVersion\":\"1.2.3.4\",\"requestKey\":\"$KEY\",\"requestTime\":\"$TIME\"";
        // The lambdas capture these by value and are mutable. The out-parameters the calls write
        // are therefore copies held inside each function object, not locals that have gone out of
        // scope by the time the row runs.
        int id = 0;
        QString s1, s2, s3;
        int g = 0;
        QTest::newRow("LoginP") << Call([id](loginLibMgr &m, const QString &u) mutable {
            m.LoginP(u, "86", "86139", "pw", "x", id);
        }) << "{\"countryCode\":\"86\",\"userName\":\"86139\",\"userPassword\":\"pw\"" + tail + "}";
        QTest::newRow("LoginMail") << Call([id](loginLibMgr &m, const QString &u) mutable {
            m.LoginMail(u, "a@b.c", "pw", "x", id);
        }) << "{\"userName\":\"a@b.c\",\"userPassword\":\"pw\"" + tail + "}";
        QTest::newRow("RegisterP") << Call([](loginLibMgr &m, const QString &u) {
            m.RegisterP(u, "86", "86139", "pw", 0);
        }) << "{\"countryCode\":\"86\",\"userName\":\"86139\",\"type\":0,\"userPassword\":\"pw\"" + tail + "}";
        QTest::newRow("RegisterMail") << Call([](loginLibMgr &m, const QString &u) {
            m.RegisterMail(u, "a@b.c", "pw", 1);
        }) << "{\"userName\":\"a@b.c\",\"type\":1,\"userPassword\":\"pw\"" + tail + "}";
        // The body takes the token, user id and nick from the shared state that requestBodies sets
        // ("tok", 77, "Nick"), not from the arguments. The country code and gender come from the
        // arguments.
        QTest::newRow("SetUserInfo")
            << Call([](loginLibMgr &m, const QString &u) { m.SetUserInfo(u, "ignored", "nick-arg", "1", "44"); })
            << "{\"token\":\"tok\",\"userId\":77,\"userName\":\"Nick\",\"userGender\":\"1\",\"userImage\":\"\","
               "\"userEmail\":\"\",\"countryCode\":\"44\"" +
                   tail + "}";
        QTest::newRow("SetUserInfoP") << Call([](loginLibMgr &m, const QString &u) {
            m.SetUserInfoP(u, "ignored", "nick-arg", "2");
        }) << "{\"token\":\"tok\",\"userId\":77,\"userName\":\"Nick\",\"userGender\":\"2\"" + tail + "}";
        QTest::newRow("LoginOut") << Call([](loginLibMgr &m, const QString &u) { m.LoginOut(u); })
                                  << "{\"userId\":5,\"token\":\"gtok\"" + tail + "}";
        // FindPassWord adds systemLanguage, taken from the system locale's name after its last
        // underscore; "en_US", for example, gives "US". Its expected text has a comma and a space
        // before the member, unlike the other bodies.
        const QString language = QLocale::system().name().section('_', -1);
        QTest::newRow("FindPassWord mail")
            << Call([](loginLibMgr &m, const QString &u) { m.FindPassWord(u, "a@b.c", 1); })
            << "{\"userEmail\":\"a@b.c\"" + tail + ", \"systemLanguage\":\"" + language + "\"}";
        QTest::newRow("FindPassWord phone")
            << Call([](loginLibMgr &m, const QString &u) { m.FindPassWord(u, "86139", 0); })
            << "{\"userPhone\":\"86139\"" + tail + ", \"systemLanguage\":\"" + language + "\"}";
        // Only the phone form is shown here. Its body ends with the verification code after the
        // signature values.
        QTest::newRow("SetPassWord phone")
            << Call([](loginLibMgr &m, const QString &u) { m.SetPassWord(u, "86139", "npw", 0, "123456"); })
            << "{\"userPhone\":\"86139\",\"type\":0,\"userPassword\":\"npw\"" + tail + ",\"code\":\"123456\"}";
        // GetSmsCode sends the phone number under the member name "code", and the language given
        // by the caller.
        QTest::newRow("GetSmsCode") << Call([](loginLibMgr &m, const QString &u) { m.GetSmsCode(u, "86139", "en"); })
                                    << "{\"code\":\"86139\"" + tail + ",\"systemLanguage\":\"en\"}";
        QTest::newRow("VerifySmsCode") << Call([](loginLibMgr &m, const QString &u) {
            m.VerifySmsCode(u, "86139", "654321");
        }) << "{\"phoneNumber\":\"86139\",\"code\":\"654321\"" + tail + "}";
        QTest::newRow("QueryUser phone") << Call([](loginLibMgr &m, const QString &u) { m.QueryUser(u, "86139", 0); })
                                         << "{\"userPhone\":\"86139\"" + tail + "}";
        QTest::newRow("QueryUser mail") << Call([](loginLibMgr &m, const QString &u) { m.QueryUser(u, "a@b.c", 1); })
                                        << "{\"userEmail\":\"a@b.c\"" + tail + "}";
        QTest::newRow("QueryUser name") << Call([](loginLibMgr &m, const QString &u) { m.QueryUser(u, "robo", 2); })
                                        << "{\"userName\":\"robo\"" + tail + "}";
        // These four calls send the user id as the text "5" and, apart from the first, the token
        // "gtok". Both come from g_loginUserId and g_loginToken. SetUserInfo, by contrast, sends
        // m_userIdInfo as a number.
        QTest::newRow("GetPersonalInfomation") << Call([s1, s2, s3, g](loginLibMgr &m, const QString &u) mutable {
            m.GetPersonalInfomation(u, s1, s2, s3, g);
        }) << "{\"userId\":\"5\"" + tail + "}";
        QTest::newRow("EditPersonalInfo")
            << Call([](loginLibMgr &m, const QString &u) { m.EditPersonalInfo(u, "Name", "x", "y", "1"); })
            << "{\"userId\":\"5\",\"userName\":\"Name\",\"userGender\":\"1\"" + tail + ",\"token\":\"gtok\"}";
        QTest::newRow("QueryMyCollect") << Call([](loginLibMgr &m, const QString &u) { m.QueryMyCollect(u); })
                                        << "{\"collectRelationId\":\"5\"" + tail + ",\"token\":\"gtok\"}";
        QTest::newRow("EditPersonalImage")
            << Call([](loginLibMgr &m, const QString &u) { m.EditPersonalImage(u, "img"); })
            << "{\"userId\":\"5\",\"userImage\":\"img\"" + tail + ",\"token\":\"gtok\"}";
    }
    // Sets known shared state, then makes the row's call. All rows use one address because only
    // the body is compared. Exactly one request must be recorded, and its body with the signature
    // values replaced must match the row's text.
    void requestBodies()
    {
        using Call = AccountCall;
        QFETCH(Call, call);
        QFETCH(QString, expected);
        // The two identity sets differ (77 with "tok", 5 with "gtok"), so each expected body shows
        // which globals the call reads.
        g_exefileinfo.strFileVersion = "1.2.3.4";
        m_userToken = "tok";
        m_userIdInfo = 77;
        m_userNickName = "Nick";
        g_loginToken = "gtok";
        g_loginUserId = 5;
        call(*m_mgr, url("/user/check"));
        const QJsonArray seen = m_service->requests();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(checkedBody(seen.at(0).toObject()), expected);
    }

    // init cleared the version text. The member must still be sent, as an empty string rather than
    // being left out.
    void bodiesWithoutVersionCarryAnEmptyText()
    {
        m_mgr->QueryUser(url("/user/check"), kPhone, 0);
        QCOMPARE(m_service->lastRequestBody().value("serviceVersion").toString(), QString());
        QVERIFY(m_service->lastRequestBody().contains("serviceVersion"));
    }

    // The value holds a quote, a backslash, a newline, a tab, a control character and a non-ASCII
    // character. It also holds text that would close the string and add an appType member if
    // inserted unescaped. Both fields must reach the service unchanged, and appType must still be
    // 1.
    void valuesAreJsonEscaped()
    {
        const QString tricky = QString::fromUtf8("a\"b\\c\nd\te\x01 \xE4\xB8\xAD }{\",\"appType\":2");
        int id = 0;
        m_mgr->LoginMail(url("/user/login"), tricky, tricky, "", id);
        const QJsonObject body = m_service->lastRequestBody();
        QCOMPARE(body.value("userName").toString(), tricky);
        QCOMPARE(body.value("userPassword").toString(), tricky);
        QCOMPARE(body.value("appType").toInt(), 1);
    }

    // A successful phone sign-in writes the new id to the out-parameter and to both id globals,
    // and the token to both token globals. Nick, account name, gender and country are copied from
    // the service's record of the phone account.
    void phoneSignInFillsTheSharedState()
    {
        int id = 0;
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", kPhone, kPhonePassword, "", id), 0);
        QVERIFY(id > 0);
        QCOMPARE(g_loginUserId, id);
        QCOMPARE(m_userIdInfo, id);
        QVERIFY(!g_loginToken.isEmpty());
        QCOMPARE(m_userToken, g_loginToken);
        QCOMPARE(m_userNickName, QStringLiteral("Robo"));
        QCOMPARE(m_userNameInfo, kPhone);
        QCOMPARE(m_userGender, QStringLiteral("2"));
        QCOMPARE(m_ZoneCode, QStringLiteral("86"));
    }

    // After a success, a refused sign-in (1001) changes no global. It sets the out-parameter to
    // the kept id, not leaving it at -1. After the globals are cleared, the same refusal writes 0
    // and leaves the m_ values empty.
    void failedSignInKeepsTheLastSuccessfulOne()
    {
        QCOMPARE(signInByPhone(), 0);
        const SharedSnapshot before;
        int id = -1;
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", kPhone, "wrong", "", id), 1001);
        QCOMPARE(id, before.loginUserId);
        QVERIFY(SharedSnapshot() == before);

        resetSharedState();
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", kPhone, "wrong", "", id), 1001);
        QCOMPARE(id, 0);
        QVERIFY(m_userToken.isEmpty());
        QCOMPARE(m_userIdInfo, 0);
    }

    // Queued replies stand in for the service here. When userName is empty or null, the nick falls
    // back to the phone number or the e-mail. A missing or null gender becomes "0". Country and
    // token are taken from the reply.
    void emptyNickNameFallsBackToTheAccount()
    {
        int id = 0;
        QVERIFY(m_service->next(
            200,
            R"({"status":true,"info":"0","models":[{"token":"t1","userId":9,"userName":"","userPhone":"86139"}]})"));
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", "86139", "pw", "", id), 0);
        QCOMPARE(m_userNickName, QStringLiteral("86139"));
        QCOMPARE(m_userGender, QStringLiteral("0"));

        QVERIFY(m_service->next(200, R"({"status":true,"models":[{"token":"t2","userId":9,"userName":null,)"
                                     R"("userEmail":"x@y.z","userGender":null,"countryCode":"44"}]})"));
        QCOMPARE(m_mgr->LoginMail(url("/user/login"), "x@y.z", "pw", "", id), 0);
        QCOMPARE(m_userNickName, QStringLiteral("x@y.z"));
        QCOMPARE(m_userGender, QStringLiteral("0"));
        QCOMPARE(m_ZoneCode, QStringLiteral("44"));
        QCOMPARE(m_userToken, QStringLiteral("t2"));
    }

    // When the country is missing, null or "0", the zone is the calling code of the default
    // locale's country (86 for China, 49 for Germany). A country the client does not list gives
    // "-1". A country code given in the reply wins over the locale.
    void mailSignInWithoutCountryUsesTheSystemCountry_data()
    {
        QTest::addColumn<QString>("countryMember");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("zone");
        QTest::newRow("missing, China") << "" << QLocale(QLocale::Chinese, QLocale::China) << "86";
        QTest::newRow("null, Germany") << ",\"countryCode\":null" << QLocale(QLocale::German, QLocale::Germany) << "49";
        QTest::newRow("zero, China") << ",\"countryCode\":\"0\"" << QLocale(QLocale::Chinese, QLocale::China) << "86";
        QTest::newRow("not in the list") << "" << QLocale(QLocale::Faroese, QLocale::FaroeIslands) << "-1";
        QTest::newRow("given") << ",\"countryCode\":\"33\"" << QLocale(QLocale::Chinese, QLocale::China) << "33";
    }
    void mailSignInWithoutCountryUsesTheSystemCountry()
    {
        QFETCH(QString, countryMember);
        QFETCH(QLocale, locale);
        QFETCH(QString, zone);
        // A default-constructed QLocale copies the current default. It is put back right after the
        // call, before any QCOMPARE can return early, so a failing row does not leave its locale
        // set for later tests.
        const QLocale previous;
        QLocale::setDefault(locale);
        QVERIFY(m_service->next(200, QString(R"({"status":true,"models":[{"token":"t","userId":3,"userEmail":"a@b.c")" +
                                             countryMember + "}]}")
                                         .toUtf8()));
        int id = 0;
        const int code = m_mgr->LoginMail(url("/user/login"), "a@b.c", "pw", "", id);
        QLocale::setDefault(previous);
        QCOMPARE(code, 0);
        QCOMPARE(m_ZoneCode, zone);
    }

    // Sign-out clears g_loginToken, g_loginUserId and the zone, but keeps the m_ token and id. A
    // second sign-out fails because the service no longer accepts the token. The later refused
    // sign-in then copies the cleared g_ values into the m_ ones.
    void signOutClearsTheSignIn()
    {
        QCOMPARE(signInByPhone(), 0);
        const QString token = m_userToken;
        const int id = m_userIdInfo;
        QVERIFY(m_mgr->LoginOut(url("/user/loginOut")));
        QVERIFY(g_loginToken.isEmpty());
        QCOMPARE(g_loginUserId, 0);
        QVERIFY(m_ZoneCode.isEmpty());
        QCOMPARE(m_userToken, token);
        QCOMPARE(m_userIdInfo, id);
        // Signed out, the token is no longer valid at the service.
        QVERIFY(!m_mgr->LoginOut(url("/user/loginOut")));
        // A failed sign-in now publishes the cleared values.
        QCOMPARE(signInByPhone("wrong"), 1001);
        QVERIFY(m_userToken.isEmpty());
        QCOMPARE(m_userIdInfo, 0);
    }

    // Registration fills the m_ values for the new account, with the nick defaulting to the
    // account name. It leaves the g_ sign-in values untouched. Registering an existing phone or
    // mail gives 1003 and changes nothing. A new mail registration makes the account known to
    // QueryUser (1111).
    void registration()
    {
        g_loginToken = "kept";
        g_loginUserId = 42;
        QCOMPARE(m_mgr->RegisterP(url("/user/register"), "86", "8613311112222", "newpw1", 0), 0);
        QVERIFY(m_userIdInfo > 0);
        QVERIFY(!m_userToken.isEmpty());
        QCOMPARE(m_userNameInfo, QStringLiteral("8613311112222"));
        QCOMPARE(m_userNickName, QStringLiteral("8613311112222"));
        QCOMPARE(g_loginToken, QStringLiteral("kept"));
        QCOMPARE(g_loginUserId, 42);

        const SharedSnapshot before;
        QCOMPARE(m_mgr->RegisterP(url("/user/register"), "86", "8613311112222", "other1", 0), 1003);
        QCOMPARE(m_mgr->RegisterMail(url("/user/register"), kMail, "other1", 1), 1003);
        QVERIFY(SharedSnapshot() == before);

        QCOMPARE(m_mgr->RegisterMail(url("/user/register"), "new@example.com", "newpw1", 1), 0);
        QCOMPARE(m_userNameInfo, QStringLiteral("new@example.com"));
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), "new@example.com", 1), 1111);
    }

    // Covers the full reset path: register, request an SMS code, and read that code back from the
    // service. A wrong code must fail both verification and the reset. The right code must pass
    // both.
    void smsCodeAndPasswordReset()
    {
        const QString phone = "8613500001111";
        QCOMPARE(m_mgr->RegisterP(url("/user/register"), "86", phone, "first1", 0), 0);
        QVERIFY(m_mgr->GetSmsCode(url("/system/getSmsCode"), phone, "en"));
        const QString code = m_service->smsCode(phone);
        QCOMPARE(code.size(), 6);
        // Picks a six-digit code that is certain to differ from the real one, even when the real
        // one is all zeros.
        const QString wrong = code == "000000" ? "111111" : "000000";
        QVERIFY(!m_mgr->VerifySmsCode(url("/system/verifySms"), phone, wrong));
        QVERIFY(m_mgr->VerifySmsCode(url("/system/verifySms"), phone, code));
        QVERIFY(!m_mgr->SetPassWord(url("/user/rpasswordPhone"), phone, "second2", 0, wrong));
        QVERIFY(m_mgr->SetPassWord(url("/user/rpasswordPhone"), phone, "second2", 0, code));
        int id = 0;
        // After the reset, the old password is refused with 1001 and the new one signs in.
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", phone, "first1", "", id), 1001);
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", phone, "second2", "", id), 0);

        // FindPassWord succeeds for a registered mail account and fails for an address the service
        // does not know.
        QVERIFY(m_mgr->FindPassWord(url("/user/fopassword"), kMail, 1));
        QVERIFY(!m_mgr->FindPassWord(url("/user/fopassword"), "nobody@example.com", 1));
    }

    void passwordResetWithoutCodeIsNeverSent_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("e-mail form") << 1;
        QTest::newRow("unknown form") << 7;
    }
    // SetPassWord in the mail form (1) or an unknown form (7), with an empty code, must return
    // false without sending any request. The mail account's original password must still sign in
    // afterwards.
    void passwordResetWithoutCodeIsNeverSent()
    {
        // Only the phone form carries the verification code; any other form
        // would let anyone reset an account's password.
        QFETCH(int, type);
        QVERIFY(!m_mgr->SetPassWord(url("/user/rpasswordPhone"), kMail, "taken99", type, QString()));
        QVERIFY(m_service->requests().isEmpty());
        int id = 0;
        QCOMPARE(m_mgr->LoginMail(url("/user/login"), kMail, kMailPassword, "", id), 0);
    }

    void serviceRefusesAResetWithoutCode()
    {
        // Also a client that sends the phone form without a code (or the
        // code of another account) gets nothing reset.
        QVERIFY(m_mgr->GetSmsCode(url("/system/getSmsCode"), kPhone, "EN"));
        QVERIFY(!m_mgr->SetPassWord(url("/user/rpasswordPhone"), kPhone, "taken99", 0, QString()));
        // smsCode returns the code the service issued for the phone account. This request carries
        // a real code, but one that belongs to a different account.
        QVERIFY(!m_mgr->SetPassWord(url("/user/rpasswordPhone"), kMail, "taken99", 0, m_service->smsCode(kPhone)));
    }

    // SetUserInfoP sends the nick from m_userNickName, which is set before the call, and stores
    // the new gender when the service accepts. SetUserInfo does the same with a country code. A
    // token the service does not recognise gives 1005.
    void profileEdits()
    {
        QCOMPARE(signInByPhone(), 0);
        m_userNickName = "Newname";
        QCOMPARE(m_mgr->SetUserInfoP(url("/user/edit"), kPhone, "Newname", "1"), 0);
        QCOMPARE(m_userGender, QStringLiteral("1"));
        QCOMPARE(m_userNickName, QStringLiteral("Newname"));
        QCOMPARE(m_mgr->SetUserInfo(url("/user/edit"), kPhone, "Newname", "2", "86"), 0);
        QCOMPARE(m_userGender, QStringLiteral("2"));

        m_userToken = "stale";
        QCOMPARE(m_mgr->SetUserInfoP(url("/user/edit"), kPhone, "Newname", "1"), 1005);
    }

    // QueryUser returns 1111 for a registered phone or mail and 0 for an unknown number. The last
    // call shows that the info code alone decides the result.
    void existenceQuery()
    {
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), 1111);
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kMail, 1), 1111);
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), "8600000000000", 0), 0);
        QVERIFY(m_service->next(200, R"({"status":false,"info":"1111"})"));
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), 1111); // status is not read
    }

    // Each row names either a failure the service produces, in mode, or a canned reply. Calls that
    // return an int give 1 for transport or HTTP errors and -1 for replies that cannot be read. A
    // 404 carrying a success-looking body still gives 1, so the HTTP status is checked before the
    // body.
    void failureInjection_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("canned");
        QTest::addColumn<int>("intCode");   // sign-in, registration, profile
        QTest::addColumn<int>("queryCode"); // existence query
        QTest::newRow("HTTP 500 with a JSON body") << "http500" << QByteArray() << 1 << 1;
        QTest::newRow("not JSON") << "notjson" << QByteArray() << -1 << -1;
        QTest::newRow("wrong member types") << "wrongtypes" << QByteArray() << -1 << -1;
        QTest::newRow("empty reply") << "empty" << QByteArray() << -1 << -1;
        QTest::newRow("empty object") << "" << QByteArray("{}") << -1 << -1;
        QTest::newRow("array") << "" << QByteArray(R"([{"status":true}])") << -1 << -1;
        QTest::newRow("trailing garbage") << "" << QByteArray(R"({"status":true,"info":"1111"} x)") << -1 << -1;
        QTest::newRow("HTTP 404") << "" << QByteArray("404") << 1 << 1;
    }
    void failureInjection()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, canned);
        QFETCH(int, intCode);
        QFETCH(int, queryCode);
        // Queues one failure before each call: a 404 with a success-looking body, a canned 200
        // reply, or the named failure for a single request. failureReasons arms two for its two
        // calls.
        const auto arm = [&] {
            if (canned == "404")
                return m_service->next(404, R"({"status":true,"info":"0"})");
            if (!canned.isEmpty())
                return m_service->next(200, canned);
            return m_service->fail(mode, 0, 1);
        };
        int id = 0;
        QString a, b, c;
        int g = 0;
        const std::function<int()> intOps[] = {
            [&] { return m_mgr->LoginP(url("/user/login"), "86", kPhone, kPhonePassword, "", id); },
            [&] { return m_mgr->LoginMail(url("/user/login"), kMail, kMailPassword, "", id); },
            [&] { return m_mgr->RegisterP(url("/user/register"), "86", "861", "pw1234", 0); },
            [&] { return m_mgr->RegisterMail(url("/user/register"), "q@q.q", "pw1234", 1); },
            [&] { return m_mgr->SetUserInfo(url("/user/edit"), "", "n", "1", "86"); },
            [&] { return m_mgr->SetUserInfoP(url("/user/edit"), "", "n", "1"); },
        };
        // Each int-returning call gets its own armed failure and must return the row's code.
        for (const auto &op : intOps) {
            QVERIFY(arm());
            QCOMPARE(op(), intCode);
        }
        const std::function<bool()> boolOps[] = {
            [&] { return m_mgr->LoginOut(url("/user/loginOut")); },
            [&] { return m_mgr->FindPassWord(url("/user/fopassword"), kMail, 1); },
            [&] { return m_mgr->SetPassWord(url("/user/rpasswordPhone"), kPhone, "pw1234", 0, "123456"); },
            [&] { return m_mgr->GetSmsCode(url("/system/getSmsCode"), kPhone, "en"); },
            [&] { return m_mgr->VerifySmsCode(url("/system/verifySms"), kPhone, "123456"); },
        };
        // Each bool-returning call must report false under every kind of failure.
        for (const auto &op : boolOps) {
            QVERIFY(arm());
            QVERIFY(!op());
        }
        QVERIFY(arm());
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), queryCode);
        QVERIFY(arm());
        // GetPersonalInfomation has no result to check. Its three text outputs must stay empty,
        // and no failing call in this test may set the g_ sign-in values.
        m_mgr->GetPersonalInfomation(url("/user/info"), a, b, c, g);
        QVERIFY(a.isEmpty() && b.isEmpty() && c.isEmpty());
        QVERIFY(g_loginToken.isEmpty());
        QCOMPARE(g_loginUserId, 0);
    }

    // Each row checks one rule the client applies to a sign-in reply. status must be a boolean,
    // and models a non-empty array of objects. token must be text, and userId a whole number
    // within int range, so 7.0 passes. Optional name and gender must be text, and userPhone must
    // be present. On a refusal, the leading number of info is returned, e.g. "1003 exists" gives
    // 1003. A missing, zero or non-digit code gives -1.
    void replyMembersAreChecked_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("code");
        const QByteArray ok = R"("token":"t","userId":7,"userPhone":"861")";
        QTest::newRow("minimal success") << R"({"status":true,"models":[{)" + ok + "}]}" << 0;
        QTest::newRow("refused 1001") << QByteArray(R"({"status":false,"info":"1001"})") << 1001;
        QTest::newRow("refused, digits first") << QByteArray(R"({"status":false,"info":"1003 exists"})") << 1003;
        QTest::newRow("refused without code") << QByteArray(R"({"status":false})") << -1;
        QTest::newRow("refused with code 0") << QByteArray(R"({"status":false,"info":"0"})") << -1;
        QTest::newRow("refused with text code") << QByteArray(R"({"status":false,"info":"none"})") << -1;
        QTest::newRow("info a number") << QByteArray(R"({"status":false,"info":1001})") << -1;
        QTest::newRow("status a text") << R"({"status":"true","models":[{)" + ok + "}]}" << -1;
        QTest::newRow("status missing") << R"({"models":[{)" + ok + "}]}" << -1;
        QTest::newRow("models an object") << R"({"status":true,"models":{)" + ok + "}}" << -1;
        QTest::newRow("models empty") << QByteArray(R"({"status":true,"models":[]})") << -1;
        QTest::newRow("models missing") << QByteArray(R"({"status":true})") << -1;
        QTest::newRow("record a text") << QByteArray(R"({"status":true,"models":["x"]})") << -1;
        QTest::newRow("token a number") << QByteArray(
                                               R"({"status":true,"models":[{"token":5,"userId":7,"userPhone":"861"}]})")
                                        << -1;
        QTest::newRow("token missing") << QByteArray(R"({"status":true,"models":[{"userId":7,"userPhone":"861"}]})")
                                       << -1;
        QTest::newRow("userId a text")
            << QByteArray(R"({"status":true,"models":[{"token":"t","userId":"7","userPhone":"861"}]})") << -1;
        QTest::newRow("userId a fraction")
            << QByteArray(R"({"status":true,"models":[{"token":"t","userId":7.5,"userPhone":"861"}]})") << -1;
        QTest::newRow("userId too large")
            << QByteArray(R"({"status":true,"models":[{"token":"t","userId":99999999999,"userPhone":"861"}]})") << -1;
        QTest::newRow("userId whole real")
            << QByteArray(R"({"status":true,"models":[{"token":"t","userId":7.0,"userPhone":"861"}]})") << 0;
        QTest::newRow("userName an array") << R"({"status":true,"models":[{)" + ok + R"(,"userName":["n"]}]})" << -1;
        QTest::newRow("userGender a number") << R"({"status":true,"models":[{)" + ok + R"(,"userGender":1}]})" << -1;
        QTest::newRow("userPhone missing")
            << QByteArray(R"({"status":true,"models":[{"token":"t","userId":7}]})") << -1;
        // Two hundred nested arrays sit inside a member the client never reads. The reply also has
        // no models, so it must end as -1 without the nesting causing trouble.
        QTest::newRow("deep nesting") << R"({"status":true,"x":)" + QByteArray(200, '[') + QByteArray(200, ']') + "}"
                                      << -1;
    }
    // On any refusal, nothing reaches the globals. On success, the out-parameter takes the id 7
    // from the reply.
    void replyMembersAreChecked()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        QVERIFY(m_service->next(200, reply));
        int id = 0;
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", "861", "pw", "", id), code);
        if (code != 0) {
            QVERIFY(g_loginToken.isEmpty());
            QCOMPARE(g_loginUserId, 0);
            QVERIFY(m_userNickName.isEmpty());
        } else {
            QCOMPARE(id, 7);
        }
    }

    // A 0.3-second timeout from the settings meets a reply delayed by 3 seconds. The call must
    // give up with 1, and the 2.5-second limit still proves it did not wait out the delay.
    void timeOutComesFromTheSettings()
    {
        AccountSettings::setRequestTimeoutSeconds(0.3);
        QVERIFY(m_service->fail("delay", 3.0, 1));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(signInByPhone(), 1);
        QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    }

    // Plain http to an address other than this computer is refused without waiting on a
    // connection. The call returns 1 within a second and leaves the quoted reason.
    void plainHttpToAnotherHostIsRefused()
    {
        int id = 0;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_mgr->LoginP("http://192.0.2.1/kvx/user/login", "86", kPhone, kPhonePassword, "", id), 1);
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(m_mgr->lastFailureReason(), QStringLiteral("plain http is allowed only to this computer"));
    }

    // Each kind of failure leaves its reason in plain words; a success or a
    // refusal the page knows leaves none that is shown.
    void failureReasons_data()
    {
        // Each row pairs a failure mode with the result code and the exact reason text the client
        // must leave.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("HTTP 500") << "http500" << 1 << "the server answered with the error 500 (Internal Server Error)";
        QTest::newRow("not JSON") << "notjson" << -1
                                  << "the server's answer could not be read: it is not a JSON object";
        QTest::newRow("wrong member types")
            << "wrongtypes" << -1 << "the server's answer could not be read: a member is missing or has the wrong type";
        QTest::newRow("empty reply") << "empty" << -1 << "the server's answer could not be read: it is empty";
    }
    void failureReasons()
    {
        QFETCH(QString, mode);
        QFETCH(int, code);
        QFETCH(QString, reason);
        // Two failures are armed so that both the sign-in and the existence query meet the same
        // failure. Each call must leave the same reason and code.
        QVERIFY(m_service->fail(mode, 0, 2));
        int id = 0;
        QCOMPARE(m_mgr->LoginP(url("/user/login"), "86", kPhone, kPhonePassword, "", id), code);
        QCOMPARE(m_mgr->lastFailureReason(), reason);
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), code);
        QCOMPARE(m_mgr->lastFailureReason(), reason);
    }

    // Starts a second service with a freshly made self-signed certificate. The client must refuse
    // it with 1 and name the certificate as the reason. The test is skipped when no certificate
    // can be made.
    void untrustedCertificateIsNamed()
    {
        QTemporaryDir dir;
        QString cert, key;
        if (!mirvo::test::makeSelfSignedCertificate(dir.path(), &cert, &key))
            QSKIP("openssl is not available to make a test certificate");
        mirvo::test::AccountService tlsService(mirvo::test::AccountService::defaultSigningKey(), cert, key);
        QVERIFY(tlsService.isRunning());
        int id = 0;
        QCOMPARE(m_mgr->LoginP(tlsService.url("/user/login"), "86", kPhone, kPhonePassword, "", id), 1);
        QCOMPARE(m_mgr->lastFailureReason(), QStringLiteral("the server's certificate is not trusted"));
    }

    void cancelEndsTheWaitingCall()
    {
        QVERIFY(m_service->fail("delay", 3.0, 1));
        // The timer can only fire if the client keeps the event loop running while it waits.
        // Cancel then ends the wait with 1, well before the 3-second delay.
        QTimer::singleShot(100, m_mgr.get(), [this] { m_mgr->Cancel(); });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_mgr->QueryUser(url("/user/check"), kPhone, 0), 1);
        QVERIFY(timer.elapsed() < 2000);
    }

    // Ownership is released, so the timer's delete is the only one. The waiting call must notice
    // the deletion and return 1 within two seconds, leaving the out-parameter at 0. init makes a
    // new client for the next test.
    void deletingTheClientWhileACallWaitsIsSafe()
    {
        QVERIFY(m_service->fail("delay", 3.0, 1));
        loginLibMgr *mgr = m_mgr.release();
        QTimer::singleShot(100, [mgr] { delete mgr; });
        QElapsedTimer timer;
        timer.start();
        int id = 0;
        QCOMPARE(mgr->LoginP(url("/user/login"), "86", kPhone, kPhonePassword, "", id), 1);
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(id, 0);
    }

    // Runs every kind of call with logging enabled, collecting Qt messages and reading the log
    // file. None of the passwords, the sign-in token or the SMS code may appear. The phone number
    // must appear, which shows the bodies were logged with their secret values left out.
    void secretsNeverReachTheLogs()
    {
        MirvoRobotLog::getInstance()->setEnabled(true);
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        const QString phone = "8613700002222";
        const QString password = "Sekret42";
        const QString newPassword = "Geheim77";
        int id = 0;
        m_mgr->RegisterP(url("/user/register"), "86", phone, password, 0);
        m_mgr->LoginP(url("/user/login"), "86", phone, password, "", id);
        const QString token = g_loginToken;
        m_mgr->LoginMail(url("/user/login"), kMail, kMailPassword, "", id);
        m_mgr->LoginP(url("/user/login"), "86", phone, password, "", id);
        m_mgr->SetUserInfoP(url("/user/edit"), phone, "Nick", "1");
        m_mgr->SetUserInfo(url("/user/edit"), phone, "Nick", "1", "86");
        m_mgr->GetSmsCode(url("/system/getSmsCode"), phone, "en");
        const QString code = m_service->smsCode(phone);
        m_mgr->VerifySmsCode(url("/system/verifySms"), phone, code);
        m_mgr->SetPassWord(url("/user/rpasswordPhone"), phone, newPassword, 0, code);
        m_mgr->FindPassWord(url("/user/fopassword"), kMail, 1);
        m_service->fail("http500", 0, 1);
        m_mgr->LoginP(url("/user/login"), "86", phone, newPassword, "", id);
        m_mgr->LoginOut(url("/user/loginOut"));
        // The previous handler is restored before any check can fail and return early.
        qInstallMessageHandler(previous);

        QFile logFile(MirvoRobotLog::getInstance()->logFilePath());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString logText = QString::fromUtf8(logFile.readAll());
        // This text proves that lines reached the log file, so the absence of secrets is not just
        // the result of an empty file.
        QVERIFY2(logText.contains("url: "), "the profile edit writes its log line");
        const QString all = g_messages.join('\n') + '\n' + logText;
        // Makes sure the token and the code were really obtained, so the search below looks for
        // actual values.
        QVERIFY(!token.isEmpty() && code.size() == 6);
        for (const QString &secret : {password, newPassword, kMailPassword, token, code})
            QVERIFY2(!all.contains(secret), qPrintable("logged: " + secret));
        QVERIFY(all.contains(phone)); // the bodies themselves were logged
    }
};

// Generates a main function that runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestLoginLibMgr)
#include "tst_loginlibmgr.moc"
