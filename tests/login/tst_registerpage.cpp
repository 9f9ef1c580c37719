// The registration page against the local account service: registration by
// phone (with the SMS code and its countdown) and by e-mail, the form checks,
// accounts that exist already, refused registrations reported through the
// prompts layer, the calling code the page shows being the one it sends, and
// the way back to the sign-in page with the new account.
#include "CSmsCountdown.h"
#include "KVXLoginGlobals.h"
#include "LoginState.h"
#include "LoginTestKit.h"
#include "MyComboBox.h"
#include "WidgetLogin.h"
#include "Widgetregister.h"

#include <QKeyEvent>
#include <QLocale>
#include <QtTest>

using namespace logintest;
using mirvo::test::ScriptedPrompts;

namespace {
const QString kNewPhone = QStringLiteral("13911112222");
const QString kNewMail = QStringLiteral("new@example.org");
const QString kNewPassword = QStringLiteral("fresh123");
} // namespace

class TestRegisterPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<Environment> m_env;
    // Rebuilt in init and released in cleanup, so each test starts from a new dialog on its
    // sign-in page.
    LoginPtr m_login;
    // Counter behind freePhone. init never resets it, so each call in the run gives a new number:
    // the first call formats 1 as "0001" and returns "13700000001".
    int m_nSerial = 0;

    // A phone number no test has registered yet (the service keeps accounts).
    QString freePhone() { return QStringLiteral("1370000%1").arg(++m_nSerial, 4, 10, QLatin1Char('0')); }

    DialogLoginPage *dialog() { return dialogOf(m_login); }
    Widgetregister *page() { return dialog()->GetRegisterWidget(); }
    // Looks up a child of the register page by object name through in<T>. The default type is
    // QLineEdit, and line and press narrow it to QLabel and QPushButton.
    template <typename T = QLineEdit> T *field(const char *name) { return in<T>(page(), name); }
    QString line(const char *name) { return field<QLabel>(name)->text(); }
    void press(const char *name) { field<QPushButton>(name)->click(); }

    // Opens the page from the sign-in page's register button of a tab.
    void open(int tab)
    {
        // Tab 0 presses the phone button and any other value the mail button. The tests rely on
        // the click both switching the dialog to the register page and selecting the matching
        // register tab.
        in<QPushButton>(dialog()->GetLoginWidget(), tab == 0 ? "pBRegisterByPhone" : "pBRegisterByMail")->click();
    }
    // Sets only the account and the two password fields. The verification code and the country are
    // left to each test.
    void fillPhone(const QString &number, const QString &password, const QString &confirm)
    {
        field("lEPhoneUserName")->setText(number);
        field("lEPhonePassword")->setText(password);
        field("lEPhonePasswordConfirm")->setText(confirm);
    }
    void fillMail(const QString &address, const QString &password, const QString &confirm)
    {
        field("lEMailUserName")->setText(address);
        field("lEMailPassword")->setText(password);
        field("lEMailPasswordConfirm")->setText(confirm);
    }

private slots:
    // The default locale is set before the environment or any widget exists, so everything built
    // later sees it.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        m_env = std::make_unique<Environment>();
        QVERIFY(m_env->service.isRunning());
    }
    void cleanupTestCase() { m_env.reset(); }
    void init()
    {
        // Clears the recorded requests so requestPaths shows only this test's traffic. g_userinfo
        // is blanked because several tests assert on its fields.
        m_env->reset();
        g_userinfo = USERINFO{};
        m_login = createLogin();
        QVERIFY(m_login);
    }
    void cleanup() { m_login.reset(); }

    // serviceAccount is the name the service stores: the phone number with the calling code 86 in
    // front ("8613911112222"), or the mail address unchanged. The phone row expects the account
    // check twice, once for the code request and once for the registration, around the SMS calls.
    void registerAndReturnToTheLoginPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("serviceAccount");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("phone") << 0 << kNewPhone << "86" + kNewPhone
                               << QStringList{"/user/check", "/system/getSmsCode", "/user/check", "/system/verifySms",
                                              "/user/register"};
        QTest::newRow("mail") << 1 << kNewMail << kNewMail << QStringList{"/user/check", "/user/register"};
    }
    void registerAndReturnToTheLoginPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, account);
        QFETCH(QString, serviceAccount);
        QFETCH(QStringList, paths);
        // Set to true beforehand so the later check shows that registering clears it rather than
        // merely leaving it false.
        g_userinfo.bLogin = true;
        open(tab);
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageRegister));
        QCOMPARE(dialog()->size(), QSize(400, 490));
        QCOMPARE(field<QTabWidget>("tabWidgetRegister")->currentIndex(), tab);
        if (tab == 0) {
            fillPhone(account, kNewPassword, kNewPassword);
            press("pBGetMessageCode");
            // The code is read back from the service under the prefixed account, so the entered
            // code is exactly the one it issued.
            field("lEMessageCode")->setText(m_env->service.smsCode(serviceAccount));
            press("pBPhoneRegister");
        } else {
            fillMail(account, kNewPassword, kNewPassword);
            press("pBMailRegister");
        }
        QCOMPARE(line(tab == 0 ? "labelRegisgerPhoneInfo" : "labelRegisterMailInfo"),
                 QStringLiteral("Register successful"));
        QCOMPARE(m_env->requestPaths(), paths);
        // The last request is /user/register, so this body is what the registration sent.
        const QJsonObject body = m_env->service.lastRequestBody();
        QCOMPARE(body.value("userName").toString(), serviceAccount);
        QCOMPARE(body.value("userPassword").toString(), kNewPassword);
        // The registration is the shared account record, not signed in.
        QCOMPARE(g_userinfo.nAccountType, 0);
        QCOMPARE(g_userinfo.strUserName, serviceAccount);
        QCOMPARE(g_userinfo.strPassword, kNewPassword);
        QVERIFY(!g_userinfo.bLogin);

        // Two seconds later the sign-in page comes back with the account on
        // the tab of its kind and an empty password.
        QTRY_COMPARE_WITH_TIMEOUT(dialog()->CurrentPage(), int(eLoginPageSignIn), 4000);
        // The register page switches back after about two seconds, so the wait above allows up to
        // 4000 ms.
        WidgetLogin *login = dialog()->GetLoginWidget();
        QCOMPARE(in<QTabWidget>(login, "tabWidgetLogin")->currentIndex(), tab);
        QCOMPARE(in<QLineEdit>(login, tab == 0 ? "lEPhoneUserName" : "lEMailUserName")->text(), account);
        QVERIFY(in<QLineEdit>(login, tab == 0 ? "lEPhonePassword" : "lEMailPassword")->text().isEmpty());
        // And the new account signs in.
        signIn(m_login, tab, account, kNewPassword);
        QCOMPARE(m_login->GetDialog()->result(), int(QDialog::Accepted));
    }

    // Each row leaves exactly one mistake in an otherwise valid form and names the status label
    // that must show it. A 16-character password fails the length rule, a confirmation that
    // differs only in letter case fails, and a blank in a mail password fails the character rule.
    void checksStopBeforeRegistering_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty phone") << 0 << "" << kNewPassword << kNewPassword << "labelPhoneNumStatus"
                                     << "Mobile phone cant't be empty!";
        QTest::newRow("registered phone") << 0 << kPhone << kNewPassword << kNewPassword << "labelPhoneNumStatus"
                                          << "Mobile phone number has been in existence!";
        QTest::newRow("empty password") << 0 << kNewPhone << "" << kNewPassword << "labelPPasswordStatus"
                                        << "Incorrect password!";
        QTest::newRow("16 characters") << 0 << kNewPhone << "abcdefghij123456"
                                       << "abcdefghij123456"
                                       << "labelPPasswordStatus"
                                       << "Please enter 15 to 6 bit password!";
        QTest::newRow("confirmation differs in case") << 0 << kNewPhone << "Fresh123"
                                                      << "fresh123"
                                                      << "labelPConfirmPasswordStatus"
                                                      << "The two passwords are not identical!";
        QTest::newRow("empty code") << 0 << kNewPhone << kNewPassword << kNewPassword << "labelGetMsgCodeStatus"
                                    << "Please Enter Verification code error";
        QTest::newRow("mail without at sign")
            << 1 << "new.example.org" << kNewPassword << kNewPassword << "labelMailNumStatus"
            << "Email is wrong!";
        QTest::newRow("mail ending in at sign") << 1 << "new@" << kNewPassword << kNewPassword << "labelMailNumStatus"
                                                << "Email is wrong!";
        QTest::newRow("registered mail") << 1 << kMail << kNewPassword << kNewPassword << "labelMailNumStatus"
                                         << "Email has been in existence!";
        QTest::newRow("mail password with blank") << 1 << kNewMail << "abc def1"
                                                  << "abc def1"
                                                  << "labelMailPasswordStatus"
                                                  << "Password may not contain characters other than letters or "
                                                     "Numbers!";
    }
    void checksStopBeforeRegistering()
    {
        QFETCH(int, tab);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, label);
        QFETCH(QString, message);
        open(tab);
        if (tab == 0) {
            fillPhone(account, password, confirm);
            press("pBPhoneRegister");
        } else {
            fillMail(account, password, confirm);
            press("pBMailRegister");
        }
        // qPrintable's temporary buffer lives until the end of the full expression, which covers
        // the call to line.
        QCOMPARE(line(qPrintable(label)), message);
        QVERIFY(!m_env->requestPaths().contains("/user/register"));
        QVERIFY(line(tab == 0 ? "labelRegisgerPhoneInfo" : "labelRegisterMailInfo").isEmpty());
        // Only the tab's own lines change.
        for (const char *other : {tab == 0 ? "labelMailNumStatus" : "labelPhoneNumStatus",
                                  tab == 0 ? "labelMailPasswordStatus" : "labelPPasswordStatus"})
            QVERIFY(line(other).isEmpty());
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageRegister));
        QVERIFY(dialog()->isEnabled() && page()->isEnabled());
    }

    // The same "exists" answer must give the phone or the mail message depending on the tab. The
    // other rows cover a non-JSON reply, an HTTP error status, and a refusal the page has no
    // specific message for.
    void refusedRegistrationIsReported_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const QByteArray exists = R"({"status":false,"info":"1003"})";
        QTest::newRow("phone exists meanwhile") << 0 << 200 << exists << "Mobile phone number has been in existence";
        QTest::newRow("mail exists meanwhile") << 1 << 200 << exists << "Mail Account has been in existence";
        QTest::newRow("reply not JSON")
            << 1 << 200 << QByteArray("<html/>")
            << "Request connection failure\nthe server's answer could not be read: it is not "
               "a JSON object";
        QTest::newRow("HTTP 500") << 1 << 500 << QByteArray(kAnswerOk)
                                  << "The request didn't respond\nthe server answered with the error 500 (Internal "
                                     "Server Error)";
        QTest::newRow("other refusal") << 1 << 200 << kAnswerRefused << "Unknown Error";
    }
    void refusedRegistrationIsReported()
    {
        QFETCH(int, tab);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        // Answers the warning box with Ok so the prompt returns at once instead of waiting for a
        // user.
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        open(tab);
        // The account check finds the account free; the registration itself
        // gets the answer of the row.
        QVERIFY(m_env->service.next(200, kAnswerFree));
        if (tab == 0) {
            // The phone tab verifies the SMS code before registering, so a second answer is queued
            // for that call. No code is ever requested, so any code text works here.
            QVERIFY(m_env->service.next(200, kAnswerOk)); // code verified
            fillPhone(kNewPhone, kNewPassword, kNewPassword);
            field("lEMessageCode")->setText("123456");
        } else {
            fillMail(kNewMail, kNewPassword, kNewPassword);
        }
        QVERIFY(m_env->service.next(status, answer));
        press(tab == 0 ? "pBPhoneRegister" : "pBMailRegister");
        // Exactly one untitled warning carries the row's text. The registration request was still
        // sent, but nothing is written to g_userinfo or the success label.
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("warning"));
        QVERIFY(prompts.calls().first().title.isEmpty());
        QCOMPARE(prompts.calls().first().text, message);
        QCOMPARE(m_env->requestPaths().last(), QStringLiteral("/user/register"));
        QVERIFY(line(tab == 0 ? "labelRegisgerPhoneInfo" : "labelRegisterMailInfo").isEmpty());
        QVERIFY(g_userinfo.strUserName.isEmpty());
        QVERIFY(dialog()->isEnabled() && page()->isEnabled());
    }

    void wrongCodeRegistersNothing()
    {
        open(0);
        const QString phone = freePhone();
        fillPhone(phone, kNewPassword, kNewPassword);
        press("pBGetMessageCode");
        const QString code = m_env->service.smsCode("86" + phone);
        // Enters a code guaranteed to differ from the issued one: "000000", or "111111" when the
        // service happened to issue "000000".
        field("lEMessageCode")->setText(code == "000000" ? "111111" : "000000");
        press("pBPhoneRegister");
        QCOMPARE(line("labelGetMsgCodeStatus"), QStringLiteral("Verification code error"));
        QVERIFY(!m_env->requestPaths().contains("/user/register"));
    }

    void codeRequestCountsDown()
    {
        open(0);
        const QString phone = freePhone();
        fillPhone(phone, kNewPassword, kNewPassword);
        QPushButton *button = field<QPushButton>("pBGetMessageCode");
        // Taken before the press so the same countdown object can be ticked by hand.
        CSmsCountdown *countdown = page()->countdown();
        press("pBGetMessageCode");
        QCOMPARE(line("labelGetMsgCodeStatus"), QStringLiteral("message is sending to your phone"));
        QCOMPARE(m_env->requestPaths(), (QStringList{"/user/check", "/system/getSmsCode"}));
        QCOMPARE(m_env->service.lastRequestBody().value("code").toString(), "86" + phone);
        QCOMPARE(m_env->service.lastRequestBody().value("systemLanguage").toString(), QStringLiteral("EN"));
        QVERIFY(countdown->isRunning());
        QVERIFY(!button->isEnabled());
        // The count starts at 60. The first tick shows 59s, 59 more reach 0s with the button still
        // disabled, and only the 61st tick re-enables it and restores its label.
        countdown->tick();
        QCOMPARE(button->text(), QStringLiteral("59s"));
        for (int i = 0; i < 59; ++i)
            countdown->tick();
        QCOMPARE(button->text(), QStringLiteral("0s"));
        QVERIFY(!button->isEnabled());
        countdown->tick();
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("Get Verify Code"));
        QVERIFY(!countdown->isRunning());

        // The countdown runs on its own timer too, and on after the page was
        // left.
        countdown->setTickInterval(2);
        // With the shortened interval the real timer finishes well inside the 5000 ms wait. The
        // countdown keeps going after the page is left for the sign-in page.
        press("pBGetMessageCode");
        QVERIFY(!button->isEnabled());
        press("pBReturnLogin");
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 5000);
        QCOMPARE(button->text(), QStringLiteral("Get Verify Code"));
    }

    void failedCodeRequestIsReported()
    {
        open(0);
        fillPhone(freePhone(), kNewPassword, kNewPassword);
        // The account check is answered "free" and the code request is refused. Only the refusal
        // leaves the button enabled and the countdown stopped.
        QVERIFY(m_env->service.next(200, kAnswerFree));
        QVERIFY(m_env->service.next(200, kAnswerRefused));
        press("pBGetMessageCode");
        QCOMPARE(line("labelGetMsgCodeStatus"), QStringLiteral("Message authentication code sent failure"));
        QVERIFY(field<QPushButton>("pBGetMessageCode")->isEnabled());
        QVERIFY(!page()->countdown()->isRunning());
        // An account that exists gets no code request at all.
        m_env->reset();
        // kPhone is already registered. The check alone stops the code request, so /user/check is
        // the only recorded path.
        fillPhone(kPhone, kNewPassword, kNewPassword);
        press("pBGetMessageCode");
        QCOMPARE(line("labelPhoneNumStatus"), QStringLiteral("Mobile phone number has been in existence!"));
        QCOMPARE(m_env->requestPaths(), QStringList{"/user/check"});
    }

    void shownCallingCodeIsTheOneSent()
    {
        // Another page left another calling code in the shared state.
        m_ZoneCode = QStringLiteral("44");
        open(0);
        QComboBox *nation = field<QComboBox>("cBNation");
        QCOMPARE(field("lEISO")->text(), QStringLiteral("+86"));
        // The cast gives access to MyComboBox::setCurrentData, which selects an entry by its
        // country key. The ISO field then follows the selection and stays read-only.
        static_cast<MyComboBox *>(nation)->setCurrentData(QStringLiteral("Germany"));
        QCOMPARE(field("lEISO")->text(), QStringLiteral("+49"));
        QVERIFY(!field("lEISO")->isEnabled());
        fillPhone(kNewPhone, kNewPassword, kNewPassword);
        press("pBGetMessageCode");
        // The code request already carries the new calling code in front of the number, and the
        // registration sends it both as countryCode and inside userName.
        QCOMPARE(m_env->service.lastRequestBody().value("code").toString(), "49" + kNewPhone);
        field("lEMessageCode")->setText(m_env->service.smsCode("49" + kNewPhone));
        press("pBPhoneRegister");
        QCOMPARE(m_env->service.lastRequestBody().value("countryCode").toString(), QStringLiteral("49"));
        QCOMPARE(m_env->service.lastRequestBody().value("userName").toString(), "49" + kNewPhone);
        // A country outside the list has no calling code to send.
        static_cast<MyComboBox *>(nation)->setCurrentData(QStringLiteral("Atlantis"));
        QCOMPARE(field("lEISO")->text(), QStringLiteral("+0"));
        // Clears the recorded requests so the last assertion sees only this press. An unknown
        // country, shown as +0, is refused before any account check.
        m_env->service.reset();
        press("pBPhoneRegister");
        QCOMPARE(line("labelPhoneNumStatus"), QStringLiteral("Please choose your country!"));
        QVERIFY(!m_env->requestPaths().contains("/user/check"));
    }

    // Enter goes to the page itself and registers on the current tab. After switching to tab 1,
    // the mail check answers, and returning to sign-in selects that same tab there.
    void tabsKeysAndLinks()
    {
        // The page opened on its first tab knows that tab at once: Enter
        // registers there and "Login" hands back that tab's account type.
        open(0);
        fillPhone(QString(), kNewPassword, kNewPassword);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(page(), &enter);
        QCOMPARE(line("labelPhoneNumStatus"), QStringLiteral("Mobile phone cant't be empty!"));
        QVERIFY(line("labelMailNumStatus").isEmpty());
        page()->slotSetCurrentTabIndex(1);
        QCoreApplication::sendEvent(page(), &enter);
        QCOMPARE(line("labelMailNumStatus"), QStringLiteral("Email cannot be empty!"));
        press("pBReturnLogin");
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        QCOMPARE(in<QTabWidget>(dialog()->GetLoginWidget(), "tabWidgetLogin")->currentIndex(), 1);
        // A language change re-applies the texts and empties the lines.
        QEvent change(QEvent::LanguageChange);
        // The language change clears both tabs' status lines and resets the code button to its
        // idle label.
        QCoreApplication::sendEvent(page(), &change);
        QVERIFY(line("labelMailNumStatus").isEmpty() && line("labelPhoneNumStatus").isEmpty());
        QCOMPARE(field<QPushButton>("pBGetMessageCode")->text(), QStringLiteral("Get Verify Code"));
    }
};

// QTEST_MAIN creates the application object the dialog's widgets need.
QTEST_MAIN(TestRegisterPage)
#include "tst_registerpage.moc"
