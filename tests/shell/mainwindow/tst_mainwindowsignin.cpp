// The main window with the real login library against the local account
// service: the title bar's button runs the sign-in dialog, the window takes
// the signed-in state, the user menu edits the profile and signs out.
#include "AccountServiceFixture.h"
#include "CActUpdateMangr.h"
#include "CIniConfig.h"
#include "KVXLoginGlobals.h"
#include "MainWindowWidget.h"
#include "TestSupport.h"
#include "TitleBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using mirvo::test::AccountService;
using mirvo::test::ScriptedPrompts;
using mirvo::test::TempHome;

namespace {

// Calls action every few milliseconds until it reports that what it waits
// for (a modal dialog, a pop-up menu) was there; gives up after about two
// seconds, so a missing window never blocks the test.
void whenShown(std::function<bool()> action)
{
    // The timer has no parent and deletes itself once it stops.
    auto *timer = new QTimer;
    // The count is shared, so every call of the lambda copy increments the same counter.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action]() {
        // Keeps polling while the action finds nothing and fewer than 400 tries have run; 400
        // tries at 5 ms give the two seconds.
        if (!action() && ++*tries < 400)
            return;
        timer->stop();
        timer->deleteLater();
    });
    // The action must be armed before the call that opens the dialog or menu; the timer then fires
    // while that call runs.
    timer->start(5);
}

// Returns the active modal widget only when its class inherits the given class name, and null
// otherwise, so the poll tries again.
QDialog *modalDialog(const char *className)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->inherits(className) ? static_cast<QDialog *>(modal) : nullptr;
}

// Finds a child by object name; the result is null when no such child exists.
template <typename T> T *field(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Polls for the login dialog, picks tab 0, types the phone number and the given password, and
// clicks the login button.
void signInOnThePhoneTab(const QString &password)
{
    whenShown([password]() {
        QDialog *dialog = modalDialog("DialogLoginPage");
        if (!dialog)
            return false;
        field<QTabWidget>(dialog, "tabWidgetLogin")->setCurrentIndex(0);
        field<QLineEdit>(dialog, "lEPhoneUserName")->setText(QStringLiteral("13800000000"));
        field<QLineEdit>(dialog, "lEPhonePassword")->setText(password);
        field<QPushButton>(dialog, "pBPhoneLogin")->click();
        // A refused sign-in leaves the dialog open: the user closes it.
        if (dialog->isVisible())
            field<QPushButton>(dialog, "pbClose_Win")->click();
        // Returns true whether or not the sign-in worked, so the poll ends once the dialog has
        // been handled.
        return true;
    });
}

// Triggers every entry of the active pop-up menu whose text equals entry, closing the menu first;
// it returns true even when no entry matched.
void chooseFromUserMenu(const QString &entry)
{
    whenShown([entry]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *action : menu->actions())
            if (action->text() == entry) {
                menu->close();
                action->trigger();
            }
        return true;
    });
}

} // namespace

class TestMainWindowSignIn : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // m_updates is published through g_actupdatemgr in initTestCase, and cleanupTestCase clears
    // that global again.
    std::unique_ptr<AccountService> m_service;
    std::unique_ptr<CActUpdateMangr> m_updates;

    // Text of the title bar's user button: the nickname once signed in, otherwise the sign-in
    // prompt.
    QString loginText(MainWindowWidget &window)
    {
        return window.titleBar()->findChild<QPushButton *>(QStringLiteral("pBUserLogin"))->text();
    }

    // Default components apart from the login factory, which is taken from defaultComponents, so
    // only the real login library is plugged in.
    MainWindowComponents loginComponents()
    {
        MainWindowComponents c;
        c.createLoginUI = defaultComponents().createLoginUI;
        return c;
    }

private slots:
    void initTestCase()
    {
        // No keyring in the test session: the remembered-password store
        // reports it at once instead of searching for one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        m_home = std::make_unique<TempHome>();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        // The account service must be running before the user is added and its URL is stored.
        m_service = std::make_unique<AccountService>();
        QVERIFY(m_service->isRunning());
        // The stored account name is the phone number typed on the phone tab with 86 in front,
        // matching the China country code set below.
        m_service->addUser(QStringLiteral("8613800000000"), QStringLiteral("secret12"),
                           QJsonObject{{"nick", "Robot Fan"}, {"gender", "1"}, {"phone", "8613800000000"}});
        // The configured server is the local service, so every login request goes to it.
        CIniConfig::getInstance()->setValueServer(m_service->baseUrl());
        CIniConfig::getInstance()->setValuePLCountryCode(QStringLiteral("China"));
        m_updates = std::make_unique<CActUpdateMangr>();
        g_actupdatemgr = m_updates.get();
    }
    void cleanupTestCase()
    {
        // The global is cleared before the members are destroyed.
        g_actupdatemgr = nullptr;
        m_service.reset();
    }

    void refusedSignInKeepsTheWindowSignedOut()
    {
        MainWindowWidget window(nullptr, loginComponents());
        ScriptedPrompts prompts;
        // Armed before the emit, since the dialog it waits for opens inside that emit.
        signInOnThePhoneTab(QStringLiteral("wrong123"));
        emit window.titleBar()->SigLogin();
        // Right after the emit the refused sign-in has to have left the signed-out state: no login
        // flag and user id -1.
        QVERIFY(!g_userinfo.bLogin);
        QCOMPARE(m_updates->GetUserID(), -1);
        QVERIFY(window.login());
    }

    void signInEditAndSignOut()
    {
        MainWindowWidget window(nullptr, loginComponents());
        ScriptedPrompts prompts;
        // This run's prompts are scripted to answer Ok.
        prompts.answerButton(QMessageBox::Ok);
        signInOnThePhoneTab(QStringLiteral("secret12"));
        emit window.titleBar()->SigLogin();
        QVERIFY(g_userinfo.bLogin);
        QCOMPARE(loginText(window), QStringLiteral("Robot Fan"));
        // A successful sign-in gives a user id above 1000.
        QVERIFY(m_updates->GetUserID() > 1000);

        // Both pollers are armed before the same login signal, which, now that the user is signed
        // in, opens the user menu; the "userinfo" entry then opens the profile dialog.
        chooseFromUserMenu(QStringLiteral("userinfo"));
        whenShown([]() {
            QDialog *profile = modalDialog("DialogUserMessageEdit");
            if (!profile)
                return false;
            // Switches the profile into edit mode, changes the nickname and confirms the change.
            field<QPushButton>(profile, "pBEditUserInfo")->click();
            field<QLineEdit>(profile, "lENickName")->setText(QStringLiteral("Mirvo Maker"));
            field<QPushButton>(profile, "pBOk")->click();
            return true;
        });
        emit window.titleBar()->SigLogin();
        QCOMPARE(loginText(window), QStringLiteral("Mirvo Maker"));

        chooseFromUserMenu(QStringLiteral("logout"));
        // The same signal opens the menu again, this time for "logout".
        emit window.titleBar()->SigLogin();
        QVERIFY(!g_userinfo.bLogin);
        QCOMPARE(m_updates->GetUserID(), -1);
        QCOMPARE(loginText(window), QStringLiteral("login or reg"));
        // The last request the service logged must be the sign-out path.
        QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("path")).toString(),
                 QStringLiteral("/user/loginOut"));
    }
};

// Generates a main that builds the application object and runs each private slot of the class.
QTEST_MAIN(TestMainWindowSignIn)
#include "tst_mainwindowsignin.moc"
