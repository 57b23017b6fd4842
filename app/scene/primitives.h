// The shapes the command-line renderer can hit (finite planes, spheres and boxes) and the
// closest-hit query over all objects of a scene.
#pragma once

#include "app/scene/camera.h"
#include "host/math/matrix3.h"
#include "host/math/point3.h"

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

/// Where a ray meets a surface.
struct Hit {
    /// Distance along the ray.
    float t = 0.0f;
    Point3 point;
    /// Unit world-space normal turned to face the ray (its dot product with the ray is <= 0).
    Point3 normal;
    /// True when the ray met the surface from behind: the back of a plane, or the inside of
    /// a sphere or box.
    bool backFace = false;
    /// Index of the object in its Scene.
    int object = -1;
};

std::ostream& operator<<(std::ostream& os, const Hit& hit);

enum class Shape { PLANE, SPHERE, BOX };

std::ostream& operator<<(std::ostream& os, Shape shape);

/// The placement of an object: `scale` along its own axes, rotation in radians about X, then
/// Y, then Z, then the move to `position`, as a node's transform makes it.
Matrix3 PlacementMatrix(const Point3& position, const Point3& rotation,
                        const Point3& scale = Point3(1.0f, 1.0f, 1.0f));

/// One object's geometry. Planes are two-sided: a ray hits them from either side and the
/// back is reported as `backFace`. Sizes are full extents and must be positive.
class Primitive {
public:
    /// A `width` x `height` rectangle centred on the origin of its local XY plane, facing its
    /// local +Z, then rotated and placed.
    static Primitive Plane(const Point3& position, const Point3& rotationDegrees, float width,
                           float height);
    static Primitive Sphere(const Point3& centre, float radius);
    /// A box of `size` centred on its local origin, then rotated and placed.
    static Primitive Box(const Point3& position, const Point3& rotationDegrees, const Point3& size);
    // The same placed by a matrix of rotations, mirrors and a move alone (no scale), which
    // keeps distances along a ray the same in the object's space as in the world's.
    static Primitive Plane(const Matrix3& rigidPlacement, float width, float height);
    static Primitive Box(const Matrix3& rigidPlacement, const Point3& size);

    Shape GetShape() const { return shape; }
    /// Half the size along each local axis (the radius thrice for a sphere, z 0 for a plane).
    const Point3& HalfSize() const { return halfSize; }
    const Matrix3& ObjectToWorld() const { return objectToWorld; }

    /// The nearest hit with distance strictly between `tMin` and `tMax`; `object` is left -1.
    std::optional<Hit> Intersect(const Ray& ray, float tMin, float tMax) const;

private:
    Primitive(Shape shape, const Matrix3& objectToWorld, const Point3& halfSize, float radius);

    std::optional<Hit> IntersectPlane(const Ray& local, float tMin, float tMax) const;
    std::optional<Hit> IntersectBox(const Ray& local, float tMin, float tMax) const;
    std::optional<Hit> IntersectSphere(const Ray& ray, float tMin, float tMax) const;

    Shape shape;
    Matrix3 objectToWorld;
    Matrix3 worldToObject;
    Point3 halfSize;
    float radius;
};

std::ostream& operator<<(std::ostream& os, const Primitive& object);

/// The render objects of a scene, hit-tested together.
class Geometry {
public:
    /// Adds an object and returns its index.
    int Add(const Primitive& object);
    const std::vector<Primitive>& Objects() const { return objects; }

    /// The nearest hit over all objects, distance strictly between `tMin` and `tMax`.
    std::optional<Hit> ClosestHit(const Ray& ray, float tMin = 0.0f,
                                  float tMax = std::numeric_limits<float>::infinity()) const;

private:
    std::vector<Primitive> objects;
};
