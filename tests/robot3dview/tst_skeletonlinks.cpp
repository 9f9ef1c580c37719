// Skeleton joints of a rigged model are drawn as red links from each joint to
// its child, over the model; joints that are plain nodes draw nothing. The
// model (two joints, a skinned panel behind them) is written by the test and
// drawn offscreen with real OpenGL (run under Xvfb).
// Qt's GL headers come before GLEW's (pulled in by the scene headers).
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>
#include <QtTest>

#include "RobotScene.h"
#include "SkinnedModelFbx.h"

#include <fstream>
#include <memory>

class TestSkeletonLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linksAreDrawn_data();
    void linksAreDrawn();

private:
    QImage renderModel(const std::string &path);

    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QTemporaryDir m_dir;
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 260;
};

void TestSkeletonLinks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_surface.create();
    if (!m_context.create() || !m_context.makeCurrent(&m_surface))
        QSKIP("no OpenGL context (run under Xvfb with GLX)");
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
    QVERIFY(m_fbo->bind());
    QVERIFY2(InitGl(), "OpenGL 1.5 is needed");
}

void TestSkeletonLinks::cleanupTestCase()
{
    if (m_context.isValid() && m_context.makeCurrent(&m_surface)) {
        setRobotSceneContext(nullptr);
        m_fbo.reset();
        m_context.doneCurrent();
    }
}

QImage TestSkeletonLinks::renderModel(const std::string &path)
{
    m_context.makeCurrent(&m_surface);
    m_fbo->bind();
    glViewport(0, 0, kWidth, kHeight);
    setRobotSceneContext(std::make_unique<RobotSceneContext>(path, kWidth, kHeight, true, 1));
    DrawRobotScene(); // first frame: empty, imports the model
    if (!getRobotSceneContext() || getRobotSceneContext()->status != RobotSceneContext::Loaded)
        return QImage();
    DrawRobotScene();
    glFinish();
    return m_fbo->toImage();
}

void TestSkeletonLinks::linksAreDrawn_data()
{
    QTest::addColumn<QString>("jointClass");
    QTest::addColumn<bool>("link");
    QTest::newRow("limb nodes: a red link") << "LimbNode" << true;
    QTest::newRow("plain nodes: no link") << "Null" << false;
}

void TestSkeletonLinks::linksAreDrawn()
{
    QFETCH(QString, jointClass);
    QFETCH(bool, link);
    const std::string path = m_dir.filePath(jointClass + ".fbx").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        out << mirvo::test::twoBoneSkinnedFbx(jointClass.toStdString());
    }
    const QImage img = renderModel(path);
    QVERIFY2(!img.isNull(), getRobotSceneContext() ? getRobotSceneContext()->loadError.c_str() : "no scene");
    const QByteArray save = qgetenv("MIRVO_RENDER_PNG");
    if (!save.isEmpty())
        img.save(QString::fromLocal8Bit(save).replace(".png", "-" + jointClass + ".png"));

    // The panel is drawn (bluish) in both cases.
    int red = 0, panel = 0, top = kHeight, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 60 && qBlue(p) < 60) {
                ++red;
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            } else if (qBlue(p) > qRed(p) + 30) {
                ++panel;
            }
        }
    QVERIFY2(panel > 500, qPrintable(QString::number(panel)));
    if (!link) {
        QCOMPARE(red, 0);
        return;
    }
    // A vertical line of width 2 between the joints, 20 cm long: taller than
    // a few pixels and thin.
    QVERIFY2(red > 20, qPrintable(QString::number(red)));
    QVERIFY2(bottom - top > 20, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    QVERIFY2(red < 8 * (bottom - top + 1), qPrintable(QString::number(red)));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSkeletonLinks t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_skeletonlinks.moc"
