#include "app/scene/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
const float SQRT2 = std::sqrt(2.0f);

struct HitCase {
    const char* name;
    Primitive object;
    Ray ray;
    bool hits;
    float t = 0.0f;
    Point3 normal;
    bool backFace = false;
    float tMax = INF;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << c.name << ": " << c.object << ", " << c.ray << ", tMax " << c.tMax;
}

Ray R(Point3 origin, Point3 dir) {
    return {origin, Normalize(dir)};
}

const Primitive UNIT_SPHERE = Primitive::Sphere({0, 0, 0}, 1.0f);
const Primitive SPHERE = Primitive::Sphere({0, 0, 0}, 2.0f);
// 4 wide along x, 2 high along y, facing +z.
const Primitive FLAT_PLANE = Primitive::Plane({0, 0, 0}, {0, 0, 0}, 4.0f, 2.0f);
// Rotated 90 degrees about X, then 90 about Z: the normal +Z goes to -Y and then to +X, the
// width (local X) to world Y, the height (local Y) to +Z. In the other order it would face -Y.
const Primitive STANDING_PLANE = Primitive::Plane({0, 0, 0}, {90, 0, 90}, 10.0f, 4.0f);
const Primitive BOX = Primitive::Box({50, 0, 10}, {0, 0, 0}, {20, 20, 20});
const Primitive TALL_BOX = Primitive::Box({0, 0, 0}, {0, 0, 0}, {2, 4, 6});
const Primitive CUBE = Primitive::Box({0, 0, 0}, {0, 0, 0}, {2, 2, 2});
// Turned 45 degrees about Z: a diamond in XY with corners at distance sqrt 2 on the axes.
const Primitive DIAMOND = Primitive::Box({0, 0, 0}, {0, 0, 45}, {2, 2, 2});

const HitCase HIT_CASES[] = {
    {"SphereFromOutside", SPHERE, R({0, 0, -10}, {0, 0, 1}), true, 8, {0, 0, -1}},
    {"SphereMiss", SPHERE, R({0, 3, -10}, {0, 0, 1}), false, 0, {}},
    {"SphereFromInside", SPHERE, R({0, 0, 0}, {1, 0, 0}), true, 2, {-1, 0, 0}, true},
    {"SphereBehind", SPHERE, R({0, 0, 10}, {0, 0, 1}), false, 0, {}},
    {"SphereBeyondTMax", SPHERE, R({0, 0, -10}, {0, 0, 1}), false, 0, {}, false, 5},
    {"SphereOblique",
     SPHERE,
     R({-10, 0, -10}, {1, 0, 1}),
     true,
     10 * SQRT2 - 2,
     {-SQRT2 / 2, 0, -SQRT2 / 2}},
    // Tangent: the normal is perpendicular to the ray, which still counts as facing it.
    {"SphereGrazing", UNIT_SPHERE, R({-5, 1, 0}, {1, 0, 0}), true, 5, {0, 1, 0}},
    {"SphereJustPast", UNIT_SPHERE, R({-5, 1.001f, 0}, {1, 0, 0}), false, 0, {}},

    {"PlaneFront", FLAT_PLANE, R({1, 0.5f, 5}, {0, 0, -1}), true, 5, {0, 0, 1}},
    {"PlaneBack", FLAT_PLANE, R({1, 0.5f, -5}, {0, 0, 1}), true, 5, {0, 0, -1}, true},
    {"PlaneOblique", FLAT_PLANE, R({-3, 0, 3}, {1, 0, -1}), true, 3 * SQRT2, {0, 0, 1}},
    {"PlaneOutsideWidth", FLAT_PLANE, R({2.01f, 0, 5}, {0, 0, -1}), false, 0, {}},
    {"PlaneOutsideHeight", FLAT_PLANE, R({0, 1.01f, 5}, {0, 0, -1}), false, 0, {}},
    {"PlaneOnItsEdge", FLAT_PLANE, R({2, 1, 5}, {0, 0, -1}), true, 5, {0, 0, 1}},
    {"PlaneGrazingInItsPlane", FLAT_PLANE, R({-10, 0, 0}, {1, 0, 0}), false, 0, {}},
    {"PlaneBehind", FLAT_PLANE, R({0, 0, 5}, {0, 0, 1}), false, 0, {}},
    {"RotatedPlaneFront", STANDING_PLANE, R({10, 4, 0}, {-1, 0, 0}), true, 10, {1, 0, 0}},
    {"RotatedPlaneBack", STANDING_PLANE, R({-10, 0, 1.5f}, {1, 0, 0}), true, 10, {-1, 0, 0}, true},
    {"RotatedPlaneAboveHeight", STANDING_PLANE, R({10, 0, 3}, {-1, 0, 0}), false, 0, {}},
    {"RotatedPlaneBeyondWidth", STANDING_PLANE, R({10, 6, 0}, {-1, 0, 0}), false, 0, {}},

    {"BoxFromOutside", BOX, R({0, 0, 10}, {1, 0, 0}), true, 40, {-1, 0, 0}},
    {"BoxFromAbove", BOX, R({45, 5, 100}, {0, 0, -1}), true, 80, {0, 0, 1}},
    {"BoxMiss", TALL_BOX, R({0, 2.01f, -10}, {0, 0, 1}), false, 0, {}},
    {"BoxFromInside", TALL_BOX, R({0, 0, 0}, {0, 0, 1}), true, 3, {0, 0, -1}, true},
    {"BoxBehind", TALL_BOX, R({0, 0, 10}, {0, 0, 1}), false, 0, {}},
    {"BoxBeyondTMax", BOX, R({0, 0, 10}, {1, 0, 0}), false, 0, {}, false, 39},
    {"BoxGrazingOutsideFace", CUBE, R({-10, 1.0001f, 0}, {1, 0, 0}), false, 0, {}},
    {"BoxGrazingInsideFace", CUBE, R({-10, 0.9999f, 0}, {1, 0, 0}), true, 9, {-1, 0, 0}},
    // Diagonal rays along y = x + c meet the cube when |c| <= 2 (the corner (-1, 1)).
    {"BoxDiagonalBesideCorner", CUBE, R({-10, -7.995f, 0}, {1, 1, 0}), false, 0, {}},
    {"BoxDiagonalClipsCorner", CUBE, R({-10, -8.005f, 0}, {1, 1, 0}), true, 9 * SQRT2, {-1, 0, 0}},
    {"BoxDiagonalThroughCorner", CUBE, R({-5, -5, -5}, {1, 1, 1}), true, 4 * std::sqrt(3.0f), {}},
    // The face between the corners (-sqrt2, 0) and (0, sqrt2) lies on x - y = -sqrt2.
    {"RotatedBox",
     DIAMOND,
     R({-10, 0.5f, 0}, {1, 0, 0}),
     true,
     10 - (SQRT2 - 0.5f),
     {-SQRT2 / 2, SQRT2 / 2, 0}},
    // (0.9, 0.9) is inside the unturned cube but outside the diamond, |x| + |y| > sqrt 2.
    {"RotatedBoxMissesOldCorner", DIAMOND, R({0.9f, 0.9f, -10}, {0, 0, 1}), false, 0, {}},
    {"UnturnedBoxHitsThatCorner", CUBE, R({0.9f, 0.9f, -10}, {0, 0, 1}), true, 9, {0, 0, -1}},
};

class PrimitiveHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(PrimitiveHits, DistancePointAndNormalFacingTheRay) {
    const HitCase& c = GetParam();
    std::optional<Hit> hit = c.object.Intersect(c.ray, 0.0f, c.tMax);
    ASSERT_EQ(hit.has_value(), c.hits) << c << (hit ? " hit " : "") << (hit ? *hit : Hit{});
    if (!hit) return;
    EXPECT_NEAR(hit->t, c.t, 1e-4f * std::fmax(1.0f, c.t)) << c << " " << *hit;
    const Point3 expectedPoint = c.ray.p + c.ray.dir * c.t;
    EXPECT_NEAR(Length(hit->point - expectedPoint), 0.0f, 1e-3f) << c << " " << *hit;
    EXPECT_NEAR(Length(hit->normal), 1.0f, 1e-5f) << c << " " << *hit;
    EXPECT_LE(DotProd(hit->normal, c.ray.dir), 1e-6f) << c << " " << *hit;
    // A corner's normal is any of its faces'; the others have one answer.
    if (c.normal != Point3()) {
        EXPECT_NEAR(Length(hit->normal - c.normal), 0.0f, 1e-5f) << c << " " << *hit;
    }
    EXPECT_EQ(hit->backFace, c.backFace) << c << " " << *hit;
    EXPECT_EQ(hit->object, -1) << c;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrimitiveHits, ::testing::ValuesIn(HIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveHits, TMinSkipsTheSurfaceARayStartsOn) {
    // A ray leaving the sphere's surface outwards must not find that surface again; inwards
    // it finds the far side.
    const Point3 onSurface(0, 0, 2);
    EXPECT_FALSE(SPHERE.Intersect(R(onSurface, {0, 0, 1}), 1e-3f, INF).has_value());
    std::optional<Hit> through = SPHERE.Intersect(R(onSurface, {0, 0, -1}), 1e-3f, INF);
    ASSERT_TRUE(through.has_value());
    EXPECT_NEAR(through->t, 4.0f, 1e-4f) << *through;
    EXPECT_TRUE(through->backFace) << *through;
}

class SceneQuery : public ::testing::Test {
protected:
    void SetUp() override {
        // Added far to near along +x, so the answer cannot be the first or the last added.
        far = geometry.Add(Primitive::Box({30, 0, 0}, {0, 0, 0}, {2, 2, 2}));
        nearest = geometry.Add(Primitive::Sphere({10, 0, 0}, 1.0f));
        middle = geometry.Add(Primitive::Plane({20, 0, 0}, {0, 90, 0}, 4, 4));
        aside = geometry.Add(Primitive::Sphere({0, 50, 0}, 1.0f));
    }
    Geometry geometry;
    int far = -1, nearest = -1, middle = -1, aside = -1;
};

TEST_F(SceneQuery, ClosestHitNamesTheNearestObject) {
    std::optional<Hit> hit = geometry.ClosestHit(R({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, nearest) << *hit;
    EXPECT_NEAR(hit->t, 9.0f, 1e-4f) << *hit;
}

TEST_F(SceneQuery, DistanceWindowSelectsLaterObjects) {
    struct Window {
        float tMin, tMax;
        int object; // -1: nothing
        float t;
    } windows[] = {{0, INF, nearest, 9},
                   {11.5f, INF, middle, 20},
                   {20.5f, INF, far, 29},
                   {20.5f, 28, -1, 0},
                   {31.5f, INF, -1, 0}};
    for (const Window& w : windows) {
        std::optional<Hit> hit = geometry.ClosestHit(R({0, 0, 0}, {1, 0, 0}), w.tMin, w.tMax);
        ASSERT_EQ(hit.has_value(), w.object >= 0) << "window " << w.tMin << " to " << w.tMax;
        if (!hit) continue;
        EXPECT_EQ(hit->object, w.object) << "window " << w.tMin << " to " << w.tMax << *hit;
        EXPECT_NEAR(hit->t, w.t, 1e-4f) << *hit;
    }
}

TEST(SceneQueryEmpty, MissesEverything) {
    EXPECT_FALSE(Geometry().ClosestHit(R({0, 0, 0}, {1, 0, 0})).has_value());
}

} // namespace
