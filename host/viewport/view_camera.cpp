#include "host/viewport/view_camera.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float DEFAULT_FOV = std::numbers::pi_v<float> / 4.0f;

} // namespace

ViewCamera::ViewCamera() : ViewCamera(Matrix3(), false, 1.0f) {}

ViewCamera::ViewCamera(const Matrix3& viewTM, bool perspective, float scale)
    : viewTM_(viewTM), cameraTM_(Inverse(viewTM)), perspective_(perspective), scale_(scale) {}

ViewCamera ViewCamera::Perspective(const Matrix3& viewTM, float fov) {
    // A view needs a field of view it can divide by.
    bool usable = std::isfinite(fov) && fov > 0.0f && fov < std::numbers::pi_v<float>;
    return ViewCamera(viewTM, true, usable ? fov : DEFAULT_FOV);
}

ViewCamera ViewCamera::Orthographic(const Matrix3& viewTM, float pixelsPerUnit) {
    bool usable = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f;
    return ViewCamera(viewTM, false, usable ? pixelsPerUnit : 1.0f);
}

Matrix3 ViewCamera::LookAt(const Point3& eye, const Point3& target, const Point3& up) {
    Point3 z = (eye - target).Normalize();
    Point3 x = CrossProd(up, z).Normalize();
    if (x == Point3()) x = CrossProd(Point3(0, 1, 0), z).Normalize();
    if (x == Point3()) x = Point3(1, 0, 0);
    Point3 y = CrossProd(z, x);
    return Inverse(Matrix3(x, y, z, eye));
}

float ViewCamera::Focal(int width) const {
    float half = 0.5f * static_cast<float>(width);
    return perspective_ ? half / std::tan(0.5f * scale_) : scale_;
}

BOOL ViewCamera::WorldToScreen(const Point3& world, int width, int height, Point3& screen) const {
    Point3 c = world * viewTM_;
    float depth = -c.z;
    float f = Focal(width);
    if (perspective_) {
        if (depth < NEAR_DEPTH) return FALSE;
        f /= depth;
    }
    screen = {0.5f * static_cast<float>(width) + f * c.x,
              0.5f * static_cast<float>(height) - f * c.y, depth};
    return TRUE;
}

Ray ViewCamera::ScreenToWorldRay(float sx, float sy, int width, int height) const {
    float f = Focal(width);
    float cx = (sx - 0.5f * static_cast<float>(width)) / f;
    float cy = (0.5f * static_cast<float>(height) - sy) / f;
    Ray ray;
    if (perspective_) {
        ray.p = cameraTM_.GetTrans();
        ray.dir = VectorTransform(cameraTM_, Point3(cx, cy, -1.0f)).Normalize();
    } else {
        ray.p = Point3(cx, cy, 0.0f) * cameraTM_;
        ray.dir = VectorTransform(cameraTM_, Point3(0.0f, 0.0f, -1.0f)).Normalize();
    }
    return ray;
}

float ViewCamera::PixelsPerUnitAt(const Point3& world, int width) const {
    float f = Focal(width);
    if (!perspective_) return f;
    float depth = -(world * viewTM_).z;
    return f / (depth > NEAR_DEPTH ? depth : NEAR_DEPTH);
}

std::ostream& operator<<(std::ostream& os, const ViewCamera& camera) {
    return os << (camera.IsPerspective() ? "ViewCamera(perspective fov " : "ViewCamera(ortho ")
              << camera.Scale() << ", view " << camera.ViewTM() << ")";
}
