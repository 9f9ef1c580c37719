// The Action Library tab of the main window: which page a request shows,
// where go-back returns, the sign-in gate of uploads and downloads, and the
// download button's animation.
#include "ActionLibPages.h"
#include "ActionLibWindows.h"
#include "CActUpdateMangr.h"
#include "CConfigs.h"
#include "ILogin.h"
#include "KVXLoginGlobals.h"
#include "MainWindowForm.h"
#include "MainWindowWidget.h"
#include "MovieButton.h"
#include "TestSupport.h"
#include "kmoObserver.h"
#include "ui_ActionPageForm.h"

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The sign-in: answers as the test says, without showing anything.
struct LoginScript
{
    // Read by ScriptedDialog::exec at the moment it is called, so a test must set it before the
    // request that triggers the sign-in; init resets it to false, and signIn sets it to true.
    bool accept = false;
    // Incremented by each makeLogin call; the upload and download tests compare it with 1 to show
    // that one request built exactly one sign-in object.
    int created = 0;
};
// Global because makeLogin and ScriptedDialog have no link to the test object; init replaces it
// with a default LoginScript so no answer or count carries over from one test to the next.
LoginScript g_login;

class ScriptedDialog : public QDialog
{
public:
    // Returns at once and shows nothing, so the sign-in never blocks the test: Accepted when
    // g_login.accept is true, otherwise Rejected.
    int exec() override { return g_login.accept ? QDialog::Accepted : QDialog::Rejected; }
};

class FakeLogin : public ILogin
{
public:
    bool Connect(QWidget *, ILoginEvent *) override { return true; }
    // Deletes the object itself, so the object must live on the heap, as makeLogin creates it; the
    // embedded m_dialog is destroyed with it.
    void Disconnect() override { delete this; }
    QDialog *GetDialog() override { return &m_dialog; }
    bool LogOut() override { return true; }
    bool EditUserInfo() override { return true; }
    QString GetNickName() override { return QStringLiteral("tester"); }
    // signIn expects the manager's user id to become 42 after an accepted sign-in, and the upload
    // test expects slotOnActionUpload to return 42.
    int GetUserId() override { return 42; }
    QString GetExtraInfo() override { return QString(); }

private:
    ScriptedDialog m_dialog;
};

// Always reports success, so whether the sign-in goes through depends only on the scripted
// dialog's answer; each call counts in g_login.created and hands a new FakeLogin back through out.
bool makeLogin(ILogin **out, QWidget *)
{
    ++g_login.created;
    *out = new FakeLogin;
    return true;
}

// Only the sign-in factory is set; every other factory keeps the value of a default-constructed
// MainWindowComponents.
MainWindowComponents lightComponents()
{
    MainWindowComponents c;
    c.createLoginUI = &makeLogin;
    return c;
}

// Builds an item carrying only a name, which is enough for the tests because they tell items apart
// by m_sActName alone.
ActItemData action(const QString &name)
{
    ActItemData item;
    item.m_sActName = name;
    return item;
}

} // namespace

class TestActionLibPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsOnHomeWithSignedInPagesHidden();
    void detailReturnsToItsPage_data();
    void detailReturnsToItsPage();
    void detailFromRecommendationReturnsThere();
    void unknownIdAndUncheckDoNothing();
    void moreRequests();
    void uploadNeedsSignIn_data();
    void uploadNeedsSignIn();
    void downloadNeedsSignIn();
    void downloadAnimation();
    void signOutLeavesHiddenPage();
    void promotionPopUpAndPage();
    void myUploadsListsOutbox();

private:
    void signIn();
    QWidget *current() const { return m_window->currentActionLibPage(); }

    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
    std::unique_ptr<CActUpdateMangr> m_manager;
    std::unique_ptr<MainWindowWidget> m_window;
};

void TestActionLibPages::initTestCase()
{
    // TempHome is created before CConfigs::instance is first called, and the download folder
    // written to below comes from CConfigs.
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
    qRegisterMetaType<BOOL>("BOOL");
    // Two downloaded actions for the pages to list.
    for (const char *name : {"Wave.hts", "Bow.hts"}) {
        // Two files in the local download folder: these are the two items counted on the home
        // page, on the lists page's downloaded group and in the download window.
        QFile f(CConfigs::getLocalDownloadDir() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("action");
    }
}

void TestActionLibPages::init()
{
    // Each test starts signed out, with new prompts, a new manager and a new window;
    // g_actupdatemgr is pointed at this manager before the window is built.
    g_userinfo.bLogin = false;
    g_login = LoginScript();
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
    m_manager = std::make_unique<CActUpdateMangr>();
    g_actupdatemgr = m_manager.get();
    // -1 is the signed-out user id; signOutLeavesHiddenPage expects the id to return to this value
    // after logout.
    m_manager->SetUserID(-1);
    m_window = std::make_unique<MainWindowWidget>(nullptr, lightComponents());
}

void TestActionLibPages::cleanup()
{
    // The window is destroyed before the manager that g_actupdatemgr still points to, and any
    // prompt the test did not script fails the test here.
    m_window.reset();
    m_manager.reset();
    g_userinfo.bLogin = false;
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
}

void TestActionLibPages::signIn()
{
    // The answer has to be set before onUserLogin, because the scripted dialog reads it inside
    // that call; 42 is FakeLogin's user id.
    g_login.accept = true;
    m_window->onUserLogin();
    QVERIFY(g_userinfo.bLogin);
    QCOMPARE(m_manager->GetUserID(), 42);
}

void TestActionLibPages::startsOnHomeWithSignedInPagesHidden()
{
    Ui_MainWindowWidget *ui = m_window->form();
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionLibHomePage()));
    QVERIFY(ui->pbHomePage->isChecked());
    QVERIFY(ui->pbFavorites->isHidden());
    QVERIFY(ui->pbMyUpload->isHidden());
    QVERIFY(!ui->pbDownLoads->toolTip().isEmpty());
    QCOMPARE(m_window->actionLibHomePage()->items().size(), 2);
    QVERIFY(!m_window->actionListsPage());
    QCOMPARE(ui->tabActionsVL->indexOf(current()), 1); // below the button row
    signIn();
    QVERIFY(!ui->pbFavorites->isHidden());
    QVERIFY(!ui->pbMyUpload->isHidden());
    // Only after sign-in does the delayed load send exactly one recommendation request.
    m_window->slotOnDelayLoaded();
    QCOMPARE(m_window->actionLibHomePage()->recommendRequests(), 1);
}

void TestActionLibPages::detailReturnsToItsPage_data()
{
    // The page ids 0 to 3 are both the indexes into the buttons array of the test and the values
    // actionLibReturnPageId reports for those pages.
    QTest::addColumn<int>("pageId");
    QTest::newRow("home") << 0;
    QTest::newRow("lists") << 1;
    QTest::newRow("favourites") << 2;
    QTest::newRow("my uploads") << 3;
}

void TestActionLibPages::detailReturnsToItsPage()
{
    QFETCH(int, pageId);
    signIn();
    QAbstractButton *buttons[] = {m_window->form()->pbHomePage, m_window->form()->pbActions,
                                  m_window->form()->pbFavorites, m_window->form()->pbMyUpload};
    // Page 0, the home page, is already current after init, so it needs no click.
    if (pageId != 0)
        QTest::mouseClick(buttons[pageId], Qt::LeftButton);
    QWidget *page = current();
    QCOMPARE(m_window->actionLibReturnPageId(), pageId);
    m_window->OnActionPreviewClicked(action("Wave"));
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionDetailPage()));
    QCOMPARE(m_window->actionDetailPage()->currentItem().m_sActName, QStringLiteral("Wave"));
    QVERIFY(page->isHidden());
    QCOMPARE(m_window->form()->tabActionsVL->count(), 2); // exactly one page below the row
    QTest::mouseClick(m_window->actionDetailPage()->form()->pbGoBack, Qt::LeftButton);
    QCOMPARE(current(), page);
    QVERIFY(buttons[pageId]->isChecked());
    // Favourites and my uploads request their content again when shown on return: the count of 2
    // is one request on the first show plus one after go-back.
    if (pageId == 2)
        QCOMPARE(m_window->favoritesPage()->requestCount(), 2); // asked again on return
    if (pageId == 3)
        QCOMPARE(m_window->myUploadPage()->requestCount(), 2);
}

void TestActionLibPages::detailFromRecommendationReturnsThere()
{
    RecommendActItemData recommendation;
    recommendation.m_sTitle = QStringLiteral("Summer");
    recommendation.m_actions = {action("Swim"), action("Surf")};
    // A recommendation reaches the home page only through the manager's signal;
    // openRecommendation(0) then opens that first entry.
    emit m_manager->sigAddRecommendAction(&recommendation);
    m_window->actionLibHomePage()->openRecommendation(0);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->recommendPage()));
    QCOMPARE(m_window->actionLibReturnPageId(), 0); // unchanged by the recommendation itself
    m_window->recommendPage()->chooseRow(1);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionDetailPage()));
    // 4 is the return id while a detail was opened from the recommendation page; after go-back the
    // return id is 0 again, the id of the home page the recommendation came from.
    QCOMPARE(m_window->actionLibReturnPageId(), 4);
    QCOMPARE(m_window->actionDetailPage()->currentItem().m_sActName, QStringLiteral("Surf"));
    m_window->OnGoBack();
    QCOMPARE(current(), static_cast<QWidget *>(m_window->recommendPage()));
    QCOMPARE(m_window->actionLibReturnPageId(), 0);
    // The recommendation's own back goes home.
    QTest::mouseClick(m_window->recommendPage()->form()->pbGoBack, Qt::LeftButton);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionLibHomePage()));
}

void TestActionLibPages::unknownIdAndUncheckDoNothing()
{
    QWidget *before = current();
    // 6 is not a page id, an unchecked toggle is ignored, and id 4 has no page until a
    // recommendation is opened, so none of the three calls changes the current page.
    m_window->OnActionLibBGToggled(6, true);
    m_window->OnActionLibBGToggled(1, false);
    m_window->OnActionLibBGToggled(4, true); // no recommendation page yet
    QCOMPARE(current(), before);
    // The lists page is created lazily; here it still does not exist, and moreRequests shows that
    // pbMore creates it.
    QVERIFY(!m_window->actionListsPage());
}

void TestActionLibPages::moreRequests()
{
    // From the home page: the lists page with the requested group.
    QTest::mouseClick(m_window->actionLibHomePage()->form()->pbMore, Qt::LeftButton);
    ActionListsPage *lists = m_window->actionListsPage();
    QVERIFY(lists);
    QCOMPARE(current(), static_cast<QWidget *>(lists));
    QVERIFY(m_window->form()->pbActions->isChecked());
    QCOMPARE(lists->currentGroup(), eActionGroupDownloaded);
    // 2 is the number of files written in initTestCase, since the home page's more-request asks
    // for the downloaded group.
    QCOMPARE(lists->items().size(), 2);
    QVERIFY(!lists->isUserLogIn());

    // Detail from the lists, then "Actions" again: already checked, nothing happens.
    lists->chooseRow(0);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionDetailPage()));
    QTest::mouseClick(m_window->form()->pbActions, Qt::LeftButton);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionDetailPage()));
    // The detail page's more-request still shows the lists, with its group and type.
    m_window->slotOnDetailedWidgetMoreClicked(eActionGroupLatest, eActionTypeDance);
    QCOMPARE(current(), static_cast<QWidget *>(lists));
    QCOMPARE(lists->currentGroup(), eActionGroupLatest);
    QCOMPARE(lists->currentType(), eActionTypeDance);
    QCOMPARE(m_window->actionLibReturnPageId(), 1);
    QVERIFY(lists->items().isEmpty()); // nothing of the online lists is held here
    QVERIFY(!lists->form()->labelHint->text().isEmpty());
}

void TestActionLibPages::uploadNeedsSignIn_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("sign-in cancelled") << false;
    QTest::newRow("signed in") << true;
}

void TestActionLibPages::uploadNeedsSignIn()
{
    QFETCH(bool, accept);
    g_login.accept = accept;
    m_window->OnActionUploadBtnClicked();
    // Exactly one sign-in object is created whether or not the sign-in is accepted; only an
    // accepted sign-in shows the upload window, with scheme id -1 when the request comes from the
    // upload button.
    QCOMPARE(g_login.created, 1); // the sign-in ran through the bus request
    QCOMPARE(m_window->uploadAddWindow()->isVisible(), accept);
    if (accept)
        QCOMPARE(m_window->uploadAddWindow()->schemeId(), -1);
    // Once signed in, no second sign-in is asked.
    if (accept) {
        m_window->uploadAddWindow()->hide();
        // Once signed in, the slot returns the user id (42) and passes its argument on as the
        // scheme id, without a second sign-in.
        QCOMPARE(m_window->slotOnActionUpload(7), 42);
        QCOMPARE(g_login.created, 1);
        QCOMPARE(m_window->uploadAddWindow()->schemeId(), 7);
    }
}

void TestActionLibPages::downloadNeedsSignIn()
{
    // The first click is refused by the scripted sign-in and leaves the window hidden; the second
    // is accepted and shows it, listing the two files from initTestCase.
    m_window->OnDownloadBtnClicked();
    QCOMPARE(g_login.created, 1);
    QVERIFY(!m_window->downloadWindow()->isVisible());
    g_login.accept = true;
    m_window->OnDownloadBtnClicked();
    QVERIFY(m_window->downloadWindow()->isVisible());
    QCOMPARE(m_window->downloadWindow()->items().size(), 2);
    // The port state and storage card reach the window through the main window.
    QVERIFY(!m_window->downloadWindow()->isPortOpen());
    // TRUE is the BOOL type registered as a metatype in initTestCase.
    emit m_window->sigOnPortOpenChanged(TRUE);
    QVERIFY(m_window->downloadWindow()->isPortOpen());
}

void TestActionLibPages::downloadAnimation()
{
    MovieButton *button = m_window->form()->pbDownLoads;
    const QString kept = m_window->downloadButtonStyle();
    // The first progress report starts the restore timer, switches to the highlighted style and
    // runs the download animation at the button's fixed 20x20 size.
    emit m_manager->SigDownloadProgress(1, 0, 10, 100);
    QVERIFY(m_window->downloadRestoreTimer()->isActive());
    QCOMPARE(button->size(), QSize(20, 20));
    QVERIFY(button->styleSheet().contains(QLatin1String("btn_nav_hl.png")));
    QVERIFY(button->isMovieRunning());
    QCOMPARE(button->movieFile(), QStringLiteral(":/res/images/btn_download.gif"));
    QTRY_VERIFY(!button->icon().isNull());

    // A second report while the timer runs restarts it without restyling.
    button->setStyleSheet(QStringLiteral("color: red;"));
    emit m_manager->SigDownloadProgress(1, 0, 50, 100);
    QCOMPARE(button->styleSheet(), QStringLiteral("color: red;"));
    QVERIFY(m_window->downloadRestoreTimer()->isActive());

    // When the restore timer fires within 3000 ms, the animation stops and the style saved before
    // the first report comes back.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isMovieRunning(), 3000);
    QCOMPARE(button->styleSheet(), kept);
    QCOMPARE(button->size(), QSize(20, 20)); // the fixed size stays
}

void TestActionLibPages::signOutLeavesHiddenPage()
{
    signIn();
    QTest::mouseClick(m_window->form()->pbFavorites, Qt::LeftButton);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->favoritesPage()));
    // Logout hides the favourites button and drops back to the home page, so the hidden page is no
    // longer current, and the user id returns to -1.
    m_window->onUserLogout();
    QVERIFY(!g_userinfo.bLogin);
    QCOMPARE(m_manager->GetUserID(), -1);
    QVERIFY(m_window->form()->pbFavorites->isHidden());
    QCOMPARE(current(), static_cast<QWidget *>(m_window->actionLibHomePage()));
}

void TestActionLibPages::promotionPopUpAndPage()
{
    BusinessPromoteData promotion;
    promotion.m_nSchemeId = 9;
    promotion.m_sTitle = QStringLiteral("Dance contest");
    promotion.m_sImageFile = QStringLiteral(":/res/images/mymirvo.png");
    promotion.m_rankActions = {action("Twist")};
    // The pop-up runs modally: a click on its picture opens the promotion page.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(m_window->promotePopUp());
        QVERIFY(m_window->promotePopUp()->isVisible());
        m_window->promotePopUp()->findChild<QPushButton *>("pbImage")->click();
    });
    emit m_manager->sigOnAddPromoteItem(&promotion);
    QCOMPARE(current(), static_cast<QWidget *>(m_window->promotePage()));
    QCOMPARE(m_window->promotePage()->items().size(), 1);
    // At least one ranking request, because showing the page can ask for it more than once.
    QVERIFY(m_window->promotePage()->rankRequests() >= 1);
    // Its detail returns to it; its upload request goes through the sign-in gate.
    m_window->promotePage()->chooseRow(0);
    // 5 is the return id of the promotion page, so go-back returns there.
    QCOMPARE(m_window->actionLibReturnPageId(), 5);
    m_window->OnGoBack();
    QCOMPARE(current(), static_cast<QWidget *>(m_window->promotePage()));
    g_login.accept = true;
    QTest::mouseClick(m_window->promotePage()->form()->pbMore, Qt::LeftButton);
    // The upload request from the promotion page carries the promotion's m_nSchemeId, 9.
    QCOMPARE(m_window->uploadAddWindow()->schemeId(), 9);
    QVERIFY(m_window->uploadAddWindow()->isVisible());
}

void TestActionLibPages::myUploadsListsOutbox()
{
    signIn();
    // Stage an upload the way the upload window does.
    const QString file = CConfigs::getLocalTempDir() + QStringLiteral("/mine.mvox");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("project");
    f.close();
    // The scripted file prompt answers the choose-file click with the staged path.
    m_prompts->answerPath(file);
    WidgetUploadAddAction *add = m_window->uploadAddWindow();
    QTest::mouseClick(add->findChild<QPushButton *>("pbChooseFile"), Qt::LeftButton);
    QVERIFY(add->upload());
    // The upload finishes asynchronously; QTRY spins the event loop until it reports 100 percent.
    QTRY_COMPARE(m_window->uploadWindow()->percent(), 100);
    // A damaged record in the outbox is skipped.
    QFile bad(CActUpdateMangr::outboxDir() + QStringLiteral("/broken.json"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Truncated JSON that cannot be parsed; the list still holds exactly one item, named after the
    // staged file's base name, "mine".
    bad.write("{\"name\":");
    bad.close();
    QTest::mouseClick(m_window->form()->pbMyUpload, Qt::LeftButton);
    QCOMPARE(m_window->myUploadPage()->items().size(), 1);
    QCOMPARE(m_window->myUploadPage()->items().at(0).m_sActName, QStringLiteral("mine"));
}

QTEST_MAIN(TestActionLibPages)
#include "tst_actionlibpages.moc"
