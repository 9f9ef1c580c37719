// Import time of the robot model and the time of one rendered frame.
//   bench_scene [--frames N] [--model PATH]
// Run the frame part under Xvfb (Mesa's software GL):
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_scene
// Goal: a frame under 10 ms.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "CConfigs.h"
#include "FbxImporter.h"
#include "MirvoRobotLog.h"
#include "MotorTable.h"
#include "RobotScene.h"

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption framesOpt("frames", "frames to draw", "N", "200");
    QCommandLineOption modelOpt("model", "model file", "PATH");
    parser.addOption(framesOpt);
    parser.addOption(modelOpt);
    parser.process(app);
    CConfigs::instance(); // seeds the robot folder
    MirvoRobotLog::getInstance()->setEnabled(false);
    const int frames = qMax(1, parser.value(framesOpt).toInt());
    const QString model = parser.isSet(modelOpt) ? parser.value(modelOpt) : CConfigs::getLocalRobotPath("Mirvok7.fbx");

    // Import alone, averaged.
    const int imports = 10;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < imports; ++i) {
        fbx::Importer importer;
        if (!importer.importFile(model.toStdString())) {
            std::printf("import failed: %s\n", importer.errorString().c_str());
            return 1;
        }
    }
    std::printf("import: %.2f ms per model (%d runs)\n", t.nsecsElapsed() / 1e6 / imports, imports);

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::printf("frame: no OpenGL context (run under Xvfb)\n");
        return 0;
    }
    QOpenGLFramebufferObject fbo(640, 480, QOpenGLFramebufferObject::CombinedDepthStencil);
    fbo.bind();
    const QByteArray fbx = model.toUtf8();
    const QByteArray xml = CConfigs::getLocalRobotPath("Mirvok7.xml").toUtf8();
    InitRobotScene(fbx.constData(), xml.constData(), nullptr, nullptr, 1);
    fbo.bind();
    ResizeRobotScene(640, 480);
    DrawRobotScene(); // imports
    glFinish();
    std::printf("renderer: %s\n", reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    // Turn a few joints each frame so the skinned covers are deformed.
    t.restart();
    for (int i = 0; i < frames; ++i) {
        HandleAngleChanged(2, 90 + i % 60, 0, eAngleManualData);
        HandleAngleChanged(9, 90 + i % 40, 0, eAngleManualData);
        DrawRobotScene();
        glFinish();
    }
    std::printf("frame: %.3f ms per frame at 640x480 (%d frames, goal < 10 ms)\n", t.nsecsElapsed() / 1e6 / frames,
                frames);
    setRobotSceneContext(nullptr);
    return 0;
}
