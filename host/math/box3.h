// Axis-aligned bounding box in single precision, grown point by point; used for object and
// world bounding boxes.
#pragma once

#include "host/math/point3.h"

#include <ostream>

/// Half the extent an empty box starts from: larger than any coordinate a scene holds.
inline constexpr float BIGFLOAT = 1.0e30f;

class Box3 {
public:
    Point3 pmin, pmax;

    /// An empty box.
    constexpr Box3() { Init(); }
    constexpr Box3(const Point3& lo, const Point3& hi) : pmin(lo), pmax(hi) {}

    /// Empties the box: any point added then becomes both corners.
    constexpr void Init() {
        pmin = Point3(BIGFLOAT, BIGFLOAT, BIGFLOAT);
        pmax = Point3(-BIGFLOAT, -BIGFLOAT, -BIGFLOAT);
    }
    constexpr bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }

    constexpr Box3& operator+=(const Point3& p) {
        for (int i = 0; i < 3; ++i) {
            if (p[i] < pmin[i]) pmin[i] = p[i];
            if (p[i] > pmax[i]) pmax[i] = p[i];
        }
        return *this;
    }
    /// Grows to enclose `b`; an empty `b` changes nothing.
    constexpr Box3& operator+=(const Box3& b) {
        if (b.IsEmpty()) return *this;
        *this += b.pmin;
        return *this += b.pmax;
    }

    constexpr Point3 Min() const { return pmin; }
    constexpr Point3 Max() const { return pmax; }
    /// The middle; zero for an empty box, whose corners are only markers.
    constexpr Point3 Center() const { return IsEmpty() ? Point3() : (pmin + pmax) * 0.5f; }
    /// The extent along each axis; zero for an empty box.
    constexpr Point3 Width() const { return IsEmpty() ? Point3() : pmax - pmin; }

    constexpr bool operator==(const Box3&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box3& b) {
    if (b.IsEmpty()) return os << "Box3(empty)";
    return os << "Box3(" << b.pmin << " .. " << b.pmax << ")";
}
