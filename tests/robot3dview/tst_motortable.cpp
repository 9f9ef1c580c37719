// Motor file reading and the model pose: servo angles to node rotations,
// limits, reset, read-back, and the reports to the widget.
#include "CConfigs.h"
#include "FbxImporter.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "MotorTable.h"
#include "MotorXmlReader.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// Stands in for the 3D widget: the table reports through this signal.
class ReportTarget : public QObject
{
    Q_OBJECT
signals:
    // The table emits reports with this signature, and initTestCase connects it to a lambda that
    // copies each call into m_reports. Because the test thread both emits and receives, the
    // connection is direct, so each report is already stored when LoadMotorTable or
    // HandleAngleChanged returns.
    void SigUpdateNodeDate(const char *szNodeName, float angle, float offset, TypeAngleChanged nChangeType);
};

// Holds one captured report. The name is copied into a QString when the report is captured, so
// later comparisons do not depend on the pointer the signal passed.
struct Report
{
    QString name;
    float angle;
    float offset;
    TypeAngleChanged type;
};

class TestMotorTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shippedFileHasSixteenServos();
    void countIsMotorElements();
    void axisCode_data();
    void axisCode();
    void unreadableFiles_data();
    void unreadableFiles();
    void loadReportsInitialAngles();
    void bindTurnsJoints();
    void angleRequests_data();
    void angleRequests();
    void changesIgnoredBeforeModelLoaded();
    void resetKeepsInsideLimits();
    void anglesTruncateTowardZero();
    void unknownNodeStaysUnbound();

private:
    QByteArray writeFile(const QByteArray &bytes);
    void loadShipped();

    std::unique_ptr<mirvo::test::TempHome> m_home;
    QTemporaryDir m_dir;
    // Imported once in initTestCase and shared by every case; binding points the table's records
    // at this scene's nodes.
    std::unique_ptr<fbx::Scene> m_scene;
    ReportTarget m_target;
    // The capture lambda fills this. init clears it, and cases clear it again just before the call
    // whose reports they count.
    std::vector<Report> m_reports;
};

void TestMotorTable::initTestCase()
{
    // Created first, so it exists before CConfigs::instance() and the importer run below.
    m_home = std::make_unique<mirvo::test::TempHome>();
    // Registering the type lets TypeAngleChanged pass through Qt's meta-type system, which queued
    // delivery of the signal would need.
    qRegisterMetaType<TypeAngleChanged>("TypeAngleChanged");
    connect(&m_target, &ReportTarget::SigUpdateNodeDate, this,
            [this](const char *name, float angle, float offset, TypeAngleChanged type) {
                m_reports.push_back({QString::fromLatin1(name), angle, offset, type});
            });
    CConfigs::instance();
    fbx::Importer importer;
    // If the model cannot be read, QVERIFY2 stops the run here, because the binding cases need
    // this scene.
    m_scene = importer.importFile(CConfigs::getLocalRobotPath("Mirvok7.fbx").toStdString());
    QVERIFY2(m_scene, importer.errorString().c_str());
}

void TestMotorTable::init()
{
    // The table is a singleton, so each case empties it first. The report target is then set
    // again, so reports reach m_target whatever reset clears.
    MotorTable::instance().reset();
    MotorTable::instance().setReportTarget(&m_target);
    m_reports.clear();
}

void TestMotorTable::cleanup()
{
    // Resetting here keeps records and node pointers from one case out of the next.
    MotorTable::instance().reset();
}

QByteArray TestMotorTable::writeFile(const QByteArray &bytes)
{
    // The counter gives every call a new name (motors1.xml, motors2.xml, ...), so a write never
    // replaces a file that an earlier case loaded.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("motors%1.xml").arg(++n));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Returned as UTF-8 bytes because LoadMotorTable takes a char pointer.
    return path.toUtf8();
}

void TestMotorTable::loadShipped()
{
    // Order matters: load the records, then mark the scene present and the model loaded, then
    // bind. changesIgnoredBeforeModelLoaded shows that angle changes do nothing until both flags
    // are true.
    LoadMotorTable(CConfigs::getLocalRobotPath("Mirvok7.xml").toUtf8().constData());
    MotorTable::instance().setSceneState(true, true);
    BindMotorNodes(m_scene->rootNode());
}

void TestMotorTable::shippedFileHasSixteenServos()
{
    std::vector<MotorFileRecord> recs;
    QVERIFY(readMotorXmlFile(CConfigs::getLocalRobotPath("Mirvok7.xml"), recs));
    QCOMPARE(int(recs.size()), 16);
    // The names must match the file exactly, spelling included, and in file order.
    const char *names[16] = {"righthand3", "righthand2", "righthand1", "lefthand3", "lefthand2", "lefthand1",
                             "rightleg5",  "rightleg4",  "rightleg3",  "rightleg2", "rightleg1", "leftleg5",
                             "leftleg4",   "leftleg3",   "leftleg2",   "liftleg1"};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(recs[i].id, i + 1);
        QCOMPARE(QString::fromStdString(recs[i].name), QString::fromLatin1(names[i]));
        // Each name must be a node in the imported model, or binding would leave that servo
        // without a node.
        QVERIFY2(m_scene->findNode(recs[i].name), names[i]);
        // A code of 0 means no axis, as the "none" row of axisCode_data shows, so every shipped
        // servo must name one.
        QVERIFY(qAbs(recs[i].axisCode) >= 1 && qAbs(recs[i].axisCode) <= 3);
    }
}

void TestMotorTable::countIsMotorElements()
{
    // Comments and other elements beside the motors do not change the count.
    QByteArray xml = "<Motors><!-- a --><Version>2</Version>";
    for (int i = 1; i <= 16; ++i)
        xml += QByteArray("<Motor><ID>") + QByteArray::number(i) + "</ID><Name>n" + QByteArray::number(i) +
               "</Name></Motor><!-- c -->";
    xml += "</Motors>";
    std::vector<MotorFileRecord> recs;
    // Both the parser on bytes and the loader on a file are checked, so both ways count only Motor
    // elements.
    QVERIFY(parseMotorXml(xml, recs));
    QCOMPARE(int(recs.size()), 16);
    QCOMPARE(recs.back().id, 16);
    LoadMotorTable(writeFile(xml).constData());
    QCOMPARE(GetMotorCount(), 16);
}

void TestMotorTable::axisCode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("code");
    // The code is 1, 2 or 3 for the x, y or z component, signed like that component.
    QTest::newRow("x") << QByteArray("1,0,0") << 1;
    QTest::newRow("-x") << QByteArray("-1,0,0") << -1;
    QTest::newRow("y") << QByteArray("0,1,0") << 2;
    QTest::newRow("-y") << QByteArray("0,-1,0") << -2;
    QTest::newRow("z") << QByteArray("0,0,1") << 3;
    QTest::newRow("-z") << QByteArray("0,0,-1") << -3;
    QTest::newRow("none") << QByteArray("0,0,0") << 0;
    QTest::newRow("missing parts") << QByteArray("0") << 0;
    // The parts truncate to 0, 1 and 0, so y wins and the code is 2.
    QTest::newRow("fractions truncate") << QByteArray("0.9,1.7,0") << 2;
    QTest::newRow("not numbers") << QByteArray("a,b,c") << 0;
    QTest::newRow("inf") << QByteArray("inf,0,0") << 0;
}

void TestMotorTable::axisCode()
{
    QFETCH(QByteArray, text);
    QFETCH(int, code);
    QCOMPARE(motorAxisCode(text), code);
}

void TestMotorTable::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not xml") << QByteArray("this is no xml");
    QTest::newRow("unclosed") << QByteArray("<Motors><Motor><ID>1</ID>");
    // 30000 nested elements follow one valid motor. The whole file must still be rejected, leaving
    // no records.
    QTest::newRow("deeply nested") << QByteArray("<Motors><Motor><ID>1</ID><Name>righthand3</Name></Motor>") +
                                          QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000) +
                                          "</Motors>";
    // kMotorFileMaxBytes spaces plus the tags make the file larger than the limit.
    QTest::newRow("too large") << QByteArray("<Motors>") + QByteArray(int(kMotorFileMaxBytes), ' ') + "</Motors>";
}

void TestMotorTable::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    m_reports.clear();
    LoadMotorTable(writeFile(bytes).constData());
    // A rejected file leaves no motors, sends no reports and gives an empty angle map.
    QCOMPARE(GetMotorCount(), 0);
    QCOMPARE(int(m_reports.size()), 0);
    QVERIFY(GetMotorAngles().isEmpty());
    LoadMotorTable(m_dir.filePath("missing.xml").toUtf8().constData());
    QCOMPARE(GetMotorCount(), 0);
}

void TestMotorTable::loadReportsInitialAngles()
{
    m_reports.clear();
    // The report carries InitAngle plus Offset as its angle: 30.5 + (-10) = 20.5. The offset is
    // sent on its own as well.
    LoadMotorTable(writeFile("<M><Motor><ID>3</ID><Name>j</Name><InitAngle>30.5</InitAngle><Offset>-10</Offset>"
                             "<Axis>0,1,0</Axis></Motor></M>")
                       .constData());
    QCOMPARE(int(m_reports.size()), 1);
    QCOMPARE(m_reports[0].name, QStringLiteral("j"));
    QCOMPARE(m_reports[0].angle, 20.5f);
    QCOMPARE(m_reports[0].offset, -10.0f);
    QCOMPARE(m_reports[0].type, eAngleModelReset);
    const MotorRecord &r = MotorTable::instance().records().front();
    // Axis "0,1,0" gives code 2.
    QCOMPARE(r.axisCode, 2);
    QCOMPARE(r.currentAngle, 20.5f);
    // After a load, the start angle and the current angle are the same model angle.
    QCOMPARE(r.startAngle, 20.5f);
}

void TestMotorTable::bindTurnsJoints()
{
    // The shipped pose is servo 90 with offset -90: every joint at rest.
    loadShipped();
    // Each shipped servo is 90 with offset -90, so 90 + (-90) = 0 on every axis of every bound
    // node.
    for (const auto &r : MotorTable::instance().records()) {
        QVERIFY2(r.node, r.name.c_str());
        const fbx::Vector3 rot = r.node->lclRotation();
        QCOMPARE(rot.x, 0.0);
        QCOMPARE(rot.y, 0.0);
        QCOMPARE(rot.z, 0.0);
    }
}

void TestMotorTable::angleRequests_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("rotation"); // expected node component
    // Servo 2 turns Z with sign -1; servo 1 turns X with sign +1.
    QTest::newRow("in range") << 2 << 120 << true << -30.0;
    QTest::newRow("x axis") << 1 << 100 << true << 10.0;
    // 0 - 90 = -90 on X.
    QTest::newRow("zero") << 1 << 0 << true << -90.0;
    QTest::newRow("max") << 1 << 180 << true << 90.0;
    // 190 is cut to 180, so 180 - 90 = 90, the same as the max row.
    QTest::newRow("above max is cut") << 1 << 190 << true << 90.0;
    QTest::newRow("negative is dropped") << 1 << -1 << false << 0.0;
    QTest::newRow("unknown id") << 99 << 10 << false << 0.0;
}

void TestMotorTable::angleRequests()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(bool, applied);
    QFETCH(double, rotation);
    loadShipped();
    m_reports.clear();
    // This sentinel shows whether the pick sink ran; rejected requests must leave it at -1000.
    int pickedAngle = -1000;
    MotorTable::instance().setPickAngleSink([&](int a, const char *) { pickedAngle = a; });
    HandleAngleChanged(id, value, 200, eAnglePanelEdit);
    QCOMPARE(int(m_reports.size()), applied ? 1 : 0);
    const fbx::Node *node = nullptr;
    for (const auto &r : MotorTable::instance().records())
        if (r.id == id)
            node = r.node;
    if (!applied) {
        if (node)
            QCOMPARE(node->lclRotation().x + node->lclRotation().y + node->lclRotation().z, 0.0);
        QCOMPARE(pickedAngle, -1000);
        return;
    }
    QCOMPARE(m_reports[0].type, eAnglePanelEdit);
    const fbx::Vector3 r = node->lclRotation();
    // Servo 1 turns the X component and servo 2 the Z component.
    QCOMPARE(id == 1 ? r.x : r.z, rotation);
    // The stored servo angle is the request, cut to 180.
    QCOMPARE(GetMotorAngles().value(id), qMin(value, 180));
    // The sink gets the servo angle plus the shipped -90 offset, for example 120 - 90 = 30.
    QCOMPARE(pickedAngle, qMin(value, 180) - 90);
    // Only the addressed component changes.
    QCOMPARE(id == 1 ? r.z : r.x, 0.0);
}

void TestMotorTable::changesIgnoredBeforeModelLoaded()
{
    LoadMotorTable(CConfigs::getLocalRobotPath("Mirvok7.xml").toUtf8().constData());
    m_reports.clear();
    // No scene state has been set since init's reset, so this request is ignored.
    HandleAngleChanged(1, 100, 0, eAnglePanelEdit); // no scene yet
    MotorTable::instance().setSceneState(true, false);
    HandleAngleChanged(1, 100, 0, eAnglePanelEdit); // scene, model not loaded
    QCOMPARE(int(m_reports.size()), 0);
    // The servo keeps the file's 90.
    QCOMPARE(GetMotorAngles().value(1), 90);
}

void TestMotorTable::resetKeepsInsideLimits()
{
    // InitAngle 250 with offset -90 lies past the servo range, so a reset cannot go back to it.
    LoadMotorTable(writeFile("<M><Motor><ID>1</ID><Name>righthand3</Name><InitAngle>250</InitAngle>"
                             "<Offset>-90</Offset><Axis>1,0,0</Axis></Motor></M>")
                       .constData());
    MotorTable::instance().setSceneState(true, true);
    BindMotorNodes(m_scene->rootNode());
    HandleAngleChanged(1, 10, 0, eAnglePanelEdit);
    QCOMPARE(GetMotorAngles().value(1), 10);
    ResetMotorPose();
    // 250 lies outside the servo's range (0..180): the reset stops at the limit.
    QCOMPARE(GetMotorAngles().value(1), 180);
    // 180 + (-90) = 90 on the node's X component.
    QCOMPARE(m_scene->findNode("righthand3")->lclRotation().x, 90.0);
}

void TestMotorTable::anglesTruncateTowardZero()
{
    LoadMotorTable(
        writeFile("<M><Motor><ID>5</ID><Name>x</Name><InitAngle>45.2</InitAngle><Offset>-0.5</Offset></Motor>"
                  "<Motor><ID>6</ID><Name>y</Name><InitAngle>-0.7</InitAngle></Motor></M>")
            .constData());
    // The servo value is the model angle minus the offset, 44.7 - (-0.5) = 45.2, truncated to 45.
    QCOMPARE(GetMotorAngles().value(5), 45); // model 44.7, offset -0.5
    QCOMPARE(GetMotorAngles().value(6), 0);  // -0.7 truncates toward zero
}

void TestMotorTable::unknownNodeStaysUnbound()
{
    LoadMotorTable(writeFile("<M><Motor><ID>1</ID><Name>nosuchjoint</Name><InitAngle>90</InitAngle>"
                             "<Axis>1,0,0</Axis></Motor></M>")
                       .constData());
    MotorTable::instance().setSceneState(true, true);
    BindMotorNodes(m_scene->rootNode());
    // No node has the name "nosuchjoint", so the record stays unbound after binding.
    QVERIFY(!MotorTable::instance().records().front().node);
    m_reports.clear();
    HandleAngleChanged(1, 40, 0, eAnglePanelEdit);
    QCOMPARE(int(m_reports.size()), 1); // still reports
    // The angle is stored even though no node turns.
    QCOMPARE(GetMotorAngles().value(1), 40);
}

// Runs without a GUI application: the report target is a plain QObject, and nothing here draws.
QTEST_GUILESS_MAIN(TestMotorTable)
#include "tst_motortable.moc"
