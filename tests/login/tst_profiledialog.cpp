// The profile dialog against the local account service, after a real
// sign-in: read-only until "EditUserInfo", the edit round trip for phone and
// mail accounts, a refused edit that restores the old profile and stays
// open, gender "not set", and the calling code a mail account sends.
#include "DialogUserMessageEdit.h"
#include "KVXLoginGlobals.h"
#include "LoginTestKit.h"
#include "RecordingLoginEvents.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using mirvo::test::ScriptedPrompts;
using namespace logintest;

namespace {

// Finds a child widget by object name through QObject::findChild, which returns null when no child
// of that type and name exists.
template <typename T> T *field(QDialog *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

} // namespace

// Opens the profile dialog on the login manager of a real signed-in login object, then checks its
// fields, the /user/edit request body, the prompts and the shared profile globals.
class TestProfileDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<Environment> m_env;
    // Kept as a member so that the login object, whose manager the profile dialog uses, outlives
    // the dialog made in each test function; cleanup signs it out and drops it after the test.
    LoginPtr m_login;

    // Signs in on the tab (0 phone, 1 mail) and returns the profile dialog.
    std::unique_ptr<DialogUserMessageEdit> signedInProfile(int tab)
    {
        m_login = createLogin();
        signIn(m_login, tab, tab == 0 ? kPhone : kMail, tab == 0 ? kPhonePassword : kMailPassword);
        // A refused sign-in returns null, which the callers' QVERIFY(profile) turns into a
        // failure.
        if (m_login->GetDialog()->result() != QDialog::Accepted)
            return nullptr;
        // Resetting the service after sign-in leaves only the profile dialog's own requests in
        // requestPaths and lastRequestBody.
        m_env->service.reset();
        return std::make_unique<DialogUserMessageEdit>(nullptr, dialogOf(m_login)->GetLoginMgr());
    }

private slots:
    void initTestCase()
    {
        // With a German default locale, the mail account rows that have no usable zone code fall
        // back to Germany(+49).
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_env = std::make_unique<Environment>();
        QVERIFY(m_env->service.isRunning());
    }
    void cleanupTestCase()
    {
        m_login.reset();
        m_env.reset();
    }
    void init() { m_env->reset(); }
    void cleanup()
    {
        // Signs out only when a test has created a login object, so the next test signs in again
        // from signed-out globals.
        if (m_login)
            m_login->LogOut();
        m_login.reset();
    }

    void okWithoutEditingSendsNothing()
    {
        auto profile = signedInProfile(0);
        QVERIFY(profile);
        // Every editable field stays disabled until pBEditUserInfo is clicked, and Ok then just
        // accepts without sending any request.
        for (const char *name : {"lENickName", "rBMale", "rBFemale", "cBNation", "lEPhoneName"})
            QVERIFY(!field<QWidget>(profile.get(), name)->isEnabled());
        field<QPushButton>(profile.get(), "pBOk")->click();
        QCOMPARE(profile->result(), int(QDialog::Accepted));
        QVERIFY(m_env->requestPaths().isEmpty());
    }

    void editRoundTrip_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("sentCountry");
        // A phone account sends an empty countryCode and keeps cBNation disabled while editing; a
        // mail account may choose its country and sends that country's code, 86 for China(+86).
        QTest::newRow("phone account") << 0 << ""
                                       << "";
        QTest::newRow("mail account, China chosen") << 1 << "China(+86)"
                                                    << "86";
    }
    void editRoundTrip()
    {
        QFETCH(int, tab);
        QFETCH(QString, country);
        QFETCH(QString, sentCountry);
        auto profile = signedInProfile(tab);
        QVERIFY(profile);
        QDialog *dialog = profile.get();
        QCOMPARE(field<QLineEdit>(dialog, "lEPhoneName")->isHidden(), tab != 0);
        QCOMPARE(field<QLineEdit>(dialog, "lEMailName")->isHidden(), tab == 0);
        // The spy counts sigNickNameChanged, which must fire once with the new name after a
        // successful edit.
        QSignalSpy nick(profile.get(), &DialogUserMessageEdit::sigNickNameChanged);
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);

        field<QPushButton>(dialog, "pBEditUserInfo")->click();
        QCOMPARE(field<QComboBox>(dialog, "cBNation")->isEnabled(), tab != 0);
        field<QLineEdit>(dialog, "lENickName")->setText(QStringLiteral("NewNick"));
        field<QRadioButton>(dialog, "rBFemale")->click();
        if (!country.isEmpty())
            field<QComboBox>(dialog, "cBNation")->setCurrentText(country);
        field<QPushButton>(dialog, "pBOk")->click();

        QCOMPARE(profile->result(), int(QDialog::Accepted));
        QCOMPARE(nick.size(), 1);
        QCOMPARE(nick.first().first().toString(), QStringLiteral("NewNick"));
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().text, QStringLiteral("Successfully changed, please login again!"));
        QCOMPARE(m_env->requestPaths(), QStringList{"/user/edit"});
        const QJsonObject body = m_env->service.lastRequestBody();
        QCOMPARE(body.value(QStringLiteral("userName")).toString(), QStringLiteral("NewNick"));
        // Female is sent and stored as "2"; genderNotSetIsSentAsNotSet shows "0" when no gender is
        // set.
        QCOMPARE(body.value(QStringLiteral("userGender")).toString(), QStringLiteral("2"));
        QCOMPARE(body.value(QStringLiteral("countryCode")).toString(), sentCountry);
        QCOMPARE(m_userNickName, QStringLiteral("NewNick"));
        QCOMPARE(m_userGender, QStringLiteral("2"));
    }

    void refusedEditRestoresTheProfile()
    {
        auto profile = signedInProfile(1);
        QVERIFY(profile);
        QDialog *dialog = profile.get();
        const QString nickBefore = m_userNickName;
        const QString genderBefore = m_userGender;
        const QString zoneBefore = m_ZoneCode;
        QSignalSpy nick(profile.get(), &DialogUserMessageEdit::sigNickNameChanged);
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        // The edit request fails with HTTP 500 before the retry below succeeds; the dialog is
        // shown so that isVisible can prove it stays open.
        m_env->service.fail(QStringLiteral("http500"), 0, 1);
        dialog->show();

        field<QPushButton>(dialog, "pBEditUserInfo")->click();
        field<QLineEdit>(dialog, "lENickName")->setText(QStringLiteral("Refused"));
        field<QRadioButton>(dialog, "rBMale")->click();
        field<QComboBox>(dialog, "cBNation")->setCurrentText(QStringLiteral("Japan(+81)"));
        field<QPushButton>(dialog, "pBOk")->click();

        QCOMPARE(prompts.calls().size(), 1);
        // The message, then why the service could not be asked.
        QCOMPARE(prompts.calls().first().text,
                 QStringLiteral("Failed changed!\nthe server answered with the error 500 (Internal Server Error)"));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isEnabled());
        QVERIFY(dialog->result() != QDialog::Accepted);
        QCOMPARE(nick.size(), 0);
        // A refused edit leaves the nick name, gender and zone code as they were and emits no
        // signal.
        QCOMPARE(m_userNickName, nickBefore);
        QCOMPARE(m_userGender, genderBefore);
        QCOMPARE(m_ZoneCode, zoneBefore);

        // The user may try again once the service answers.
        field<QPushButton>(dialog, "pBOk")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_userNickName, QStringLiteral("Refused"));
        // The retry sends the edited fields that are still in the form, so the zone becomes 81
        // from Japan(+81).
        QCOMPARE(m_ZoneCode, QStringLiteral("81"));
    }

    void genderNotSetIsSentAsNotSet()
    {
        auto profile = signedInProfile(1); // the mail account's gender is "0"
        QVERIFY(profile);
        QCOMPARE(m_userGender, QStringLiteral("0"));
        QDialog *dialog = profile.get();
        // Gender "0" leaves both radio buttons unchecked, and saving without a choice sends "0"
        // again.
        QVERIFY(!field<QRadioButton>(dialog, "rBMale")->isChecked());
        QVERIFY(!field<QRadioButton>(dialog, "rBFemale")->isChecked());
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        field<QPushButton>(dialog, "pBEditUserInfo")->click();
        field<QPushButton>(dialog, "pBOk")->click();
        QCOMPARE(m_env->service.lastRequestBody().value(QStringLiteral("userGender")).toString(), QStringLiteral("0"));
    }

    void longNickNameIsCutToThirtyCharacters()
    {
        m_login = createLogin();
        signIn(m_login, 0, kPhone, kPhonePassword);
        // The 40-character name is put into the global before the dialog is built; the dialog
        // shows and sends only 30 characters of it.
        m_userNickName = QString(40, QLatin1Char('n'));
        m_env->service.reset();
        DialogUserMessageEdit profile(nullptr, dialogOf(m_login)->GetLoginMgr());
        QCOMPARE(field<QLineEdit>(&profile, "lENickName")->text(), QString(30, QLatin1Char('n')));
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        field<QPushButton>(&profile, "pBEditUserInfo")->click();
        field<QPushButton>(&profile, "pBOk")->click();
        QCOMPARE(m_env->service.lastRequestBody().value(QStringLiteral("userName")).toString(),
                 QString(30, QLatin1Char('n')));
    }

    // For a mail account the dialog always shows a row and sends its code: a known code picks its
    // row, and a shared code picks the first row that has it.
    void mailAccountAlwaysSendsAShownCallingCode_data()
    {
        QTest::addColumn<QString>("zoneCode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("known code") << "44"
                                    << "United Kiongdom(+44)"
                                    << "44";
        QTest::newRow("row name ends in a dot") << "1345"
                                                << "Cayman Is.(+1345)"
                                                << "1345";
        QTest::newRow("shared code picks the first row") << "1"
                                                         << "Canada(+1)"
                                                         << "1";
        // No code, or a country outside the list: the system country.
        QTest::newRow("empty") << ""
                               << "Germany(+49)"
                               << "49";
        QTest::newRow("minus one") << "-1"
                                   << "Germany(+49)"
                                   << "49";
    }
    void mailAccountAlwaysSendsAShownCallingCode()
    {
        QFETCH(QString, zoneCode);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        m_login = createLogin();
        signIn(m_login, 1, kMail, kMailPassword);
        // The zone code is overwritten after sign-in and before the dialog is built, so the dialog
        // is built on this row's code.
        m_ZoneCode = zoneCode;
        m_env->service.reset();
        DialogUserMessageEdit profile(nullptr, dialogOf(m_login)->GetLoginMgr());
        QCOMPARE(field<QComboBox>(&profile, "cBNation")->currentText(), shown);
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        field<QPushButton>(&profile, "pBEditUserInfo")->click();
        field<QPushButton>(&profile, "pBOk")->click();
        QCOMPARE(m_env->service.lastRequestBody().value(QStringLiteral("countryCode")).toString(), sent);
    }

    void editThroughTheLoginObjectReachesTheHost()
    {
        m_login = createLogin();
        signIn(m_login, 0, kPhone, kPhonePassword);
        RecordingEvents events;
        m_login->Connect(nullptr, &events);
        QSignalSpy updated(dialogOf(m_login), &DialogLoginPage::SigUpdataMessage);
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        for (bool accept : {false, true}) {
            // Each turn queues a zero-delay timer that fires inside the modal loop EditUserInfo
            // runs; it finds the dialog as the active modal widget and either closes it or edits
            // the nick name and confirms.
            QTimer::singleShot(0, [accept]() {
                auto *dialog = qobject_cast<DialogUserMessageEdit *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                if (!accept) {
                    field<QPushButton>(dialog, "pbClose_Win")->click();
                    return;
                }
                field<QPushButton>(dialog, "pBEditUserInfo")->click();
                field<QLineEdit>(dialog, "lENickName")->setText(QStringLiteral("HostSees"));
                field<QPushButton>(dialog, "pBOk")->click();
            });
            // EditUserInfo returns true both for the closed dialog and for the confirmed one.
            QVERIFY(m_login->EditUserInfo());
        }
        // Only the confirmed edit reaches the host: RecordingEvents sees one nick name,
        // SigUpdataMessage fires once and GetNickName reports the new name.
        QCOMPARE(events.nickNames, QStringList{QStringLiteral("HostSees")});
        QCOMPARE(updated.size(), 1);
        QCOMPARE(m_login->GetNickName(), QStringLiteral("HostSees"));
    }
};

QTEST_MAIN(TestProfileDialog)
#include "tst_profiledialog.moc"
