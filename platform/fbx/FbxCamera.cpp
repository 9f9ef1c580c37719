/*
 * Converts between a camera's field of view in degrees and its focal length in millimetres, using
 * the aperture in inches, and keeps the two fields consistent according to the aperture mode.
 */
#include "FbxCamera.h"

#include <cmath>

namespace fbx {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kInchToMm = 25.4;
} // namespace

double Camera::focalLengthFromAngle(double apertureInches, double angleDegrees)
{
    // Example: aperture 0.612 in is 15.5448 mm, and 40 degrees gives tan(20°) ≈ 0.36397, so 7.7724
    // / 0.36397 ≈ 21.35 mm; an angle whose half-tangent is not positive gives 0.
    const double half = std::tan(angleDegrees * kPi / 360.0);
    if (half <= 0.0)
        return 0.0;
    return apertureInches * kInchToMm * 0.5 / half;
}

double Camera::angleFromFocalLength(double apertureInches, double focalMillimetres)
{
    if (focalMillimetres <= 0.0)
        return 0.0;
    return 2.0 * std::atan(apertureInches * kInchToMm * 0.5 / focalMillimetres) * 180.0 / kPi;
}

double Camera::modeAperture() const
{
    switch (apertureMode) {
    case ApertureMode::Horizontal:
        return apertureWidth;
    case ApertureMode::HorizAndVert:
    case ApertureMode::Vertical:
    case ApertureMode::FocalLength:
        return apertureHeight;
    }
    return apertureHeight;
}

void Camera::syncFocalLength()
{
    // In focal length mode the focal length leads and the angle follows; in every other mode the
    // angle leads.
    if (apertureMode == ApertureMode::FocalLength) {
        fieldOfView = angleFromFocalLength(apertureHeight, focalLength);
    } else if (apertureMode == ApertureMode::HorizAndVert) {
        focalLength = focalLengthFromAngle(apertureHeight, fieldOfViewY);
    } else {
        focalLength = focalLengthFromAngle(modeAperture(), fieldOfView);
    }
}

} // namespace fbx
