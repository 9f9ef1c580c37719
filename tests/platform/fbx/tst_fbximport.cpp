// Our scene layer over Assimp: the robot model's node tree with folded
// helper nodes, editable local rotations, skins, materials, cameras, and the
// unit and axis variants converted to the same robot.
#include "FbxImporter.h"
#include "FbxScene.h"
#include "SkinnedModelFbx.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// The shipped robot model that initTestCase imports into m_scene; repeatedNodeNameIsRefused and
// skinIndexPastTheMeshIsRefused read its raw bytes.
std::string modelPath()
{
    return (mirvo::test::sourceDir() + "/resources/robot/Mirvok7.fbx").toStdString();
}
// Variant files of the same robot, written with other units, axes or extra content.
std::string variantPath(const char *name)
{
    return (mirvo::test::sourceDir() + "/tests/robot3dview/data/" + name).toStdString();
}

// Compares by the Euclidean length of the difference, so the tolerance bounds the whole offset and
// not each axis separately.
bool near(const fbx::Vector3 &a, const fbx::Vector3 &b, double eps = 1e-4)
{
    return (a - b).length() < eps;
}

// Imports the file, then converts the axes to Y-up and then the units to centimetres. A failed
// import returns null and skips both conversions.
std::unique_ptr<fbx::Scene> importConverted(const std::string &path)
{
    fbx::Importer importer;
    auto scene = importer.importFile(path);
    if (scene) {
        scene->convertToYUp();
        scene->convertToCentimetres();
    }
    return scene;
}

} // namespace

// Most tests read the single scene imported in initTestCase. Tests that rotate joints on it set
// them back to zero, because later tests expect the rest pose.
class TestFbxImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nodeTree();
    void noHelperNodesRemain();
    void localRotationIsEditable();
    void meshesAndMaterials();
    void skinWeightsSumToOne();
    void variantsMatchTheModel_data();
    void variantsMatchTheModel();
    void geometricOffsetStaysOnTheMesh();
    void camerasAndLights();
    void skeletonJointsBecomeSkeletonNodes_data();
    void skeletonJointsBecomeSkeletonNodes();
    void textureLookupOrder_data();
    void textureLookupOrder();
    void eulerRoundTrip_data();
    void eulerRoundTrip();
    void badInputFails();
    void repeatedNodeNameIsRefused();
    void skinIndexPastTheMeshIsRefused();

private:
    // The shipped model, imported once without conversion and shared by all tests as the
    // reference.
    std::unique_ptr<fbx::Scene> m_scene;
};

// A failure here stops the whole run, since every later test dereferences m_scene.
void TestFbxImport::initTestCase()
{
    fbx::Importer importer;
    m_scene = importer.importFile(modelPath());
    QVERIFY2(m_scene, importer.errorString().c_str());
}

void TestFbxImport::nodeTree()
{
    fbx::Node *root = m_scene->rootNode();
    // The root holds exactly one child, the model node "Mirvo", under which the joint chains hang.
    QCOMPARE(root->childCount(), 1);
    QCOMPARE(QString::fromStdString(root->child(0)->name()), QStringLiteral("Mirvo"));
    // Chains of the servo joints, from the body outwards.
    const std::vector<std::vector<const char *>> chains = {
        {"body", "righthand3", "righthand2", "righthand1"},
        {"body", "lefthand3", "lefthand2", "lefthand1"},
        {"body", "rightleg5", "rightleg4", "rightleg3", "rightshin", "rightleg2", "rightleg1"},
        {"body", "leftleg5", "leftleg4", "leftleg3", "leftleg2", "liftleg1"}};
    // Each joint's parent must be the entry before it in its chain, which checks the tree from the
    // body outwards.
    for (const auto &chain : chains)
        for (size_t i = 1; i < chain.size(); ++i) {
            fbx::Node *n = m_scene->findNode(chain[i]);
            QVERIFY2(n, chain[i]);
            QCOMPARE(QString::fromStdString(n->parent()->name()), QString::fromLatin1(chain[i - 1]));
            QVERIFY(!n->hasAttribute()); // joints carry nothing
        }
    // Joint positions in the rest pose (centimetres, Y up, feet at 0).
    QVERIFY(near(m_scene->findNode("rightleg5")->globalTransform().translationPart(), {-3.5, 23, 0}));
    // Positions are read from the global transform, so they also verify every parent transform on
    // the way up.
    QVERIFY(near(m_scene->findNode("lefthand1")->globalTransform().translationPart(), {10.5, 24.5, 0}));
    // Feet stand at y 0 and the top of the robot lies between 40 and 50 cm.
    const fbx::BoundingBox box = m_scene->boundingBox();
    QVERIFY(box.valid);
    QVERIFY(std::fabs(box.min.y) < 1e-9);
    QVERIFY(box.max.y > 40 && box.max.y < 50);
}

// Both variants are imported raw, without conversion. The recursive walk fails on any node whose
// name still contains the Assimp helper marker, which means such nodes must have been folded into
// their neighbours.
void TestFbxImport::noHelperNodesRemain()
{
    for (const char *file : {"Mirvok7_geometric.fbx", "Mirvok7_zup.fbx"}) {
        fbx::Importer importer;
        auto scene = importer.importFile(variantPath(file));
        QVERIFY(scene);
        std::function<void(const fbx::Node *)> walk = [&](const fbx::Node *n) {
            QVERIFY2(n->name().find("$AssimpFbx$") == std::string::npos, n->name().c_str());
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i));
        };
        walk(scene->rootNode());
    }
}

// Sets a 90° Z rotation on the elbow and resets it to zero at the end, so that the shared scene is
// back in its rest pose for later tests.
void TestFbxImport::localRotationIsEditable()
{
    fbx::Node *elbow = m_scene->findNode("righthand1");
    fbx::Node *hand = m_scene->findNode("Object137");
    const fbx::Vector3 elbowPos = elbow->globalTransform().translationPart();
    const fbx::Vector3 handPos = hand->globalTransform().translationPart();
    elbow->setLclRotation({0, 0, 90});
    // The hand swings about the elbow; the elbow stays.
    QVERIFY(near(elbow->globalTransform().translationPart(), elbowPos));
    const fbx::Vector3 d = handPos - elbowPos;
    const fbx::Vector3 turned = hand->globalTransform().translationPart() - elbowPos;
    // A 90° turn about Z maps the offset (dx, dy, dz) to (-dy, dx, dz); an offset of (0, -5, 0)
    // becomes (5, 0, 0).
    QVERIFY(near(turned, {-d.y, d.x, d.z}));
    // The stored Euler value is returned exactly as set, not recovered from the matrix.
    QCOMPARE(elbow->lclRotation().z, 90.0);
    elbow->setLclRotation({0, 0, 0});
    QVERIFY(near(hand->globalTransform().translationPart(), handPos));
}

// Torso materials are assigned per polygon. Of its 12 polygons, exactly the 2 triangles of the
// front face use slot 1. Normals and UVs are stored per control point.
void TestFbxImport::meshesAndMaterials()
{
    // The torso uses two materials, mapped by polygon.
    fbx::Node *torso = m_scene->findNode("Object001");
    QVERIFY(torso && torso->mesh());
    QCOMPARE(torso->materialCount(), 2);
    QCOMPARE(torso->mesh()->materialMapping(), fbx::MappingMode::ByPolygon);
    int slot1 = 0;
    // Adding the boolean s == 1 counts the polygons that use slot 1.
    for (int s : torso->mesh()->polygonMaterials())
        slot1 += s == 1;
    QCOMPARE(slot1, 2); // the front face as two triangles
    QCOMPARE(torso->mesh()->polygonCount(), 12);
    QCOMPARE(torso->mesh()->normalMapping(), fbx::MappingMode::ByControlPoint);
    QCOMPARE(torso->mesh()->uvMapping(), fbx::MappingMode::ByControlPoint);
    // Material colours and factors as written.
    const fbx::SurfaceMaterial *shell = torso->material(0);
    QCOMPARE(QString::fromStdString(shell->name()), QStringLiteral("Shell"));
    // Diffuse colour is compared within 1e-5, while the specular factor must be exactly 0.5.
    QVERIFY(near(shell->colour("DiffuseColor"), {0.92, 0.92, 0.90}, 1e-5));
    QCOMPARE(shell->number("SpecularFactor"), 0.5);
    // The head shell is textured.
    fbx::Node *head = m_scene->findNode("HeadShell");
    QVERIFY(head->material(0)->texture("DiffuseColor"));
    // The scene holds exactly one texture, the head shell's diffuse map.
    QCOMPARE(int(m_scene->textures().size()), 1);
}

// Each of the four cover meshes has two clusters. Summing every cluster's weights per control
// point must give 1 within 1e-6, so a control point left unweighted (sum 0) also fails.
void TestFbxImport::skinWeightsSumToOne()
{
    int skinned = 0;
    for (const char *name : {"KneeCover_R", "KneeCover_L", "ElbowCover_R", "ElbowCover_L"}) {
        fbx::Node *n = m_scene->findNode(name);
        QVERIFY(n && n->mesh());
        const fbx::Mesh &mesh = *n->mesh();
        QCOMPARE(mesh.clusterCount(), 2);
        std::vector<double> sum(mesh.controlPointCount(), 0.0);
        int blended = 0;
        for (const auto &skin : mesh.skins())
            for (const auto &c : skin.clusters) {
                QVERIFY(c.link);
                // Binding transforms: the mesh at the origin, the link where it stands.
                QVERIFY(c.transform.isIdentity(1e-9));
                // The link matrix is compared with the joint's current global transform. This
                // holds only while the shared scene is in its rest pose.
                QVERIFY(c.transformLink.fuzzyEquals(c.link->globalTransform(), 1e-9));
                for (size_t i = 0; i < c.indices.size(); ++i) {
                    sum[c.indices[i]] += c.weights[i];
                    // Counts weights strictly between 0 and 1, which requires at least one control
                    // point per mesh to be shared by both bones.
                    blended += c.weights[i] > 0.0 && c.weights[i] < 1.0;
                }
            }
        for (double s : sum)
            QVERIFY(std::fabs(s - 1.0) < 1e-6);
        QVERIFY(blended > 0);
        // The counter shows that the loop ran through all four meshes.
        ++skinned;
    }
    QCOMPARE(skinned, 4);
}

// The converts column states whether the raw file differs from the shipped model in axis system or
// unit scale, which means conversion must change it.
void TestFbxImport::variantsMatchTheModel_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("converts");
    QTest::newRow("metres") << "Mirvok7_metres.fbx" << true;
    QTest::newRow("z up") << "Mirvok7_zup.fbx" << true;
    QTest::newRow("geometric") << "Mirvok7_geometric.fbx" << false;
    QTest::newRow("camera and light") << "Mirvok7_camlight.fbx" << false;
}

void TestFbxImport::variantsMatchTheModel()
{
    QFETCH(QString, file);
    QFETCH(bool, converts);
    fbx::Importer importer;
    auto raw = importer.importFile(variantPath(file.toLatin1().constData()));
    QVERIFY(raw);
    // Checks the raw import: the axis system differs from Y-up right-handed, or the unit scale is
    // not 1, exactly when the row says it converts.
    QCOMPARE(raw->axisSystem() != fbx::AxisSystem::yUpRightHanded() || raw->unitScaleFactor() != 1.0, converts);
    auto scene = importConverted(variantPath(file.toLatin1().constData()));
    QVERIFY(scene);
    // Same size and orientation as the shipped model after conversion.
    const fbx::BoundingBox a = m_scene->boundingBox(), b = scene->boundingBox();
    QVERIFY(near(a.min, b.min, 1e-3) && near(a.max, b.max, 1e-3));
    for (const char *name : {"righthand1", "liftleg1", "HeadShell", "Object144"}) {
        QVERIFY(near(m_scene->findNode(name)->globalTransform().translationPart(),
                     scene->findNode(name)->globalTransform().translationPart(), 1e-3));
        // Nodes without geometry give an invalid box; for those only the validity flag is
        // compared.
        const fbx::BoundingBox m1 = m_scene->findNode(name)->globalBoundingBox();
        const fbx::BoundingBox m2 = scene->findNode(name)->globalBoundingBox();
        QCOMPARE(m1.valid, m2.valid);
        if (m1.valid)
            QVERIFY(near(m1.min, m2.min, 1e-3) && near(m1.max, m2.max, 1e-3));
    }
    // A turned joint moves the same way.
    scene->findNode("righthand2")->setLclRotation({0, 0, 45});
    m_scene->findNode("righthand2")->setLclRotation({0, 0, 45});
    // The comparison is stored before the shared scene's joint is reset. A failing check therefore
    // cannot leave m_scene rotated for later tests.
    const bool same = near(m_scene->findNode("Object137")->globalTransform().translationPart(),
                           scene->findNode("Object137")->globalTransform().translationPart(), 1e-3);
    m_scene->findNode("righthand2")->setLclRotation({0, 0, 0});
    QVERIFY(same);
}

// The raw geometric variant keeps the body's offset (0.5, 1, -0.75) on the mesh only.
void TestFbxImport::geometricOffsetStaysOnTheMesh()
{
    fbx::Importer importer;
    auto scene = importer.importFile(variantPath("Mirvok7_geometric.fbx"));
    QVERIFY(scene);
    fbx::Node *body = scene->findNode("body");
    QVERIFY(body->mesh());
    QVERIFY(!body->geometricOffset().isIdentity());
    QVERIFY(near(body->geometricOffset().translationPart(), {0.5, 1.0, -0.75}));
    // Its children are placed as without the offset.
    QVERIFY(near(scene->findNode("rightleg5")->globalTransform().translationPart(), {-3.5, 23, 0}));
    QCOMPARE(body->childCount(), m_scene->findNode("body")->childCount());
}

// Rows give the FBX class the joints are written with: LimbNode joints should become skeleton
// nodes, and Null joints should stay plain.
void TestFbxImport::skeletonJointsBecomeSkeletonNodes_data()
{
    QTest::addColumn<QString>("jointClass");
    QTest::addColumn<bool>("skeleton");
    QTest::newRow("limb nodes") << "LimbNode" << true;
    QTest::newRow("plain nodes") << "Null" << false;
}

// A rigged model's joints come out as skeleton nodes (limb nodes) with their
// chain intact; the skinned mesh stays a mesh bound to them. Joints that the
// file declares as plain nodes (as the robot's are) stay plain nodes.
void TestFbxImport::skeletonJointsBecomeSkeletonNodes()
{
    QFETCH(QString, jointClass);
    QFETCH(bool, skeleton);
    // The two-bone file is generated in memory and read with an explicit "fbx" format hint. Bone2
    // ends at y 20 whichever class the joints carry, and the panel stays a mesh with two clusters.
    const std::string text = mirvo::test::twoBoneSkinnedFbx(jointClass.toStdString());
    fbx::Importer importer;
    auto scene = importer.importMemory(text.data(), text.size(), "fbx");
    QVERIFY2(scene, importer.errorString().c_str());
    fbx::Node *bone1 = scene->findNode("bone1");
    fbx::Node *bone2 = scene->findNode("bone2");
    QVERIFY(bone1 && bone2);
    QCOMPARE(bone2->parent(), bone1);
    const fbx::AttributeType expected = skeleton ? fbx::AttributeType::Skeleton : fbx::AttributeType::None;
    QCOMPARE(bone1->attributeType(), expected);
    QCOMPARE(bone2->attributeType(), expected);
    if (skeleton) {
        QCOMPARE(bone1->skeletonType(), fbx::SkeletonType::LimbNode);
        QCOMPARE(bone2->skeletonType(), fbx::SkeletonType::LimbNode);
    }
    QVERIFY(near(bone2->globalTransform().translationPart(), {0, 20, 0}));

    fbx::Node *panel = scene->findNode("panel");
    QVERIFY(panel && panel->mesh());
    QCOMPARE(panel->attributeType(), fbx::AttributeType::Mesh);
    QCOMPARE(panel->mesh()->clusterCount(), 2);

    // The robot's joints are plain nodes: no skeleton node in the robot.
    auto robot = importer.importFile(modelPath());
    QVERIFY(robot);
    std::function<int(const fbx::Node *)> skeletons = [&](const fbx::Node *n) {
        int count = n->attributeType() == fbx::AttributeType::Skeleton ? 1 : 0;
        for (int i = 0; i < n->childCount(); ++i)
            count += skeletons(n->child(i));
        return count;
    };
    QCOMPARE(skeletons(robot->rootNode()), 0);
}

// The camera-and-light variant is read with conversion, so the camera position and interest are in
// Y-up centimetres.
void TestFbxImport::camerasAndLights()
{
    auto scene = importConverted(variantPath("Mirvok7_camlight.fbx"));
    QVERIFY(scene);
    QCOMPARE(int(scene->cameraNodes().size()), 1);
    fbx::Camera *cam = scene->cameraNodes().front()->camera();
    QCOMPARE(QString::fromStdString(cam->name()), QStringLiteral("Camera001"));
    QVERIFY(std::fabs(cam->fieldOfView - 30.0) < 1e-4);
    QVERIFY(near(cam->position, {0, 20, 150}));
    // It looks at the robot (towards -Z).
    QVERIFY(cam->interestPosition.z < cam->position.z);
    // Records: the file's camera, then with the producer cameras.
    QCOMPARE(int(scene->cameras().size()), 1);
    scene->createProducerCameras();
    // The camera count goes from 1 to 8, and every name in kProducerNames must resolve to a
    // producer camera.
    QCOMPARE(int(scene->cameras().size()), 8);
    for (const char *name : fbx::Scene::kProducerNames)
        QVERIFY(scene->producerCamera(name));
    QCOMPARE(int(scene->lights().size()), 1);
    const fbx::Light *light = scene->lights().front().get();
    // The one light is a point light, attached to a node, next to an ambient colour of 0.2 grey.
    QCOMPARE(light->type, fbx::Light::Type::Point);
    QVERIFY(near(light->colour, {1, 0.9, 0.8}));
    QVERIFY(light->node());
    QVERIFY(near(scene->ambientColour(), {0.2, 0.2, 0.2}));
}

// Candidates come in a fixed order: the stored path as written, then a relative path resolved
// under the model's folder with backslashes turned into slashes, then the bare file name in that
// folder. Absolute and bare paths skip the middle step.
void TestFbxImport::textureLookupOrder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("candidates");
    const QString model = "/models/robot/Mirvok7.fbx";
    QTest::newRow("relative") << "tex/face.tga"
                              << QStringList{"tex/face.tga", "/models/robot/tex/face.tga", "/models/robot/face.tga"};
    QTest::newRow("windows relative") << "tex\\face.tga"
                                      << QStringList{"tex\\face.tga", "/models/robot/tex/face.tga",
                                                     "/models/robot/face.tga"};
    QTest::newRow("absolute elsewhere") << "D:\\art\\face.tga"
                                        << QStringList{"D:\\art\\face.tga", "/models/robot/face.tga"};
    QTest::newRow("bare") << "face.tga" << QStringList{"face.tga", "/models/robot/face.tga"};
}

void TestFbxImport::textureLookupOrder()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, candidates);
    const fbx::FileTexture t(stored.toStdString());
    QStringList got;
    // The model folder is taken from the model file path passed here.
    for (const auto &c : t.lookupCandidates("/models/robot/Mirvok7.fbx"))
        got << QString::fromStdString(c);
    QCOMPARE(got, candidates);
}

// The middle angle stays within ±90°, where the XYZ decomposition is unique. The outer angles 170
// and -120 in the "large" row must therefore come back unchanged.
void TestFbxImport::eulerRoundTrip_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("x") << 30.0 << 0.0 << 0.0;
    QTest::newRow("mixed") << 10.0 << -20.0 << 35.0;
    QTest::newRow("large") << 170.0 << 80.0 << -120.0;
}

void TestFbxImport::eulerRoundTrip()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    const fbx::Matrix m = fbx::Matrix::rotationXYZ({x, y, z});
    const fbx::Vector3 e = m.eulerXYZ();
    // The angles must survive matrix and back within 1e-9, so rotationXYZ and eulerXYZ follow one
    // convention.
    QVERIFY(near(e, {x, y, z}, 1e-9));
}

void TestFbxImport::badInputFails()
{
    fbx::Importer importer;
    // A missing file fails and leaves a non-empty error string.
    QVERIFY(!importer.importFile("/no/such/model.fbx"));
    QVERIFY(!importer.errorString().empty());
    const QByteArray junk("; FBX 7.4.0 project file\nObjects: { Model: 1, \"Model::x\", \"Mesh\" {");
    // A truncated ASCII FBX header fails from memory, and so does a null buffer of size 0.
    QVERIFY(!importer.importMemory(junk.constData(), size_t(junk.size())));
    QVERIFY(!importer.importMemory(nullptr, 0));
}

void TestFbxImport::repeatedNodeNameIsRefused()
{
    // Two model nodes of one name make the model reader free a node twice: the
    // file is refused with the name before it gets there, from memory and from disk.
    QFile source(QString::fromStdString(modelPath()));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Renames model 1000050 from lefthand1 to lefthand2, so that two model nodes share a name. The
    // two contains checks make sure the edit really happens.
    QByteArray model = source.readAll();
    const QByteArray first("Model: 1000050, \"Model::lefthand1\"");
    QVERIFY(model.contains(first));
    QVERIFY(model.contains("\"Model::lefthand2\""));
    model.replace(first, "Model: 1000050, \"Model::lefthand2\"");

    fbx::Importer importer;
    QVERIFY(!importer.importMemory(model.constData(), size_t(model.size())));
    // The error must name the repeated node.
    QVERIFY(importer.errorString().find("lefthand2") != std::string::npos);

    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("Mirvok7.fbx")));
    // The same bytes are written to disk, so that importFile is refused in the same way as
    // importMemory.
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(model) == model.size());
    copy.close();
    QVERIFY(!importer.importFile(copy.fileName().toStdString()));
    QVERIFY(importer.errorString().find("lefthand2") != std::string::npos);
}

// No application object is created; none of these tests needs one.
QTEST_APPLESS_MAIN(TestFbxImport)
#include "tst_fbximport.moc"

void TestFbxImport::skinIndexPastTheMeshIsRefused()
{
    // A skin cluster naming a vertex the mesh does not have trips the model
    // library's own consistency check, which would end the process: the
    // file is refused with a reason instead, and the next file reads.
    QFile source(QString::fromStdString(modelPath()));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    QByteArray model = original;
    // Finds the first cluster index array and, after it, the text ",26,27,". It is replaced by
    // ",2,627," of the same 7 bytes, so the element count and the rest of the file stay aligned
    // and only the index values change.
    const int cluster = model.indexOf("Indexes: *");
    QVERIFY(cluster > 0);
    const int at = model.indexOf(",26,27,", cluster);
    QVERIFY(at > cluster);
    model.replace(at, 7, ",2,627,");

    fbx::Importer importer;
    QVERIFY(!importer.importMemory(model.constData(), size_t(model.size())));
    // The reason must contain "not consistent". Reading the unmodified bytes afterwards with the
    // same importer shows that it stays usable after a refusal.
    QVERIFY2(importer.errorString().find("not consistent") != std::string::npos, importer.errorString().c_str());
    QVERIFY(importer.importMemory(original.constData(), size_t(original.size())));
}
