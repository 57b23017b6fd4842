// How a viewport sees the world: a view transform with a perspective or orthographic
// projection onto a window of whole pixels, and the way back from a pixel to a world ray.
#pragma once

#include "host/math/matrix3.h"
#include "host/viewport/ray.h"

#include <ostream>

// Camera space: the camera at the origin looking down its -Z axis, X to the right, Y up.
// Screen space: x to the right and y downwards in pixels, with the view axis at the window's
// centre (width / 2, height / 2); pixel (i, j) is the screen point (i, j). A screen point
// carries the camera-space depth (distance in front of the camera) as its z.
class ViewCamera {
public:
    /// Perspective with horizontal field of view `fov` (radians, between 0 and pi), seen
    /// through `viewTM` (world to camera).
    static ViewCamera Perspective(const Matrix3& viewTM, float fov);
    /// Orthographic with `pixelsPerUnit` pixels for one world unit, through `viewTM`.
    static ViewCamera Orthographic(const Matrix3& viewTM, float pixelsPerUnit);
    /// The world-to-camera transform of a camera at `eye` looking at `target`, with `up`
    /// showing upwards on the screen.
    static Matrix3 LookAt(const Point3& eye, const Point3& target, const Point3& up);

    /// A top view: orthographic, looking down the world Z axis, world X to the right and
    /// world Y up on the screen, one pixel per world unit.
    ViewCamera();

    BOOL IsPerspective() const { return perspective_ ? TRUE : FALSE; }
    const Matrix3& ViewTM() const { return viewTM_; }
    /// Field of view for perspective, pixels per unit for orthographic.
    float Scale() const { return scale_; }

    /// The screen point of a world point for a window `width` pixels wide and `height` high;
    /// FALSE when a perspective camera has the point at or behind its eye.
    BOOL WorldToScreen(const Point3& world, int width, int height, Point3& screen) const;
    /// The world ray through screen point (sx, sy); orthographic rays start on the camera
    /// plane.
    Ray ScreenToWorldRay(float sx, float sy, int width, int height) const;
    /// Pixels that one world unit spans at `world`, across the view direction.
    float PixelsPerUnitAt(const Point3& world, int width) const;
    /// The distance in front of the eye below which perspective drawing is clipped.
    static constexpr float NEAR_DEPTH = 1e-3f;

    bool operator==(const ViewCamera&) const = default;

private:
    ViewCamera(const Matrix3& viewTM, bool perspective, float scale);
    /// Pixels per unit of x / depth (perspective) or of x (orthographic).
    float Focal(int width) const;

    Matrix3 viewTM_;
    Matrix3 cameraTM_; // camera to world
    bool perspective_ = false;
    float scale_ = 1.0f;
};

std::ostream& operator<<(std::ostream& os, const ViewCamera& camera);
