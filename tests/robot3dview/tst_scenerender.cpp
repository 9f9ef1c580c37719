// Draws the shipped robot model offscreen with real OpenGL (run under Xvfb)
// and checks that the robot covers a plausible part of the picture.
// Qt's GL headers come before GLEW's (pulled in by the scene headers).
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtTest>

#include "CConfigs.h"
#include "CameraNavigation.h"
#include "FbxCamera.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "MotorTable.h"
#include "RobotScene.h"
#include "SceneCaches.h"
#include "TestSupport.h"

#include <memory>

// One GL context, offscreen surface and framebuffer are shared by all tests. initTestCase loads
// the scene once, and every test draws it through render() and inspects the pixels.
class TestSceneRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rendersRobot();
    void turnedJointChangesPicture();
    void highlightDrawsGreen();
    void sceneLightsKeepTheHeadlight();
    void headlightFollowsTheOrbitingCamera();

private:
    QImage render();
    // Fraction of pixels that differ from the clear colour, optionally with their bounding
    // rectangle.
    static double coverage(const QImage &img, QRect *bounds = nullptr);

    std::unique_ptr<mirvo::test::TempHome> m_home;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    // Combined depth/stencil so depth-tested drawing works in the offscreen buffer.
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 260;
};

void TestSceneRender::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
    CConfigs::instance(); // seeds the robot folder
    m_surface.create();
    // Without a current context no GL call can be made, so every test is skipped.
    if (!m_context.create() || !m_context.makeCurrent(&m_surface))
        QSKIP("no OpenGL context (run under Xvfb with GLX)");
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
    QVERIFY(m_fbo->bind());
    MotorTable::instance().reset();
    const QByteArray fbx = CConfigs::getLocalRobotPath("Mirvok7.fbx").toUtf8();
    const QByteArray xml = CConfigs::getLocalRobotPath("Mirvok7.xml").toUtf8();
    QVERIFY2(InitRobotScene(fbx.constData(), xml.constData(), nullptr, nullptr, 1), "OpenGL 1.5 is needed");
    // The framebuffer is bound again after InitRobotScene, before the first draw.
    m_fbo->bind(); // glewInit may not keep the binding
    ResizeRobotScene(kWidth, kHeight);
    DrawRobotScene(); // first frame: empty, imports the model
    QVERIFY(getRobotSceneContext());
    // Every later test relies on the model being imported here.
    QCOMPARE(getRobotSceneContext()->status, int(RobotSceneContext::Loaded));
}

void TestSceneRender::cleanupTestCase()
{
    // GL objects are released only while the context is current. The scene context is dropped
    // before the framebuffer.
    if (m_context.isValid() && m_context.makeCurrent(&m_surface)) {
        setRobotSceneContext(nullptr);
        m_fbo.reset();
        m_context.doneCurrent();
    }
    // Leaves the shared motor table as initTestCase found it.
    MotorTable::instance().reset();
}

QImage TestSceneRender::render()
{
    // The context is made current and the framebuffer rebound on every call, so a test that
    // touched either still draws into the framebuffer. glFinish completes drawing before toImage
    // reads the pixels.
    m_context.makeCurrent(&m_surface);
    m_fbo->bind();
    DrawRobotScene();
    glFinish();
    return m_fbo->toImage();
}

double TestSceneRender::coverage(const QImage &img, QRect *bounds)
{
    // The clear colour behind the robot.
    const QRgb background = qRgb(54, 54, 54);
    qint64 covered = 0;
    int minX = img.width(), minY = img.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // A pixel counts as covered when its summed channel difference exceeds 6. For example,
            // (61,54,54) gives 7 and counts, while (60,54,54) gives 6 and does not.
            if (qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background)) +
                    qAbs(qBlue(p) - qBlue(background)) >
                6) {
                ++covered;
                minX = qMin(minX, x);
                maxX = qMax(maxX, x);
                minY = qMin(minY, y);
                maxY = qMax(maxY, y);
            }
        }
    if (bounds)
        *bounds = covered ? QRect(QPoint(minX, minY), QPoint(maxX, maxY)) : QRect();
    return double(covered) / (img.width() * img.height());
}

void TestSceneRender::rendersRobot()
{
    const QImage img = render();
    // Setting MIRVO_RENDER_PNG saves the picture for inspection.
    const QByteArray save = qgetenv("MIRVO_RENDER_PNG");
    if (!save.isEmpty())
        img.save(QString::fromLocal8Bit(save));
    QRect box;
    const double part = coverage(img, &box);
    // The whole robot is in the picture, neither a speck nor a close-up.
    QVERIFY2(part > 0.05 && part < 0.6, qPrintable(QString::number(part)));
    // A covered pixel on the first or last row or column means the figure runs off the picture.
    QVERIFY2(box.top() > 0 && box.bottom() < kHeight - 1, "the robot is cut at the top or bottom");
    QVERIFY2(box.left() > 0 && box.right() < kWidth - 1, "the robot is cut at a side");
    // Standing figure: taller than wide, roughly centred.
    QVERIFY(box.height() > box.width());
    // The figure's centre must lie within 380 / 8 = 47 pixels of x = 190.
    QVERIFY(qAbs(box.center().x() - kWidth / 2) < kWidth / 8);
}

void TestSceneRender::turnedJointChangesPicture()
{
    const QImage before = render();
    // Raise the right arm sideways (servo 2, shoulder roll) by 80 degrees.
    HandleAngleChanged(2, 170, 0, eAnglePanelEdit);
    const QImage after = render();
    const QByteArray save = qgetenv("MIRVO_RENDER_PNG");
    if (!save.isEmpty())
        after.save(QString::fromLocal8Bit(save).replace(".png", "-arm.png"));
    QRect b1, b2;
    coverage(before, &b1);
    coverage(after, &b2);
    // The raised arm must widen the covered area by more than 10 pixels.
    QVERIFY2(b2.width() > b1.width() + 10, "a raised arm widens the figure");
    ResetMotorPose();
    // After ResetMotorPose the picture must match the first one pixel for pixel, so the turn
    // leaves no trace.
    QCOMPARE(render(), before);
}

void TestSceneRender::highlightDrawsGreen()
{
    RobotSceneContext *ctx = getRobotSceneContext();
    ctx->selectedNode = ctx->scene->findNode("lefthand3");
    QVERIFY(ctx->selectedNode);
    ctx->selectionMode = true;
    const QImage img = render();
    // Selection is cleared straight after drawing so later tests see normal materials.
    ctx->selectionMode = false;
    ctx->selectedNode = nullptr;
    int green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Strongly green pixels only: green above 120 with red and blue under 60.
            if (qGreen(p) > 120 && qRed(p) < 60 && qBlue(p) < 60)
                ++green;
        }
    QVERIFY2(green > 100, qPrintable(QString::number(green)));
    // The rest keeps its materials: the highlighted arm is a small part.
    QVERIFY(green < img.width() * img.height() / 10);
}

void TestSceneRender::sceneLightsKeepTheHeadlight()
{
    m_context.makeCurrent(&m_surface);
    const std::string path = (mirvo::test::sourceDir() + "/tests/robot3dview/data/Mirvok7_camlight.fbx").toStdString();
    // A context of its own, built from a test model kept in the source tree.
    auto ctx = std::make_unique<RobotSceneContext>(path, kWidth, kHeight, true, 1);
    QVERIFY(ctx->LoadModelFile());
    QCOMPARE(int(ctx->lightCaches.size()), 1);
    // GL_LIGHT0 stays the headlight; the file's light takes GL_LIGHT1.
    QCOMPARE(ctx->lightCaches.begin()->second->lightNumber(), GLenum(GL_LIGHT1));
    // Creating the file's light moved the counter on to GL_LIGHT2. Destroying the context must
    // give the number back, which the check after reset() confirms.
    QCOMPARE(LightCache::nextLightNumber(), GLenum(GL_LIGHT2));
    ctx.reset();
    QCOMPARE(LightCache::nextLightNumber(), GLenum(GL_LIGHT1));
}

// The robot seen from the side is lit as well as from the front: the
// headlight shines from the camera, wherever it has orbited to.
void TestSceneRender::headlightFollowsTheOrbitingCamera()
{
    // Mean grey level of every pixel not exactly equal to the clear colour, or 0 when there is
    // none. This is a stricter background test than coverage uses.
    auto litBrightness = [](const QImage &img) {
        const QRgb background = qRgb(54, 54, 54);
        qint64 sum = 0, count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (p == background)
                    continue;
                sum += qGray(p);
                ++count;
            }
        return count ? double(sum) / double(count) : 0.0;
    };
    const double front = litBrightness(render());
    fbx::Camera *camera = GetCurrentCamera(getRobotSceneContext()->scene.get());
    QVERIFY(camera);
    // A copy, so the camera can be restored for the tests that follow.
    const fbx::Camera saved = *camera;
    CameraOrbit(getRobotSceneContext()->scene.get(), camera->position, camera->roll, 90, 0);
    // The orbit must really have moved the camera, or comparing front and side would prove
    // nothing.
    QVERIFY(camera->position.x != saved.position.x || camera->position.z != saved.position.z);
    const QImage sideImage = render();
    const QByteArray save = qgetenv("MIRVO_RENDER_PNG");
    if (!save.isEmpty())
        sideImage.save(QString::fromLocal8Bit(save) + QStringLiteral(".side.png"));
    const double side = litBrightness(sideImage);
    *camera = saved;
    // From the side the robot must keep at least 60% of its front brightness.
    QVERIFY2(side > 0.6 * front, qPrintable(QStringLiteral("front %1, side %2").arg(front).arg(side)));
}

int main(int argc, char **argv)
{
    // A GUI application object is needed for the offscreen surface and the GL context.
    QGuiApplication app(argc, argv);
    TestSceneRender t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_scenerender.moc"
