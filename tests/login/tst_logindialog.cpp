// The login dialog host without a service: the factory, page switching and
// sizes, dragging the frameless window, the nick-name relay to the host, the
// close guard while a request waits, and the compiled-in style sheets whose
// every image must resolve.
#include "CFramelessDialog.h"
#include "DialogLoginPage.h"
#include "ILogin.h"
#include "LoginPageTypes.h"
#include "RecordingLoginEvents.h"
#include "TestSupport.h"
#include "WidgetFindPassword.h"
#include "WidgetLogin.h"
#include "WidgetResetPassword.h"
#include "Widgetregister.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using logintest::RecordingEvents;
using mirvo::test::TempHome;

namespace {

// The unique_ptr ends the ILogin by calling Disconnect rather than delete, so teardown goes
// through the interface.
struct DialogDeleter
{
    void operator()(ILogin *login) const { login->Disconnect(); }
};
using LoginPtr = std::unique_ptr<ILogin, DialogDeleter>;

// Returns an empty pointer when the factory reports failure.
LoginPtr createLogin(QWidget *parent = nullptr)
{
    ILogin *login = nullptr;
    if (!CreateLoginUI(&login, parent))
        return LoginPtr();
    return LoginPtr(login);
}

DialogLoginPage *dialogOf(const LoginPtr &login)
{
    // Relies on GetDialog returning a DialogLoginPage.
    return static_cast<DialogLoginPage *>(login->GetDialog());
}

// Builds a mouse event at a global point mapped into widget coordinates. On release no button is
// held, and otherwise the given button is. sendEvent delivers it synchronously, so each effect can
// be checked right after.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestLoginDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

private slots:
    // One temporary home serves every test in this class.
    void initTestCase() { m_home = std::make_unique<TempHome>(); }

    // A host widget is passed as parent, yet the dialog must be a parentless top-level window.
    // Before any sign-in the close button is hidden, the extra info is empty and the user id is 0.
    // The factory refuses a null out pointer.
    void factoryMakesATopLevelFramelessDialog()
    {
        QWidget host;
        LoginPtr login = createLogin(&host);
        QVERIFY(login);
        QDialog *dialog = login->GetDialog();
        QVERIFY(dialog->isWindow());
        QCOMPARE(dialog->parentWidget(), nullptr);
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!dialog->styleSheet().isEmpty());
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("pbClose"))->isHidden());
        QCOMPARE(login->GetExtraInfo(), QString());
        QCOMPARE(login->GetUserId(), 0);
        QVERIFY(!CreateLoginUI(nullptr, nullptr));
    }

    void pagesSwitchAndSizeTheDialog_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QSize>("size");
        // Wide enough for the hints of the sign-in page's entry fields.
        const QSize normal(526, 388);
        QTest::newRow("sign-in page") << int(eLoginPageSignIn) << int(eLoginPageSignIn) << normal;
        QTest::newRow("registration") << int(eLoginPageRegister) << int(eLoginPageRegister) << QSize(400, 490);
        QTest::newRow("find password") << int(eLoginPageFindPassword) << int(eLoginPageFindPassword) << normal;
        QTest::newRow("reset password") << int(eLoginPageResetPassword) << int(eLoginPageResetPassword) << normal;
        // Numbers outside 0..3 change nothing.
        QTest::newRow("out of range") << 4 << int(eLoginPageSignIn) << normal;
        QTest::newRow("negative") << -1 << int(eLoginPageSignIn) << normal;
    }
    void pagesSwitchAndSizeTheDialog()
    {
        QFETCH(int, page);
        QFETCH(int, expectedPage);
        QFETCH(QSize, size);
        LoginPtr login = createLogin();
        DialogLoginPage *dialog = dialogOf(login);
        // Every freshly made dialog starts at the sign-in page's size, whatever page is requested
        // next.
        QCOMPARE(dialog->size(), QSize(526, 388));
        dialog->SetCurrentPage(page);
        QCOMPARE(dialog->CurrentPage(), expectedPage);
        QCOMPARE(dialog->size(), size);
        // Minimum equals maximum: each page fixes the dialog's size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QList<QWidget *> pages{dialog->GetLoginWidget(), dialog->GetRegisterWidget(),
                                     dialog->GetFindPasswordWidget(), dialog->GetResetPasswordWidget()};
        // Exactly the page at expectedPage is shown; the other three stay hidden.
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages[i]->isHidden(), i != expectedPage);
        // The sign-in page leads to the registration and find-password pages.
        for (const char *name : {"pBRegisterByPhone", "pBRegisterByMail", "pBLostPhonePassword", "pBLostMailPassWord"})
            QVERIFY(!dialog->findChild<QPushButton *>(QLatin1String(name))->isHidden());
    }

    // A left press followed by a move drags the window. A right button, or a move with no press
    // before it, leaves it in place.
    void onlyALeftDragMovesTheWindow_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("pressFirst");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left drag") << int(Qt::LeftButton) << true << true;
        QTest::newRow("right drag") << int(Qt::RightButton) << true << false;
        QTest::newRow("move without press") << int(Qt::LeftButton) << false << false;
    }
    void onlyALeftDragMovesTheWindow()
    {
        QFETCH(int, button);
        QFETCH(bool, pressFirst);
        QFETCH(bool, moves);
        LoginPtr login = createLogin();
        QDialog *dialog = login->GetDialog();
        dialog->move(100, 100);
        // frameGeometry is used so positions compare in the same global coordinates that sendMouse
        // receives.
        const QPoint start = dialog->frameGeometry().topLeft();
        const QPoint grab = start + QPoint(30, 20);
        if (pressFirst)
            sendMouse(dialog, QEvent::MouseButtonPress, Qt::MouseButton(button), grab);
        sendMouse(dialog, QEvent::MouseMove, Qt::MouseButton(button), grab + QPoint(40, 25));
        // A left drag moves the window by exactly the mouse delta: (100,100) plus (40,25) gives
        // (140,125).
        QCOMPARE(dialog->frameGeometry().topLeft(), moves ? start + QPoint(40, 25) : start);
        sendMouse(dialog, QEvent::MouseButtonRelease, Qt::MouseButton(button), grab + QPoint(40, 25));
        // In every row, (-1,-1) after release marks that no drag is under way.
        QCOMPARE(static_cast<CFramelessDialog *>(dialog)->dragOffset(), QPoint(-1, -1));
    }

    void nickNameReachesTheHostOnlyAfterConnect()
    {
        LoginPtr login = createLogin();
        RecordingEvents events;
        // The slot is invoked by name through the meta-object system. Before Connect there is no
        // event receiver, so "early" never reaches events.
        QMetaObject::invokeMethod(login->GetDialog(), "slotNickNameChanged", Q_ARG(QString, QStringLiteral("early")));
        QVERIFY(login->Connect(nullptr, &events));
        QMetaObject::invokeMethod(login->GetDialog(), "slotNickNameChanged", Q_ARG(QString, QStringLiteral("late")));
        QCOMPARE(events.nickNames, QStringList{QStringLiteral("late")});
    }

    // While a request waits, the dialog is disabled, and both reject() and CloseLoginDialog(true)
    // leave it open. Once the wait ends, CloseLoginDialog(true) hides it with the Accepted result.
    void dialogStaysWhileARequestWaits()
    {
        LoginPtr login = createLogin();
        DialogLoginPage *dialog = dialogOf(login);
        dialog->show();
        dialog->setRequestRunning(true);
        QVERIFY(!dialog->isEnabled());
        dialog->reject();
        dialog->CloseLoginDialog(true);
        QVERIFY(dialog->isVisible());
        dialog->setRequestRunning(false);
        dialog->CloseLoginDialog(true);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void styleSheetImagesResolve_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("login") << ":/res/qss/KVXLoginDefault.qss";
        QTest::newRow("profile") << ":/res/qss/KVXUserMessageDefault.qss";
    }
    void styleSheetImagesResolve()
    {
        QFETCH(QString, sheet);
        LoginPtr login = createLogin(); // the library's resources are loaded with it
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Captures everything between "url(" and ")" as it stands, so url(:/a.png) yields
        // ":/a.png"; quoted paths would keep their quotes and fail the checks.
        QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
        int images = 0;
        // images is counted in the loop step, and requiring more than five guards against the
        // pattern silently matching nothing.
        for (auto it = url.globalMatch(text); it.hasNext(); ++images) {
            const QString path = it.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
            // The file must exist and also decode as an image; a file that exists but cannot be
            // read as an image fails too.
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        QVERIFY(images > 5);
    }

    // Every button without text must carry a tooltip, and a failure names the button by its object
    // name.
    void buttonsWithoutTextHaveTooltips()
    {
        LoginPtr login = createLogin();
        for (QPushButton *button : login->GetDialog()->findChildren<QPushButton *>())
            if (button->text().isEmpty())
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    }
};

QTEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
