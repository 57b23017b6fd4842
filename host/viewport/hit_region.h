// Hit regions: the screen area a pick or a selection covers (a point with a tolerance, a
// rectangle or a circle) and how a drawn segment meets it.
#pragma once

#include "host/base/max_types.h"
#include "host/math/point3.h"
#include "host/viewport/ipoint2.h"

#include <ostream>

inline constexpr int POINT_RGN = 0x1;
inline constexpr int RECT_RGN = 0x2;
inline constexpr int CIRCLE_RGN = 0x4;

// A window region (crossing FALSE) hits a segment lying wholly inside it; a crossing region
// hits a segment with any part inside it. A point region always crosses: a segment hits when
// its distance to the point is at most the tolerance.
struct HitRegion {
    int type = POINT_RGN;
    int crossing = TRUE;
    /// Tolerance of a point region, in pixels.
    int epsilon = 0;
    /// Point region: the point. Circle region: the centre.
    IPoint2 pt;
    /// Rectangle region: corners with rectMin at or above-left of rectMax.
    IPoint2 rectMin, rectMax;
    /// Circle region: radius in pixels.
    float radius = 0.0f;
};

/// A region of `type` from `p`: POINT_RGN takes p[0]; RECT_RGN the corners p[0] and p[1] in
/// any order; CIRCLE_RGN the centre p[0] and a point p[1] on the rim. Any other type makes
/// a point region at p[0].
void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, IPoint2* p);

/// TRUE when the screen segment from `a` to `b` (x and y used) meets `hr` by the region's
/// rule; `distance` gets the segment's distance to a point region's point, 0 otherwise.
BOOL SegmentHitsRegion(const HitRegion& hr, const Point3& a, const Point3& b, float& distance);

std::ostream& operator<<(std::ostream& os, const HitRegion& hr);
