// The find-password and reset-password pages against the local account
// service: recovering a password by phone from the number step through the
// code step to the reset, wrong codes, the resend countdown, the recovery
// mail, the reset page's checks, and the calling code each step shows being
// the one it sends.
#include "CSmsCountdown.h"
#include "KVXLoginGlobals.h"
#include "LoginState.h"
#include "LoginTestKit.h"
#include "SubWidgetMFindPassword.h"
#include "SubWidgetMHasFindPassword.h"
#include "SubWidgetPFindPassword.h"
#include "SubWidgetPHasFindpassword.h"
#include "WidgetFindPassword.h"
#include "WidgetLogin.h"
#include "WidgetResetPassword.h"
#include "Widgetregister.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using namespace logintest;

// One Environment (service, settings, vault) serves the whole program; each test gets a fresh
// login dialog and a reset service, settings and g_userinfo.
class TestFindPassword : public QObject
{
    Q_OBJECT
    std::unique_ptr<Environment> m_env;
    // Made in init and dropped in cleanup; its deleter calls Disconnect.
    LoginPtr m_login;

    DialogLoginPage *dialog() { return dialogOf(m_login); }
    // These accessors go through the dialog each time, so they always follow the current m_login.
    WidgetFindPassword *findPage() { return dialog()->GetFindPasswordWidget(); }
    WidgetResetPassword *resetPage() { return dialog()->GetResetPasswordWidget(); }
    QWidget *numberStep() { return findPage()->phoneStep(); }
    SubWidgetPHasFindpassword *codeStep() { return findPage()->codeStep(); }
    QWidget *mailStep() { return findPage()->mailStep(); }
    // Defaults to QLineEdit, the most common widget looked up here.
    template <typename T = QLineEdit> T *at(QWidget *page, const char *name) { return in<T>(page, name); }
    QString line(QWidget *page, const char *name) { return in<QLabel>(page, name)->text(); }

    // From the sign-in page's "Forget" button of a tab to the code step.
    void requestCode(const QString &phone)
    {
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostPhonePassword")->click();
        at(numberStep(), "lEPhoneNum")->setText(phone);
        // This press sends the account check and then the SMS code request.
        at<QPushButton>(numberStep(), "pBPhoneFindPassword")->click();
    }

private slots:
    void initTestCase()
    {
        // The default locale is fixed before any dialog is made, so every machine sees the same
        // locale-dependent defaults.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        m_env = std::make_unique<Environment>();
        // Every test needs the service; without it the run stops here.
        QVERIFY(m_env->service.isRunning());
    }
    void cleanupTestCase() { m_env.reset(); }
    void init()
    {
        m_env->reset();
        // A sign-in or reset left by an earlier test must not show in this one.
        g_userinfo = USERINFO{};
        m_login = createLogin();
        QVERIFY(m_login);
    }
    void cleanup() { m_login.reset(); }

    void phoneRecoveryThroughTheReset()
    {
        // Set beforehand so the check at the end shows the reset keeps it.
        g_userinfo.nAccountType = 1;
        requestCode(kPhone);
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageFindPassword));
        QCOMPARE(at<QTabWidget>(findPage(), "tabWidgetGetPassword")->currentIndex(), 0);
        QVERIFY(numberStep()->isHidden() && !codeStep()->isHidden());
        // The check comes first, then the code request.
        QCOMPARE(m_env->requestPaths(), (QStringList{"/user/check", "/system/getSmsCode"}));
        // The code request carries the calling code and the number, "8613800000000".
        QCOMPARE(m_env->service.lastRequestBody().value("code").toString(), kPhoneAccount);
        const QString message = at<QTextEdit>(codeStep(), "textEditSendPhoneMessage")->toPlainText();
        // The message shows the last four digits, "0000", but never the whole number.
        QVERIFY2(message.contains(kPhone.right(4)) && !message.contains(kPhone), qPrintable(message));
        QPushButton *resend = at<QPushButton>(codeStep(), "pBResendMsg");
        // The resend countdown starts at 60 s with the button disabled.
        QCOMPARE(resend->text(), QStringLiteral("60s"));
        QVERIFY(!resend->isEnabled());

        // A wrong code keeps the step.
        const QString code = m_env->service.smsCode(kPhoneAccount);
        // A wrong code is any other six digits: "111111" if the real code is "000000", else
        // "000000".
        at(codeStep(), "lEVerifyCode")->setText(code == "000000" ? "111111" : "000000");
        at<QPushButton>(codeStep(), "pBResetPassword")->click();
        QCOMPARE(line(codeStep(), "labelVerifyCodeInfo"), QStringLiteral("Verification code error"));
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageFindPassword));

        // The right one leads to the reset page; the countdown stops where
        // it is and the phone tab is back on the number step.
        at(codeStep(), "lEVerifyCode")->setText(code);
        at<QPushButton>(codeStep(), "pBResetPassword")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageResetPassword));
        // Success clears the code step's message line.
        QVERIFY(line(codeStep(), "labelVerifyCodeInfo").isEmpty());
        QVERIFY(!codeStep()->countdown()->isRunning());
        QVERIFY(!numberStep()->isHidden() && codeStep()->isHidden());
        QCOMPARE(line(resetPage(), "labelCountryCode"), QStringLiteral("+86"));
        // The reset page shows the number masked: the first three and last four digits kept.
        QCOMPARE(line(resetPage(), "labelPhoneNum"), QStringLiteral("138****0000"));

        // Only the reset's own requests should be recorded from here on.
        m_env->service.reset();
        at(resetPage(), "lEPhonePassword")->setText("renewed77");
        at(resetPage(), "lEConfirmPhonePassword")->setText("renewed77");
        at<QPushButton>(resetPage(), "pBResetPassword")->click();
        QCOMPARE(line(resetPage(), "labelResetPasswordInfo"), QStringLiteral("Reset Password Success!"));
        // The reset page first verifies the SMS code, then sends the reset.
        QCOMPARE(m_env->requestPaths(), (QStringList{"/system/verifySms", "/user/rpasswordPhone"}));
        const QJsonObject body = m_env->service.lastRequestBody();
        QCOMPARE(body.value("userPhone").toString(), kPhoneAccount);
        QCOMPARE(body.value("code").toString(), code);
        // toInt(-1) makes a missing "type" fail the comparison instead of reading as 0.
        QCOMPARE(body.value("type").toInt(-1), 0);
        QCOMPARE(g_userinfo.nAccountType, 1);
        QCOMPARE(g_userinfo.strUserName, kPhoneAccount);
        QCOMPARE(g_userinfo.strPassword, QStringLiteral("renewed77"));

        // Two seconds later: the sign-in page with the number, no password,
        // and the new password signs in.
        QTRY_COMPARE_WITH_TIMEOUT(dialog()->CurrentPage(), int(eLoginPageSignIn), 4000);
        WidgetLogin *login = dialog()->GetLoginWidget();
        QCOMPARE(in<QLineEdit>(login, "lEPhoneUserName")->text(), kPhone);
        QVERIFY(in<QLineEdit>(login, "lEPhonePassword")->text().isEmpty());
        QCOMPARE(in<QLineEdit>(login, "lEISO")->text(), QStringLiteral("+86"));
        signIn(m_login, 0, kPhone, "renewed77");
        // An accepted dialog proves the service took the new password.
        QCOMPARE(m_login->GetDialog()->result(), int(QDialog::Accepted));
    }

    // "500" in answers is a marker: that request gets HTTP 500 with an OK body (see
    // numberStepFailures); other entries are given with status 200.
    void numberStepFailures_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArrayList>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("paths");
        const QStringList check{"/user/check"};
        // An empty number is refused before any request is sent.
        QTest::newRow("empty") << QString() << QByteArrayList() << "Mobile phone can not be empty" << QStringList();
        // An unregistered number stops after the check.
        QTest::newRow("not registered") << "13999999999" << QByteArrayList() << "Mobile phone number is not registered"
                                        << check;
        QTest::newRow("reply not JSON") << kPhone << QByteArrayList{"<html/>"}
                                        << "Request connection failure\nthe server's answer could not be read: it is "
                                           "not a JSON object"
                                        << check;
        // kAnswerExists marks the number as registered, so the code request goes out and is
        // refused.
        QTest::newRow("code refused") << kPhone << QByteArrayList{kAnswerExists, kAnswerRefused}
                                      << "Message authentication code sent failure"
                                      << QStringList{"/user/check", "/system/getSmsCode"};
        QTest::newRow("code request gets HTTP 500")
            << kPhone << QByteArrayList{kAnswerExists, "500"}
            << "Message authentication code sent failure\nthe server answered with the error 500 (Internal Server "
               "Error)"
            << QStringList{"/user/check", "/system/getSmsCode"};
        // A code reply without "status" counts as unreadable.
        QTest::newRow("code reply without status")
            << kPhone << QByteArrayList{kAnswerExists, R"({"info":"0"})"}
            << "Message authentication code sent failure\nthe server's answer could not be read: a member is "
               "missing or has the wrong type"
            << QStringList{"/user/check", "/system/getSmsCode"};
    }
    void numberStepFailures()
    {
        QFETCH(QString, phone);
        QFETCH(QByteArrayList, answers);
        QFETCH(QString, message);
        QFETCH(QStringList, paths);
        // Answers are queued in the order the requests will arrive.
        for (const QByteArray &answer : answers)
            QVERIFY(answer == "500" ? m_env->service.next(500, kAnswerOk) : m_env->service.next(200, answer));
        requestCode(phone);
        QCOMPARE(line(numberStep(), "labelPhoneUserInfo"), message);
        QCOMPARE(m_env->requestPaths(), paths);
        QVERIFY(!numberStep()->isHidden() && codeStep()->isHidden());
        // The dialog and the step must not stay disabled after a failed request.
        QVERIFY(dialog()->isEnabled() && numberStep()->isEnabled());
        // A number whose check passed is kept even when no code went out.
        QCOMPARE(findPage()->GetAccount(), paths.size() == 2 ? phone : QString());
    }

    // The countdown is ticked by hand, so no test time is spent waiting on its timer.
    void resendCountsDown()
    {
        requestCode(kPhone);
        QPushButton *resend = at<QPushButton>(codeStep(), "pBResendMsg");
        CSmsCountdown *countdown = codeStep()->countdown();
        QVERIFY(countdown->isRunning());
        // One tick takes 60 s to 59 s.
        countdown->tick();
        QCOMPARE(resend->text(), QStringLiteral("59s"));
        // Fifty-nine more reach "0s", still disabled.
        for (int i = 0; i < 59; ++i)
            countdown->tick();
        QCOMPARE(resend->text(), QStringLiteral("0s"));
        QVERIFY(!resend->isEnabled());
        // The tick after "0s" enables the button and restores its label.
        countdown->tick();
        QVERIFY(resend->isEnabled());
        QCOMPARE(resend->text(), QStringLiteral("Resend Message"));

        m_env->service.reset();
        resend->click();
        QCOMPARE(m_env->requestPaths(), QStringList{"/system/getSmsCode"});
        QCOMPARE(m_env->service.lastRequestBody().value("code").toString(), kPhoneAccount);
        QVERIFY(!resend->isEnabled());
        // After a resend the label stays "Resend Message" until the first tick.
        QCOMPARE(resend->text(), QStringLiteral("Resend Message"));
        QVERIFY(countdown->isRunning());
        countdown->tick();
        QCOMPARE(resend->text(), QStringLiteral("59s"));

        // A refused resend is reported; the countdown is not restarted.
        countdown->stop();
        // Enabled by hand so the click reaches the resend.
        resend->setEnabled(true);
        QVERIFY(m_env->service.next(200, kAnswerRefused));
        resend->click();
        QCOMPARE(line(codeStep(), "labelVerifyCodeInfo"), QStringLiteral("Message authentication code sent failure"));
        QVERIFY(!countdown->isRunning());
    }

    void shownCallingCodeIsTheOneSent()
    {
        // The sign-in page (or another) left another code in the shared
        // state; the number step sends the code it shows, and so do the
        // code step and the reset page after it.
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostPhonePassword")->click();
        // The number step shows +86 when it opens.
        QCOMPARE(at(numberStep(), "IENactionCode")->text(), QStringLiteral("+86"));
        // The shared code is changed before each step; the request must still carry 86, the code
        // the page shows.
        m_ZoneCode = QStringLiteral("44");
        at(numberStep(), "lEPhoneNum")->setText(kPhone);
        at<QPushButton>(numberStep(), "pBPhoneFindPassword")->click();
        QCOMPARE(m_env->service.lastRequestBody().value("code").toString(), kPhoneAccount);
        // Set again because the previous step may have written it back.
        m_ZoneCode = QStringLiteral("44");
        at(codeStep(), "lEVerifyCode")->setText(m_env->service.smsCode(kPhoneAccount));
        at<QPushButton>(codeStep(), "pBResetPassword")->click();
        QCOMPARE(m_env->service.lastRequestBody().value("phoneNumber").toString(), kPhoneAccount);
        QCOMPARE(line(resetPage(), "labelCountryCode"), QStringLiteral("+86"));
        // And once more before the reset.
        m_ZoneCode = QStringLiteral("44");
        at(resetPage(), "lEPhonePassword")->setText("renewed77");
        at(resetPage(), "lEConfirmPhonePassword")->setText("renewed77");
        at<QPushButton>(resetPage(), "pBResetPassword")->click();
        QCOMPARE(m_env->service.lastRequestBody().value("userPhone").toString(), kPhoneAccount);
        QCOMPARE(line(resetPage(), "labelResetPasswordInfo"), QStringLiteral("Reset Password Success!"));
    }

    void eachDialogOwnsItsSteps()
    {
        // Two dialogs at once: a step of one never acts on the other.
        LoginPtr other = createLogin();
        requestCode(kPhone);
        WidgetFindPassword *otherPage = dialogOf(other)->GetFindPasswordWidget();
        QVERIFY(!codeStep()->isHidden());
        // The other dialog's find page is still on its number step with no countdown.
        QVERIFY(otherPage->codeStep()->isHidden() && !otherPage->phoneStep()->isHidden());
        QVERIFY(!otherPage->codeStep()->countdown()->isRunning());
        QVERIFY(otherPage->codeStep() != codeStep());
        other.reset();
        // Destroying the other dialog leaves this one's countdown running.
        QVERIFY(codeStep()->countdown()->isRunning());
    }

    void recoveryMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArrayList>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("paths");
        const QStringList check{"/user/check"};
        QTest::newRow("empty") << QString() << QByteArrayList() << "Email can not be empty" << QStringList();
        // These three malformed addresses are refused locally, with no request.
        QTest::newRow("starts with at sign") << "@x.org" << QByteArrayList() << "Email is error" << QStringList();
        QTest::newRow("ends with at sign") << "fan@" << QByteArrayList() << "Email is error" << QStringList();
        QTest::newRow("no at sign") << "fan.example.org" << QByteArrayList() << "Email is error" << QStringList();
        // An unknown address stops after the check.
        QTest::newRow("not registered") << "nobody@example.org" << QByteArrayList() << "Email is not registered"
                                        << check;
        // HTTP 500 on the check itself.
        QTest::newRow("HTTP failure")
            << kMail << QByteArrayList{"500"}
            << "The request didn't respond\nthe server answered with the error 500 (Internal Server Error)" << check;
        QTest::newRow("recovery refused") << kMail << QByteArrayList{kAnswerExists, kAnswerRefused}
                                          << "Email password failure" << QStringList{"/user/check", "/user/fopassword"};
        QTest::newRow("recovery gets HTTP 500")
            << kMail << QByteArrayList{kAnswerExists, "500"}
            << "Email password failure\nthe server answered with the error 500 (Internal Server Error)"
            << QStringList{"/user/check", "/user/fopassword"};
        // No message and both requests: the recovery mail was sent.
        QTest::newRow("sent") << kMail << QByteArrayList() << QString()
                              << QStringList{"/user/check", "/user/fopassword"};
    }
    void recoveryMail()
    {
        QFETCH(QString, address);
        QFETCH(QByteArrayList, answers);
        QFETCH(QString, message);
        QFETCH(QStringList, paths);
        // Same marker as in numberStepFailures: "500" means HTTP 500.
        for (const QByteArray &answer : answers)
            QVERIFY(answer == "500" ? m_env->service.next(500, kAnswerOk) : m_env->service.next(200, answer));
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostMailPassWord")->click();
        // The sign-in page was on its phone tab: the page opens there too.
        QCOMPARE(at<QTabWidget>(findPage(), "tabWidgetGetPassword")->currentIndex(), 0);
        // The page opened on the phone tab, so the mail tab is picked by hand.
        at<QTabWidget>(findPage(), "tabWidgetGetPassword")->setCurrentIndex(1);
        at(mailStep(), "lEMailName")->setText(address);
        at<QPushButton>(mailStep(), "pBMailFindPassword")->click();
        QCOMPARE(line(mailStep(), "labelMailUserInfo"), message);
        QCOMPARE(m_env->requestPaths(), paths);
        QVERIFY(dialog()->isEnabled());
        SubWidgetMHasFindPassword *sent = findPage()->mailSentPage();
        // Failure rows end here, still on the address step.
        if (!message.isEmpty()) {
            QVERIFY(!mailStep()->isHidden() && sent->isHidden());
            return;
        }
        QVERIFY(mailStep()->isHidden() && !sent->isHidden());
        QCOMPARE(m_env->service.lastRequestBody().value("userEmail").toString(), kMail);
        QVERIFY(at<QTextEdit>(sent, "textEditSendMailMessage")->toPlainText().contains(kMail));

        // OK: back to the sign-in page's e-mail tab with the address.
        qRegisterMetaType<emAccountType>();
        // The spy can record the emAccountType argument only after the registration above.
        QSignalSpy updates(findPage(), &WidgetFindPassword::sigUpdateLoginWidget);
        at<QPushButton>(sent, "pBFindMailPasswordOk")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        // Two updates are sent; the last carries the address at position 0 and the mail account
        // type at position 2.
        QCOMPARE(updates.size(), 2);
        QCOMPARE(updates.last().at(0).toString(), kMail);
        QCOMPARE(updates.last().at(2).value<emAccountType>(), eAccountMail);
        WidgetLogin *login = dialog()->GetLoginWidget();
        QCOMPARE(in<QTabWidget>(login, "tabWidgetLogin")->currentIndex(), 1);
        QCOMPARE(in<QLineEdit>(login, "lEMailUserName")->text(), kMail);
        QVERIFY(in<QLineEdit>(login, "lEMailPassword")->text().isEmpty());
        // The find page is back on its address step for the next visit.
        QVERIFY(!mailStep()->isHidden() && sent->isHidden());
    }

    void resetChecksSendNothing_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("passwordLine");
        QTest::addColumn<QString>("confirmLine");
        // An empty password fails only the password line; the confirmation line stays empty.
        QTest::newRow("empty") << ""
                               << "x"
                               << "Incorrect password!"
                               << "";
        // Sixteen characters are one too many.
        QTest::newRow("16 characters") << "abcdefghij123456"
                                       << "abcdefghij123456"
                                       << "Please enter 15 to 6 bit password!"
                                       << "";
        // An underscore is neither a letter nor a digit.
        QTest::newRow("punctuation") << "abc_def1"
                                     << "abc_def1"
                                     << "Password may not contain characters other than letters or Numbers!"
                                     << "";
        // The comparison is case-sensitive.
        QTest::newRow("confirmation differs in case") << "Renewed77"
                                                      << "renewed77"
                                                      << ""
                                                      << "The two passwords are not identical!";
    }
    void resetChecksSendNothing()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, passwordLine);
        QFETCH(QString, confirmLine);
        // The reset page is given its number, code "123456" and calling code "86" directly,
        // skipping the earlier steps.
        dialog()->SetResetPasswordInfo(kPhone, "123456", "86");
        dialog()->SetCurrentPage(eLoginPageResetPassword);
        at(resetPage(), "lEPhonePassword")->setText(password);
        at(resetPage(), "lEConfirmPhonePassword")->setText(confirm);
        at<QPushButton>(resetPage(), "pBResetPassword")->click();
        QCOMPARE(line(resetPage(), "labelPasswordInfo"), passwordLine);
        QCOMPARE(line(resetPage(), "labelConfirmPasswordInfo"), confirmLine);
        // A failed check sends nothing.
        QVERIFY(m_env->requestPaths().isEmpty());
        QVERIFY(g_userinfo.strUserName.isEmpty());
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageResetPassword));
    }

    void refusedResetIsReported()
    {
        // A code the service never sent: the reset is refused, nothing changes.
        dialog()->SetResetPasswordInfo(kPhone, "123456", "86");
        dialog()->SetCurrentPage(eLoginPageResetPassword);
        at(resetPage(), "lEPhonePassword")->setText("renewed77");
        at(resetPage(), "lEConfirmPhonePassword")->setText("renewed77");
        at<QPushButton>(resetPage(), "pBResetPassword")->click();
        QCOMPARE(line(resetPage(), "labelResetPasswordInfo"), QStringLiteral("Change password failed"));
        // Both requests go out before the refusal is shown.
        QCOMPARE(m_env->requestPaths(), (QStringList{"/system/verifySms", "/user/rpasswordPhone"}));
        QVERIFY(g_userinfo.strUserName.isEmpty());
        // "Login" goes back at once with the number.
        at<QPushButton>(resetPage(), "pBReturnLogin")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        QCOMPARE(in<QLineEdit>(dialog()->GetLoginWidget(), "lEPhoneUserName")->text(), kPhone);
        // The old password still signs in.
        signIn(m_login, 0, kPhone, kPhonePassword);
        QCOMPARE(m_login->GetDialog()->result(), int(QDialog::Accepted));
    }

    // The service fails the reset itself: the page says so with the reason.
    void failedResetNamesTheReason()
    {
        dialog()->SetResetPasswordInfo(kPhone, "123456", "86");
        dialog()->SetCurrentPage(eLoginPageResetPassword);
        QVERIFY(m_env->service.next(200, kAnswerOk)); // the code check
        QVERIFY(m_env->service.next(500, kAnswerOk)); // the reset
        at(resetPage(), "lEPhonePassword")->setText("renewed77");
        at(resetPage(), "lEConfirmPhonePassword")->setText("renewed77");
        at<QPushButton>(resetPage(), "pBResetPassword")->click();
        // The reason follows on a second line.
        QCOMPARE(
            line(resetPage(), "labelResetPasswordInfo"),
            QStringLiteral("Change password failed\nthe server answered with the error 500 (Internal Server Error)"));
        QVERIFY(g_userinfo.strUserName.isEmpty());
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageResetPassword));
    }

    void maskedNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        // Eleven digits keep the first three and the last four.
        QTest::newRow("11 digits") << "13800001234"
                                   << "138****1234";
        // With eight digits the one in the middle is starred.
        QTest::newRow("8 digits") << "12345678"
                                  << "123*5678";
        // Seven or fewer digits are shown unchanged.
        QTest::newRow("7 digits") << "1234567"
                                  << "1234567";
        QTest::newRow("empty") << ""
                               << "";
    }
    void maskedNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, shown);
        QCOMPARE(WidgetResetPassword::MaskPhoneNumber(number), shown);
    }

    void linksBetweenPages()
    {
        // Sign-in page (e-mail tab) -> find password (e-mail tab) ->
        // register (e-mail tab) -> back to sign-in.
        in<QTabWidget>(dialog()->GetLoginWidget(), "tabWidgetLogin")->setCurrentIndex(1);
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostMailPassWord")->click();
        // The e-mail tab carries over to the find page.
        QCOMPARE(at<QTabWidget>(findPage(), "tabWidgetGetPassword")->currentIndex(), 1);
        at<QPushButton>(findPage(), "pBGotoRegister")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageRegister));
        // And on to the register page.
        QCOMPARE(in<QTabWidget>(dialog()->GetRegisterWidget(), "tabWidgetRegister")->currentIndex(), 1);
        in<QPushButton>(dialog()->GetRegisterWidget(), "pBReturnLogin")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        // Returning keeps the sign-in page's e-mail tab.
        QCOMPARE(in<QTabWidget>(dialog()->GetLoginWidget(), "tabWidgetLogin")->currentIndex(), 1);
        // And the find-password page's own "Login" link.
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostMailPassWord")->click();
        at<QPushButton>(findPage(), "pBReturnLogin")->click();
        QCOMPARE(dialog()->CurrentPage(), int(eLoginPageSignIn));
        // A language change empties the message lines.
        in<QPushButton>(dialog()->GetLoginWidget(), "pBLostMailPassWord")->click();
        // Pressing with an empty address puts a message on the line.
        at<QPushButton>(mailStep(), "pBMailFindPassword")->click();
        QVERIFY(!line(mailStep(), "labelMailUserInfo").isEmpty());
        QEvent change(QEvent::LanguageChange);
        // The event goes straight to the step, as a language switch would.
        QCoreApplication::sendEvent(mailStep(), &change);
        QVERIFY(line(mailStep(), "labelMailUserInfo").isEmpty());
    }
};

QTEST_MAIN(TestFindPassword)
#include "tst_findpassword.moc"
