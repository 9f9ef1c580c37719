// The robot's Wi-Fi page with the simulated robot: the rows a scan's
// reports give, a failed scan, the password prompt and each join result.
#include "CConfigs.h"
#include "CTableWidget.h"
#include "CWifiInfoWidget.h"
#include "KVXPushButton.h"
#include "RobotController.h"
#include "RobotSimulator.h"
#include "TestSupport.h"
#include "ui_CWifiInfoWidget.h"

#include <QtTest>
#include <memory>

// Every test starts with the simulated robot's port already open and the Wi-Fi page shown.
// cleanup() fails the test if the scripted prompts counted an unexpected call.
class TestWifiPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scanRows_data();
    void scanRows();
    void newScanEmptiesTheList();
    void failedScanReportsAndReenables();
    void join_data();
    void join();
    void emptyPasswordIsRefused();
    void cancelledPasswordSendsNothing();

private:
    void scan(const QList<QByteArray> &replies);
    QStringList column(int col) const;

    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<mirvo::test::ScriptedPrompts> m_prompts;
    // Created in init() after the port is open, and reset first in cleanup(), before the
    // controller goes.
    std::unique_ptr<CWifiInfoWidget> m_page;
};

void TestWifiPage::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
}

void TestWifiPage::init()
{
    CreateRobotController(nullptr);
    g_pRobotController->simulator()->setTiming(CRobotLinkTiming::immediate());
    // The port is opened and settled before the page is built.
    g_pRobotController->Req_Connect();
    QVERIFY(g_pRobotController->waitForIdle());
    m_prompts = std::make_unique<mirvo::test::ScriptedPrompts>();
    m_page = std::make_unique<CWifiInfoWidget>(nullptr);
    // Disabled so the two scans in newScanEmptiesTheList() are not held back by the press
    // interval.
    m_page->form()->pushButtonScan->enablePressInterval(false);
    m_page->show();
}

void TestWifiPage::cleanup()
{
    m_page.reset();
    // Lets posted events and deferred deletions from the page run before the controller is
    // destroyed.
    QTest::qWait(10);
    DestroyRobotController();
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
}

// An empty list keeps the simulator's own networks; otherwise each given reply is handed over as
// one raw report.
void TestWifiPage::scan(const QList<QByteArray> &replies)
{
    if (!replies.isEmpty())
        g_pRobotController->simulator()->setRawWifiScanReplies(replies);
    QTest::mouseClick(m_page->form()->pushButtonScan, Qt::LeftButton);
    // Waiting for idle finishes the robot exchange, and sending posted events hands its results to
    // the page. The short wait then lets anything the page queued in turn run before the checks.
    QVERIFY(g_pRobotController->waitForIdle());
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
}

QStringList TestWifiPage::column(int col) const
{
    QStringList texts;
    const QTableWidget *table = m_page->form()->tableWidgetWifiInfos;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, col) ? table->item(row, col)->text() : QStringLiteral("<none>"));
    return texts;
}

// kept counts the reports the page accepted, while the name and level columns show only networks
// that have an ESSID; in "second without name", three are kept but only A and C appear. A numeric
// SignalLevel leaves the level cell empty, and non-JSON text, an array and {} are dropped.
void TestWifiPage::scanRows_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("levels");
    QTest::newRow("second without name")
        << QList<QByteArray>{R"({"ESSID":"A","EncryptionKey":"on","SignalLevel":"-40 dBm"})",
                             R"({"EncryptionKey":"off","SignalLevel":"-50 dBm"})",
                             R"({"ESSID":"C","EncryptionKey":"off","SignalLevel":"-60 dBm"})"}
        << 3 << QStringList{"A", "C"} << QStringList{"-40 dBm", "-60 dBm"};
    QTest::newRow("number level") << QList<QByteArray>{R"({"ESSID":"A","EncryptionKey":"on","SignalLevel":-40})"} << 1
                                  << QStringList{"A"} << QStringList{""};
    QTest::newRow("not json and array add nothing")
        << QList<QByteArray>{"garbage", R"([{"ESSID":"X"}])", R"({"ESSID":"B","SignalLevel":"-70 dBm"})", "{}"} << 1
        << QStringList{"B"} << QStringList{"-70 dBm"};
    QTest::newRow("simulated robot's own networks")
        << QList<QByteArray>{} << 2 << QStringList{"MirvoLab", "Guest"} << QStringList{"-40 dBm", "-65 dBm"};
}

// Besides the rows, a good scan must leave the scan button enabled and raise no prompt.
void TestWifiPage::scanRows()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(int, kept);
    QFETCH(QStringList, names);
    QFETCH(QStringList, levels);
    scan(replies);
    QCOMPARE(int(m_page->networks().size()), kept);
    QCOMPARE(column(1), names);
    QCOMPARE(column(3), levels);
    QVERIFY(m_page->form()->pushButtonScan->isEnabled());
    QCOMPARE(m_prompts->calls().size(), 0);
}

// A second scan replaces the first list, so two networks become one.
void TestWifiPage::newScanEmptiesTheList()
{
    scan({});
    QCOMPARE(int(m_page->networks().size()), 2);
    scan({R"({"ESSID":"Only"})"});
    QCOMPARE(int(m_page->networks().size()), 1);
    QCOMPARE(column(1), QStringList{"Only"});
}

// A failed scan gives one critical prompt titled "Error" and still re-enables the scan button.
void TestWifiPage::failedScanReportsAndReenables()
{
    g_pRobotController->simulator()->setWifiScanFails(true);
    scan({});
    QCOMPARE(m_prompts->calls().size(), 1);
    QCOMPARE(m_prompts->calls().at(0).kind, QStringLiteral("critical"));
    QCOMPARE(m_prompts->calls().at(0).title, QStringLiteral("Error"));
    QCOMPARE(m_prompts->calls().at(0).text, QStringLiteral("Scan wifi failed!"));
    QVERIFY(m_page->form()->pushButtonScan->isEnabled());
}

// Row 0 asks for a password and row 1 joins at once; "mirvo1234" joins row 0 and "nope" fails.
void TestWifiPage::join_data()
{
    QTest::addColumn<int>("row");          // of the simulated robot's two networks
    QTest::addColumn<QString>("password"); // answered when asked; empty: no prompt expected
    QTest::addColumn<bool>("joined");
    QTest::newRow("open network at once") << 1 << QString() << true;
    QTest::newRow("right password") << 0 << "mirvo1234" << true;
    QTest::newRow("wrong password") << 0 << "nope" << false;
}

// Double-clicks a row and expects the Connecting hint until the join ends, then the password
// prompt (if asked) naming the network, then one result prompt. The simulator records the joined
// network only on success.
void TestWifiPage::join()
{
    QFETCH(int, row);
    QFETCH(QString, password);
    QFETCH(bool, joined);
    scan({});
    if (!password.isEmpty())
        m_prompts->answerText(password);
    // The column does not matter; the other tests double-click columns 1 and 0.
    m_page->on_tableWidgetWifiInfos_cellDoubleClicked(row, 3);
    QVERIFY(!m_page->form()->labelHint->isHidden()); // "Connecting"
    QVERIFY(g_pRobotController->waitForIdle());
    // The name comes from column 1 of the clicked row and must match both the prompt text and
    // joinedWifi().
    const QString name = m_page->form()->tableWidgetWifiInfos->item(row, 1)->text();
    QTRY_VERIFY(m_page->form()->labelHint->isHidden());
    const QList<mirvo::test::PromptCall> calls = m_prompts->calls();
    QCOMPARE(calls.size(), password.isEmpty() ? 1 : 2);
    if (!password.isEmpty()) {
        QCOMPARE(calls.at(0).kind, QStringLiteral("text"));
        QCOMPARE(calls.at(0).title, QStringLiteral("Connect WiFi"));
        QCOMPARE(calls.at(0).text, name);
    }
    const mirvo::test::PromptCall &result = calls.last();
    QCOMPARE(result.kind, joined ? QStringLiteral("information") : QStringLiteral("warning"));
    QCOMPARE(result.title, QStringLiteral("Connect WiFi"));
    QCOMPARE(result.text, joined ? QStringLiteral("Connect WiFi successfully") : QStringLiteral("Connect WiFi failed"));
    QCOMPARE(g_pRobotController->simulator()->joinedWifi(), joined ? name : QString());
}

// An empty password gets a critical "Please input the password" prompt, and the hint stays hidden.
// No join is sent, so no result prompt follows.
void TestWifiPage::emptyPasswordIsRefused()
{
    scan({});
    m_prompts->answerText(QString());
    m_page->on_tableWidgetWifiInfos_cellDoubleClicked(0, 1);
    QCOMPARE(m_prompts->calls().size(), 2);
    QCOMPARE(m_prompts->calls().at(1).kind, QStringLiteral("critical"));
    QCOMPARE(m_prompts->calls().at(1).text, QStringLiteral("Please input the password"));
    QVERIFY(m_page->form()->labelHint->isHidden());
    QVERIFY(g_pRobotController->waitForIdle());
    QTest::qWait(20);
    QCOMPARE(m_prompts->calls().size(), 2); // nothing was sent, so no result
}

// A cancelled password prompt raises nothing further and sends nothing. A double-click on row 7,
// beyond the two rows, is ignored.
void TestWifiPage::cancelledPasswordSendsNothing()
{
    scan({});
    m_prompts->answerText(QStringLiteral("typed"), false);
    m_page->on_tableWidgetWifiInfos_cellDoubleClicked(0, 0);
    QVERIFY(m_page->form()->labelHint->isHidden());
    QVERIFY(g_pRobotController->waitForIdle());
    QTest::qWait(20);
    QCOMPARE(m_prompts->calls().size(), 1);
    // A row that does not exist does nothing.
    m_page->on_tableWidgetWifiInfos_cellDoubleClicked(7, 1);
    QCOMPARE(m_prompts->calls().size(), 1);
}

// QTEST_MAIN starts a QApplication for the page's widgets.
QTEST_MAIN(TestWifiPage)
#include "tst_wifipage.moc"
