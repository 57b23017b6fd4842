// Eight points at once, stored axis by axis with one point a lane: what the 8-wide
// evaluations of the noise and of the gizmo field take, each axis loading as one vector.
#pragma once

#include "host/math/point3.h"

/// The number of points an 8-wide evaluation takes at once.
inline constexpr int POINT_LANES = 8;

struct Point3x8 {
    alignas(32) float x[POINT_LANES] = {};
    alignas(32) float y[POINT_LANES] = {};
    alignas(32) float z[POINT_LANES] = {};

    Point3 Get(int lane) const { return {x[lane], y[lane], z[lane]}; }
    void Set(int lane, const Point3& p) {
        x[lane] = p.x;
        y[lane] = p.y;
        z[lane] = p.z;
    }
};
