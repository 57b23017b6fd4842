#include "host/scene/view_exp.h"

#include "host/scene/inode.h"

#include <cmath>

namespace {

float RoundTo(float value, float spacing) {
    return std::round(value / spacing) * spacing;
}

// Under this share of a unit's pixel span across the view, a direction counts as end-on.
constexpr float END_ON_RATIO = 0.1f;

} // namespace

ViewExp::ViewExp(const ViewCamera& camera, int width, int height) : gw_(camera, width, height) {}

void ViewExp::SetGridSnap(BOOL on, float spacing) {
    bool usable = std::isfinite(spacing) && spacing > 0.0f;
    gridSnap_ = on && usable;
    if (usable) gridSpacing_ = spacing;
}

Point3 ViewExp::SnapPoint(IPoint2 in, IPoint2& out, Matrix3* plane, DWORD) {
    const Matrix3 planeToWorld = plane ? *plane : constructionTM_;
    const Matrix3 worldToPlane = Inverse(planeToWorld);
    Ray ray = GetCamera().ScreenToWorldRay(static_cast<float>(in.x), static_cast<float>(in.y),
                                           Width(), Height());
    Point3 o = ray.p * worldToPlane;
    Point3 d = VectorTransform(worldToPlane, ray.dir);
    Point3 q;
    if (std::abs(d.z) > 1e-6f) {
        q = o + d * (-o.z / d.z);
    } else {
        // Edge-on: the mouse ray runs along the plane; take its point nearest the origin.
        float len2 = d.LengthSquared();
        q = len2 > 0.0f ? o + d * (-DotProd(o, d) / len2) : o;
    }
    q.z = 0.0f;
    if (gridSnap_) {
        q.x = RoundTo(q.x, gridSpacing_);
        q.y = RoundTo(q.y, gridSpacing_);
    }
    Point3 screen;
    if (MapWorldToScreen(q * planeToWorld, screen) && std::abs(screen.x) < 1e9f &&
        std::abs(screen.y) < 1e9f)
        out = IPoint2(static_cast<int>(std::lround(screen.x)),
                      static_cast<int>(std::lround(screen.y)));
    else
        out = in;
    return q;
}

float ViewExp::SnapLength(float len) const {
    return gridSnap_ ? RoundTo(len, gridSpacing_) : len;
}

float ViewExp::GetCPDisp(Point3 base, Point3 dir, IPoint2 sp1, IPoint2 sp2, BOOL snap) {
    const ViewCamera& camera = GetCamera();
    Point3 worldBase = base * constructionTM_;
    Point3 worldDir = VectorTransform(constructionTM_, dir).Normalize();
    if (worldDir == Point3()) return 0.0f;
    const Matrix3& viewTM = camera.ViewTM();
    Point3 c = worldBase * viewTM;
    Point3 dc = VectorTransform(viewTM, worldDir);
    float ppu = camera.PixelsPerUnitAt(worldBase, Width());

    // Screen movement of one unit along the direction at the base: the projection's
    // derivative, so perspective foreshortening is taken at the base's depth.
    float ux, uy;
    float depth = -c.z;
    if (camera.IsPerspective()) {
        float focal = ppu * (depth > ViewCamera::NEAR_DEPTH ? depth : ViewCamera::NEAR_DEPTH);
        float dDepth = -dc.z;
        float d2 = depth * depth;
        ux = d2 > 0.0f ? focal * (dc.x * depth - c.x * dDepth) / d2 : 0.0f;
        uy = d2 > 0.0f ? -focal * (dc.y * depth - c.y * dDepth) / d2 : 0.0f;
        if (depth <= ViewCamera::NEAR_DEPTH) ux = uy = 0.0f;
    } else {
        ux = ppu * dc.x;
        uy = -ppu * dc.y;
    }
    float mx = static_cast<float>(sp2.x - sp1.x), my = static_cast<float>(sp2.y - sp1.y);
    float u2 = ux * ux + uy * uy;
    float distance;
    if (std::sqrt(u2) < END_ON_RATIO * ppu)
        distance = -my / ppu;
    else
        distance = (mx * ux + my * uy) / u2;
    return snap ? SnapLength(distance) : distance;
}

void ViewExp::MapScreenToWorldRay(float sx, float sy, Ray& ray) const {
    ray = GetCamera().ScreenToWorldRay(sx, sy, Width(), Height());
}

BOOL ViewExp::MapWorldToScreen(const Point3& world, Point3& screen) const {
    return GetCamera().WorldToScreen(world, Width(), Height(), screen);
}

HitRecord* ViewExp::GetClosestHit() {
    if (!closest_.nodeRef || closestWatch_.Get() != closest_.nodeRef) return nullptr;
    return &closest_;
}

void ViewExp::SetClosestHit(INode* node, DWORD distance) {
    closest_ = {node, distance};
    closestWatch_ = MakerWatch(node);
}
