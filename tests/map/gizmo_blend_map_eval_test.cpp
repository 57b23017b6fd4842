#include "host/shading/plain_shade_context.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The host's smoothstep, written out from its definition.
float Ss(float x0, float x1, float a) {
    if (a < x0) return 0.0f;
    if (a >= x1) return 1.0f;
    float u = (a - x0) / (x1 - x0);
    return u * u * (3.0f - 2.0f * u);
}

// The scene's sphere: Start Radius 10, End Radius 20, intensity 1, centred at (0, 100, 0).
const Point3 SPHERE_CENTRE(0, 100, 0);

float SphereWeight(const Point3& world) {
    return 1.0f - Ss(10.0f, 20.0f, Length(world - SPHERE_CENTRE));
}

class MapEvalTest : public MapFixture {
protected:
    void Update(TimeValue t = 0) {
        Interval valid = FOREVER;
        map->Update(t, valid);
    }
    /// A context at world point `p` (camera space is world space).
    static PlainShadeContext At(const Point3& p) {
        PlainShadeContext sc;
        sc.SetPoint(p);
        return sc;
    }
    AColor ColorAt(const Point3& p) {
        PlainShadeContext sc = At(p);
        return map->EvalColor(sc);
    }
    float MonoAt(const Point3& p) {
        PlainShadeContext sc = At(p);
        return map->EvalMono(sc);
    }
    Point3 BumpAt(const Point3& p) {
        PlainShadeContext sc = At(p);
        return map->EvalNormalPerturb(sc);
    }
};

// Offsets from the sphere's centre: inside, on the Start Radius, in the falloff, on the End
// Radius and beyond; the last two off the axes.
const Point3 OFFSETS[] = {{0, 0, 0},     {5, 0, 0},  {10, 0, 0}, {12.5f, 0, 0},    {0, -15, 0},
                          {0, 0, 17.5f}, {20, 0, 0}, {30, 0, 0}, {9.0f, 0, 12.0f}, {-3, 4, 12}};

TEST_F(MapEvalTest, WithTheDefaultsOneSphereGivesTheGreyLevelOfItsWeight) {
    map->AddGizmo(sphereNode, 0);
    Update();
    for (const Point3& offset : OFFSETS) {
        Point3 p = SPHERE_CENTRE + offset;
        float w = SphereWeight(p);
        AColor c = ColorAt(p);
        EXPECT_NEAR(c.r, w, 1e-6f) << "at " << p << " w " << w;
        EXPECT_NEAR(c.g, w, 1e-6f) << "at " << p;
        EXPECT_NEAR(c.b, w, 1e-6f) << "at " << p;
        EXPECT_EQ(c.a, 1.0f) << "at " << p;
        EXPECT_NEAR(MonoAt(p), w, 1e-6f) << "at " << p;
    }
}

TEST_F(MapEvalTest, TheShadingPointIsTakenFromCameraToWorldSpace) {
    map->AddGizmo(sphereNode, 0);
    Update();
    // The camera sits at the sphere's centre, so camera points are offsets from it.
    PlainShadeContext sc(TransMatrix(SPHERE_CENTRE));
    for (const Point3& offset : OFFSETS) {
        sc.SetPoint(offset);
        EXPECT_NEAR(map->EvalColor(sc).r, SphereWeight(SPHERE_CENTRE + offset), 1e-6f)
            << "camera point " << offset;
    }
}

TEST_F(MapEvalTest, WithoutGizmosTheBaseShowsEverywhere) {
    map->SetColor(0, Color(0.2f, 0.3f, 0.4f), 0);
    Update();
    for (const Point3& p : {SPHERE_CENTRE, Point3(0, 0, 0), Point3(1e6f, -1e6f, 3)}) {
        EXPECT_EQ(ColorAt(p), AColor(0.2f, 0.3f, 0.4f, 1.0f)) << "at " << p;
        EXPECT_EQ(BumpAt(p), Point3(0, 0, 0)) << "at " << p;
    }
}

TEST_F(MapEvalTest, AnAnimatedColourOutOfRangeIsClampedAtTheNextUpdate) {
    AnimateOn();
    map->SetColor(0, Color(1.5f, -0.2f, 0.5f), 0);
    map->SetColor(0, Color(1.5f, -0.2f, 0.5f), 160);
    AnimateOff();
    Update(80);
    EXPECT_EQ(map->GetColor(0), Color(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(ColorAt(Point3(0, 0, 0)), AColor(1.0f, 0.0f, 0.5f, 1.0f));
}

TEST_F(MapEvalTest, MonoMixesThePlainMeansOfTheFlatColours) {
    map->AddGizmo(Sphere(10, 20, Point3(0, 0, 0), 25.0f), 0); // w = 0.25 at its centre
    map->SetColor(0, Color(0.3f, 0.6f, 0.9f), 0);
    map->SetColor(1, Color(0.0f, 0.0f, 0.0f), 0);
    Update();
    EXPECT_FLOAT_EQ(MonoAt(Point3(0, 0, 0)), 0.45f);
}

TEST_F(MapEvalTest, UpdateRebuildsOncePerTimeWhenGizmosArePresent) {
    auto* sub = new FlatMap;
    map->SetSubTexmap(0, sub);
    map->AddGizmo(sphereNode, 0);
    Interval valid = FOREVER;
    map->Update(0, valid);
    map->Update(0, valid);
    EXPECT_EQ(sub->updates, 1);
    EXPECT_EQ(valid, Interval(0, 0));
    EXPECT_EQ(map->Validity(0), Interval(0, 0));
    EXPECT_EQ(sub->updates, 1) << "validity at the same time rebuilds nothing";

    valid = FOREVER;
    map->Update(160, valid);
    EXPECT_EQ(sub->updates, 2);
    EXPECT_EQ(sub->lastUpdate, 160);
    EXPECT_EQ(valid, Interval(160, 160));
}

TEST_F(MapEvalTest, WithoutGizmosTheValidityIsWhatTheInputsGive) {
    EXPECT_EQ(map->Validity(0), FOREVER);
    auto* sub = new FlatMap;
    sub->validity = Interval(-100, 500);
    map->SetSubTexmap(1, sub);
    EXPECT_EQ(map->Validity(0), Interval(-100, 500));
    map->Validity(400);
    EXPECT_EQ(sub->updates, 1) << "400 is still inside what the first update gave";
    EXPECT_EQ(map->Samples().size(), 0u);
}

TEST_F(MapEvalTest, WithoutSubMapsTheBumpIsTheWeightsOneSidedSlope) {
    map->AddGizmo(sphereNode, 0);
    Update();
    const Point3 points[] = {{15, 100, 0}, {0, 112, 0}, {-6, 108, 9}, {0, 100, 0}, {40, 100, 0}};
    for (const Point3& p : points) {
        float w = SphereWeight(p);
        Point3 want((SphereWeight(p - Point3(0.01f, 0, 0)) - w) * 100.0f,
                    (SphereWeight(p - Point3(0, 0.01f, 0)) - w) * 100.0f,
                    (SphereWeight(p - Point3(0, 0, 0.01f)) - w) * 100.0f);
        Point3 got = BumpAt(p);
        EXPECT_NEAR(got.x, want.x, 1e-3f) << "at " << p << " got " << got << " want " << want;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << "at " << p << " got " << got << " want " << want;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << "at " << p << " got " << got << " want " << want;
    }
    EXPECT_GT(BumpAt(Point3(15, 100, 0)).x, 0.0f) << "the slope points into the sphere";
}

TEST_F(MapEvalTest, TheGizmoSubMapIsEvaluatedEvenAtWeightZero) {
    auto* gizmoSide = new FlatMap(AColor(1, 0, 0), Point3(1, 2, 3));
    auto* baseSide = new FlatMap(AColor(0, 1, 0), Point3(4, 5, 6));
    map->SetSubTexmap(1, gizmoSide);
    Update();
    EXPECT_EQ(ColorAt(Point3(0, 0, 0)), AColor(0, 0, 0, 1)) << "the base colour, weight 0";
    EXPECT_EQ(gizmoSide->colorEvals, 1);
    EXPECT_EQ(BumpAt(Point3(0, 0, 0)), Point3(0, 0, 0));
    EXPECT_EQ(gizmoSide->bumpEvals, 1);

    map->SetSubTexmap(0, baseSide);
    Update();
    EXPECT_EQ(ColorAt(Point3(0, 0, 0)), AColor(0, 1, 0, 1));
    EXPECT_EQ(BumpAt(Point3(0, 0, 0)), Point3(4, 5, 6));
    EXPECT_EQ(gizmoSide->colorEvals, 2);
}

TEST_F(MapEvalTest, SubMapsMixByTheWeight) {
    map->AddGizmo(Sphere(10, 20, Point3(0, 0, 0), 25.0f), 0);
    map->SetSubTexmap(0, new FlatMap(AColor(1, 0, 0, 1), Point3(0, 8, 0)));
    map->SetSubTexmap(1, new FlatMap(AColor(0, 0, 1, 0.5f), Point3(4, 0, 0)));
    Update();
    AColor c = ColorAt(Point3(0, 0, 0));
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f + 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(MonoAt(Point3(0, 0, 0)), 0.75f / 3.0f + 0.25f / 3.0f);
    Point3 g = BumpAt(Point3(0, 0, 0));
    EXPECT_FLOAT_EQ(g.x, 1.0f);
    EXPECT_FLOAT_EQ(g.y, 6.0f);
    EXPECT_FLOAT_EQ(g.z, 0.0f);
}

TEST_F(MapEvalTest, EveryResultPassesThroughTheOutputStage) {
    map->AddGizmo(sphereNode, 0);
    map->SetOutputLevel(0, 0.5f);
    Update();
    Point3 p = SPHERE_CENTRE + Point3(15, 0, 0);
    float w = SphereWeight(p);
    EXPECT_NEAR(ColorAt(p).r, 0.5f * w, 1e-6f);
    EXPECT_EQ(ColorAt(p).a, 0.5f);
    EXPECT_NEAR(MonoAt(p), 0.5f * w, 1e-6f);
    float slope = (SphereWeight(p - Point3(0.01f, 0, 0)) - w) * 100.0f;
    EXPECT_NEAR(BumpAt(p).x, 0.5f * slope, 1e-3f);
}

TEST_F(MapEvalTest, ANonZeroGBufferIdIsPassedToTheContext) {
    using Eval = void (*)(GizmoBlendMap*, ShadeContext&);
    const Eval evals[] = {[](GizmoBlendMap* m, ShadeContext& sc) { m->EvalColor(sc); },
                          [](GizmoBlendMap* m, ShadeContext& sc) { m->EvalMono(sc); },
                          [](GizmoBlendMap* m, ShadeContext& sc) { m->EvalNormalPerturb(sc); }};
    Update();
    for (int e = 0; e < 3; ++e)
        for (ULONG id : {0u, 7u}) {
            map->gbufID = id;
            PlainShadeContext sc;
            sc.out.gbufId = 3;
            evals[e](map, sc);
            EXPECT_EQ(sc.out.gbufId, id ? 7 : 3) << "evaluation " << e << " id " << id;
        }
}

TEST_F(MapEvalTest, ManyThreadsMayEvaluateOneMapAtOnce) {
    map->AddGizmo(sphereNode, 0);
    map->AddGizmo(boxNode, 0);
    map->SetSubTexmap(1, new FlatMap(AColor(0.2f, 0.4f, 0.8f)));
    Update();
    std::vector<Point3> points;
    for (int i = 0; i < 400; ++i)
        points.emplace_back(static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 4),
                            static_cast<float>(i % 7));
    std::vector<AColor> want;
    for (const Point3& p : points) want.push_back(ColorAt(p));

    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            PlainShadeContext sc;
            for (int round = 0; round < 5; ++round)
                for (std::size_t i = 0; i < points.size(); ++i) {
                    sc.SetPoint(points[i]);
                    if (!(map->EvalColor(sc) == want[i])) ++mismatches[k];
                }
        });
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mismatches[k], 0) << "thread " << k;
}

} // namespace
