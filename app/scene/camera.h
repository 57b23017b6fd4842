// The pinhole camera of the command-line renderer: where it stands and looks, and the primary
// ray through any position on the image.
#pragma once

#include "host/math/matrix3.h"
#include "host/math/point3.h"
#include "host/viewport/ray.h"

#include <ostream>
#include <string>
#include <vector>

/// The point at distance `t` along `ray`.
inline Point3 PointAlong(const Ray& ray, float t) {
    return ray.p + ray.dir * t;
}

/// What a scene says about its camera. `fov` is the vertical field of view in degrees.
struct CameraSetup {
    Point3 position;
    Point3 target;
    Point3 up{0.0f, 0.0f, 1.0f};
    float fov = 45.0f;
    int width = 640;
    int height = 480;
};

std::ostream& operator<<(std::ostream& os, const CameraSetup& setup);

/// The widest and highest image the renderer makes, which keeps a scene's sizes from asking
/// for more memory than any machine has.
inline constexpr int MAX_IMAGE_SIZE = 16384;

/// Why a camera setup cannot make a camera, and where.
struct CameraProblem {
    /// The fields at fault as a scene names them ("position", "target", "up", "fov", "width",
    /// "height"), the one to blame first first; empty when there is no problem.
    std::vector<std::string> fields;
    /// What is wrong, as a sentence; empty when there is no problem.
    std::string message;
    /// What would have been accepted, "expected ...".
    std::string expected;

    explicit operator bool() const { return !message.empty(); }
};

std::ostream& operator<<(std::ostream& os, const CameraProblem& problem);

class Camera {
public:
    /// What keeps `setup` from making a camera, if anything: the values must be finite, the
    /// target away from the position, `up` not along the view direction, the field of view
    /// strictly between 0 and 180 degrees, the sizes from 1 to MAX_IMAGE_SIZE.
    static CameraProblem Problem(const CameraSetup& setup);

    /// `setup` must have no Problem.
    explicit Camera(const CameraSetup& setup);

    int Width() const { return width; }
    int Height() const { return height; }

    /// The ray through image position (`px`, `py`) in pixels: (0, 0) is the top-left corner of
    /// the image, (x + 0.5, y + 0.5) the centre of pixel (x, y); y grows downwards.
    Ray RayThrough(float px, float py) const;
    /// The ray through the centre of pixel (x, y).
    Ray PixelRay(int x, int y) const;

    /// Camera space is the host's: the camera at the origin looking down -Z, +Y up on the
    /// image, +X to the right.
    const Matrix3& CameraToWorld() const { return cameraToWorld; }
    const Matrix3& WorldToCamera() const { return worldToCamera; }

private:
    Matrix3 cameraToWorld;
    Matrix3 worldToCamera;
    int width;
    int height;
    // Half the image's extent at unit distance in front of the camera.
    float halfWidth;
    float halfHeight;
};
