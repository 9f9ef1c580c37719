/*
 * Finds the scene's current camera, turns it plus a window size into a view setup, and moves it in
 * response to zoom, orbit and pan input. Both camera lookups go by the scene's default camera name
 * and prefer producer cameras. computeViewSetup yields eye, centre, up and clip planes. It then
 * adds either an orthographic volume from the shared scale or a perspective field of view with a
 * letterboxed viewport. Zoom changes the lens or that shared scale, orbit turns the position
 * around the interest point, and pan shifts both together. placeDefaultCamera and
 * frameCurrentCamera frame the model by the same fixed run of zoom steps followed by a pan.
 */
#include "CameraNavigation.h"

#include "FbxCamera.h"
#include "FbxNode.h"
#include "FbxScene.h"

#include <algorithm>
#include <cmath>

namespace {

using fbx::Camera;
using fbx::Matrix;
using fbx::Vector3;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToDeg = 180.0 / kPi;
// Shared by placeDefaultCamera's probe and frameCurrentCamera, so the distance computed for
// framing matches the zoom actually applied.
constexpr int kFramingZoomSteps = 37;

bool isMultipleOf360(double roll)
{
    // This is an exact test. 0, 720 and -360 count, but 359.9 does not.
    return std::fmod(roll, 360.0) == 0.0;
}

bool isProducer(const fbx::Scene *scene, const Camera *cam)
{
    // True only for the listed producer cameras, never for a camera from the file.
    for (const char *name : fbx::Scene::kProducerNames)
        if (scene->producerCamera(name) == cam)
            return true;
    return false;
}

Vector3 rotateAboutY(const Vector3 &v, double deg)
{
    return Matrix::rotationAxis({0, 1, 0}, deg).transformVector(v);
}
Vector3 rotateAboutX(const Vector3 &v, double deg)
{
    return Matrix::rotationAxis({1, 0, 0}, deg).transformVector(v);
}

// Brings a file camera up to date with its node.
void updateFromNode(Camera &cam)
{
    fbx::Node *node = cam.node();
    // A camera without a node keeps its own position and focal length.
    if (!node)
        return;
    cam.position = node->globalTransform().translationPart();
    cam.syncFocalLength();
}

double verticalFieldOfView(const Camera &cam, double apertureW, double apertureH)
{
    switch (cam.apertureMode) {
    case Camera::ApertureMode::HorizAndVert:
        return cam.fieldOfViewY;
    case Camera::ApertureMode::Vertical:
        return cam.fieldOfView;
    // For example, a horizontal angle of 90 on a 36x24 gate gives tan(45°)·24/36 = 0.667, so atan
    // = 33.7° and the vertical angle is 67.4°.
    case Camera::ApertureMode::Horizontal: {
        const double t = std::tan(cam.fieldOfView * kPi / 360.0) * (apertureW > 0 ? apertureH / apertureW : 1.0);
        return 2.0 * std::atan(t) * kRadToDeg;
    }
    case Camera::ApertureMode::FocalLength:
        return Camera::angleFromFocalLength(apertureH, cam.focalLength);
    }
    // Reached only for a mode outside the listed ones.
    return cam.fieldOfView;
}

} // namespace

double &orthographicScale()
{
    // A single scale is shared by every orthographic camera and starts at 178; zooming multiplies
    // it.
    static double scale = 178.0;
    return scale;
}

fbx::Camera *GetCurrentCamera(fbx::Scene *scene)
{
    if (!scene)
        return nullptr;
    const std::string &name = scene->defaultCameraName();
    // A producer camera is tried first, then a scene node's camera. Null if neither exists.
    if (Camera *c = scene->producerCamera(name))
        return c;
    if (fbx::Node *node = scene->findNode(name))
        return node->camera();
    return nullptr;
}

fbx::Camera *resolveDrawingCamera(fbx::Scene *scene)
{
    if (!scene)
        return nullptr;
    // Producer cameras are created on demand, and the first producer is the fallback when the name
    // matches nothing.
    if (!scene->hasProducerCameras())
        scene->createProducerCameras();
    const std::string &name = scene->defaultCameraName();
    if (Camera *c = scene->producerCamera(name))
        return c;
    for (fbx::Node *node : scene->cameraNodes())
        if (node->name() == name)
            return node->camera();
    return scene->producerCamera(fbx::Scene::kProducerNames[0]);
}

namespace {

// Eye, centre and up of the view; up orthogonal to it, turned by the roll.
void placeEye(fbx::Camera &cam, ViewSetup &v)
{
    v.eye = cam.position;
    Vector3 up = cam.upVector;
    if (cam.node() && cam.node()->target()) {
        v.centre = cam.node()->target()->globalTransform().translationPart();
    } else if (!cam.node()) {
        v.centre = cam.interestPosition;
    } else {
        // A node without a target looks along its own +X axis, as far as the node is from the
        // interest point, and takes its +Y axis as up.
        const Matrix g = cam.node()->globalTransform();
        const Matrix r = g.rotationPart();
        const double dist = (g.translationPart() - cam.interestPosition).length();
        v.centre = v.eye + r.transformVector({1, 0, 0}) * dist;
        up = r.transformVector({0, 1, 0});
    }
    const Vector3 forward = (v.centre - v.eye).normalized();
    Vector3 right = forward.cross(up).normalized();
    // If up is parallel to the view direction, the world Z axis is used to build a right vector
    // instead.
    if (right.length() == 0.0)
        right = forward.cross({0, 0, 1}).normalized();
    up = right.cross(forward).normalized();
    if (cam.roll != 0.0)
        up = Matrix::rotationAxis(forward, cam.roll).transformVector(up).normalized();
    v.up = up;
}

void setOrthographicVolume(const fbx::Camera &cam, int w, int h, ViewSetup &v)
{
    v.orthographic = true;
    const double s = orthographicScale();
    const double r = cam.pixelRatio;
    // The narrower side spans ±scale. At w 300, h 400 and scale 178, top and bottom are ±237.3. At
    // w 420, h 300 and ratio 1, left and right are ±249.2.
    if (w < h) {
        v.left = -r * s;
        v.right = r * s;
        v.bottom = -s * h / w;
        v.top = s * h / w;
    } else {
        const double tr = std::trunc(r);
        v.left = -w * tr * s / h;
        v.right = w * tr * s / h;
        v.bottom = -s;
        v.top = s;
    }
    v.viewportW = w;
    v.viewportH = h;
}

// Width over height of the picture the camera takes in a w x h window.
double cameraAspect(const fbx::Camera &cam, int w, int h)
{
    constexpr double kDefaultAspect = 1.333333;
    double a = kDefaultAspect;
    switch (cam.aspectRatioMode) {
    case Camera::AspectRatioMode::WindowSize:
        // A 420x300 window gives 1.4.
        a = double(w) / h;
        break;
    case Camera::AspectRatioMode::FixedRatio:
        a = cam.aspectWidth;
        break;
    case Camera::AspectRatioMode::FixedResolution:
        a = cam.aspectHeight > 0 ? cam.pixelRatio * cam.aspectWidth / cam.aspectHeight : kDefaultAspect;
        break;
    case Camera::AspectRatioMode::FixedWidth:
        a = cam.aspectHeight > 0 ? cam.pixelRatio / cam.aspectHeight : kDefaultAspect;
        break;
    case Camera::AspectRatioMode::FixedHeight:
        a = cam.pixelRatio * cam.aspectWidth;
        break;
    }
    // A non-positive or non-finite ratio falls back to 4:3.
    return a > 0.0 && std::isfinite(a) ? a : kDefaultAspect;
}

// Fits the film gate (aperture width and height) to the aspect a.
void fitGate(const fbx::Camera &cam, double a, double &apW, double &apH)
{
    apW = cam.apertureWidth * cam.squeezeRatio;
    apH = cam.apertureHeight;
    switch (cam.gateFit) {
    case Camera::GateFit::Vertical:
        apW = apH * a;
        break;
    case Camera::GateFit::Horizontal:
        apH = apW / a;
        break;
    case Camera::GateFit::Fill:
        // Fill shrinks the gate to fit inside the aspect, while Overscan grows it. A 36x24 gate
        // (1.5) under Fill at a = 1.4 becomes 33.6x24.
        if (apW / apH > a)
            apW = apH * a;
        else
            apH = apW / a;
        break;
    case Camera::GateFit::Overscan:
        if (apW / apH < a)
            apW = apH * a;
        else
            apH = apW / a;
        break;
    case Camera::GateFit::None:
    case Camera::GateFit::Stretch:
        break;
    }
}

// Letterboxes the viewport of a w x h window to the aspect a.
void letterbox(double a, int w, int h, ViewSetup &v)
{
    // For a 420x300 window at a = 1.333333, 399.9999 truncates to a width of 399 and the x offset
    // is 10.
    if (a < double(w) / h) {
        v.viewportW = static_cast<int>(std::trunc(a * h));
        v.viewportH = h;
        v.viewportX = static_cast<int>(std::trunc((w - v.viewportW) * 0.5));
    } else {
        v.viewportW = w;
        v.viewportH = static_cast<int>(std::trunc(w / a));
        v.viewportY = static_cast<int>(std::trunc((h - v.viewportH) * 0.5));
    }
}

} // namespace

ViewSetup computeViewSetup(fbx::Camera &cam, int w, int h)
{
    ViewSetup v;
    // Sizes are kept at least 1 so no ratio below divides by zero.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (cam.node() != nullptr)
        updateFromNode(cam);
    placeEye(cam, v);

    // Clip planes scale with the node's X scale only.
    const double scaleX = cam.node() ? cam.node()->globalTransform().scalePart().x : 1.0;
    v.nearPlane = cam.nearPlane * scaleX;
    v.farPlane = cam.farPlane * scaleX;

    if (cam.projection == Camera::Projection::Orthographic) {
        setOrthographicVolume(cam, w, h, v);
        // An orthographic setup leaves aspect, field of view, film shift and viewport offsets as
        // initialised.
        return v;
    }
    v.aspect = cameraAspect(cam, w, h);
    double apW = 0.0, apH = 0.0;
    fitGate(cam, v.aspect, apW, apH);
    v.fovY = verticalFieldOfView(cam, apW, apH);
    // The film offset becomes a fraction of the half gate, with its sign flipped. Without a gate
    // it is 0.
    v.filmShiftX = apW > 0 ? -2.0 * cam.filmOffsetX / apW : 0.0;
    v.filmShiftY = apH > 0 ? -2.0 * cam.filmOffsetY / apH : 0.0;
    letterbox(v.aspect, w, h, v);
    return v;
}

void zoomCameraLens(fbx::Camera &cam, int step)
{
    if (cam.projection == Camera::Projection::Orthographic) {
        // A positive step multiplies the scale by 0.8 and any other step by 1.25. Because 0.8·1.25
        // = 1, an in and an out cancel.
        orthographicScale() *= step > 0 ? 0.8 : 1.25;
        return;
    }
    // A step of +10 narrows both apertures by 0.025. They are kept in [0.25, 179].
    const double t = -step / 400.0;
    const double newW = std::clamp(cam.apertureWidth + t, 0.25, 179.0);
    const double newH = std::clamp(cam.apertureHeight + t, 0.25, 179.0);
    // One field of view: the lens keeps its focal length and takes the
    // angle that it has across the new aperture.
    const auto zoomAcross = [&cam](double aperture, double newAperture) {
        // The focal length is found from the old aperture and angle, and the new angle from the
        // new aperture. A narrower aperture then gives a smaller angle, so the view zooms in.
        const double focal = Camera::focalLengthFromAngle(aperture, cam.fieldOfView);
        cam.fieldOfView = Camera::angleFromFocalLength(newAperture, focal);
        cam.focalLength = focal;
    };
    switch (cam.apertureMode) {
    case Camera::ApertureMode::Horizontal:
        zoomAcross(cam.apertureWidth, newW);
        break;
    case Camera::ApertureMode::Vertical:
        zoomAcross(cam.apertureHeight, newH);
        break;
    case Camera::ApertureMode::HorizAndVert: {
        const double fx = Camera::focalLengthFromAngle(cam.apertureWidth, cam.fieldOfViewX);
        const double fy = Camera::focalLengthFromAngle(cam.apertureHeight, cam.fieldOfViewY);
        cam.fieldOfViewX = Camera::angleFromFocalLength(newW, fx);
        cam.fieldOfViewY = Camera::angleFromFocalLength(newH, fy);
        // The focal length follows the vertical pair.
        cam.focalLength = fy;
        break;
    }
    case Camera::ApertureMode::FocalLength: {
        // In this mode the angle is kept and the focal length changes instead.
        const double angle = Camera::angleFromFocalLength(cam.apertureHeight, cam.focalLength);
        cam.focalLength = Camera::focalLengthFromAngle(newH, angle);
        cam.fieldOfView = angle;
        break;
    }
    }
}

void CameraZoom(fbx::Scene *scene, int step, int zoomMode)
{
    Camera *cam = GetCurrentCamera(scene);
    // Any zoom mode other than 0 leaves the camera untouched.
    if (!cam || zoomMode != 0)
        return;
    zoomCameraLens(*cam, step);
}

void CameraOrbit(fbx::Scene *scene, const fbx::Vector3 &position, double roll, int dX, int dY)
{
    Camera *cam = GetCurrentCamera(scene);
    // Orbit moves only the first producer camera, only while it is unlocked, and only for non-zero
    // motion.
    if (!cam || cam != scene->producerCamera(fbx::Scene::kProducerNames[0]) || cam->locked || (dX == 0 && dY == 0))
        return;
    const Vector3 interest = cam->interestPosition;
    Vector3 v = position - interest;
    // The yaw of the offset about Y is truncated to whole degrees. When the offset has no z, the
    // yaw is 90.
    const double f = v.z == 0.0 ? 90.0 : std::trunc(std::atan(v.x / v.z) * kRadToDeg);
    const bool rollIsStraight = isMultipleOf360(roll);
    double dy = dY;
    // The pitch direction flips for a camera behind the interest point (z < 0) with straight roll,
    // or in front of it with turned roll.
    if ((v.z < 0.0 && rollIsStraight) || (v.z > 0.0 && !rollIsStraight))
        dy = -dy;
    const Vector3 old = v;
    // The offset is un-yawed, pitched about X, re-yawed, then yawed by dX.
    v = rotateAboutY(v, -f);
    v = rotateAboutX(v, dy);
    v = rotateAboutY(v, f);
    v = rotateAboutY(v, rollIsStraight ? -dX : dX);
    // When both x and z change sign, the camera has passed over the top, and roll becomes 180 -
    // roll (0 becomes 180, and 180 becomes 0).
    if (v.x * old.x < 0.0 && v.z * old.z < 0.0)
        cam->roll = 180.0 - roll;
    cam->position = interest + v;
}

void CameraPan(fbx::Scene *scene, const fbx::Vector3 &position, const fbx::Vector3 &interest, double roll, int dX,
               int dY)
{
    Camera *cam = GetCurrentCamera(scene);
    if (!cam || !isProducer(scene, cam) || cam->locked || (dX == 0 && dY == 0))
        return;
    const std::string &n = cam->name();
    Vector3 d;
    // Each named producer pans along its own screen axes in world coordinates.
    if (n == "Producer Top")
        d = {double(-dX), 0, double(dY)};
    else if (n == "Producer Bottom")
        d = {double(dX), 0, double(dY)};
    else if (n == "Producer Front")
        d = {double(-dX), double(-dY), 0};
    else if (n == "Producer Back")
        d = {double(dX), double(-dY), 0};
    else if (n == "Producer Right")
        d = {0, double(-dY), double(dX)};
    else if (n == "Producer Left")
        d = {0, double(-dY), double(-dX)};
    else {
        // Other cameras take the screen delta, tilted by the view's pitch and turned by its yaw.
        d = {double(dX), double(dY), 0};
        if (isMultipleOf360(roll))
            d = -d;
        const Vector3 diff = interest - position;
        const double yaw = diff.z == 0.0 ? 90.0 : std::atan(diff.x / diff.z) * kRadToDeg;
        const double dist2 = diff.dot(diff);
        double pitch = 0.0;
        if (dist2 > 0.001)
            pitch = std::asin(std::clamp(std::fabs(diff.y) / std::sqrt(dist2), 0.0, 1.0)) * kRadToDeg;
        if (diff.y > 0.0)
            pitch = -pitch;
        d = rotateAboutY(rotateAboutX(d, pitch), yaw);
    }
    // Position and interest move by the same d, so the viewing direction stays the same.
    cam->position = position + d;
    cam->interestPosition = interest + d;
}

void placeDefaultCamera(fbx::Scene *scene, int w, int h)
{
    if (!scene)
        return;
    if (!scene->hasProducerCameras())
        scene->createProducerCameras();
    Camera *cam = scene->producerCamera(fbx::Scene::kProducerNames[0]);
    const fbx::BoundingBox box = scene->boundingBox();
    if (!cam || !box.valid)
        return;
    // Field of view the framing zoom will leave.
    Camera probe = *cam;
    const double savedScale = orthographicScale();
    for (int i = 0; i < kFramingZoomSteps; ++i)
        zoomCameraLens(probe, +10);
    orthographicScale() = savedScale;
    ViewSetup view = computeViewSetup(probe, std::max(w, 1), std::max(h, 1));
    const double halfY = std::tan(view.fovY * kPi / 360.0);
    const double halfX = halfY * view.aspect;
    const Vector3 size = box.size();
    const double margin = 1.15;
    // For fovY 40 (half 0.364) at aspect 1.4 (half 0.510) and a 100x200x50 box, max(274.7,
    // 98.1)·1.15 + 25 = 340.9.
    double dist = std::max(size.y * 0.5 / halfY, size.x * 0.5 / halfX) * margin + size.z * 0.5;
    if (!(dist > 0.0) || !std::isfinite(dist))
        dist = 400.0;
    // The framing pan moves a level, front-facing camera by (-1, +20, 0).
    const Vector3 centre = box.centre();
    // With this offset, the interest lands on the box centre after that pan.
    cam->interestPosition = centre + Vector3(1, -20, 0);
    cam->position = cam->interestPosition + Vector3(0, 0, dist);
    cam->upVector = {0, 1, 0};
    cam->roll = 0.0;
    // The near plane is at least 0.1, and the far plane lies well beyond the box.
    cam->nearPlane = std::max(0.1, dist / 100.0);
    cam->farPlane = dist * 10.0 + size.length() * 2.0;
}

bool frameCurrentCamera(fbx::Scene *scene, int zoomMode, fbx::Vector3 *snapPos, fbx::Vector3 *snapInterest,
                        double *snapRoll)
{
    Camera *cam = GetCurrentCamera(scene);
    if (!cam)
        return false;
    // The zoom goes through CameraZoom, so zoomMode 0 changes the lens or the orthographic scale,
    // and any other mode changes nothing.
    for (int i = 0; i < kFramingZoomSteps; ++i)
        CameraZoom(scene, +10, zoomMode);
    // The snapshots are taken after the zoom and before the pan.
    const Vector3 pos = cam->position, interest = cam->interestPosition;
    const double roll = cam->roll;
    if (snapPos)
        *snapPos = pos;
    if (snapInterest)
        *snapInterest = interest;
    if (snapRoll)
        *snapRoll = roll;
    // For the front producer this moves by (-1, 20, 0). A locked or non-producer camera is not
    // panned, yet the function still returns true.
    CameraPan(scene, pos, interest, roll, 1, -20);
    return true;
}
