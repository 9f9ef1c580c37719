/*
 * Exercises the shared settings singletons against a mirvo::test::TempHome created once in
 * initTestCase; the configured folders and the ini file are expected to lie under it. The tests
 * cover folder paths, ini values and held-back writes, product types and their change signal,
 * motor angle limits, language keywords, a phone-number field, widget retranslation and scripted
 * message boxes. Because CIniConfig, KVXBase and CLanguageMgr are reached through getInstance, the
 * state they hold is shared across the test functions. CIniConfig writes each value straight to
 * its file unless setSyncOnWrite(false) holds the writes back.
 */
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "CMessageBox.h"
#include "CPhoneNumRegExp.h"
#include "CPrompts.h"
#include "KVXBase.h"
#include "KVXWidget.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

class TestSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

private slots:
    // Created before the first test, because foldersLieUnderHome expects every folder to sit under
    // it.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }

    void foldersLieUnderHome()
    {
        // canonicalPath resolves links, so the prefix checks compare resolved paths on both sides.
        const QString home = QDir(m_home->path()).canonicalPath();
        QVERIFY(CConfigs::getLocalMusicDir().startsWith(home));
        QVERIFY(QFileInfo(CConfigs::getLocalWaveDir()).isDir());
        QVERIFY(!CConfigs::getLocalTempDir().endsWith('/'));
        QCOMPARE(CIniConfig::getInstance()->filePath(), CConfigs::getLocalUserConfigPath("settings.ini"));
        QVERIFY(CIniConfig::getInstance()->filePath().startsWith(home));
        // getFilePath joins folder and name with a single slash, whether or not the folder already
        // ends in one.
        QCOMPARE(CConfigs::getFilePath("/a", "b.mvox"), QStringLiteral("/a/b.mvox"));
        QCOMPARE(CConfigs::getFilePath("/a/", "b.mvox"), QStringLiteral("/a/b.mvox"));
    }

    void valuesRoundTripAndPersist()
    {
        CIniConfig *config = CIniConfig::getInstance();
        QString text;
        // In a fresh home the server value is unset, so the getter returns false and leaves text
        // empty.
        QVERIFY(!config->getValueServer(text));
        QVERIFY(text.isEmpty());
        config->setValueServer("https://example.test");
        config->setValueLanguage("zh_CN");
        config->setPath(CIniConfig::ePathMusic, "/music/here");
        config->setValuePLIsSave(true);
        QVERIFY(config->getValueServer(text));
        QCOMPARE(text, QStringLiteral("https://example.test"));
        QCOMPARE(config->getValueLanguage(), QStringLiteral("zh_CN"));
        QVERIFY(config->getPath(CIniConfig::ePathMusic, text));
        QCOMPARE(text, QStringLiteral("/music/here"));

        // A fresh reader of the same file sees the values.
        QSettings file(config->filePath(), QSettings::IniFormat);
        QCOMPARE(file.value("Network/Server").toString(), QStringLiteral("https://example.test"));
        // Before any write, the undo depth reads back as 100; 0 is not accepted as a depth, while
        // 7 is.
        QCOMPARE(config->getValueUndoDepth(), 100);
        config->setValueUndoDepth(0);
        QCOMPARE(config->getValueUndoDepth(), 100); // nonsense falls back to the default
        config->setValueUndoDepth(7);
        QCOMPARE(config->getValueUndoDepth(), 7);
    }

    void deferredWritesReachTheFileOnce()
    {
        // While writes are held back they are seen in the process at once and
        // reach the file when writing through is switched on again.
        CIniConfig *config = CIniConfig::getInstance();
        // Reads the raw file, so the checks see what is on disk rather than in the process; an
        // unreadable file counts as empty.
        const auto onDisk = [config] {
            QFile file(config->filePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        config->setSyncOnWrite(false);
        config->setValueActPath("/held/back");
        QCOMPARE(config->getValueActPath(), QStringLiteral("/held/back"));
        QVERIFY(!onDisk().contains("/held/back"));
        // Turning writing through back on pushes the held-back value to the file.
        config->setSyncOnWrite(true);
        QVERIFY(onDisk().contains("/held/back"));
        config->setValueActPath("/written/through");
        QVERIFY(onDisk().contains("/written/through"));
    }

    // Only an exact name maps to a product; empty text, unknown names and a different letter case
    // all map to eKvtProductTypeNone.
    void productTypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("K8") << "RobotK8" << int(eKvtProductTypeRobotK8);
        QTest::newRow("K9") << "RobotK9" << int(eKvtProductTypeRobotK9);
        QTest::newRow("empty") << "" << int(eKvtProductTypeNone);
        QTest::newRow("unknown") << "RobotX" << int(eKvtProductTypeNone);
        QTest::newRow("case matters") << "robotk8" << int(eKvtProductTypeNone);
    }
    void productTypes()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QCOMPARE(int(KVXBase::toProductType(text)), type);
        // Only known types are checked in the other direction, because None has no name to compare
        // against.
        if (type != eKvtProductTypeNone)
            QCOMPARE(KVXBase::productTypeToStr(type), text);
    }

    // Starts from K8 before the spy exists. Setting K9 twice and then an unknown value yields one
    // signal, carrying the old type and then the new one.
    void productTypeChangeSignal()
    {
        KVXBase *base = KVXBase::getInstance();
        base->setCurrentRobotProductType(eKvtProductTypeRobotK8);
        QSignalSpy spy(base, &KVXBase::sigRobotProductTypeChange);
        base->setCurrentRobotProductType(eKvtProductTypeRobotK9);
        base->setCurrentRobotProductType(eKvtProductTypeRobotK9);
        base->setCurrentRobotProductType(12345); // unknown: ignored
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), int(eKvtProductTypeRobotK8));
        QCOMPARE(spy[0][1].toInt(), int(eKvtProductTypeRobotK9));
        base->setToDefaultRobotProductType();
        QCOMPARE(base->getCurrentRobotProductType(), eKvtProductTypeRobotK8);
    }

    // Motor 1 has a MaxAngle of 120 and motor 2 has none. Both entries are read, and motor 2 and
    // the unknown motor 99 fall back to 180.
    void maxAnglesFromMotorFile()
    {
        const QString path = m_home->path() + "/max.xml";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<Motors><Motor><ID>1</ID><MaxAngle>120</MaxAngle></Motor><Motor><ID>2</ID></Motor></Motors>");
        f.close();
        std::vector<__stMotorInfo> list;
        QVERIFY(KVXBase::readMotorDefaultMaxAngle(path, list));
        QCOMPARE(int(list.size()), 2);
        KVXBase *base = KVXBase::getInstance();
        base->setToDefaultRobotProductType();
        base->setMotorDefaultMaxAngle(list, eKvtProductTypeRobotK8);
        QCOMPARE(base->getDefaultActAngleValueMax(1), 120);
        QCOMPARE(base->getDefaultActAngleValueMax(2), 180);
        QCOMPARE(base->getDefaultActAngleValueMax(99), 180);
        std::vector<__stMotorInfo> none;
        // A missing file makes the read return false and leaves the list empty.
        QVERIFY(!KVXBase::readMotorDefaultMaxAngle(m_home->path() + "/missing.xml", none));
        QVERIFY(none.empty());
    }

    void languageKeywords()
    {
        QCOMPARE(CLanguageMgr::getNetLanguageKeyword("zh_CN"), QStringLiteral("CN"));
        QCOMPARE(CLanguageMgr::getNetLanguageKeyword("en"), QStringLiteral("EN"));
        // Afterwards the keyword is the lower-case "en", not the upper-case form that
        // getNetLanguageKeyword returns.
        CLanguageMgr::setLanguage(m_home->path(), "fr"); // unknown code: English
        QCOMPARE(CLanguageMgr::getInstance()->getLanguageKeyword(), QStringLiteral("en"));
    }

    void phoneNumberField()
    {
        CPhoneNumRegExp edit;
        // Letters, the dash and the space are dropped as they are typed, leaving only the digits.
        QTest::keyClicks(&edit, "13a8-00 1");
        QCOMPARE(edit.text(), QStringLiteral("138001"));
    }

    void widgetsRetranslateOnLanguageChange()
    {
        // Sending a LanguageChange event to a KVXWidget must call retranslateUi exactly once.
        struct Counting : KVXWidget
        {
            int count = 0;
            void retranslateUi() override { ++count; }
        } widget;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&widget, &change);
        QCOMPARE(widget.count, 1);
    }

    void scriptedPrompts()
    {
        // Answers CMessageBox calls without showing them and records each one. The file dialog,
        // which has no scripted answer, counts as unexpected and yields an empty name.
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::No);
        QCOMPARE(CMessageBox::question(nullptr, QString(), "Save?", QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        CMessageBox::warning(nullptr, QString(), "Careful");
        QCOMPARE(prompts.calls().size(), 2);
        QCOMPARE(prompts.calls()[1].kind, QStringLiteral("warning"));
        QCOMPARE(prompts.unexpected(), 0);
        QVERIFY(CPrompts::getOpenFileName(nullptr, "Open").isEmpty());
        QCOMPARE(prompts.unexpected(), 1);
    }
};

// Uses the full QTEST_MAIN because these tests create widgets.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
