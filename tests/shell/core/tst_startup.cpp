/*
 * Runs the start-up helpers against one temporary home that is made once for the whole run:
 * robot-type repair, defaults written back by InitGlobalConfig, servo limits read from the robot
 * motor file, seeding of shipped files, version-record texts and the data-folder name check. Every
 * case shares the CIniConfig and KVXBase singletons, so each case stores the values it reads
 * before it calls the step. Cases that remove shipped files seed them again, so later cases still
 * find them.
 */
#include "CConfigs.h"
#include "CIniConfig.h"
#include "GlobalConfig.h"
#include "KVXBase.h"
#include "KVXLoginGlobals.h"
#include "MainWindowWidget.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <memory>

// Start-up steps that prepare settings and process-wide state.
class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;
    // This is the process-wide settings object, so a value written in one case is still there in
    // the next.
    CIniConfig *config() { return CIniConfig::getInstance(); }

private slots:
    void initTestCase()
    {
        // The home is made before the first CConfigs::instance() call, because that call seeds the
        // shipped files.
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance(); // seeds the shipped robot files
    }

    void robotTypeSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
        // A missing value and an unknown value are both repaired to RobotK8. The current product
        // type follows the repaired value, while a known K9 is kept as it is.
        QTest::newRow("missing") << QString() << "RobotK8" << int(eKvtProductTypeRobotK8);
        QTest::newRow("unknown") << "RobotZ"
                                 << "RobotK8" << int(eKvtProductTypeRobotK8);
        QTest::newRow("K9 kept") << "RobotK9"
                                 << "RobotK9" << int(eKvtProductTypeRobotK9);
    }
    void robotTypeSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        QFETCH(int, current);
        config()->setValueRobotType(stored);
        // After the call, both the stored text and KVXBase's current type are checked.
        applyRobotTypeSetting();
        QCOMPARE(config()->getValueRobotType(), after);
        QCOMPARE(int(KVXBase::getInstance()->getCurrentRobotProductType()), current);
    }

    void defaultsWrittenBack()
    {
        // Both values are emptied so that InitGlobalConfig has to write the defaults back.
        config()->setValueServer(QString());
        config()->setValueActPath(QString());
        InitGlobalConfig();
        QCOMPARE(config()->getValueServer(), CIniConfig::defaultServer());
        QVERIFY(CIniConfig::defaultServer().startsWith("https://"));
        // The default has no trailing slash, so adding "/kvx/version/verify/" gives a single
        // slash.
        QVERIFY(!CIniConfig::defaultServer().endsWith('/'));
        QCOMPARE(config()->getValueActPath(), CConfigs::getLocalActLibDir());
        QCOMPARE(g_verifyAddress, CIniConfig::defaultServer() + "/kvx/version/verify/");
        QCOMPARE(g_downloadedInfoPath, CConfigs::getLocalActLibDir() + "/downloadedinfo.xml");
    }

    void configuredValuesKept()
    {
        // A configured value is kept word for word, trailing slash included.
        config()->setValueServer("https://host.test/");
        config()->setValueActPath("/does/not/exist");
        InitGlobalConfig();
        QCOMPARE(g_verifyAddress, QStringLiteral("https://host.test//kvx/version/verify/"));
        // The act path is kept even though it does not exist; it is not checked against the disk.
        QCOMPARE(config()->getValueActPath(), QStringLiteral("/does/not/exist"));
        QCOMPARE(g_serverAddress, QStringLiteral("https://host.test/"));
    }

    void servoMaxAngles()
    {
        std::vector<__stMotorInfo> list;
        loadServoMaxAngles(list);
        // The seeded Mirvok7.xml gives one entry per motor, 16 in all, and also sets KVXBase's
        // maximum angles.
        QCOMPARE(int(list.size()), 16);
        QVERIFY(KVXBase::getInstance()->getDefaultActAngleValueMax(1) > 0);

        // With the motor file gone the list stays empty. Seeding again puts the file back for the
        // cases that follow.
        QFile::remove(CConfigs::getLocalRobotPath("Mirvok7.xml"));
        std::vector<__stMotorInfo> empty;
        loadServoMaxAngles(empty);
        QVERIFY(empty.empty());
        CConfigs::instance()->seedShippedFiles();
    }

    void seedingRestoresMissingAndCutCopies()
    {
        // A shipped file that is missing, or whose copy was cut short, is
        // copied again whole; a sound copy is left as it is.
        const QString xml = CConfigs::getLocalRobotPath("Mirvok7.xml");
        const QString fbx = CConfigs::getLocalRobotPath("Mirvok7.fbx");
        QFile whole(fbx);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray model = whole.readAll();
        whole.close();
        QVERIFY(model.size() > 100);
        QFile xmlFile(xml);
        QVERIFY(xmlFile.open(QIODevice::ReadOnly));
        const QByteArray motors = xmlFile.readAll();
        xmlFile.close();
        const QDateTime xmlTime = QFileInfo(xml).lastModified();

        // Cutting the model to 100 bytes stands for a copy that was cut short, and the removed
        // template stands for a missing file.
        QVERIFY(QFile::resize(fbx, 100));
        QFile::remove(CConfigs::getLocalDefaultTemplateDir() + "/Wave.tpl");
        CConfigs::instance()->seedShippedFiles();
        // The same QFile objects are opened again to read what seeding left on disk.
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QCOMPARE(whole.readAll(), model);
        QVERIFY(QFileInfo::exists(CConfigs::getLocalDefaultTemplateDir() + "/Wave.tpl"));
        // An unchanged modification time shows that the sound XML copy was not rewritten.
        QCOMPARE(QFileInfo(xml).lastModified(), xmlTime);
        QVERIFY(xmlFile.open(QIODevice::ReadOnly));
        QCOMPARE(xmlFile.readAll(), motors);
    }

    void exeInfoFromVersionRecord()
    {
        // A test binary has no version record: all eight texts end up empty.
        g_exefileinfo.strProductName = "stale";
        fillExeFileInfo();
        for (int i = 0; i < 8; ++i)
            QVERIFY(g_exefileinfo.field(i).isEmpty());
    }

    // A data folder whose name holds bytes that are not UTF-8 would become a
    // folder of another name: start-up refuses it and names it.
    void dataFolderNameCheck_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown"); // empty: accepted
        // Bytes that are not valid UTF-8 are shown as \x escapes with upper-case hex, so byte 0xE9
        // appears as "\xE9".
        QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9-home") << QStringLiteral("caf\\xE9-home");
        QTest::newRow("lone continuation byte") << QByteArray("a\x80" "b") << QStringLiteral("a\\x80b");
        // The same é written as valid UTF-8 is accepted.
        QTest::newRow("UTF-8 name") << QByteArray("caf\xc3\xa9-home") << QString();
        QTest::newRow("ASCII name") << QByteArray("home") << QString();
    }
    void dataFolderNameCheck()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        // File names are UTF-8 text, as the program's entry sets them.
        QTextCodec *const previous = QTextCodec::codecForLocale();
        // The locale codec is set for this check only and is put back right after it.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        QTemporaryDir parent;
        const QByteArray saved = qgetenv("MIRVO_HOME");
        // The name bytes are appended raw after the encoded parent path, so the variable holds
        // exactly the bytes of the row.
        qputenv("MIRVO_HOME", QFile::encodeName(parent.path()) + '/' + name);
        mirvo::test::ScriptedPrompts prompts;
        // An OK answer is scripted only for rows where a critical box is expected.
        if (!shown.isEmpty())
            prompts.answerButton(QMessageBox::Ok);
        QString message;
        const bool usable = checkDataFolderName(&message);
        // Both the variable and the codec are restored before any compare, because a failing
        // compare returns early and would leave them changed.
        qputenv("MIRVO_HOME", saved);
        QTextCodec::setCodecForLocale(previous);

        QCOMPARE(usable, shown.isEmpty());
        if (shown.isEmpty()) {
            // An accepted name shows no prompt at all.
            QCOMPARE(prompts.calls().size(), 0);
            return;
        }
        QVERIFY2(message.contains(parent.path() + QLatin1Char('/') + shown) && message.contains("MIRVO_HOME"),
                 qPrintable(message));
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("critical"));
        QCOMPARE(prompts.calls().first().text, message);
        // Nothing was made in its place.
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
