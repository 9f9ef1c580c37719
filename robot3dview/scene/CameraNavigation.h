#pragma once
// The scene's current camera, the view it sets up for a window, and the
// navigation that the mouse and the import apply to it (orbit, lens zoom,
// pan). Pure arithmetic on the scene's camera records; the OpenGL side is
// SetCamera (SceneCamera.h).
#include "FbxMath.h"

namespace fbx {
class Camera;
class Scene;
} // namespace fbx

// The orthographic scale, process-wide, 178 at start.
double &orthographicScale();

// The producer camera named by the scene's default camera, else the file's
// camera of that name, else none.
fbx::Camera *GetCurrentCamera(fbx::Scene *scene);

// Camera for drawing: as GetCurrentCamera, creating the producer cameras
// first when none exists, and falling back to the producer perspective one.
fbx::Camera *resolveDrawingCamera(fbx::Scene *scene);

struct ViewSetup
{
    fbx::Vector3 eye, centre, up;
    double nearPlane = 1.0, farPlane = 1000.0;
    bool orthographic = false;
    double left = -1, right = 1, bottom = -1, top = 1; // orthographic box
    double fovY = 40.0, aspect = 1.0;                  // perspective
    double filmShiftX = 0.0, filmShiftY = 0.0;         // projection translation
    int viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
};

// The view of a camera in a window of w x h pixels (a file camera is first
// brought up to date with its node).
ViewSetup computeViewSetup(fbx::Camera &camera, int w, int h);

// Lens zoom (the only zoom mode): orthographic cameras scale by 0.8 / 1.25,
// perspective cameras narrow or widen the field of view; apertures stay.
void CameraZoom(fbx::Scene *scene, int step, int zoomMode);
void zoomCameraLens(fbx::Camera &camera, int step);
// Orbit of the producer perspective camera about its interest point, from a
// snapshot position; one pixel is one degree.
void CameraOrbit(fbx::Scene *scene, const fbx::Vector3 &position, double roll, int dX, int dY);
// Moves a producer camera and its interest point together from a snapshot.
void CameraPan(fbx::Scene *scene, const fbx::Vector3 &position, const fbx::Vector3 &interest, double roll, int dX,
               int dY);

// Places the producer perspective camera so that, after the import's framing
// (37 zoom steps and a pan of (1, -20)), the whole model is seen from the
// front in a window of w x h.
void placeDefaultCamera(fbx::Scene *scene, int w, int h);
// The import's framing: 37 zoom steps in, then the pan (1, -20). Returns
// false when the scene has no current camera.
bool frameCurrentCamera(fbx::Scene *scene, int zoomMode, fbx::Vector3 *snapshotPosition = nullptr,
                        fbx::Vector3 *snapshotInterest = nullptr, double *snapshotRoll = nullptr);
