/*
 * Turns Qt mouse events on the scene into camera moves, joint picks and servo drags. Button and
 * wheel events pass through DispatchSceneMouse to HandleMouseButton. A left press runs PickAt,
 * which redraws, reads the depth under the cursor, unprojects it and walks the node tree with
 * kMeshRules to choose a joint. Mouse moves then orbit the camera while the right button is held,
 * or drag the selected joint's servo in selection mode. State is shared through RobotSceneContext,
 * and angles flow through the pick table and MotorTable.
 */
#include "ScenePicking.h"

#include "CameraNavigation.h"
#include "FbxCamera.h"
#include "FbxNode.h"
#include "FbxScene.h"
#include "KVXBase.h"
#include "MotorTable.h"
#include "PickTable.h"
#include "RobotScene.h"
#include "SceneDraw.h"
#include "SceneGl.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

enum class Pick { Parent, Remembered };
enum Slot { SlotNone, SlotA, SlotB, SlotC, SlotD, SlotE, SlotF };

// The margins widen the node's box before the hit test: lowMargin below its minimum, highMargin
// above its maximum.
struct MeshRule
{
    const char *mesh;
    Pick kind;
    int generations; // Parent: which ancestor is selected
    Slot slot;       // Remembered: which remembered node is selected
    float lowMargin;
    float highMargin;
};

// Which joint a hit on a part of the model selects.
const MeshRule kMeshRules[] = {
    {"Cylinder034", Pick::Parent, 1, SlotNone, 1.0f, 2.0f}, {"Object039", Pick::Parent, 3, SlotNone, 1.0f, 1.0f},
    {"Object029", Pick::Parent, 1, SlotNone, 1.0f, 1.0f},   {"Cylinder036", Pick::Parent, 1, SlotNone, 2.0f, 1.0f},
    {"Object148", Pick::Parent, 3, SlotNone, 1.0f, 1.0f},   {"Object147", Pick::Parent, 1, SlotNone, 1.0f, 1.0f},
    {"Object137", Pick::Parent, 4, SlotNone, 1.0f, 1.0f},   {"Object138", Pick::Parent, 4, SlotNone, 1.0f, 1.0f},
    {"Object122", Pick::Remembered, 0, SlotB, 1.0f, 1.0f},  {"Object123", Pick::Parent, 2, SlotNone, 1.0f, 1.0f},
    {"Object131", Pick::Remembered, 0, SlotA, 1.0f, 1.0f},  {"Object128", Pick::Remembered, 0, SlotC, 1.0f, 1.0f},
    {"Object144", Pick::Parent, 1, SlotNone, 1.0f, 1.0f},   {"Object064", Pick::Parent, 2, SlotNone, 1.0f, 1.0f},
    {"Object065", Pick::Parent, 2, SlotNone, 1.0f, 1.0f},   {"Object057", Pick::Remembered, 0, SlotD, 1.0f, 1.0f},
    {"Object058", Pick::Parent, 2, SlotNone, 1.0f, 1.0f},   {"Object049", Pick::Remembered, 0, SlotE, 1.0f, 1.0f},
    {"Object041", Pick::Remembered, 0, SlotF, 1.0f, 1.0f},  {"Object030", Pick::Parent, 1, SlotNone, 1.0f, 1.0f},
};

// The first rule with a matching name wins; meshes not listed are never picked.
const MeshRule *findRule(const std::string &name)
{
    for (const MeshRule &r : kMeshRules)
        if (name == r.mesh)
            return &r;
    return nullptr;
}

// Climbs at most generations parents. Zero returns the node itself, and climbing past the root
// gives null.
fbx::Node *ancestor(fbx::Node *node, int generations)
{
    for (int i = 0; node && i < generations; ++i)
        node = node->parent();
    return node;
}

fbx::Node *remembered(const RobotSceneContext &ctx, Slot slot)
{
    switch (slot) {
    case SlotA:
        return ctx.rememberedA;
    case SlotB:
        return ctx.rememberedB;
    case SlotC:
        return ctx.rememberedC;
    case SlotD:
        return ctx.rememberedD;
    case SlotE:
        return ctx.rememberedE;
    case SlotF:
        return ctx.rememberedF;
    default:
        return nullptr;
    }
}

// Null targets are ignored. The first candidate is always taken, and later ones replace it only
// with a strictly higher priority, so with walkForPick offering 0 the first hit in walk order is
// kept.
void offerCandidate(RobotSceneContext &ctx, fbx::Node *node, double priority, bool &haveCandidate)
{
    if (!node)
        return;
    if (!haveCandidate || priority > ctx.selectedPriority) {
        ctx.selectedNode = node;
        ctx.selectedPriority = priority;
        haveCandidate = true;
    }
}

// Visits parents before children. Remembered nodes are set only when their mesh is visited, so a
// Remembered rule met earlier yields the null PickAt stored and selects nothing. Only the picked x
// and y are tested against the box; z is unused.
void walkForPick(RobotSceneContext &ctx, fbx::Node *node, bool &haveCandidate)
{
    if (node->hasAttribute()) {
        if (const MeshRule *rule = findRule(node->name())) {
            // These two remember the joints of their leg for the meshes that
            // come later in the walk, hit or not.
            if (node->name() == "Object144") {
                ctx.rememberedB = ancestor(node, 6);
                ctx.rememberedA = ancestor(node, 5);
                ctx.rememberedC = ancestor(node, 4);
            } else if (node->name() == "Object030") {
                ctx.rememberedD = ancestor(node, 3);
                ctx.rememberedE = ancestor(node, 2);
                ctx.rememberedF = ancestor(node, 1);
            }
            const fbx::BoundingBox box = node->globalBoundingBox();
            if (pickBoxHit(box, rule->lowMargin, rule->highMargin, ctx.pickedX, ctx.pickedY)) {
                fbx::Node *target =
                    rule->kind == Pick::Parent ? ancestor(node, rule->generations) : remembered(ctx, rule->slot);
                offerCandidate(ctx, target, 0.0, haveCandidate);
            }
        }
    }
    for (int i = 0; i < node->childCount(); ++i)
        walkForPick(ctx, node->child(i), haveCandidate);
}

bool modelLoaded(const RobotSceneContext *ctx)
{
    return ctx && ctx->status == RobotSceneContext::Loaded && ctx->scene;
}

// Device pixels per widget pixel.
int pixelRatio(const RobotSceneContext &ctx)
{
    return ctx.pixelRatio > 0 ? ctx.pixelRatio : 1;
}

// The matrices and viewport of the frame drawn last, for projecting points
// between the scene and the window.
struct GlTransform
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
};

// Reads whatever is current, so callers draw a frame first; after DrawFrame the model-view holds
// the camera view.
GlTransform currentGlTransform()
{
    GlTransform t;
    glGetDoublev(GL_MODELVIEW_MATRIX, t.model);
    glGetDoublev(GL_PROJECTION_MATRIX, t.projection);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

} // namespace

// Invalid boxes never hit. Min and max are sorted per axis and the bounds are strict: x from 0 to
// 10 with margins 1 and 2 hits for -1 < px < 12.
bool pickBoxHit(const fbx::BoundingBox &box, float lowMargin, float highMargin, double px, double py)
{
    if (!box.valid)
        return false;
    const float minX = float(box.min.x), maxX = float(box.max.x);
    const float minY = float(box.min.y), maxY = float(box.max.y);
    const float lowX = std::min(minX, maxX) - lowMargin, highX = std::max(minX, maxX) + highMargin;
    const float lowY = std::min(minY, maxY) - lowMargin, highY = std::max(minY, maxY) + highMargin;
    return lowX < px && px < highX && lowY < py && py < highY;
}

void LoadPickTable(const char *path)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (ctx)
        readPickTable(path, ctx->pickTable);
}

void SetPickLatestAngle(int angle, const char *name)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!ctx)
        return;
    if (PickRecord *r = findPickRecord(ctx->pickTable, name))
        r->latestAngle = float(angle);
}

void CapturePickStartAngles()
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!ctx)
        return;
    for (auto &r : ctx->pickTable)
        r.dragStartAngle = r.latestAngle;
}

// The table lock is held only while named records are copied. The angles are then truncated to
// whole numbers and applied outside the lock.
void syncPickAnglesFromMotors()
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!ctx || ctx->pickTable.empty())
        return;
    MotorTable &table = MotorTable::instance();
    std::vector<std::pair<std::string, float>> angles;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        angles.reserve(table.records().size());
        for (const auto &r : table.records())
            if (r.hasName)
                angles.emplace_back(r.name, r.currentAngle);
    }
    for (const auto &a : angles)
        SetPickLatestAngle(static_cast<int>(a.second), a.first.c_str());
}

// Makes the change on the application's thread through a queued call, and does nothing without a
// GUI application. The arrow pops every override cursor; other shapes replace the top override or
// push a new one.
void SetSceneCursor(Qt::CursorShape shape)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !qobject_cast<QGuiApplication *>(app))
        return;
    QMetaObject::invokeMethod(
        app,
        [shape] {
            if (shape == Qt::ArrowCursor) {
                while (QGuiApplication::overrideCursor())
                    QGuiApplication::restoreOverrideCursor();
            } else if (QGuiApplication::overrideCursor()) {
                QGuiApplication::changeOverrideCursor(QCursor(shape));
            } else {
                QGuiApplication::setOverrideCursor(QCursor(shape));
            }
        },
        Qt::QueuedConnection);
}

void OnSceneMouseButton(QMouseEvent *event)
{
    if (!event)
        return;
    int button = kMouseNone;
    if (event->button() == Qt::LeftButton)
        button = kMouseLeft;
    else if (event->button() == Qt::RightButton)
        button = kMouseRight;
    int state = kMouseStateNone;
    if (event->type() == QEvent::MouseButtonPress)
        state = kMousePress;
    else if (event->type() == QEvent::MouseButtonRelease)
        state = kMouseRelease;
    if (button == kMouseNone) {
        // Another button (the middle one) drags the servo selected in the
        // panel: it starts from the angles shown now, not from the last pick.
        if (event->type() == QEvent::MouseButtonPress && modelLoaded(getRobotSceneContext())) {
            syncPickAnglesFromMotors();
            CapturePickStartAngles();
        }
        state = kMouseStateNone;
    }
    DispatchSceneMouse(button, state, event->pos().x(), event->pos().y());
}

void OnSceneMouseWheel(QWheelEvent *event)
{
    if (!event)
        return;
    const QPoint delta = event->angleDelta();
    // Vertical motion wins, and a horizontal-only wheel uses x. A zero delta counts as wheel down.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    const QPoint pos = event->position().toPoint();
    DispatchSceneMouse(d > 0 ? kMouseWheelUp : kMouseWheelDown, kMouseStateNone, pos.x(), pos.y());
}

void OnSceneMouseMove(QMouseEvent *event)
{
    if (event && modelLoaded(getRobotSceneContext()))
        HandleMouseMotion(event->pos().x(), event->pos().y());
}

// A right press saves selection mode and turns it off, so orbiting never drags a servo; the
// release restores it. Wheel steps zoom by 10 either way. HandleMouseButton runs after every
// event, wheel events included.
void DispatchSceneMouse(int button, int state, int x, int y)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!modelLoaded(ctx))
        return;
    if (button == kMouseLeft) {
        if (state == kMouseRelease)
            SetSceneCursor(Qt::ArrowCursor);
    } else if (button == kMouseRight) {
        if (state == kMousePress) {
            SetSceneCursor(Qt::ClosedHandCursor);
            ctx->savedSelectionMode = ctx->selectionMode;
            ctx->selectionMode = false;
        } else {
            SetSceneCursor(Qt::ArrowCursor);
            ctx->selectionMode = ctx->savedSelectionMode;
        }
    } else if (button == kMouseWheelUp || button == kMouseWheelDown) {
        CameraZoom(ctx->scene.get(), button == kMouseWheelUp ? 10 : -10, ctx->zoomMode);
        ctx->redrawRequested = true;
    }
    HandleMouseButton(button, state, x, y);
}

// Every button event saves the camera's position, interest and roll and the mouse position, which
// orbits and motion deltas are measured from. A left release ends selection mode; a right press
// and release start and stop orbiting.
void HandleMouseButton(int button, int state, int x, int y)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!modelLoaded(ctx))
        return;
    if (fbx::Camera *camera = GetCurrentCamera(ctx->scene.get())) {
        ctx->cameraPosition = camera->position;
        ctx->cameraInterest = camera->interestPosition;
        ctx->cameraRoll = camera->roll;
    }
    ctx->lastMousePosition = QPoint(x, y);
    if (button == kMouseLeft) {
        if (state == kMousePress) {
            PickAt(x, y);
        } else {
            ctx->selectionMode = false;
            ctx->redrawRequested = true;
        }
    } else if (button == kMouseRight) {
        if (state == kMousePress)
            ctx->cameraStatus = 1;
        else if (state == kMouseRelease)
            ctx->cameraStatus = 0;
    }
}

void PickAt(int x, int y)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!modelLoaded(ctx))
        return;
    // Clears the selection and remembered joints first, so a miss leaves nothing selected.
    ctx->selectedNode = nullptr;
    ctx->selectedPriority = 0.0;
    ctx->rememberedA = ctx->rememberedB = ctx->rememberedC = nullptr;
    ctx->rememberedD = ctx->rememberedE = ctx->rememberedF = nullptr;

    // Depth and matrices of a frame drawn now: what was swapped out before
    // may no longer be in the back buffer.
    DrawFrame(*ctx);
    const int ratio = pixelRatio(*ctx);
    const int wx = x * ratio;
    // Flips y to GL's bottom-up window coordinates, scaled by the pixel ratio: with ratio 2,
    // height 800 and y 100, wy is 600.
    const int wy = ctx->windowHeight - y * ratio;
    GLfloat depth = 1.0f;
    glReadPixels(wx, wy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // A depth of 1 is the cleared far value, so nothing was hit.
    if (std::fabs(depth - 1.0f) < 0.000001f)
        return; // the background
    const GlTransform t = currentGlTransform();
    GLdouble px = 0, py = 0, pz = 0;
    if (gluUnProject(wx, wy, depth, t.model, t.projection, t.viewport, &px, &py, &pz) != GL_TRUE)
        return;
    ctx->pickedX = px;
    ctx->pickedY = py;
    ctx->pickedZ = pz;

    bool haveCandidate = false;
    walkForPick(*ctx, ctx->scene->rootNode(), haveCandidate);
    if (!haveCandidate)
        return;
    // A hit starts selection mode and sets the drag cursor by the joint's axis. It then captures
    // start angles and reports the joint's start angle and offset, both truncated to whole
    // numbers.
    ctx->selectionMode = true;
    const std::string &name = ctx->selectedNode->name();
    SetSceneCursor(isHorizontalDragJoint(name) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    CapturePickStartAngles();
    if (const PickRecord *r = findPickRecord(ctx->pickTable, name.c_str()))
        MotorTable::instance().reportName(r->name.c_str(), float(int(r->dragStartAngle)), float(int(r->offset)),
                                          eAngle3DPick);
    ctx->redrawRequested = true;
}

// lastMousePosition changes only on button events, so dx and dy are the whole offset since the
// press, and the orbit starts from the camera saved then. dy grows upwards.
void HandleMouseMotion(int x, int y)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!modelLoaded(ctx))
        return;
    const int dx = x - ctx->lastMousePosition.x();
    const int dy = ctx->lastMousePosition.y() - y;
    if (ctx->cameraStatus == 1) {
        CameraOrbit(ctx->scene.get(), ctx->cameraPosition, ctx->cameraRoll, dx, dy);
        ctx->redrawRequested = true;
    }
    if (ctx->selectionMode) {
        DragSelectedServo(ctx->selectedNode, dx, dy);
        ctx->redrawRequested = true;
    }
}

// Horizontal-drag joints follow dx and the others follow dy; no movement along that axis changes
// nothing. Every pick record with the node's name gets a target angle from dragTargetAngle, given
// the servo's default maximum.
void DragSelectedServo(fbx::Node *node, int dx, int dy)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!node || !ctx || ctx->pickTable.empty() || (dx == 0 && dy == 0))
        return;
    const std::string &name = node->name();
    const int d = isHorizontalDragJoint(name) ? dx : dy;
    if (d == 0)
        return;
    for (const PickRecord &rec : ctx->pickTable) {
        if (!rec.hasName || rec.name != name)
            continue;
        const int max = KVXBase::getInstance()->getDefaultActAngleValueMax(rec.id);
        const int w = dragTargetAngle(ctx->pickTable, rec, d, max);
        // ChangeMotorAngle updates the pick table: copy what it needs first.
        const std::string recName = rec.name;
        const int axis = rec.axisCode;
        ChangeMotorAngle(axis, float(w), recName.c_str(), 200, eAngle3DPick);
    }
}

// Unknown IDs change nothing. A record with a node becomes the selection with priority one above
// the current one, or 1 when nothing is selected. Selection mode turns on either way, and the
// current angle is read under the table lock before it is reported.
void SelectMotorNode(int nID)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!ctx)
        return;
    MotorTable &table = MotorTable::instance();
    const MotorRecord *rec = table.findRecord(nID);
    if (!rec)
        return;
    if (rec->node) {
        const double priority = (ctx->selectedNode ? ctx->selectedPriority : 0.0) + 1.0;
        ctx->selectedNode = rec->node;
        ctx->selectedPriority = priority;
    }
    ctx->selectionMode = true;
    float angle;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        angle = rec->currentAngle;
    }
    table.report(*rec, angle, eAngle3DPick);
    ctx->redrawRequested = true;
}

// Redraws to get current matrices, projects the point and converts it to widget pixels with y
// flipped: window y 600 at height 800 and ratio 2 gives 100. Returns false when nothing is loaded
// or the projection fails, and skips null outputs.
bool projectScenePoint(double x, double y, double z, int *px, int *py)
{
    RobotSceneContext *ctx = getRobotSceneContext();
    if (!modelLoaded(ctx))
        return false;
    DrawFrame(*ctx);
    const GlTransform t = currentGlTransform();
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(x, y, z, t.model, t.projection, t.viewport, &wx, &wy, &wz) != GL_TRUE)
        return false;
    const int ratio = pixelRatio(*ctx);
    if (px)
        *px = int(std::lround(wx)) / ratio;
    if (py)
        *py = (ctx->windowHeight - int(std::lround(wy))) / ratio;
    return true;
}
