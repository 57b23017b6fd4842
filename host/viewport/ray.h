// A ray in world space: where it starts and where it goes, as viewports cast them from a
// screen point and objects answer their intersections.
#pragma once

#include "host/math/point3.h"

#include <ostream>

class Ray {
public:
    Point3 p;
    /// Unit length when made by a viewport.
    Point3 dir;
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Ray(" << r.p << " -> " << r.dir << ")";
}
