#pragma once
// Mouse work on the model, in the render thread: a left click picks the
// servo joint that moves the part under the mouse, a left drag turns it one
// degree per pixel within its limits, the right button orbits the camera and
// the wheel zooms. Positions are the widget's logical pixels.
#include "FbxMath.h"

#include <Qt>

class QMouseEvent;
class QWheelEvent;
namespace fbx {
class Node;
}

// Mouse codes of DispatchSceneMouse.
enum SceneMouseCode { kMouseNone = -1, kMouseLeft = 0, kMouseRight = 2, kMouseWheelUp = 3, kMouseWheelDown = 4 };
enum SceneMouseState { kMouseStateNone = -1, kMousePress = 0, kMouseRelease = 1 };

// Reads the scene's pick table from the motor file (empty on failure).
void LoadPickTable(const char *path);
// The latest model angle applied to a name (the motor table's change path).
void SetPickLatestAngle(int angle, const char *name);
// Every record's drag start := its latest angle.
void CapturePickStartAngles();
// The latest angles of all pick records from the motor table's current
// angles (after a smoothed motion).
void syncPickAnglesFromMotors();

void OnSceneMouseButton(QMouseEvent *event);
void OnSceneMouseWheel(QWheelEvent *event);
void OnSceneMouseMove(QMouseEvent *event);
void DispatchSceneMouse(int button, int state, int x, int y);
void HandleMouseButton(int button, int state, int x, int y);
void PickAt(int x, int y);
void HandleMouseMotion(int x, int y);
void DragSelectedServo(fbx::Node *node, int dx, int dy);
// The servo's joint as chosen in the control panel.
void SelectMotorNode(int nID);
// Posts the cursor shape to the GUI thread (arrow restores the normal cursor).
void SetSceneCursor(Qt::CursorShape shape);

// Where a scene point appears in the widget (logical pixels), with the
// matrices of a frame drawn now; false without a loaded model. GL context
// current (render thread). For tests and tools.
bool projectScenePoint(double x, double y, double z, int *px, int *py);

// Box test of picking: the point lies strictly inside the box's X and Y
// range widened by lowMargin below and highMargin above.
bool pickBoxHit(const fbx::BoundingBox &box, float lowMargin, float highMargin, double px, double py);
