#include "app/scene/primitives.h"

#include "app/scene/angles.h"

#include <cmath>
#include <utility>

namespace {

Ray ToLocal(const Ray& ray, const Matrix3& worldToObject) {
    // Placements are rigid, so the direction stays a unit vector and distances agree.
    return {ray.p * worldToObject, VectorTransform(worldToObject, ray.dir)};
}

} // namespace

std::ostream& operator<<(std::ostream& os, const Hit& hit) {
    return os << "Hit(t " << hit.t << ", point " << hit.point << ", normal " << hit.normal
              << (hit.backFace ? ", back" : ", front") << ", object " << hit.object << ")";
}

std::ostream& operator<<(std::ostream& os, Shape shape) {
    switch (shape) {
    case Shape::PLANE:
        return os << "plane";
    case Shape::SPHERE:
        return os << "sphere";
    case Shape::BOX:
        return os << "box";
    }
    return os << "shape " << static_cast<int>(shape);
}

Matrix3 PlacementMatrix(const Point3& position, const Point3& rotation, const Point3& scale) {
    Matrix3 m = ScaleMatrix(scale);
    m.RotateX(rotation.x);
    m.RotateY(rotation.y);
    m.RotateZ(rotation.z);
    m.Translate(position);
    return m;
}

Primitive::Primitive(Shape shape, const Matrix3& objectToWorld, const Point3& halfSize,
                     float radius)
    : shape(shape), objectToWorld(objectToWorld), worldToObject(Inverse(objectToWorld)),
      halfSize(halfSize), radius(radius) {}

Primitive Primitive::Plane(const Point3& position, const Point3& rotationDegrees, float width,
                           float height) {
    return Plane(PlacementMatrix(position, RadiansOf(rotationDegrees)), width, height);
}

Primitive Primitive::Plane(const Matrix3& rigidPlacement, float width, float height) {
    return {Shape::PLANE, rigidPlacement, Point3(0.5f * width, 0.5f * height, 0.0f), 0.0f};
}

Primitive Primitive::Sphere(const Point3& centre, float radius) {
    return {Shape::SPHERE, TransMatrix(centre), Point3(radius, radius, radius), radius};
}

Primitive Primitive::Box(const Point3& position, const Point3& rotationDegrees,
                         const Point3& size) {
    return Box(PlacementMatrix(position, RadiansOf(rotationDegrees)), size);
}

Primitive Primitive::Box(const Matrix3& rigidPlacement, const Point3& size) {
    return {Shape::BOX, rigidPlacement, size * 0.5f, 0.0f};
}

std::optional<Hit> Primitive::Intersect(const Ray& ray, float tMin, float tMax) const {
    std::optional<Hit> hit;
    switch (shape) {
    case Shape::PLANE:
        hit = IntersectPlane(ToLocal(ray, worldToObject), tMin, tMax);
        break;
    case Shape::BOX:
        hit = IntersectBox(ToLocal(ray, worldToObject), tMin, tMax);
        break;
    case Shape::SPHERE:
        return IntersectSphere(ray, tMin, tMax);
    }
    if (hit) {
        hit->point = PointAlong(ray, hit->t);
        hit->normal = VectorTransform(objectToWorld, hit->normal);
    }
    return hit;
}

// In local space; the caller turns the normal and point into world space.
std::optional<Hit> Primitive::IntersectPlane(const Ray& local, float tMin, float tMax) const {
    // A ray in the plane's own plane, or parallel to it, never crosses it.
    if (local.dir.z == 0.0f) return std::nullopt;
    float t = -local.p.z / local.dir.z;
    if (!(t > tMin && t < tMax)) return std::nullopt;
    Point3 p = PointAlong(local, t);
    if (std::fabs(p.x) > halfSize.x || std::fabs(p.y) > halfSize.y) return std::nullopt;
    Hit hit;
    hit.t = t;
    hit.backFace = local.dir.z > 0.0f;
    hit.normal = Point3(0.0f, 0.0f, hit.backFace ? -1.0f : 1.0f);
    return hit;
}

// Slabs in local space: the ray is inside the box between the latest entry into and the
// earliest exit from the three pairs of faces.
std::optional<Hit> Primitive::IntersectBox(const Ray& local, float tMin, float tMax) const {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1, farAxis = -1;
    for (int a = 0; a < 3; ++a) {
        float o = local.p[a], d = local.dir[a], h = halfSize[a];
        if (d == 0.0f) {
            // Parallel to this pair of faces: inside the slab for good, or never.
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) tNear = t0, nearAxis = a;
        if (t1 < tFar) tFar = t1, farAxis = a;
    }
    if (tNear > tFar) return std::nullopt;

    Hit hit;
    int axis;
    if (tNear > tMin && tNear < tMax) {
        hit.t = tNear, axis = nearAxis;
    } else if (tNear <= tMin && tFar > tMin && tFar < tMax) {
        // The ray starts inside (or the entry is too near): it meets the exit face from behind.
        hit.t = tFar, axis = farAxis, hit.backFace = true;
    } else {
        return std::nullopt;
    }
    // Facing the ray whichever face it is: against the direction along that axis.
    hit.normal[axis] = local.dir[axis] > 0.0f ? -1.0f : 1.0f;
    return hit;
}

std::optional<Hit> Primitive::IntersectSphere(const Ray& ray, float tMin, float tMax) const {
    Point3 centre = objectToWorld.GetTrans();
    Point3 oc = ray.p - centre;
    float b = DotProd(oc, ray.dir);
    float c = DotProd(oc, oc) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float s = std::sqrt(disc);

    Hit hit;
    if (float t0 = -b - s; t0 > tMin && t0 < tMax) {
        hit.t = t0;
    } else if (float t1 = -b + s; t1 > tMin && t1 < tMax) {
        hit.t = t1, hit.backFace = true;
    } else {
        return std::nullopt;
    }
    hit.point = PointAlong(ray, hit.t);
    Point3 outward = Normalize(hit.point - centre);
    hit.normal = hit.backFace ? -outward : outward;
    return hit;
}

std::ostream& operator<<(std::ostream& os, const Primitive& object) {
    return os << object.GetShape() << "(at " << object.ObjectToWorld().GetTrans() << ", half size "
              << object.HalfSize() << ", " << object.ObjectToWorld() << ")";
}

int Geometry::Add(const Primitive& object) {
    objects.push_back(object);
    return static_cast<int>(objects.size()) - 1;
}

std::optional<Hit> Geometry::ClosestHit(const Ray& ray, float tMin, float tMax) const {
    std::optional<Hit> closest;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Narrowing tMax to the best hit so far lets later objects reject farther hits early.
        if (std::optional<Hit> hit = objects[i].Intersect(ray, tMin, tMax)) {
            tMax = hit->t;
            closest = hit;
            closest->object = static_cast<int>(i);
        }
    }
    return closest;
}
