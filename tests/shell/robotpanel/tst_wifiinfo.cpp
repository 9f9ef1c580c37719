// The robot's Wi-Fi report reader and the password rule, and the bounded
// queue the robot information dialog feeds its requests from.
#include "CSafeQueue.h"
#include "TestSupport.h"
#include "WifiInfo.h"

#include <QElapsedTimer>
#include <QtTest>

// No widgets are involved: report parsing, the password rule and the bounded queue are checked as
// plain functions and objects.
class TestWifiInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    void parse_data();
    void parse();
    void rejectedReportLeavesRecordAlone();
    void passwordRule_data();
    void passwordRule();
    void queueKeepsOrderAndCapacity();
    void timedPushGivesUpWhenFull();
    void clearEmptiesAndCounts();

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

// A field is filled only from a string value, and any other type leaves it empty. The report as a
// whole must be one non-empty JSON object within kMaxWifiReportBytes, so {} fails while
// {"EncryptionKey":"on"} passes with every other field empty.
void TestWifiInfo::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("fields"); // essid, key, ie, quality, level

    QTest::newRow("all keys") << QByteArray(R"({"ESSID":"Lab","EncryptionKey":"on","IE":"WPA2","Quality":"70/70",)"
                                            R"("SignalLevel":"-40 dBm"})")
                              << true << QStringList{"Lab", "on", "WPA2", "70/70", "-40 dBm"};
    QTest::newRow("number level is empty") << QByteArray(R"({"ESSID":"Lab","EncryptionKey":"off","SignalLevel":-40})")
                                           << true << QStringList{"Lab", "off", "", "", ""};
    QTest::newRow("missing name") << QByteArray(R"({"EncryptionKey":"on"})") << true
                                  << QStringList{"", "on", "", "", ""};
    QTest::newRow("other types") << QByteArray(R"({"ESSID":null,"EncryptionKey":true,"IE":[],"Quality":{}})") << true
                                 << QStringList{"", "", "", "", ""};
    QTest::newRow("unicode name") << QByteArray("{\"ESSID\":\"Caf\xc3\xa9\"}") << true
                                  << QStringList{QStringLiteral("Caf\u00e9"), "", "", "", ""};
    // A repeated key replacing an object: the last value counts, and nothing
    // leaks (the sanitizer run checks that).
    QTest::newRow("repeated key") << QByteArray(R"({"ESSID":{"IE":""},"ESSID":"Lab"})") << true
                                  << QStringList{"Lab", "", "", "", ""};
    QTest::newRow("trailing text") << QByteArray(R"({"ESSID":"Lab"} x)") << false << QStringList();
    // Builds {"IE": followed by 200 opening and 200 closing brackets, which is refused as too deep
    // even though it is well formed.
    QTest::newRow("deep nesting") << (QByteArray(R"({"IE":)") + QByteArray(200, '[') + QByteArray(200, ']') + "}")
                                  << false << QStringList();
    QTest::newRow("empty object") << QByteArray("{}") << false << QStringList();
    QTest::newRow("array") << QByteArray(R"([{"ESSID":"Lab"}])") << false << QStringList();
    QTest::newRow("not json") << QByteArray("ESSID=Lab") << false << QStringList();
    QTest::newRow("truncated") << QByteArray(R"({"ESSID":"La)") << false << QStringList();
    QTest::newRow("empty text") << QByteArray() << false << QStringList();
    QTest::newRow("scalar") << QByteArray("42") << false << QStringList();
    // Wraps exactly kMaxWifiReportBytes letters, so the whole text exceeds the limit by the twelve
    // wrapper bytes.
    QTest::newRow("too long") << (QByteArray(R"({"ESSID":")") + QByteArray(kMaxWifiReportBytes, 'a') + "\"}") << false
                              << QStringList();
}

void TestWifiInfo::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, fields);
    WifiInfo info;
    QCOMPARE(parseWifiInfo(text, &info), ok);
    // On failure the fields are not compared; rejectedReportLeavesRecordAlone() covers what is
    // left in the record.
    if (!ok)
        return;
    QCOMPARE(QStringList({info.essid, info.encryptionKey, info.ie, info.quality, info.signalLevel}), fields);
}

// A rejected report must not touch a field that is already set, and a null record makes even a
// valid report fail.
void TestWifiInfo::rejectedReportLeavesRecordAlone()
{
    WifiInfo info;
    info.essid = QStringLiteral("kept");
    QVERIFY(!parseWifiInfo("[]", &info));
    QCOMPARE(info.essid, QStringLiteral("kept"));
    QVERIFY(!parseWifiInfo(R"({"ESSID":"x"})", nullptr));
}

// The rule is a case-insensitive search for "on" as adjacent letters. "none" contains it and needs
// a password, while "o-n" does not.
void TestWifiInfo::passwordRule_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("needs");
    QTest::newRow("on") << "on" << true;
    QTest::newRow("ON") << "ON" << true;
    QTest::newRow("mixed") << "oN" << true;
    QTest::newRow("off") << "off" << false;
    QTest::newRow("none holds on") << "none" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("o n apart") << "o-n" << false;
}

void TestWifiInfo::passwordRule()
{
    QFETCH(QString, key);
    QFETCH(bool, needs);
    QCOMPARE(wifiNeedsPassword(key), needs);
}

// With room for two items, a third TryPush fails until a Pop frees a slot. Items come out first
// in, first out, and Pop on an empty queue returns false.
void TestWifiInfo::queueKeepsOrderAndCapacity()
{
    CSafeQueue<QString> queue(2);
    QVERIFY(queue.TryPush("a"));
    // A zero timeout still succeeds while there is room.
    QVERIFY(queue.Push("b", 0));
    QVERIFY(!queue.TryPush("c"));
    QCOMPARE(queue.count(), 2);
    QString item;
    QVERIFY(queue.Pop(item));
    QCOMPARE(item, QStringLiteral("a"));
    QVERIFY(queue.TryPush("c"));
    QVERIFY(queue.Pop(item));
    QCOMPARE(item, QStringLiteral("b"));
    QVERIFY(queue.Pop(item));
    QCOMPARE(item, QStringLiteral("c"));
    QVERIFY(!queue.Pop(item));
    QCOMPARE(queue.count(), 0);
}

// The bounds leave slack for the timer: 90 ms for a 100 ms push, and 700 ms for the 100 + 650 =
// 750 ms the two pushes add up to. The 1000 ms ceiling checks that the first call does not
// overshoot.
void TestWifiInfo::timedPushGivesUpWhenFull()
{
    CSafeQueue<QString> queue(1);
    QVERIFY(queue.TryPush("a"));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!queue.Push("b", 100)); // less than one retry step: sleeps the rest and fails
    QVERIFY(timer.elapsed() >= 90);
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!queue.Push("b", 650)); // two steps and the rest
    QVERIFY(timer.elapsed() >= 700);
    // Neither timed push added anything.
    QCOMPARE(queue.count(), 1);
}

// Clear() drops both items, leaves nothing to Pop and frees the full capacity again.
void TestWifiInfo::clearEmptiesAndCounts()
{
    CSafeQueue<QString> queue(3);
    queue.TryPush("a");
    queue.TryPush("b");
    queue.Clear();
    QCOMPARE(queue.count(), 0);
    QString item;
    QVERIFY(!queue.Pop(item));
    QVERIFY(queue.TryPush("c"));
    QVERIFY(queue.Pop(item));
    QCOMPARE(item, QStringLiteral("c"));
}

// QTEST_GUILESS_MAIN starts only a QCoreApplication, which is enough for these checks without
// widgets.
QTEST_GUILESS_MAIN(TestWifiInfo)
#include "tst_wifiinfo.moc"
