#include "CConfigs.h"
#include "CIniConfig.h"
#include "GlobalConfig.h"
#include "KVXBase.h"
#include "KVXLoginGlobals.h"
#include "MainWindowWidget.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

// Start-up steps that prepare settings and process-wide state.
class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;
    CIniConfig *config() { return CIniConfig::getInstance(); }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance(); // seeds the shipped robot files
    }

    void robotTypeSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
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
        applyRobotTypeSetting();
        QCOMPARE(config()->getValueRobotType(), after);
        QCOMPARE(int(KVXBase::getInstance()->getCurrentRobotProductType()), current);
    }

    void defaultsWrittenBack()
    {
        config()->setValueServer(QString());
        config()->setValueActPath(QString());
        InitGlobalConfig();
        QCOMPARE(config()->getValueServer(), CIniConfig::defaultServer());
        QVERIFY(CIniConfig::defaultServer().startsWith("https://"));
        QVERIFY(!CIniConfig::defaultServer().endsWith('/'));
        QCOMPARE(config()->getValueActPath(), CConfigs::getLocalActLibDir());
        QCOMPARE(g_verifyAddress, CIniConfig::defaultServer() + "/kvx/version/verify/");
        QCOMPARE(g_downloadedInfoPath, CConfigs::getLocalActLibDir() + "/downloadedinfo.xml");
    }

    void configuredValuesKept()
    {
        config()->setValueServer("https://host.test/");
        config()->setValueActPath("/does/not/exist");
        InitGlobalConfig();
        QCOMPARE(g_verifyAddress, QStringLiteral("https://host.test//kvx/version/verify/"));
        QCOMPARE(config()->getValueActPath(), QStringLiteral("/does/not/exist"));
        QCOMPARE(g_serverAddress, QStringLiteral("https://host.test/"));
    }

    void servoMaxAngles()
    {
        std::vector<__stMotorInfo> list;
        loadServoMaxAngles(list);
        QCOMPARE(int(list.size()), 16);
        QVERIFY(KVXBase::getInstance()->getDefaultActAngleValueMax(1) > 0);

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

        QVERIFY(QFile::resize(fbx, 100));
        QFile::remove(CConfigs::getLocalDefaultTemplateDir() + "/Wave.tpl");
        CConfigs::instance()->seedShippedFiles();
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QCOMPARE(whole.readAll(), model);
        QVERIFY(QFileInfo::exists(CConfigs::getLocalDefaultTemplateDir() + "/Wave.tpl"));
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
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
