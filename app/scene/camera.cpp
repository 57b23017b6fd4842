#include "app/scene/camera.h"

#include "host/core/assert1.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Below this the up vector gives no usable "right" direction.
constexpr float MIN_UP_SINE = 1e-6f;

bool IsFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string FormatNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const CameraSetup& s) {
    return os << "CameraSetup(position " << s.position << ", target " << s.target << ", up " << s.up
              << ", fov " << s.fov << ", " << s.width << "x" << s.height << ")";
}

std::ostream& operator<<(std::ostream& os, const CameraProblem& problem) {
    if (!problem) return os << "CameraProblem(none)";
    os << "CameraProblem(";
    for (const std::string& field : problem.fields) os << field << ", ";
    return os << problem.message << ", " << problem.expected << ")";
}

CameraProblem Camera::Problem(const CameraSetup& s) {
    const std::pair<const char*, const Point3*> points[] = {
        {"position", &s.position}, {"target", &s.target}, {"up", &s.up}};
    for (const auto& [field, point] : points)
        if (!IsFinite(*point)) return {{field}, "not finite numbers", "expected 3 finite numbers"};
    if (!std::isfinite(s.fov)) return {{"fov"}, "not a finite number", "expected a number"};
    Point3 forward = s.target - s.position;
    if (forward.LengthSquared() == 0.0f)
        return {{"target", "position"},
                "the target is at the camera's position",
                "expected a target away from the position"};
    // A direction whose length overflows normalizes to nothing, and the image would be the
    // background alone.
    if (!std::isfinite(forward.LengthSquared()))
        return {{"target", "position"},
                "the direction from the position to the target is too long for single precision",
                "expected a target within 1e19 of the position"};
    if (s.up.LengthSquared() == 0.0f)
        return {{"up"}, "the up vector is zero", "expected a direction for the top of the image"};
    if (!std::isfinite(s.up.LengthSquared()))
        return {{"up"},
                "the up vector is too long for single precision",
                "expected a direction shorter than 1e19"};
    if (Length(CrossProd(Normalize(forward), Normalize(s.up))) < MIN_UP_SINE)
        return {{"up", "target", "position"},
                "the up vector points along the view direction",
                "expected an up direction across the view"};
    if (!(s.fov > 0.0f && s.fov < 180.0f))
        return {{"fov"},
                "a field of view of " + FormatNumber(s.fov) + " degrees",
                "expected a number above 0 and below 180"};
    const std::string sizes = "expected a whole number from 1 to " + std::to_string(MAX_IMAGE_SIZE);
    if (s.width < 1 || s.width > MAX_IMAGE_SIZE)
        return {{"width"}, "an image " + std::to_string(s.width) + " pixels wide", sizes};
    if (s.height < 1 || s.height > MAX_IMAGE_SIZE)
        return {{"height"}, "an image " + std::to_string(s.height) + " pixels high", sizes};
    return {};
}

Camera::Camera(const CameraSetup& s) : width(s.width), height(s.height) {
    assert1(!Problem(s));
    Point3 forward = Normalize(s.target - s.position);
    Point3 right = Normalize(CrossProd(forward, s.up));
    Point3 up = CrossProd(right, forward);
    cameraToWorld = Matrix3(right, up, -forward, s.position);
    worldToCamera = Inverse(cameraToWorld);
    halfHeight = std::tan(0.5f * s.fov * DEG_TO_RAD);
    halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height);
}

Ray Camera::RayThrough(float px, float py) const {
    float cx = (2.0f * px / static_cast<float>(width) - 1.0f) * halfWidth;
    float cy = (1.0f - 2.0f * py / static_cast<float>(height)) * halfHeight;
    Point3 dir = VectorTransform(cameraToWorld, Point3(cx, cy, -1.0f));
    return {cameraToWorld.GetTrans(), Normalize(dir)};
}

Ray Camera::PixelRay(int x, int y) const {
    return RayThrough(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}
