#include "app/camera.h"

#include "host/core/assert1.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Below this the up vector gives no usable "right" direction.
constexpr float MIN_UP_SINE = 1e-6f;

bool IsFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

std::ostream& operator<<(std::ostream& os, const CameraSetup& s) {
    return os << "CameraSetup(position " << s.position << ", target " << s.target << ", up " << s.up
              << ", fov " << s.fov << ", " << s.width << "x" << s.height << ")";
}

std::string Camera::Problem(const CameraSetup& s) {
    if (!IsFinite(s.position) || !IsFinite(s.target) || !IsFinite(s.up) || !std::isfinite(s.fov))
        return "the camera's values must be finite";
    Point3 forward = s.target - s.position;
    if (forward.LengthSquared() == 0.0f) return "the target is at the camera's position";
    if (s.up.LengthSquared() == 0.0f) return "the up vector is zero";
    if (Length(CrossProd(Normalize(forward), Normalize(s.up))) < MIN_UP_SINE)
        return "the up vector points along the view direction";
    if (!(s.fov > 0.0f && s.fov < 180.0f))
        return "the field of view must be between 0 and 180 degrees";
    if (s.width < 1 || s.height < 1) return "the image must be at least 1 pixel wide and high";
    if (s.width > MAX_IMAGE_SIZE || s.height > MAX_IMAGE_SIZE)
        return "the image must be at most " + std::to_string(MAX_IMAGE_SIZE) +
               " pixels wide and high";
    return {};
}

Camera::Camera(const CameraSetup& s) : width(s.width), height(s.height) {
    assert1(Problem(s).empty());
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
