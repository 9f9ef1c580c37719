// The main window's account actions against a scripted login object: the
// sign-in state after an accepted or cancelled dialog, the release of the
// previous login object, sign-in requests that arrive while the dialog runs,
// the signed-in user's menu and sign-out; the robot-type question and the
// check way it emits; which help addresses are opened.
#include "CActUpdateMangr.h"
#include "CIniConfig.h"
#include "ILogin.h"
#include "KVXBase.h"
#include "KVXLoginGlobals.h"
#include "MainWindowForm.h"
#include "MainWindowWidget.h"
#include "MovieButton.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "TitleBarForm.h"
#include "kmoObserver.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

using mirvo::test::ScriptedPrompts;
using mirvo::test::TempHome;

namespace {

// What the next login object's dialog does once it runs.
struct LoginScript
{
    // The default is a cancelled dialog, so a test that opens the dialog without setting result
    // leaves the user signed out; signIn() switches it to Accepted.
    int result = QDialog::Rejected;
    // These values are what the fake reports once signed in; the tests expect the title bar to
    // show this nickname and the update manager to hold user id 42.
    QString nickName = QStringLiteral("robotfan");
    int userId = 42;
    // This is what LogOut() returns, letting a test make the sign-out service accept or refuse.
    bool logOutResult = true;
    // Runs inside the dialog's modal loop, before it closes.
    std::function<void()> whileRunning;
};

// One script is shared by every FakeLogin and is reset to its defaults in init() before each test.
LoginScript g_script;
int g_created = 0;
// g_alive counts FakeLogin objects that currently exist and is never reset, so tests compare it
// against a value read before they act.
int g_alive = 0;
int g_disconnected = 0;
int g_logOuts = 0;
int g_edits = 0;

// A dialog that closes itself with the scripted result once its loop runs.
class ScriptedDialog : public QDialog
{
public:
    ScriptedDialog() = default;

protected:
    // The close is queued with a zero-delay single shot, so whileRunning and done() run from
    // inside the dialog's modal loop after it is shown, not during the show itself.
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this]() {
            if (g_script.whileRunning)
                g_script.whileRunning();
            // done() ends the modal loop and hands back the scripted result as the dialog's return
            // code.
            done(g_script.result);
        });
    }
};

// This is a scripted ILogin: each instance owns its own dialog and answers every query from
// g_script.
class FakeLogin : public ILogin
{
public:
    FakeLogin() { ++g_alive; }
    ~FakeLogin() override { --g_alive; }
    // It keeps the event sink so that EditUserInfo can report a nickname change back to the
    // window.
    bool Connect(QWidget *, ILoginEvent *sink) override
    {
        m_sink = sink;
        return true;
    }
    // It deletes itself, so the caller must drop its pointer after Disconnect; the destructor
    // lowers g_alive.
    void Disconnect() override
    {
        ++g_disconnected;
        delete this;
    }
    // The dialog is a member, so it lives exactly as long as its FakeLogin.
    QDialog *GetDialog() override { return &m_dialog; }
    bool LogOut() override
    {
        ++g_logOuts;
        return g_script.logOutResult;
    }
    bool EditUserInfo() override
    {
        ++g_edits;
        // The rename goes through the sink stored by Connect; without an earlier Connect, nothing
        // is reported.
        if (m_sink)
            m_sink->OnNickNameChanged(QStringLiteral("renamed"));
        return true;
    }
    QString GetNickName() override { return g_script.nickName; }
    QString GetExtraInfo() override { return QString(); }
    int GetUserId() override { return g_script.userId; }

private:
    ScriptedDialog m_dialog;
    ILoginEvent *m_sink = nullptr;
};

// This factory replaces the real login UI in the window. It always succeeds and counts each call
// in g_created.
bool createFakeLogin(ILogin **out, QWidget *)
{
    ++g_created;
    *out = new FakeLogin;
    return true;
}

MainWindowComponents loginOnlyComponents()
{
    MainWindowComponents c;
    // Only the login factory is set; every other component keeps its default.
    c.createLoginUI = &createFakeLogin;
    return c;
}

// Triggers the entry of the next pop-up menu whose text is entry (gives up
// after about two seconds, so a missing menu never blocks).
void whenMenuShows(const QString &entry, QStringList *entries)
{
    // The timer has no parent and deletes itself with deleteLater once it finishes or gives up.
    auto *timer = new QTimer;
    // The count is shared, so the lambda's copy keeps it from one tick to the next.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, entry, entries]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // It polls every 5 ms for at most 400 ticks: 400 × 5 ms = 2000 ms. It acts on the first
        // tick that finds a popup.
        if (!menu && ++*tries < 400)
            return;
        timer->stop();
        timer->deleteLater();
        if (!menu)
            return;
        QAction *chosen = nullptr;
        // Every entry text is recorded in menu order, so tests can compare the whole menu; if two
        // entries match, the later one is chosen.
        for (QAction *action : menu->actions()) {
            *entries << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        menu->close();
        // If no entry matches, the menu is only closed.
        if (chosen)
            chosen->trigger();
    });
    timer->start(5);
}

// Collects the addresses handed to the system for a scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Each address handed to QDesktopServices::openUrl for a registered scheme lands here, in call
    // order, instead of leaving the process.
    QList<QUrl> opened;
public slots:
    // This slot name must match the "open" string passed to setUrlHandler.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TestMainWindowAccount : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // The window reaches this manager through the global g_actupdatemgr, which initTestCase points
    // at it.
    std::unique_ptr<CActUpdateMangr> m_updates;
    std::unique_ptr<MainWindowWidget> m_window;
    UrlCatcher m_urls;

    // These helpers look up the title bar's sign-in button and welcome label by object name.
    struct TitleBarUi
    {
        TitleBar *bar;
        QString loginText() const { return bar->findChild<QPushButton *>(QStringLiteral("pBUserLogin"))->text(); }
        bool welcomeShown() const { return !bar->findChild<QLabel *>(QStringLiteral("labelWelcome"))->isHidden(); }
    };
    TitleBarUi titleUi() { return TitleBarUi{m_window->titleBar()}; }

    // This puts the test in a signed-in state through one accepted dialog. A failing QVERIFY here
    // returns only from this helper, not from the calling test.
    void signIn()
    {
        g_script.result = QDialog::Accepted;
        m_window->onUserLogin();
        QVERIFY(g_userinfo.bLogin);
    }

private slots:
    // This runs once per run. It routes every listed scheme to m_urls so that the help tests open
    // nothing outside the process.
    void initTestCase()
    {
        m_home = std::make_unique<TempHome>();
        m_updates = std::make_unique<CActUpdateMangr>();
        g_actupdatemgr = m_updates.get();
        for (const char *scheme : {"http", "https", "file", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
    }
    // The handlers are removed, so QDesktopServices no longer refers to m_urls after the test
    // object is gone.
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file", "mailto", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        g_actupdatemgr = nullptr;
    }

    // Before each test, this resets the script, the counters, the sign-in flag and the user id,
    // then builds a fresh window that uses the fake login; -1 is the id the tests expect while
    // signed out.
    void init()
    {
        g_script = LoginScript();
        g_created = g_disconnected = g_logOuts = g_edits = 0;
        g_userinfo.bLogin = false;
        m_updates->SetUserID(-1);
        m_window = std::make_unique<MainWindowWidget>(nullptr, loginOnlyComponents());
        m_urls.opened.clear();
    }
    // Destroying the window does not bring g_alive back to zero, because the window keeps its last
    // login object.
    void cleanup() { m_window.reset(); }

    void dialogResultDecidesSignInState_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    // Favourites and upload are hidden first, so the loop shows whether sign-in reveals them. For
    // example, when cancelled, favourites must stay hidden (false == false || false || false),
    // while downloads and actupload must show either way.
    void dialogResultDecidesSignInState()
    {
        QFETCH(int, result);
        const bool accepted = result == QDialog::Accepted;
        Ui_MainWindowWidget *ui = m_window->form();
        ui->pbFavorites->hide();
        ui->pbMyUpload->hide();
        const QString before = titleUi().loginText();

        g_script.result = result;
        // The dialog is opened through the title bar's signal, the path a click would take.
        emit m_window->titleBar()->SigLogin();

        QCOMPARE(g_created, 1);
        QCOMPARE(g_userinfo.bLogin, accepted);
        QCOMPARE(m_updates->GetUserID(), accepted ? 42 : -1);
        QCOMPARE(titleUi().loginText(), accepted ? QStringLiteral("robotfan") : before);
        QCOMPARE(titleUi().welcomeShown(), accepted);
        const QPushButton *downloads = ui->pbDownLoads;
        for (QPushButton *button : {ui->pbFavorites, ui->pbMyUpload, static_cast<QPushButton *>(ui->pbDownLoads), ui->pushButton_actupload})
            QCOMPARE(!button->isHidden(), accepted || button == downloads || button == ui->pushButton_actupload);
    }

    // Both attempts are cancelled by default. The second one creates a new object and disconnects
    // the first, which keeps the live count at before + 1.
    void nextAttemptReleasesThePreviousLoginObject()
    {
        // The window keeps its last login object until the process ends.
        const int aliveBefore = g_alive;
        m_window->onUserLogin();
        QCOMPARE(g_alive, aliveBefore + 1);
        m_window->onUserLogin();
        QCOMPARE(g_created, 2);
        QCOMPARE(g_disconnected, 1);
        QCOMPARE(g_alive, aliveBefore + 1);
        QVERIFY(!g_userinfo.bLogin);
    }

    void loginRequestWhileTheDialogRunsIsIgnored()
    {
        int createdMeanwhile = -1;
        // The value is read inside the modal loop. Seeing 1 there, with no disconnect afterwards,
        // shows that the nested request neither replaced nor released the running login object.
        g_script.whileRunning = [&createdMeanwhile]() {
            // A part of the program asks for the sign-in while the dialog's
            // request waits in a nested event loop.
            kmoLib::NotifyObservers(int(NOTIFY_MSG_LOGIN_REQUEST), 0, 0, 0);
            // This gives a queued handling of the notification a chance to run before the count is
            // read.
            QCoreApplication::processEvents();
            createdMeanwhile = g_created;
        };
        g_script.result = QDialog::Accepted;
        m_window->onUserLogin();
        QCOMPARE(createdMeanwhile, 1);
        QCOMPARE(g_disconnected, 0);
        QVERIFY(g_userinfo.bLogin);
    }

    void loginRequestOpensTheDialog()
    {
        g_script.result = QDialog::Accepted;
        kmoLib::NotifyObservers(int(NOTIFY_MSG_LOGIN_REQUEST), 0, 0, 0);
        // QTRY_VERIFY keeps spinning the event loop, since the notification may open the dialog
        // later rather than synchronously.
        QTRY_VERIFY(g_userinfo.bLogin);
        QCOMPARE(g_created, 1);
    }

    void signedInButtonOpensTheUserMenu_data()
    {
        QTest::addColumn<bool>("serviceAccepts");
        QTest::newRow("sign-out accepted") << true;
        QTest::newRow("sign-out refused") << false;
    }
    // While signed in, the same title-bar signal opens a menu instead of a dialog, and "logout" is
    // picked as soon as the menu appears. If the service refuses, the user id 42, the nickname and
    // the signed-in buttons all stay.
    void signedInButtonOpensTheUserMenu()
    {
        QFETCH(bool, serviceAccepts);
        signIn();
        g_script.logOutResult = serviceAccepts;
        QStringList entries;
        whenMenuShows(QStringLiteral("logout"), &entries);
        emit m_window->titleBar()->SigLogin();

        QCOMPARE(entries, (QStringList{"userinfo", "logout"}));
        QCOMPARE(g_created, 1); // no new dialog while signed in
        QCOMPARE(g_logOuts, 1);
        QCOMPARE(g_userinfo.bLogin, !serviceAccepts);
        QCOMPARE(m_updates->GetUserID(), serviceAccepts ? -1 : 42);
        QCOMPARE(titleUi().loginText(), serviceAccepts ? QStringLiteral("login or reg") : QStringLiteral("robotfan"));
        QCOMPARE(!m_window->form()->pbFavorites->isHidden(), !serviceAccepts);
        QCOMPARE(!m_window->form()->pbMyUpload->isHidden(), !serviceAccepts);
        QVERIFY(!m_window->form()->pbDownLoads->isHidden());
    }

    // Choosing "userinfo" calls EditUserInfo, whose sink callback renames the user to "renamed"
    // while sign-in stays.
    void userInfoEntryEditsTheProfile()
    {
        signIn();
        QStringList entries;
        whenMenuShows(QStringLiteral("userinfo"), &entries);
        m_window->onUserLogin();
        QCOMPARE(g_edits, 1);
        QCOMPARE(titleUi().loginText(), QStringLiteral("renamed"));
        QVERIFY(g_userinfo.bLogin);
    }

    void robotTypeChangeAsksHowToTreatAngles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("checkWay");
        QTest::newRow("correct by hand") << int(QMessageBox::Yes) << int(eAngleCheckWayMark);
        QTest::newRow("clamp") << int(QMessageBox::No) << int(eAngleCheckWayClamp);
        QTest::newRow("box closed") << int(QMessageBox::NoButton) << int(eAngleCheckWayClamp);
    }
    // The stored type starts as RobotK8 and the change goes to K9. Yes maps to the mark check way;
    // No, or a box closed without a button, maps to clamp. Exactly one warning and one emission
    // are expected.
    void robotTypeChangeAsksHowToTreatAngles()
    {
        QFETCH(int, answer);
        QFETCH(int, checkWay);
        CIniConfig::getInstance()->setValueRobotType(QStringLiteral("RobotK8"));
        ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::StandardButton(answer));
        QList<int> way;
        QMetaObject::Connection recorder = connect(KVXBase::getInstance(), &KVXBase::sigAngleValueCheckWay, this,
                                                   [&way](emAngleChectWayType w) { way << int(w); });

        m_window->onRobotProductTypeChange(eKvtProductTypeRobotK8, eKvtProductTypeRobotK9);

        QCOMPARE(CIniConfig::getInstance()->getValueRobotType(), QStringLiteral("RobotK9"));
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("warning"));
        QCOMPARE(prompts.calls().first().title, QStringLiteral("Warning"));
        // The connection is dropped before the lambda's captured local goes out of scope, so a
        // later emission cannot write to it.
        disconnect(recorder);
        QCOMPARE(way, QList<int>{checkWay});
    }

    void helpAddressesOpenOnlyWebSchemes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("english document") << "en" << false << "Help/DocumentEN"
                                          << "https://docs.example.org/en"
                                          << "https://docs.example.org/en";
        QTest::newRow("other language uses english") << "zh_HU" << false << "Help/DocumentEN"
                                                     << "https://docs.example.org/en"
                                                     << "https://docs.example.org/en";
        QTest::newRow("chinese document") << "zh_CN" << false << "Help/DocumentCN"
                                          << "http://docs.example.org/cn"
                                          << "http://docs.example.org/cn";
        QTest::newRow("local file refused") << "en" << false << "Help/DocumentEN"
                                            << "file:///etc/passwd"
                                            << "";
        QTest::newRow("mail handler refused") << "en" << false << "Help/DocumentEN"
                                              << "mailto:a@example.org"
                                              << "";
        QTest::newRow("tutorial gets http") << "en" << true << "Help/VideoTutorialEN"
                                            << "video.example.org/kvx/system/introduction?systemLanguage=EN"
                                            << "http://video.example.org/kvx/system/introduction?systemLanguage=EN";
    }
    void helpAddressesOpenOnlyWebSchemes()
    {
        QFETCH(QString, language);
        QFETCH(bool, video);
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(QString, opened);
        CIniConfig::getInstance()->setValueLanguage(language);
        // The address is written under the key that the window should read for this language and
        // help kind.
        CIniConfig::getInstance()->setValue(key, address);
        if (video)
            m_window->slotOnVideoTutorial();
        else
            m_window->slotOnOpenHelpDoc();
        // An empty expected address means that no handler may receive anything.
        if (opened.isEmpty()) {
            QVERIFY(m_urls.opened.isEmpty());
        } else {
            QCOMPARE(m_urls.opened.size(), 1);
            QCOMPARE(m_urls.opened.first().toString(), opened);
        }
    }
};

// QTEST_MAIN creates the QApplication that the widgets, the popup menus and the modal dialogs
// need.
QTEST_MAIN(TestMainWindowAccount)
#include "tst_mainwindowaccount.moc"
