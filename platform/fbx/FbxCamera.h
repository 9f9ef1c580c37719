#pragma once
// Camera records: the file's cameras and the seven producer cameras.
#include "FbxMath.h"

#include <string>

namespace fbx {

class Node;

class Camera
{
public:
    enum class Projection { Perspective, Orthographic };
    enum class AspectRatioMode { WindowSize, FixedRatio, FixedResolution, FixedWidth, FixedHeight };
    enum class ApertureMode { HorizAndVert, Horizontal, Vertical, FocalLength };
    enum class GateFit { None, Vertical, Horizontal, Fill, Overscan, Stretch };

    explicit Camera(std::string name) : m_name(std::move(name)) {}

    const std::string &name() const { return m_name; }
    Node *node() const { return m_node; }
    void setNode(Node *n) { m_node = n; }

    // Properties, in scene units and degrees; apertures in inches.
    Vector3 position{0, 0, 0};
    Vector3 upVector{0, 1, 0};
    Vector3 interestPosition{0, 0, 0};
    double roll = 0.0;
    bool locked = false;
    Projection projection = Projection::Perspective;
    AspectRatioMode aspectRatioMode = AspectRatioMode::WindowSize;
    double aspectWidth = 320.0;
    double aspectHeight = 200.0;
    double pixelRatio = 1.0;
    double apertureWidth = 0.816; // 35 mm TV projection
    double apertureHeight = 0.612;
    double squeezeRatio = 1.0;
    GateFit gateFit = GateFit::None;
    ApertureMode apertureMode = ApertureMode::Vertical;
    double fieldOfView = 40.0;  // used by Horizontal, Vertical and FocalLength modes
    double fieldOfViewX = 40.0; // used by HorizAndVert
    double fieldOfViewY = 40.0;
    double focalLength = 0.0; // millimetres; kept in step with the field of view
    double nearPlane = 1.0;
    double farPlane = 10000.0;
    double filmOffsetX = 0.0;
    double filmOffsetY = 0.0;

    // Focal length (mm) that a field of view (degrees) gives on an aperture
    // (inches), and back.
    static double focalLengthFromAngle(double apertureInches, double angleDegrees);
    static double angleFromFocalLength(double apertureInches, double focalMillimetres);
    // The aperture that the aperture mode relates the field of view to.
    double modeAperture() const;
    // Brings the focal length in line with the field of view (or, in focal
    // length mode, the field of view in line with the focal length).
    void syncFocalLength();

private:
    std::string m_name;
    Node *m_node = nullptr;
};

} // namespace fbx
