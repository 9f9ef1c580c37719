// The sign-in page against the local account service: the password rule,
// the form checks that stop before any sign-in request, sign-in by phone and
// by e-mail, wrong passwords and unknown accounts, service failures, the
// remembered sign-in of each tab, one request at a time, sign-out.
#include "KVXLoginGlobals.h"
#include "LoginState.h"
#include "LoginTestKit.h"
#include "WidgetLogin.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <QtTest>

using namespace logintest;

// Drives the sign-in page of a real login object against the local account service that
// Environment holds, and checks the labels, request paths, stored settings and vault after each
// action.
class TestLoginPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<Environment> m_env;

    // Returns the text of the page's QLabel with that object name; the tests read each tab's
    // message lines through it, and an empty string means that line shows no message.
    QString line(const LoginPtr &login, const char *name) { return child<QLabel>(login, name)->text(); }

private slots:
    void initTestCase()
    {
        // Set before the Environment exists so that the system country is China; the mail sign-in
        // row expects zone code 86 and the phone tab expects China(+86) because of it.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        m_env = std::make_unique<Environment>();
        QVERIFY(m_env->service.isRunning());
    }
    void cleanupTestCase() { m_env.reset(); }
    // Runs before every test function and before every data row, so no row sees requests, stored
    // accounts or vault entries left by the one before.
    void init() { m_env->reset(); }

    // The rows expect CheckPasswordRule to return 3 for 6 to 15 letters and digits, 1 for any
    // length outside that span (empty included), and 2 for an allowed length holding a blank, an
    // accented letter or an underscore; so "abc12" gives 1, "abc123" gives 3 and "abc def1" gives
    // 2.
    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("rule");
        QTest::newRow("5 characters") << "abc12" << 1;
        QTest::newRow("6 characters") << "abc123" << 3;
        QTest::newRow("15 characters") << "abcdefghij12345" << 3;
        QTest::newRow("16 characters") << "abcdefghij123456" << 1;
        QTest::newRow("short but allowed characters") << "abc" << 1;
        QTest::newRow("blank inside") << "abc def1" << 2;
        QTest::newRow("accented letter") << QString::fromUtf8("pässwort1") << 2;
        QTest::newRow("punctuation") << "abc_def1" << 2;
        QTest::newRow("empty") << "" << 1;
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(int, rule);
        QCOMPARE(CheckPasswordRule(password), rule);
    }

    // Each row leaves exactly one message: an account fault fills the account line and leaves the
    // password line empty, and a password fault does the reverse; tab 0 is the phone tab and tab 1
    // the mail tab.
    void formChecksStopBeforeSigningIn_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("accountLine");
        QTest::addColumn<QString>("passwordLine");
        QTest::newRow("empty mail") << 1 << "" << kMailPassword << "Email cannot be empty!"
                                    << "";
        QTest::newRow("mail starts with at sign") << 1 << "@example.org" << kMailPassword << "Email is wrong!"
                                                  << "";
        QTest::newRow("mail ends with at sign") << 1 << "fan@" << kMailPassword << "Email is wrong!"
                                                << "";
        QTest::newRow("mail without at sign") << 1 << "fan.example.org" << kMailPassword << "Email is wrong!"
                                              << "";
        QTest::newRow("empty phone") << 0 << "" << kPhonePassword << "Mobile phone cant't be empty!"
                                     << "";
        QTest::newRow("empty password") << 1 << kMail << ""
                                        << ""
                                        << "Incorrect password!";
        QTest::newRow("short password") << 0 << kPhone << "abc12"
                                        << ""
                                        << "Please enter 15 to 6 bit password!";
        QTest::newRow("password with blank") << 1 << kMail << "abc def1"
                                             << ""
                                             << "Password may not contain characters other than letters or Numbers!";
    }
    void formChecksStopBeforeSigningIn()
    {
        QFETCH(int, tab);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, accountLine);
        QFETCH(QString, passwordLine);
        LoginPtr login = createLogin();
        signIn(login, tab, account, password);
        QCOMPARE(line(login, tab == 0 ? "labelPUserInfo" : "labelMUserInfo"), accountLine);
        QCOMPARE(line(login, tab == 0 ? "labelPPassWordInfo" : "labelMPasswordInfo"), passwordLine);
        // A form fault must stop before /user/login is sent, leave the dialog without an Accepted
        // result and keep it enabled for another try.
        QVERIFY(!m_env->requestPaths().contains(QStringLiteral("/user/login")));
        QVERIFY(login->GetDialog()->result() != QDialog::Accepted);
        QVERIFY(login->GetDialog()->isEnabled());
    }

    // The zone code is read from the global m_ZoneCode that a successful sign-in sets, and
    // nickName is what GetNickName reports afterwards.
    void signInAcceptsTheDialog_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("zoneCode");
        QTest::newRow("phone") << 0 << kPhone << kPhonePassword << "Phoner"
                               << "86";
        // No nick name on the service: the account stands in; no country
        // either: the system country's code (China here).
        QTest::newRow("mail") << 1 << kMail << kMailPassword << kMail << "86";
    }
    void signInAcceptsTheDialog()
    {
        QFETCH(int, tab);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, nickName);
        QFETCH(QString, zoneCode);
        LoginPtr login = createLogin();
        signIn(login, tab, account, password);

        QCOMPARE(login->GetDialog()->result(), int(QDialog::Accepted));
        QCOMPARE(login->GetNickName(), nickName);
        QVERIFY(login->GetUserId() > 0);
        QCOMPARE(m_ZoneCode, zoneCode);
        // A sign-in takes two requests in this order: /user/check for the account, then
        // /user/login.
        QCOMPARE(m_env->requestPaths(), (QStringList{"/user/check", "/user/login"}));
        const QJsonObject body = m_env->service.lastRequestBody();
        // The phone tab sends kPhoneAccount as userName rather than the typed kPhone, and sends
        // the calling code separately in countryCode; the mail tab sends the typed address
        // unchanged.
        QCOMPARE(body.value(QStringLiteral("userName")).toString(), tab == 0 ? kPhoneAccount : account);
        if (tab == 0)
            QCOMPARE(body.value(QStringLiteral("countryCode")).toString(), QStringLiteral("86"));
        // Each tab keeps its last account in its own config entry, and that entry is read back
        // here according to the tab.
        QString stored;
        if (tab == 0)
            CIniConfig::getInstance()->getValuePLUserName(stored);
        else
            CIniConfig::getInstance()->getValueMLUserName(stored);
        QCOMPARE(stored, account);
        // Signing out clears the user id and m_ZoneCode, as signOut shows, so the next row starts
        // signed out.
        QVERIFY(login->LogOut());
    }

    // An unknown account is refused by /user/check, so /user/login is never sent, and its message
    // goes to the account line; a wrong password passes the check, is refused by /user/login and
    // is reported on the result line.
    void refusedSignInKeepsTheDialogOpen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("accountLine");
        QTest::addColumn<QString>("resultLine");
        QTest::addColumn<QStringList>("paths");
        const QStringList checkOnly{"/user/check"};
        const QStringList both{"/user/check", "/user/login"};
        QTest::newRow("wrong phone password") << 0 << kPhone << "wrong123"
                                              << ""
                                              << "Password error!" << both;
        QTest::newRow("wrong mail password") << 1 << kMail << "wrong123"
                                             << ""
                                             << "Password error!" << both;
        QTest::newRow("unknown phone") << 0 << "13999999999" << kPhonePassword
                                       << "Mobile phone number isn't be registered!"
                                       << "" << checkOnly;
        QTest::newRow("unknown mail") << 1 << "nobody@example.org" << kMailPassword << "Email isn't be registered!"
                                      << "" << checkOnly;
    }
    void refusedSignInKeepsTheDialogOpen()
    {
        QFETCH(int, tab);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, accountLine);
        QFETCH(QString, resultLine);
        QFETCH(QStringList, paths);
        LoginPtr login = createLogin();
        // The fifth argument ticks remember, so the empty stored account and the empty vault below
        // show that a refused sign-in saves nothing.
        signIn(login, tab, account, password, true);

        QCOMPARE(line(login, tab == 0 ? "labelPUserInfo" : "labelMUserInfo"), accountLine);
        QCOMPARE(line(login, tab == 0 ? "labelPLoginInfo" : "labelMLoginInfo"), resultLine);
        QCOMPARE(m_env->requestPaths(), paths);
        QVERIFY(login->GetDialog()->result() != QDialog::Accepted);
        QString stored;
        CIniConfig::getInstance()->getValueMLUserName(stored);
        QVERIFY(stored.isEmpty());
        QVERIFY(m_env->vault->entries().isEmpty());
    }

    // Every failure mode is reported on the mail tab's account line, and the result line stays
    // empty.
    void serviceFailuresAreReported_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("accountLine");
        QTest::addColumn<QString>("resultLine");
        // The page's message, then the reason on a line of its own.
        QTest::newRow("check gets HTTP 500")
            << "http500" << 1
            << "The request didn't respond!\nthe server answered with the error 500 (Internal Server Error)"
            << "";
        QTest::newRow("check reply is not JSON")
            << "notjson" << 1
            << "Request connection failure!\nthe server's answer could not be read: it is not a JSON object"
            << "";
        QTest::newRow("check reply has wrong member types")
            << "wrongtypes" << 1
            << "Request connection failure!\nthe server's answer could not be read: a member is missing or has the "
               "wrong type"
            << "";
        QTest::newRow("check reply is empty")
            << "empty" << 1 << "Request connection failure!\nthe server's answer could not be read: it is empty"
            << "";
        QTest::newRow("sign-in gets HTTP 500")
            << "http500" << 2
            << "The request didn't respond!\nthe server answered with the error 500 (Internal Server Error)"
            << "";
    }
    void serviceFailuresAreReported()
    {
        QFETCH(QString, mode);
        QFETCH(int, failures);
        QFETCH(QString, accountLine);
        QFETCH(QString, resultLine);
        // Arms the service before the login object exists; the second argument is the delay in
        // seconds, as its use with 0.5 in oneRequestAtATime shows.
        m_env->service.fail(mode, 0, failures);
        LoginPtr login = createLogin();
        signIn(login, 1, kMail, kMailPassword);
        QCOMPARE(line(login, "labelMUserInfo"), accountLine);
        QCOMPARE(line(login, "labelMLoginInfo"), resultLine);
        // After a failure the dialog is neither accepted nor left disabled, so the user can try
        // again.
        QVERIFY(login->GetDialog()->result() != QDialog::Accepted);
        QVERIFY(login->GetDialog()->isEnabled());
        // The line laid out for one line of text grows to show the reason.
        auto *label = child<QLabel>(login, "labelMUserInfo");
        login->GetDialog()->show();
        // QTRY_VERIFY keeps processing events until the layout has grown the label to at least two
        // line spacings, since the reason follows a newline.
        QTRY_VERIFY(label->height() >= 2 * label->fontMetrics().lineSpacing());
        login->GetDialog()->hide();
    }

    // The account is restored in either case; the password and the ticked box come back only when
    // remember was ticked.
    void eachTabRemembersItsSignIn_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("remember");
        QTest::newRow("phone, remembered") << 0 << true;
        QTest::newRow("phone, not remembered") << 0 << false;
        QTest::newRow("mail, remembered") << 1 << true;
        QTest::newRow("mail, not remembered") << 1 << false;
    }
    void eachTabRemembersItsSignIn()
    {
        QFETCH(int, tab);
        QFETCH(bool, remember);
        const QString account = tab == 0 ? kPhone : kMail;
        const QString password = tab == 0 ? kPhonePassword : kMailPassword;
        {
            // The inner scope destroys the first login object before the vault is counted and
            // before a fresh object reads what was stored.
            LoginPtr login = createLogin();
            signIn(login, tab, account, password, remember);
            QCOMPARE(login->GetDialog()->result(), int(QDialog::Accepted));
        }
        // The vault holds one entry after a remembered sign-in and none otherwise.
        QCOMPARE(m_env->vault->entries().size(), remember ? 1 : 0);

        LoginPtr next = createLogin();
        auto *tabs = child<QTabWidget>(next, "tabWidgetLogin");
        tabs->setCurrentIndex(tab);
        QCOMPARE(tabs->currentIndex(), tab);
        const char *accountField = tab == 0 ? "lEPhoneUserName" : "lEMailUserName";
        const char *passwordField = tab == 0 ? "lEPhonePassword" : "lEMailPassword";
        const char *rememberBox = tab == 0 ? "cBSavePPassword" : "cBSaveMPassword";
        QCOMPARE(child<QLineEdit>(next, accountField)->text(), account);
        QCOMPARE(child<QLineEdit>(next, passwordField)->text(), remember ? password : QString());
        QCOMPARE(child<QCheckBox>(next, rememberBox)->isChecked(), remember);
        // Only the phone tab has the country combo and the ISO field; with the China locale both
        // show code 86.
        if (tab == 0) {
            QCOMPARE(child<QComboBox>(next, "cbxCountryCode")->currentText(), QStringLiteral("China(+86)"));
            QCOMPARE(child<QLineEdit>(next, "lEISO")->text(), QStringLiteral("+86"));
        }
        // Typing, switching to the other tab and back shows the stored values.
        child<QLineEdit>(next, accountField)->setText(QStringLiteral("typed"));
        tabs->setCurrentIndex(1 - tab);
        tabs->setCurrentIndex(tab);
        QCOMPARE(child<QLineEdit>(next, accountField)->text(), account);
    }

    void withoutKeyringOnlyTheAccountIsRemembered()
    {
        // With the keyring unavailable, the page shows one information prompt, which the scripted
        // prompts answer with Ok, and the sign-in is still accepted; the next object then restores
        // the mail account but no password.
        m_env->vault->setAvailable(false);
        {
            mirvo::test::ScriptedPrompts prompts;
            prompts.answerButton(QMessageBox::Ok);
            LoginPtr login = createLogin();
            signIn(login, 1, kMail, kMailPassword, true);
            QCOMPARE(login->GetDialog()->result(), int(QDialog::Accepted));
            QCOMPARE(prompts.calls().size(), 1);
            QCOMPARE(prompts.calls().first().kind, QStringLiteral("information"));
        }
        LoginPtr next = createLogin();
        child<QTabWidget>(next, "tabWidgetLogin")->setCurrentIndex(1);
        QCOMPARE(child<QLineEdit>(next, "lEMailUserName")->text(), kMail);
        QVERIFY(child<QLineEdit>(next, "lEMailPassword")->text().isEmpty());
    }

    void countryOutsideTheListSendsNothing()
    {
        // The stored country name is not in the list, so the combo shows it as typed text and the
        // ISO field shows +0.
        CIniConfig::getInstance()->setValuePLCountryCode(QStringLiteral("Atlantis"));
        LoginPtr login = createLogin();
        QCOMPARE(child<QComboBox>(login, "cbxCountryCode")->currentText(), QStringLiteral("Atlantis"));
        QCOMPARE(child<QLineEdit>(login, "lEISO")->text(), QStringLiteral("+0"));
        signIn(login, 0, kPhone, kPhonePassword);
        QCOMPARE(line(login, "labelPUserInfo"), QStringLiteral("Country Code cant't be empty"));
        // The sign-in stops on the country line before any request is sent, /user/check included.
        QVERIFY(m_env->requestPaths().isEmpty());
    }

    void oneRequestAtATime()
    {
        // The account check waits half a second; meanwhile the user clicks
        // Login again and presses Enter.
        m_env->service.fail(QStringLiteral("delay"), 0.5, 1);
        LoginPtr login = createLogin();
        QDialog *dialog = login->GetDialog();
        bool disabledWhileWaiting = false;
        // The timer fires 150 ms into the 0.5 s wait, so it runs only because signIn keeps the
        // event loop turning until its requests finish; the flag records that the whole dialog was
        // disabled in the meantime.
        QTimer::singleShot(150, [&]() {
            disabledWhileWaiting = !dialog->isEnabled();
            child<QPushButton>(login, "pBMaiLogin")->click();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog->findChild<WidgetLogin *>(), &enter);
            dialog->reject();
        });
        signIn(login, 1, kMail, kMailPassword);
        QVERIFY(disabledWhileWaiting);
        // The extra click, the Enter key and even the reject sent during the wait still leave one
        // check request, one login request, the finished sign-in's Accepted result and an enabled
        // dialog.
        QCOMPARE(m_env->requestPaths(), (QStringList{"/user/check", "/user/login"}));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(dialog->isEnabled());
    }

    void enterSignsInOnTheCurrentTab()
    {
        LoginPtr login = createLogin();
        child<QTabWidget>(login, "tabWidgetLogin")->setCurrentIndex(1);
        child<QLineEdit>(login, "lEMailUserName")->setText(kMail);
        child<QLineEdit>(login, "lEMailPassword")->setText(kMailPassword);
        // This test sends Key_Enter and oneRequestAtATime sends Key_Return; the event goes to the
        // WidgetLogin child and signs in on whichever tab is current, here the mail tab.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
        QCoreApplication::sendEvent(login->GetDialog()->findChild<WidgetLogin *>(), &enter);
        QCOMPARE(login->GetDialog()->result(), int(QDialog::Accepted));
        QCOMPARE(line(login, "labelMLoginInfo"), QStringLiteral("login success!"));
    }

    void signOut()
    {
        LoginPtr login = createLogin();
        signIn(login, 0, kPhone, kPhonePassword);
        QVERIFY(login->GetUserId() > 0);
        // One failing request makes LogOut return false and keep the user id; the next LogOut
        // succeeds, sets the id to zero, clears m_ZoneCode and ends with /user/loginOut.
        m_env->service.fail(QStringLiteral("http500"), 0, 1);
        QVERIFY(!login->LogOut());
        QVERIFY(login->GetUserId() > 0);
        QVERIFY(login->LogOut());
        QCOMPARE(login->GetUserId(), 0);
        QVERIFY(m_ZoneCode.isEmpty());
        QCOMPARE(m_env->requestPaths().last(), QStringLiteral("/user/loginOut"));
    }

    void languageChangeEmptiesTheMessageLines()
    {
        LoginPtr login = createLogin();
        // Signing in with empty fields on the mail tab serves only to put a message into
        // labelMUserInfo.
        signIn(login, 1, QString(), QString());
        QVERIFY(!line(login, "labelMUserInfo").isEmpty());
        // A LanguageChange sent to the WidgetLogin empties all six message lines of both tabs and
        // sets the tab titles again.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(login->GetDialog()->findChild<WidgetLogin *>(), &change);
        for (const char *name : {"labelPUserInfo", "labelPPassWordInfo", "labelPLoginInfo", "labelMUserInfo",
                                 "labelMPasswordInfo", "labelMLoginInfo"})
            QVERIFY(line(login, name).isEmpty());
        QCOMPARE(child<QTabWidget>(login, "tabWidgetLogin")->tabText(1), QStringLiteral("MailLogin"));
    }
};

QTEST_MAIN(TestLoginPage)
#include "tst_loginpage.moc"
