#include "influence/gizmo_reach.h"

#include "influence/gizmo_weight.h"
#include "tests/influence/gizmo_records.h"
#include "tests/influence/random_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The box is a promise about bits: wherever it does not hold the point, the weight is 0.
// Random records of every kind, shell, noise and transform, at points inside, on and one
// float outside every face and corner of their boxes, and all around.
TEST(ReachBounds, OutsideTheBoxEveryRecordWeighsExactlyZero) {
    RandomRecords random(31);
    int vouched = 0, checked = 0;
    for (int r = 0; r < 3000; ++r) {
        GizmoSample s = random.Record(100.0f, 10.0f);
        s.active = 1;
        std::optional<Reach> reach = ReachBounds(s);
        if (!reach) continue;
        ++vouched;
        const Box3& box = reach->box;
        for (const Point3& P : random.Points({&s}, 100.0f, 40)) {
            const bool inside = P.x >= box.pmin.x && P.x <= box.pmax.x && P.y >= box.pmin.y &&
                                P.y <= box.pmax.y && P.z >= box.pmin.z && P.z <= box.pmax.z;
            const float limit = reach->pointLimit;
            if (inside ||
                !(std::fabs(P.x) < limit && std::fabs(P.y) < limit && std::fabs(P.z) < limit))
                continue;
            ++checked;
            ASSERT_EQ(GizmoWeight(s, P), 0.0f) << s << " at " << P << " outside " << box;
        }
    }
    EXPECT_GT(vouched, 2900) << "nearly every random record has a box";
    EXPECT_GT(checked, 100000);
}

struct TightCase {
    const char* name;
    GizmoSample s;
    Matrix3 gizmoToWorld;
    Box3 want;
};

std::ostream& operator<<(std::ostream& os, const TightCase& c) {
    return os << c.name;
}

Matrix3 Moved(const Matrix3& m, const Point3& to) {
    Matrix3 moved = m;
    moved.Translate(to);
    return moved;
}

// For ordinary transforms the box is the reach's own box within a thousandth: culling loses
// next to nothing to the rounding margins. Box extents: W along x, R along y, H along z.
TEST(ReachBounds, IsTheReachOfTheShapeAndNoMore) {
    const float quarter = 1.5707964f;
    const TightCase cases[] = {
        {"sphere, moved", MakeSphere(10, 20), TransMatrix({100, 0, -5}),
         Box3({80, -20, -25}, {120, 20, 15})},
        {"sphere, End below Start", MakeSphere(12, 8), Matrix3(),
         Box3({-12, -12, -12}, {12, 12, 12})},
        {"sphere shell", WithShell(MakeSphere(10, 20), 15), Matrix3(),
         Box3({-20, -20, -20}, {20, 20, 20})},
        {"box", MakeBox(3, 5, 2, 1), Matrix3(), Box3({-4, -6, -3}, {4, 6, 3})},
        {"box turned a quarter about z", MakeBox(3, 5, 2, 1), RotateZMatrix(quarter),
         Box3({-6, -4, -3}, {6, 4, 3})},
        {"box shell peaking beyond its falloff", WithShell(MakeBox(3, 5, 2, 1), 4), Matrix3(),
         Box3({-7, -9, -6}, {7, 9, 6})},
        {"cylinder", MakeCylinder(4, 5, 2), Matrix3(), Box3({-6, -6, -7}, {6, 6, 7})},
        {"cylinder stretched along x", MakeCylinder(4, 5, 2), ScaleMatrix({2, 1, 0.5f}),
         Box3({-12, -6, -3.5f}, {12, 6, 3.5f})},
        {"box scaled and moved", MakeBox(1, 1, 1, 0), Moved(ScaleMatrix({3, 2, 1}), {5, 5, 5}),
         Box3({2, 3, 4}, {8, 7, 6})},
    };
    for (const TightCase& c : cases) {
        GizmoSample s = c.s;
        s.worldToGizmo = Inverse(c.gizmoToWorld);
        std::optional<Reach> reach = ReachBounds(s);
        ASSERT_TRUE(reach) << c;
        EXPECT_GT(reach->pointLimit, 1e37f) << c;
        const Box3* box = &reach->box;
        for (int a = 0; a < 3; ++a) {
            const float tolerance = 1e-3f * (c.want.pmax[a] - c.want.pmin[a]);
            EXPECT_LE(box->pmin[a], c.want.pmin[a]) << c << " axis " << a;
            EXPECT_GE(box->pmax[a], c.want.pmax[a]) << c << " axis " << a;
            EXPECT_NEAR(box->pmin[a], c.want.pmin[a], tolerance) << c << " axis " << a;
            EXPECT_NEAR(box->pmax[a], c.want.pmax[a], tolerance) << c << " axis " << a;
        }
    }
}

// Where no box can be vouched for, there is none, and the record is weighed everywhere.
TEST(ReachBounds, NoneForSettingsOrTransformsItCannotVouchFor) {
    const float inf = INFINITY, nan = NAN;
    GizmoSample singular = MakeSphere(1, 2);
    singular.worldToGizmo = Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0});
    GizmoSample anisotropic = MakeSphere(1, 2);
    anisotropic.worldToGizmo = Inverse(ScaleMatrix({1e4f, 1, 1e-4f}));
    GizmoSample unmoved = MakeSphere(1, 2);
    unmoved.worldToGizmo = Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {nan, 0, 0});
    const struct {
        const char* name;
        GizmoSample s;
    } cases[] = {
        {"falloff without end", MakeSphere(0, inf)},
        {"radius not a number", MakeSphere(nan, 2)},
        {"intensity not finite", WithIntensity(MakeSphere(1, 2), inf)},
        {"negative box width", MakeBox(-1, 2, 2, 1)},
        {"negative cylinder height", MakeCylinder(2, -1, 1)},
        {"shell peak not finite", WithShell(MakeBox(1, 1, 1, 1), nan)},
        {"reach beyond single precision", MakeSphere(1, 3e38f)},
        {"singular transform", singular},
        {"anisotropic beyond the rounding bound", anisotropic},
        {"translation not finite", unmoved},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReachBounds(c.s)) << c.name;
}

} // namespace
