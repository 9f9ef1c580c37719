// Camera navigation and view set-up arithmetic: lens zoom, orbit, pan,
// orthographic box and letterboxing.
#include "CameraNavigation.h"
#include "FbxCamera.h"
#include "FbxScene.h"

#include <QtTest>

#include <cmath>

class TestCameraNavigation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void zoomNarrowsFieldOfViewKeepingAperture();
    void zoomOutWidens();
    void orthographicZoomScales();
    void orbitTiltsAndTurns();
    void orbitOnlyForProducerPerspective();
    void panMovesEyeAndInterest_data();
    void panMovesEyeAndInterest();
    void orthographicBox();
    void letterbox();

private:
    std::unique_ptr<fbx::Scene> m_scene;
    fbx::Camera *perspective() { return m_scene->producerCamera("Producer Perspective"); }
};

// Absolute difference strictly below eps, which defaults to 1e-6.
static bool near(double a, double b, double eps = 1e-6)
{
    return std::fabs(a - b) < eps;
}

void TestCameraNavigation::init()
{
    // Runs before each test. orthographicScale() is assignable state that outlives a single test,
    // so it is set back to 178 here because the orthographic zoom test changes it.
    m_scene = std::make_unique<fbx::Scene>();
    m_scene->createProducerCameras();
    orthographicScale() = 178.0;
}

void TestCameraNavigation::zoomNarrowsFieldOfViewKeepingAperture()
{
    fbx::Camera *cam = perspective();
    const double w = cam->apertureWidth, h = cam->apertureHeight;
    double last = cam->fieldOfView;
    for (int i = 0; i < 5; ++i) {
        // Five zoom-in steps must each narrow the field of view, while both aperture sizes stay
        // exactly as they were.
        CameraZoom(m_scene.get(), +10, 0);
        QVERIFY(cam->fieldOfView < last);
        last = cam->fieldOfView;
    }
    QCOMPARE(cam->apertureWidth, w);
    QCOMPARE(cam->apertureHeight, h);
    // One step: the focal length of the old view on the aperture narrowed by 0.025.
    fbx::Camera c("c");
    // Focal length of the default camera before the single step.
    const double focal = fbx::Camera::focalLengthFromAngle(c.apertureHeight, c.fieldOfView);
    zoomCameraLens(c, 10);
    QVERIFY(near(c.fieldOfView, fbx::Camera::angleFromFocalLength(c.apertureHeight - 0.025, focal)));
}

void TestCameraNavigation::zoomOutWidens()
{
    const double before = perspective()->fieldOfView;
    CameraZoom(m_scene.get(), -10, 0);
    QVERIFY(perspective()->fieldOfView > before);
    // Other zoom modes do nothing.
    const double now = perspective()->fieldOfView;
    // Mode 1 leaves the field of view unchanged.
    CameraZoom(m_scene.get(), 10, 1);
    QCOMPARE(perspective()->fieldOfView, now);
}

void TestCameraNavigation::orthographicZoomScales()
{
    m_scene->setDefaultCameraName("Producer Front");
    CameraZoom(m_scene.get(), 10, 0);
    // On an orthographic view a +10 zoom scales by 0.8, giving 178 to 142.4. Then -10 divides by
    // 0.8, giving 142.4 back to 178.
    QVERIFY(near(orthographicScale(), 178.0 * 0.8));
    CameraZoom(m_scene.get(), -10, 0);
    QVERIFY(near(orthographicScale(), 178.0));
}

void TestCameraNavigation::orbitTiltsAndTurns()
{
    fbx::Camera *cam = perspective();
    cam->interestPosition = {0, 0, 0};
    const fbx::Vector3 start{0, 0, 100};
    // Mouse up by 10 pixels: the eye tilts 10 degrees about X.
    CameraOrbit(m_scene.get(), start, 0.0, 0, 10);
    // Either sign of y is accepted. The eye must still lie 100 from the interest at the origin,
    // with a tilt of 10 degrees.
    QVERIFY(near(cam->position.y, -100 * std::sin(10 * M_PI / 180), 1e-6) ||
            near(cam->position.y, 100 * std::sin(10 * M_PI / 180), 1e-6));
    QVERIFY(near(cam->position.length(), 100.0));
    const double tilt = std::asin(std::fabs(cam->position.y) / 100.0) * 180 / M_PI;
    QVERIFY(near(tilt, 10.0, 1e-6));
    // Mouse right by 10 pixels: the eye turns -10 degrees about Y.
    CameraOrbit(m_scene.get(), start, 0.0, 10, 0);
    // atan2(x, z) measures yaw from +Z. The start (0, 0, 100) gives 0, so -10 means the eye moved
    // toward -X.
    const double yaw = std::atan2(cam->position.x, cam->position.z) * 180 / M_PI;
    QVERIFY(near(yaw, -10.0, 1e-6));
    QVERIFY(near(cam->position.y, 0.0));
}

void TestCameraNavigation::orbitOnlyForProducerPerspective()
{
    m_scene->setDefaultCameraName("Producer Front");
    fbx::Camera *front = m_scene->producerCamera("Producer Front");
    const fbx::Vector3 before = front->position;
    // The front camera is not orbited. After that, a locked perspective camera is not orbited
    // either.
    CameraOrbit(m_scene.get(), before, 0.0, 10, 10);
    QCOMPARE(front->position.z, before.z);
    m_scene->setDefaultCameraName("Producer Perspective");
    perspective()->locked = true;
    const fbx::Vector3 p = perspective()->position;
    CameraOrbit(m_scene.get(), p, 0.0, 10, 10);
    QCOMPARE(perspective()->position.x, p.x);
}

void TestCameraNavigation::panMovesEyeAndInterest_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    // dX = 3, dY = 5
    QTest::newRow("top") << "Producer Top" << -3.0 << 0.0 << 5.0;
    QTest::newRow("bottom") << "Producer Bottom" << 3.0 << 0.0 << 5.0;
    QTest::newRow("front") << "Producer Front" << -3.0 << -5.0 << 0.0;
    QTest::newRow("back") << "Producer Back" << 3.0 << -5.0 << 0.0;
    QTest::newRow("right") << "Producer Right" << 0.0 << -5.0 << 3.0;
    QTest::newRow("left") << "Producer Left" << 0.0 << -5.0 << -3.0;
    // Level perspective camera looking down -Z: (dX, dY) negated.
    QTest::newRow("perspective") << "Producer Perspective" << -3.0 << -5.0 << 0.0;
}

void TestCameraNavigation::panMovesEyeAndInterest()
{
    QFETCH(QString, camera);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    m_scene->setDefaultCameraName(camera.toStdString());
    fbx::Camera *cam = m_scene->producerCamera(camera.toStdString());
    const fbx::Vector3 pos{0, 0, 100}, interest{0, 0, 0};
    CameraPan(m_scene.get(), pos, interest, 0.0, 3, 5);
    // Eye offset from pos and the absolute interest must be the same vector, so both move
    // together.
    QVERIFY(near(cam->position.x - pos.x, x) && near(cam->position.y - pos.y, y) && near(cam->position.z - pos.z, z));
    QVERIFY(near(cam->interestPosition.x, x) && near(cam->interestPosition.y, y) && near(cam->interestPosition.z, z));
}

void TestCameraNavigation::orthographicBox()
{
    fbx::Camera *cam = m_scene->producerCamera("Producer Front");
    cam->pixelRatio = 1.0;
    // With pixel ratio 1 and scale 178, a 200 x 400 window gives half-width 178 and half-height
    // 178 * 400 / 200 = 356. Swapping the window to 400 x 200 swaps the result.
    ViewSetup v = computeViewSetup(*cam, 200, 400);
    QVERIFY(v.orthographic);
    QVERIFY(near(v.left, -178) && near(v.right, 178));
    QVERIFY(near(v.bottom, -356) && near(v.top, 356));
    v = computeViewSetup(*cam, 400, 200);
    QVERIFY(near(v.left, -356) && near(v.right, 356) && near(v.bottom, -178) && near(v.top, 178));
}

void TestCameraNavigation::letterbox()
{
    fbx::Camera *cam = perspective();
    cam->aspectRatioMode = fbx::Camera::AspectRatioMode::FixedRatio;
    cam->aspectWidth = 1.0; // narrower than a 400 x 200 window
    // In a 400 x 200 window a fixed ratio of 1 gives a 200 x 200 viewport, centred at x = (400 -
    // 200) / 2 = 100.
    const ViewSetup v = computeViewSetup(*cam, 400, 200);
    QCOMPARE(v.viewportW, 200);
    QCOMPARE(v.viewportH, 200);
    QCOMPARE(v.viewportX, 100); // equal margins left and right
    QCOMPARE(v.viewportY, 0);
    cam->aspectWidth = 4.0; // wider: bars above and below
    const ViewSetup w = computeViewSetup(*cam, 400, 200);
    // Height drops to 100, centred at y = (200 - 100) / 2 = 50.
    QCOMPARE(w.viewportH, 100);
    QCOMPARE(w.viewportY, 50);
}

QTEST_APPLESS_MAIN(TestCameraNavigation)
#include "tst_cameranavigation.moc"
