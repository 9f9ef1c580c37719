/*
 * Owns the single scene context and drives its life. InitRobotScene loads the motor and pick
 * tables and builds the context, which only checks that the model file exists. The first
 * DrawRobotScene imports the model, loads its textures and caches, places and frames the camera,
 * then marks the model loaded and binds the motor nodes. The motor table's scene state is what
 * lets angle requests through, so it is set here at each step.
 */
#include "RobotScene.h"

#include "CConfigs.h"
#include "CameraNavigation.h"
#include "FbxImporter.h"
#include "FbxScene.h"
#include "InputFile.h"
#include "MotorTable.h"
#include "SceneCaches.h"
#include "SceneDraw.h"
#include "SceneGl.h"
#include "ScenePicking.h"
#include "TgaImage.h"
#include "TgaTexture.h"

#include <QFileInfo>

#include <cstdio>

namespace {
std::unique_ptr<RobotSceneContext> g_context;
QObject *g_display = nullptr;
} // namespace

RobotSceneContext::RobotSceneContext(const std::string &file, int width, int height, bool buffers, int ratio,
                                     bool makeGl)
    : fileName(file), supportsBuffers(buffers), windowWidth(width), windowHeight(height), pixelRatio(ratio),
      makeGlObjects(makeGl)
{
    // The font is loaded whether or not it is valid; a failure only prints a warning.
    fontTexture.load(CConfigs::getLocalRobotPath(QStringLiteral("FBX_ASCII_TEXTURE")), makeGlObjects);
    // The file is read on the first frame; here it only has to be there, as
    // a regular file (a FIFO would block the render thread for good).
    QString reason;
    if (inputfile::check(QString::fromStdString(fileName), inputfile::kAnySize, &reason)) {
        // Only this branch allows a later import. When the check fails, the status stays Unloaded
        // and loadError keeps the reason.
        status = MustBeLoaded;
    } else {
        loadError = reason.toStdString();
        std::printf("Error: Unable to open file %s\n", fileName.c_str());
    }
}

RobotSceneContext::~RobotSceneContext() = default;

bool RobotSceneContext::LoadModelFile()
{
    // Because the status becomes Loaded or Unloaded below, the import runs at most once for each
    // context.
    if (status != MustBeLoaded)
        return false;
    fbx::Importer importer;
    scene = importer.importFile(fileName);
    bool ok = false;
    if (!scene) {
        importError = importer.errorString();
        loadError = importError.empty() ? std::string("the file cannot be imported") : importError;
        std::printf("Error: failed to import %s: %s\n", fileName.c_str(), importError.c_str());
        status = Unloaded;
    } else {
        status = Loaded;
        // Scenes are brought to Y-up right-handed axes and centimetre units before the cameras are
        // placed, so framing works in one fixed system.
        if (scene->axisSystem() != fbx::AxisSystem::yUpRightHanded())
            scene->convertToYUp();
        if (scene->unitScaleFactor() != 1.0)
            scene->convertToCentimetres();
        cameras = scene->cameraNodes();
        LoadTextures();
        // The default camera shows the whole model from the front.
        placeDefaultCamera(scene.get(), windowWidth, windowHeight);
        ok = true;
    }
    // Framing: zoom in and pan from the snapshot taken after the zoom.
    if (scene)
        frameCurrentCamera(scene.get(), zoomMode, &cameraPosition, &cameraInterest, &cameraRoll);
    return ok;
}

void RobotSceneContext::LoadTextures()
{
    for (const auto &texture : scene->textures()) {
        const fbx::FileTexture *t = texture.get();
        // A texture that already has a GL name is skipped, which makes a repeated call cheap.
        if (textureNames.count(t))
            continue;
        const std::string &name = t->fileName();
        if (!hasTgaExtension(name)) {
            std::printf("Only TGA textures are supported now: %s\n", name.c_str());
            continue;
        }
        GLuint gl = 0;
        bool loaded = false;
        for (const std::string &candidate : t->lookupCandidates(fileName)) {
            // Candidates are tried in order and the first success wins. Without GL objects only
            // the file's existence is checked, and the stored name stays 0.
            if (makeGlObjects ? LoadTgaTexture(candidate, &gl) : QFileInfo::exists(QString::fromStdString(candidate))) {
                loaded = true;
                break;
            }
        }
        if (!loaded) {
            std::printf("Failed to load texture file: %s\n", name.c_str());
            continue;
        }
        // A texture that failed or was skipped gets no entry here, so the material caches cannot
        // look it up.
        textureNames[t] = gl;
    }
    LoadCaches(scene->rootNode());
}

void RobotSceneContext::LoadCaches(fbx::Node *node)
{
    for (int i = 0; i < node->materialCount(); ++i) {
        const fbx::SurfaceMaterial *m = node->material(i);
        if (materialCaches.count(m))
            continue;
        auto cache = std::make_unique<MaterialCache>();
        // A cache is stored only when its initialize call succeeds, so a failed one is tried again
        // by the next node that uses the same object. Material caches are built even without GL
        // objects.
        if (cache->initialize(*m, textureNames))
            materialCaches[m] = std::move(cache);
    }
    if (node->mesh() && supportsBuffers && makeGlObjects && !meshCaches.count(node->mesh())) {
        auto cache = std::make_unique<MeshBufferCache>();
        if (cache->initialize(*node->mesh()))
            meshCaches[node->mesh()] = std::move(cache);
    }
    if (node->light() && makeGlObjects && !lightCaches.count(node->light())) {
        auto cache = std::make_unique<LightCache>();
        if (cache->initialize(*node->light()))
            lightCaches[node->light()] = std::move(cache);
    }
    for (int i = 0; i < node->childCount(); ++i)
        LoadCaches(node->child(i));
}

bool InitGl()
{
    const GLenum err = glewInit();
    if (err != GLEW_OK) {
        std::printf("GLEW Error: %s\n", reinterpret_cast<const char *>(glewGetErrorString(err)));
        return false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glClearColor(0.2117647f, 0.2117647f, 0.2117647f, 1.0f);
    // Clear colour and unpack alignment are set even when the version check then fails.
    if (GLEW_VERSION_1_5)
        return true;
    std::printf("The OpenGL version should be at least 1.5 to display shaded scene!\n");
    return false;
}

bool InitRobotScene(const char *fbxPath, const char *xmlPath, QObject *widget, QObject *display, int pixelRatio)
{
    MotorTable &table = MotorTable::instance();
    // The report target must be set before LoadMotorTable, because that call reports each motor's
    // initial angle.
    table.setReportTarget(widget);
    g_display = display;
    LoadMotorTable(xmlPath);
    const bool gl = InitGl();
    // The OpenGL 1.5 result becomes supportsBuffers, so mesh buffer caches are only made when it
    // passed. 380 x 260 is the starting window size.
    g_context = std::make_unique<RobotSceneContext>(fbxPath ? fbxPath : "", 380, 260, gl, pixelRatio);
    LoadPickTable(xmlPath);
    table.setPickAngleSink(SetPickLatestAngle);
    // The scene exists but no model is loaded yet, so ChangeMotorAngle drops requests until the
    // first frame has imported the model.
    table.setSceneState(true, false);
    return gl;
}

void DrawRobotScene()
{
    RobotSceneContext *ctx = g_context.get();
    if (!ctx)
        return;
    // The frame is drawn before the import, so the first frame is drawn without the model.
    DrawFrame(*ctx);
    if (ctx->status == RobotSceneContext::MustBeLoaded) {
        // Binding the nodes also turns each joint to its stored angle, so angles that arrived
        // before the import are shown.
        if (ctx->LoadModelFile()) {
            MotorTable::instance().setSceneState(true, true);
            BindMotorNodes(ctx->scene->rootNode());
        }
    }
}

void ResizeRobotScene(int w, int h)
{
    RobotSceneContext *ctx = g_context.get();
    if (!ctx)
        return;
    // The stored size feeds later view set-ups and camera placement.
    glViewport(0, 0, w, h);
    ctx->windowWidth = w;
    ctx->windowHeight = h;
}

RobotSceneContext *getRobotSceneContext()
{
    return g_context.get();
}

QObject *getRobotSceneDisplay()
{
    return g_display;
}

void setRobotSceneContext(std::unique_ptr<RobotSceneContext> context)
{
    g_context = std::move(context);
    // The scene state follows the new context: none, present but not loaded, or loaded.
    const bool loaded = g_context && g_context->status == RobotSceneContext::Loaded;
    MotorTable::instance().setSceneState(g_context != nullptr, loaded);
}
