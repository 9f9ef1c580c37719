// The scene's import of the shipped model (without OpenGL): status, framing
// camera, textures found beside the model, every servo joint and pickable
// mesh at the place picking expects, and skin deformation by turned joints.
#include "CConfigs.h"
#include "CameraNavigation.h"
#include "FbxCamera.h"
#include "FbxMesh.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "MotorTable.h"
#include "RobotScene.h"
#include "SceneDraw.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

class TestSceneImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadsAndFramesFromTheFront();
    void textureFoundBesideModel();
    void pickableMeshesSelectServoJoints_data();
    void pickableMeshesSelectServoJoints();
    void pickWalkMeetsRememberingMeshesFirst();
    void turnedJointMovesItsSkinOnly();
    void missingModelStaysUnloaded();

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<RobotSceneContext> m_ctx;
};

void TestSceneImport::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance();
    MotorTable::instance().reset();
    m_ctx = std::make_unique<RobotSceneContext>(CConfigs::getLocalRobotPath("Mirvok7.fbx").toStdString(), 380, 260,
                                                false, 1, false);
    QCOMPARE(m_ctx->status, int(RobotSceneContext::MustBeLoaded));
    QVERIFY(m_ctx->fontTexture.valid());
    QVERIFY(m_ctx->LoadModelFile());
    QCOMPARE(m_ctx->status, int(RobotSceneContext::Loaded));
}

void TestSceneImport::cleanupTestCase()
{
    m_ctx.reset();
}

void TestSceneImport::loadsAndFramesFromTheFront()
{
    fbx::Camera *cam = GetCurrentCamera(m_ctx->scene.get());
    QVERIFY(cam);
    QCOMPARE(QString::fromStdString(cam->name()), QStringLiteral("Producer Perspective"));
    const fbx::BoundingBox box = m_ctx->scene->boundingBox();
    // Looking at the middle of the robot from its front (+Z), level.
    QVERIFY(cam->position.z > box.max.z);
    QVERIFY(std::fabs(cam->interestPosition.x - box.centre().x) < 0.5);
    QVERIFY(std::fabs(cam->interestPosition.y - box.centre().y) < 0.5);
    QVERIFY(std::fabs(cam->position.y - cam->interestPosition.y) < 1e-9);
    // The whole robot lies inside the view.
    const ViewSetup v = computeViewSetup(*cam, m_ctx->windowWidth, m_ctx->windowHeight);
    const double dist = cam->position.z - box.max.z;
    const double halfHeight = std::tan(v.fovY * M_PI / 360.0) * dist;
    QVERIFY(box.size().y / 2 < halfHeight);
    QVERIFY(box.size().y / 2 > halfHeight * 0.5); // and fills a good part of it
}

void TestSceneImport::textureFoundBesideModel()
{
    // The file names an absolute path of another machine plus a relative
    // name; the texture is found in the model's folder.
    QCOMPARE(int(m_ctx->textureNames.size()), 1);
    const fbx::FileTexture *t = m_ctx->textureNames.begin()->first;
    QCOMPARE(QString::fromStdString(t->bareFileName()), QStringLiteral("robot_face.tga"));
    QVERIFY(m_ctx->materialCaches.size() >= 6);
}

// Mesh name -> the servo joint that picking selects (n-th ancestor or a
// remembered ancestor of another mesh).
void TestSceneImport::pickableMeshesSelectServoJoints_data()
{
    QTest::addColumn<QString>("mesh");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("joint");
    const struct
    {
        const char *mesh;
        int depth;
        const char *joint;
    } rows[] = {{"Cylinder034", 1, "righthand3"}, {"Object039", 3, "righthand2"}, {"Object029", 1, "righthand1"},
                {"Cylinder036", 1, "lefthand3"},  {"Object148", 3, "lefthand2"},  {"Object147", 1, "lefthand1"},
                {"Object137", 4, "righthand1"},   {"Object138", 4, "lefthand1"},  {"Object123", 2, "rightleg2"},
                {"Object144", 1, "rightleg1"},    {"Object144", 6, "rightleg5"},  {"Object144", 5, "rightleg4"},
                {"Object144", 4, "rightleg3"},    {"Object064", 2, "leftleg5"},   {"Object065", 2, "leftleg4"},
                {"Object058", 2, "leftleg4"},     {"Object030", 1, "liftleg1"},   {"Object030", 2, "leftleg2"},
                {"Object030", 3, "leftleg3"}};
    for (const auto &r : rows)
        QTest::addRow("%s^%d", r.mesh, r.depth) << r.mesh << r.depth << r.joint;
}

void TestSceneImport::pickableMeshesSelectServoJoints()
{
    QFETCH(QString, mesh);
    QFETCH(int, depth);
    QFETCH(QString, joint);
    const fbx::Node *n = m_ctx->scene->findNode(mesh.toStdString());
    QVERIFY(n);
    QVERIFY(n->hasAttribute());
    for (int i = 0; i < depth && n; ++i)
        n = n->parent();
    QVERIFY(n);
    QCOMPARE(QString::fromStdString(n->name()), joint);
    QVERIFY(m_ctx->scene->findNode(mesh.toStdString())->globalBoundingBox().valid);
}

void TestSceneImport::pickWalkMeetsRememberingMeshesFirst()
{
    // Depth-first, a node before its children: the feet that remember their
    // ancestors come before the meshes that use them.
    std::vector<std::string> order;
    std::function<void(const fbx::Node *)> walk = [&](const fbx::Node *n) {
        order.push_back(n->name());
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    walk(m_ctx->scene->rootNode());
    auto at = [&](const char *name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    for (const char *user : {"Object122", "Object131", "Object128"})
        QVERIFY2(at("Object144") < at(user), user);
    for (const char *user : {"Object057", "Object049", "Object041"})
        QVERIFY2(at("Object030") < at(user), user);
}

void TestSceneImport::turnedJointMovesItsSkinOnly()
{
    fbx::Scene *scene = m_ctx->scene.get();
    fbx::Node *cover = scene->findNode("KneeCover_R");
    fbx::Node *other = scene->findNode("KneeCover_L");
    fbx::Node *knee = scene->findNode("rightleg3");
    QVERIFY(cover && other && knee && cover->mesh());
    const auto restCover = deformedControlPoints(*cover);
    const auto restOther = deformedControlPoints(*other);
    // At rest the skin is where it was modelled.
    for (size_t i = 0; i < restCover.size(); ++i)
        QVERIFY((restCover[i] - cover->mesh()->controlPoints()[i]).length() < 1e-9);

    const fbx::Matrix kneeBefore = knee->globalTransform();
    knee->setLclRotation({40, 0, 0});
    const fbx::Matrix turn = knee->globalTransform() * kneeBefore.inverse();
    const auto bent = deformedControlPoints(*cover);
    knee->setLclRotation({0, 0, 0});

    // Weights of the knee's cluster per control point.
    std::vector<double> w(restCover.size(), 0.0);
    for (const auto &skin : cover->mesh()->skins())
        for (const auto &c : skin.clusters)
            if (c.link == knee)
                for (size_t i = 0; i < c.indices.size(); ++i)
                    w[c.indices[i]] = c.weights[i];
    int moved = 0, kept = 0;
    for (size_t i = 0; i < bent.size(); ++i) {
        const fbx::Vector3 full = turn.transformPoint(restCover[i]);
        const fbx::Vector3 expected = full * w[i] + restCover[i] * (1.0 - w[i]);
        QVERIFY((bent[i] - expected).length() < 1e-6);
        if (w[i] == 1.0)
            ++moved;
        if (w[i] == 0.0)
            ++kept;
    }
    QVERIFY(moved > 0 && kept > 0);
    // The other knee is not touched.
    const auto otherNow = deformedControlPoints(*other);
    for (size_t i = 0; i < otherNow.size(); ++i)
        QVERIFY((otherNow[i] - restOther[i]).length() < 1e-12);
}

void TestSceneImport::missingModelStaysUnloaded()
{
    RobotSceneContext ctx(m_home->path().toStdString() + "/nothere.fbx", 380, 260, false, 1, false);
    QCOMPARE(ctx.status, int(RobotSceneContext::Unloaded));
    QVERIFY(!ctx.LoadModelFile());
    // A file that is there but is no model fails and stays unloaded.
    const QString junk = m_home->path() + "/junk.fbx";
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; FBX 7.4.0 project file\nnot really\n");
    f.close();
    RobotSceneContext bad(junk.toStdString(), 380, 260, false, 1, false);
    QCOMPARE(bad.status, int(RobotSceneContext::MustBeLoaded));
    QVERIFY(!bad.LoadModelFile());
    QCOMPARE(bad.status, int(RobotSceneContext::Unloaded));
}

QTEST_GUILESS_MAIN(TestSceneImport)
#include "tst_sceneimport.moc"
