#pragma once
// The 3D scene of the robot view: the scene context (one per process), its
// set-up on the GUI thread and the per-frame work in the render thread.
//
// InitRobotScene runs once with the GL context current; DrawRobotScene draws
// one frame and, on the first one, imports the model; ResizeRobotScene keeps
// the window size. Everything after InitRobotScene runs in the render thread.
#include "FbxMath.h"
#include "FontTexture.h"
#include "PickTable.h"

#include <QObject>
#include <QPoint>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fbx {
class Scene;
class Node;
class Mesh;
class SurfaceMaterial;
class Light;
class FileTexture;
} // namespace fbx

class MeshBufferCache;
class MaterialCache;
class LightCache;

struct RobotSceneContext
{
    enum Status { Unloaded = 0, MustBeLoaded = 1, Loaded = 2 };

    RobotSceneContext(const std::string &fileName, int width, int height, bool supportsBuffers, int pixelRatio,
                      bool makeGlObjects = true);
    ~RobotSceneContext();
    RobotSceneContext(const RobotSceneContext &) = delete;
    RobotSceneContext &operator=(const RobotSceneContext &) = delete;

    std::string fileName;
    int status = Unloaded;
    std::unique_ptr<fbx::Scene> scene;
    std::vector<fbx::Node *> cameras;
    double currentTime = 0.0;
    // Mouse and camera snapshot (picking and navigation).
    QPoint lastMousePosition;
    fbx::Vector3 cameraPosition, cameraInterest;
    double cameraRoll = 0.0;
    int cameraStatus = 0; // 0 idle, 1 orbit
    int shadingMode = 1;
    bool supportsBuffers = false;
    int zoomMode = 0;
    int windowWidth = 380;
    int windowHeight = 260;
    FontTexture fontTexture;
    // Selection (picking).
    fbx::Node *selectedNode = nullptr;
    double selectedPriority = 0.0;
    bool selectionMode = false;
    bool savedSelectionMode = false; // while the right button orbits
    // Nodes remembered during one pick walk (see ScenePicking.cpp).
    fbx::Node *rememberedD = nullptr, *rememberedE = nullptr, *rememberedF = nullptr;
    fbx::Node *rememberedA = nullptr, *rememberedB = nullptr, *rememberedC = nullptr;
    double pickedX = 0.0, pickedY = 0.0, pickedZ = 0.0; // world coordinates
    std::vector<PickRecord> pickTable;
    // Set by the mouse handling when the view should be drawn again now.
    bool redrawRequested = false;
    int pixelRatio = 1;
    bool makeGlObjects = true;
    std::string importError;
    // Why the model is not shown (missing, refused or damaged file); empty
    // while it is or may still be loaded.
    std::string loadError;

    // What drawing keeps per object (the FBX SDK's "user data").
    std::map<const fbx::Mesh *, std::unique_ptr<MeshBufferCache>> meshCaches;
    std::map<const fbx::SurfaceMaterial *, std::unique_ptr<MaterialCache>> materialCaches;
    std::map<const fbx::Light *, std::unique_ptr<LightCache>> lightCaches;
    std::map<const fbx::FileTexture *, unsigned int> textureNames; // GL texture names

    // Imports the model (status 1 only); true when it loaded.
    bool LoadModelFile();
    // Loads the TGA textures (three places tried), then the caches.
    void LoadTextures();
    void LoadCaches(fbx::Node *node);
};

// Set-up with the GL context current (GUI thread). widget receives
// SigUpdateNodeDate(const char*, float, float, TypeAngleChanged); display is
// kept for the smoothing signals. Returns the OpenGL 1.5 check.
bool InitRobotScene(const char *fbxPath, const char *xmlPath, QObject *widget, QObject *display, int pixelRatio);
// GLEW set-up, unpack alignment and clear colour; true with OpenGL 1.5.
bool InitGl();
void DrawRobotScene();
void ResizeRobotScene(int w, int h);

RobotSceneContext *getRobotSceneContext();
QObject *getRobotSceneDisplay();
// Replaces the process's scene context (tests; null ends it).
void setRobotSceneContext(std::unique_ptr<RobotSceneContext> context);
