#include "influence/gizmo_reach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Why the box is safe. The weighing transforms P into gizmo space in single precision,
// p~ = P * worldToGizmo, then shapes p~. Two facts make a weight exactly 0:
//
// 1. Shapes. If some gizmo-space coordinate has |p~_j| >= h_j, with h the half-extents of
//    what the falloff reaches (sphere: max(R, F, K) on every axis; box: W, R, H plus
//    max(F, K, 0); cylinder: R, R, H plus max(F, K, 0)) grown by SHAPE_MARGIN and at least
//    SMALLEST, every zone of the shape gives 0: the distances it computes from p~ (a length,
//    an excess over a half-extent, their roots) then exceed the falloff's end and the shell's
//    peak even after their own roundings, which cost a few units in the 24th bit, far below
//    the margin. A zero shape term times a finite intensity is +-0 and skips the noise.
//
// 2. Transform. Each coordinate of p~ is four rounded operations away from the exact
//    p = P * M (M the record's float matrix, t its translation):
//    |p~_j - p_j| <= TRANSFORM_ERROR * (|P|max * C_j + |t_j|), C_j the column sum of |M|.
//    With G the inverse of M's 3x3 part and c = -t G the gizmo's origin in the world,
//    P - c = p G, so |P - c|max <= |p|max * g with g the largest column sum of |G|.
//
// Then, with L = the larger of 2 |c|max and the distance beyond which fact 2 alone pushes
// some |p~_j| past max h (possible while 2 * TRANSFORM_ERROR * g * max C < 1, that is for
// transforms of moderate anisotropy):
//  - a point with |P|max > L is 0 by that distance;
//  - a point with |P|max <= L outside the world box of the gizmo-space box h + pad, with
//    pad_j = TRANSFORM_ERROR * (L * C_j + |t_j|), has some exact |p_j| > h_j + pad_j, so
//    |p~_j| > h_j: 0 by fact 1.
// The world box is worked out in double precision, grown by a little for that rounding, and
// rounded outwards into single precision. All of this holds while the transform cannot
// overflow: for |P|max * max C + |t|max up to a quarter of the largest float (the products
// and sums then stay finite); beyond that lies the point limit.

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// At least 4u / (1 - 4u) for u = 2^-24, the error bound of a four-operation sum of products.
constexpr double TRANSFORM_ERROR = 1e-6;
constexpr double SHAPE_MARGIN = 1e-5;
constexpr double SMALLEST = 1e-15;
// Boxes reaching further than this (or transforms asking for more) are not vouched for.
constexpr double FARTHEST = 1e30;
constexpr double DOUBLE_ROUNDING = 1e-9;

// The gizmo-space half-extents of what the record's falloff can reach, before the margin.
std::optional<Vec3> ShapeReach(const GizmoSample& s) {
    const double R = s.radius, F = s.falloff, K = s.shellPeak, W = s.halfWidth, H = s.halfHeight;
    for (double v : {R, F, K, W, H, double(s.intensity)})
        if (!std::isfinite(v)) return std::nullopt;
    const double beyond = std::max({F, K, 0.0});
    switch (s.kind) {
    case GizmoKind::Box:
        if (R < 0.0 || W < 0.0 || H < 0.0) return std::nullopt;
        return Vec3{W + beyond, R + beyond, H + beyond};
    case GizmoKind::Cylinder:
        if (R < 0.0 || H < 0.0) return std::nullopt;
        return Vec3{R + beyond, R + beyond, H + beyond};
    case GizmoKind::Sphere:
        break;
    }
    // Any other kind is weighed as a sphere.
    const double r = std::max({R, F, K, 0.0});
    return Vec3{r, r, r};
}

std::optional<Mat3> Inverted(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!std::isfinite(det) || det == 0.0) return std::nullopt;
    Mat3 g;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of m[j][i], for the transpose.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            g[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
            if (!std::isfinite(g[i][j])) return std::nullopt;
        }
    return g;
}

double MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// The float at or below `v`, and at or above it.
float Down(double v) {
    float f = static_cast<float>(v);
    return double(f) > v ? std::nextafter(f, -INFINITY) : f;
}
float Up(double v) {
    float f = static_cast<float>(v);
    return double(f) < v ? std::nextafter(f, INFINITY) : f;
}

} // namespace

std::optional<Reach> ReachBounds(const GizmoSample& s) {
    std::optional<Vec3> reach = ShapeReach(s);
    if (!reach) return std::nullopt;
    Vec3 h;
    for (int j = 0; j < 3; ++j) h[j] = std::max((*reach)[j] * (1.0 + SHAPE_MARGIN), SMALLEST);
    if (MaxAbs(h) > FARTHEST) return std::nullopt;

    // p_j = sum_i P_i m[i][j] + t_j, as Point3 * Matrix3 computes it.
    Mat3 m;
    Vec3 t, C{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m[i][j] = s.worldToGizmo[i][j];
            C[j] += std::fabs(m[i][j]);
        }
    for (int j = 0; j < 3; ++j) t[j] = s.worldToGizmo[3][j];
    if (!std::isfinite(MaxAbs(t)) || !std::isfinite(MaxAbs(C))) return std::nullopt;
    std::optional<Mat3> G = Inverted(m);
    if (!G) return std::nullopt;

    Vec3 c{}, columnG{};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            c[k] -= t[j] * (*G)[j][k];
            columnG[k] += std::fabs((*G)[j][k]);
        }
    const double g = MaxAbs(columnG), maxC = MaxAbs(C);
    const double pointLimit =
        (double(std::numeric_limits<float>::max()) / 4.0 - MaxAbs(t)) / std::max(maxC, 1e-30);
    if (!(pointLimit > 0.0)) return std::nullopt;
    const double shrink = 1.0 / (2.0 * g) - TRANSFORM_ERROR * maxC;
    if (!(shrink > 0.25 / g)) return std::nullopt; // too anisotropic for the bound
    const double L =
        1.01 * std::max(2.0 * MaxAbs(c), (MaxAbs(h) + TRANSFORM_ERROR * MaxAbs(t)) / shrink);

    Reach result;
    result.pointLimit = Down(std::min(pointLimit, double(std::numeric_limits<float>::max())));
    Box3& box = result.box;
    for (int k = 0; k < 3; ++k) {
        double e = 0.0;
        for (int j = 0; j < 3; ++j) {
            const double pad = TRANSFORM_ERROR * (L * C[j] + std::fabs(t[j]));
            e += std::fabs((*G)[j][k]) * (h[j] + pad);
        }
        e += DOUBLE_ROUNDING * (std::fabs(c[k]) + e);
        const double lo = c[k] - e, hi = c[k] + e;
        if (!(std::fabs(lo) < FARTHEST && std::fabs(hi) < FARTHEST)) return std::nullopt;
        box.pmin[k] = Down(lo);
        box.pmax[k] = Up(hi);
    }
    return result;
}
