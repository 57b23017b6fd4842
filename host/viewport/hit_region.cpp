#include "host/viewport/hit_region.h"

#include <algorithm>
#include <cmath>

namespace {

float DistanceToSegment(float px, float py, const Point3& a, const Point3& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(a.x + t * dx - px, a.y + t * dy - py);
}

bool InRect(const HitRegion& hr, const Point3& p) {
    return p.x >= static_cast<float>(hr.rectMin.x) && p.x <= static_cast<float>(hr.rectMax.x) &&
           p.y >= static_cast<float>(hr.rectMin.y) && p.y <= static_cast<float>(hr.rectMax.y);
}

// Liang-Barsky: whether some part of the segment survives clipping to the rectangle.
bool CrossesRect(const HitRegion& hr, const Point3& a, const Point3& b) {
    float t0 = 0.0f, t1 = 1.0f;
    float d[2] = {b.x - a.x, b.y - a.y};
    float start[2] = {a.x, a.y};
    float lo[2] = {static_cast<float>(hr.rectMin.x), static_cast<float>(hr.rectMin.y)};
    float hi[2] = {static_cast<float>(hr.rectMax.x), static_cast<float>(hr.rectMax.y)};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - start[axis]) / d[axis];
        float tb = (hi[axis] - start[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, IPoint2* p) {
    hr = HitRegion();
    hr.crossing = crossing;
    hr.epsilon = epsilon;
    switch (type) {
    case RECT_RGN:
        hr.type = RECT_RGN;
        hr.rectMin = {std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y)};
        hr.rectMax = {std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
        break;
    case CIRCLE_RGN:
        hr.type = CIRCLE_RGN;
        hr.pt = p[0];
        hr.radius = Length(p[1] - p[0]);
        break;
    default:
        hr.type = POINT_RGN;
        hr.pt = p[0];
        break;
    }
}

BOOL SegmentHitsRegion(const HitRegion& hr, const Point3& a, const Point3& b, float& distance) {
    distance = 0.0f;
    float cx = static_cast<float>(hr.pt.x), cy = static_cast<float>(hr.pt.y);
    switch (hr.type) {
    case RECT_RGN:
        if (!hr.crossing) return InRect(hr, a) && InRect(hr, b);
        return CrossesRect(hr, a, b);
    case CIRCLE_RGN:
        if (!hr.crossing)
            return std::hypot(a.x - cx, a.y - cy) <= hr.radius &&
                   std::hypot(b.x - cx, b.y - cy) <= hr.radius;
        return DistanceToSegment(cx, cy, a, b) <= hr.radius;
    default: {
        float d = DistanceToSegment(cx, cy, a, b);
        if (d > static_cast<float>(hr.epsilon)) return FALSE;
        distance = d;
        return TRUE;
    }
    }
}

std::ostream& operator<<(std::ostream& os, const HitRegion& hr) {
    const char* kind = hr.crossing ? "crossing" : "window";
    switch (hr.type) {
    case RECT_RGN:
        return os << "HitRegion(rect " << kind << " " << hr.rectMin << " .. " << hr.rectMax << ")";
    case CIRCLE_RGN:
        return os << "HitRegion(circle " << kind << " " << hr.pt << " r " << hr.radius << ")";
    default:
        return os << "HitRegion(point " << hr.pt << " eps " << hr.epsilon << ")";
    }
}
