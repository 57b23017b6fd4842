#include "host/shading/std_mtl.h"
#include "tests/material/blend_mtl_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const Point3 ORIGIN{0, 0, 0};
/// Inside the fixture's box (half-extents 5, 10, 15 about the origin, no falloff).
const Point3 IN_BOX{1, 2, 3};
/// Outside every gizmo of the fixture and of the tests.
const Point3 NOWHERE{0, -500, 0};

// Outputs are compared whole where they must be exact; mixtures within float rounding.
void ExpectNear(const ShadeOutput& got, const ShadeOutput& want, const std::string& what) {
    const float eps = 1e-6f;
    EXPECT_NEAR(got.c.r, want.c.r, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.c.g, want.c.g, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.c.b, want.c.b, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.t.r, want.t.r, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.t.g, want.t.g, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.t.b, want.t.b, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.ior, want.ior, eps) << what << ": got " << got << ", want " << want;
}

ShadeOutput Output(Color c, Color t = {}, float ior = 1.0f) {
    ShadeOutput out;
    out.c = c;
    out.t = t;
    out.ior = ior;
    return out;
}

/// Three slots: red base, green slot 1, blue slot 2, each a recording sub-material.
class BlendMtlShadeTest : public BlendMtlFixture {
protected:
    void SetUp() override {
        BlendMtlFixture::SetUp();
        mtl->SetNumSubMtls(3);
        base = Rec(mtl, 0, RED, Color(0.1f, 0.1f, 0.1f), 1.1f);
        green = Rec(mtl, 1, GREEN, Color(0.2f, 0.2f, 0.2f), 1.5f);
        blue = Rec(mtl, 2, BLUE, Color(0.4f, 0.4f, 0.4f), 2.0f);
    }
    ShadeOutput At(const Point3& p) {
        Update(mtl);
        return ShadeAt(mtl, p);
    }
    /// A sphere at `centre` with Start Radius 10 and End Radius 20: weight 0.5 at distance 15.
    INode* HalfAt15(const Point3& centre, float intensity = 100.0f) {
        return Sphere(10, 20, centre, intensity);
    }

    RecordingMtl* base = nullptr;
    RecordingMtl* green = nullptr;
    RecordingMtl* blue = nullptr;
};

TEST_F(BlendMtlShadeTest, WithoutGizmosTheBaseAloneShows) {
    EXPECT_EQ(At(IN_BOX), Output(RED, Color(0.1f, 0.1f, 0.1f), 1.1f));
    EXPECT_EQ(base->shadeCalls, 1);
    EXPECT_EQ(green->shadeCalls, 0);
    EXPECT_EQ(blue->shadeCalls, 0);
}

TEST_F(BlendMtlShadeTest, WithoutAnEnabledBaseThePointIsBlackAndOpaque) {
    mtl->SetSlotEnabledQuietly(0, FALSE);
    mtl->NotifyChanged(TRUE);
    EXPECT_EQ(At(IN_BOX), ShadeOutput()) << "slot 0 disabled";
    EXPECT_EQ(base->shadeCalls, 0);
    mtl->SetSlotEnabledQuietly(0, TRUE);
    mtl->SetSubMtl(0, nullptr);
    EXPECT_EQ(At(IN_BOX), ShadeOutput()) << "slot 0 empty";
}

TEST_F(BlendMtlShadeTest, ACoveredSlotOverADisabledBaseShowsAloneAndBlackOutside) {
    mtl->SetSlotEnabledQuietly(0, FALSE);
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    EXPECT_EQ(At(IN_BOX), Output(GREEN, Color(0.2f, 0.2f, 0.2f), 1.5f));
    EXPECT_EQ(At(NOWHERE), ShadeOutput());
    EXPECT_EQ(green->shadeCalls, 1) << "not shaded where its gizmo does not reach";
}

TEST_F(BlendMtlShadeTest, WhereSeveralSlotsReachFullWeightTheLowestShows) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    EXPECT_EQ(At(IN_BOX), Output(GREEN, Color(0.2f, 0.2f, 0.2f), 1.5f));
    EXPECT_EQ(blue->shadeCalls, 1) << "slot 2 is shaded first and then covered";
}

TEST_F(BlendMtlShadeTest, HalfOfSlotOneOverAllOfSlotTwoOverTheBase) {
    ASSERT_TRUE(mtl->AddGizmo(HalfAt15({15, 0, 0}), 1));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    // 0.5 slot 1 + 0.5 (1 slot 2 + 0 base), for colour, transparency and refraction alike.
    ExpectNear(At(ORIGIN), Output({0, 0.5f, 0.5f}, Color(0.3f, 0.3f, 0.3f), 1.75f), "origin");
}

struct SkipCase {
    float intensity; ///< percent, for a point at half the sphere's shape term
    bool shaded;
};

std::ostream& operator<<(std::ostream& os, const SkipCase& c) {
    return os << "intensity " << c.intensity << "% at shape term 0.5";
}

class SkipThresholdTest : public BlendMtlShadeTest,
                          public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipThresholdTest, ASlotBelowOneTenThousandthIsNotShaded) {
    const SkipCase& c = GetParam();
    ASSERT_TRUE(mtl->AddGizmo(HalfAt15({15, 0, 0}, c.intensity), 1));
    ShadeOutput got = At(ORIGIN);
    EXPECT_EQ(green->shadeCalls, c.shaded ? 1 : 0) << c;
    float w = c.shaded ? 0.5f * c.intensity * 0.01f : 0.0f;
    ExpectNear(got,
               Output(RED * (1 - w) + GREEN * w,
                      Color(0.1f, 0.1f, 0.1f) * (1 - w) + Color(0.2f, 0.2f, 0.2f) * w,
                      1.1f * (1 - w) + 1.5f * w),
               ::testing::PrintToString(c));
    if (!c.shaded) {
        EXPECT_EQ(got, Output(RED, Color(0.1f, 0.1f, 0.1f), 1.1f)) << c << ": exactly the base";
    }
}

// 0.018 % is 0.00018, an active gizmo; at shape term 0.5 it gives 0.00009.
INSTANTIATE_TEST_SUITE_P(Weights, SkipThresholdTest,
                         ::testing::Values(SkipCase{0.018f, false}, SkipCase{0.022f, true},
                                           SkipCase{0.0f, false}));

TEST_F(BlendMtlShadeTest, GizmosOfOneSlotAddUpAndAreCappedAtOne) {
    ASSERT_TRUE(mtl->AddGizmo(Sphere(10, 20, ORIGIN, 60.0f), 1));
    ExpectNear(At(ORIGIN), Output(RED * 0.4f + GREEN * 0.6f, Color(0.16f, 0.16f, 0.16f), 1.34f),
               "one gizmo at 0.6");
    ASSERT_TRUE(mtl->AddGizmo(Sphere(10, 20, ORIGIN, 60.0f), 1));
    EXPECT_EQ(At(ORIGIN), Output(GREEN, Color(0.2f, 0.2f, 0.2f), 1.5f))
        << "0.6 + 0.6 is capped at 1: the slot replaces the composite";
}

TEST_F(BlendMtlShadeTest, EverySubMaterialSeesTheNormalAsItWasOnEntry) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    base->BendNormalTo({1, 0, 0});
    blue->BendNormalTo({0, 1, 0});
    green->BendNormalTo({0, -1, 0});
    const Point3 entry = Normalize(Point3(0, 1, 1));
    Update(mtl);
    PlainShadeContext sc;
    sc.SetPoint(IN_BOX);
    sc.SetNormal(entry);
    mtl->Shade(sc);
    for (RecordingMtl* sub : {base, blue, green}) {
        ASSERT_EQ(sub->normalsSeen.size(), 1u) << sub->color;
        EXPECT_EQ(sub->normalsSeen[0], entry) << sub->color;
    }
    EXPECT_EQ(sc.Normal(), entry) << "and it is back when the material is done";
}

TEST_F(BlendMtlShadeTest, ASlotWithoutSubMaterialOrSwitchedOffHasNoEffect) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    mtl->SetSubMtl(1, nullptr);
    mtl->SetSlotEnabledQuietly(2, FALSE);
    mtl->NotifyChanged(TRUE);
    EXPECT_EQ(At(IN_BOX), Output(RED, Color(0.1f, 0.1f, 0.1f), 1.1f));
    EXPECT_EQ(blue->shadeCalls, 0);
    ASSERT_EQ(mtl->Samples(1).size(), 1u) << "gathered without a sub-material";
    ASSERT_EQ(mtl->Samples(2).size(), 1u) << "gathered while switched off";
    EXPECT_EQ(mtl->Samples(1)[0]->active, 1);
    EXPECT_EQ(mtl->Samples(2)[0]->active, 0);
}

TEST_F(BlendMtlShadeTest, ABaseWithItsOwnGizmoIsMixedOnceMoreOverTheComposite) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(HalfAt15({15, 0, 0}), 0));
    ExpectNear(At(ORIGIN), Output({0.5f, 0.5f, 0}, Color(0.15f, 0.15f, 0.15f), 1.3f), "origin");
    EXPECT_EQ(base->shadeCalls, 2);
}

TEST_F(BlendMtlShadeTest, TheGizmosAreAskedAtTheWorldPointOfTheShadingPoint) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    Update(mtl);
    PlainShadeContext sc(TransMatrix({0, 0, 100})); // camera space is world space moved up
    sc.SetPoint({0, 0, -100});
    mtl->Shade(sc);
    EXPECT_EQ(sc.out.c, GREEN) << "the world origin is in the box";
    sc.SetPoint(ORIGIN);
    mtl->Shade(sc);
    EXPECT_EQ(sc.out.c, RED) << "the camera origin is not";
}

TEST_F(BlendMtlShadeTest, TheMaterialsGBufferIdIsPassedOn) {
    mtl->gbufID = 5;
    EXPECT_EQ(At(IN_BOX).gbufId, 5);
}

TEST_F(BlendMtlShadeTest, SamplesOlderThanTheSlotCountCountAsNone) {
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    Update(mtl);
    mtl->SetNumSubMtls(6);
    RecordingMtl* late = Rec(mtl, 5, BLUE);
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 5));
    // No update since: slots 3 to 5 have no sample lists yet.
    EXPECT_EQ(ShadeAt(mtl, IN_BOX).c, GREEN);
    EXPECT_EQ(late->shadeCalls, 0);
    Update(mtl);
    EXPECT_EQ(ShadeAt(mtl, IN_BOX).c, GREEN) << "slot 5 under slot 1";
    EXPECT_EQ(late->shadeCalls, 1);
}

TEST_F(BlendMtlShadeTest, AMaterialWithoutSlotsShadesBlackAndOpaque) {
    mtl->SetNumSubMtls(0);
    EXPECT_EQ(ShadeAt(mtl, IN_BOX), ShadeOutput()) << "before an update";
    EXPECT_EQ(At(IN_BOX), ShadeOutput());
}

TEST_F(BlendMtlShadeTest, ValidityIsThatOfTheSubMaterialsUntilAGizmoMakesItAnInstant) {
    base->validity = Interval(0, 100);
    blue->validity = Interval(-50, 60);
    EXPECT_EQ(mtl->Validity(10), Interval(0, 60));
    EXPECT_EQ(base->updates, 1);
    mtl->Validity(20);
    EXPECT_EQ(base->updates, 1) << "still valid at 20";

    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    EXPECT_EQ(mtl->Validity(20), Interval(20, 20));
    EXPECT_EQ(base->updates, 2);
    EXPECT_EQ(base->lastUpdate, 20);
    Interval valid = FOREVER;
    mtl->Update(20, valid);
    EXPECT_EQ(base->updates, 2);
    EXPECT_EQ(valid, Interval(20, 20));
    mtl->Update(30, valid);
    EXPECT_EQ(base->updates, 3) << "a gizmo makes every new time gather again";
    EXPECT_EQ(valid, NEVER);
}

struct QueryCase {
    const char* what;
    int mtlNum;
    BOOL backFace;
    /// Which recording material answers: 0 the one in slot 0, 2 the one in slot 2.
    int answers;
    /// What the answering material is asked with, for ambient and for the other five.
    RecordingMtl::Query ambientAsked, othersAsked;
};

std::ostream& operator<<(std::ostream& os, const QueryCase& c) {
    return os << c.what;
}

class ColourQueryTest : public BlendMtlShadeTest,
                        public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ColourQueryTest, AnswerFromTheSlotOrTheFirstSubMaterial) {
    const QueryCase& c = GetParam();
    mtl->SetSubMtl(1, nullptr);
    RecordingMtl* answering = c.answers == 0 ? base : blue;
    answering->ambient = Color(0.11f, 0.12f, 0.13f);
    EXPECT_EQ(mtl->GetAmbient(c.mtlNum, c.backFace), answering->ambient) << c;
    EXPECT_EQ(mtl->GetDiffuse(c.mtlNum, c.backFace), answering->diffuse) << c;
    EXPECT_EQ(mtl->GetSpecular(c.mtlNum, c.backFace), answering->specular) << c;
    EXPECT_EQ(mtl->GetShininess(c.mtlNum, c.backFace), answering->shininess) << c;
    EXPECT_EQ(mtl->GetShinStr(c.mtlNum, c.backFace), answering->shinStr) << c;
    EXPECT_EQ(mtl->GetXParency(c.mtlNum, c.backFace), answering->xparency) << c;
    std::vector<RecordingMtl::Query> want(6, c.othersAsked);
    want[0] = c.ambientAsked;
    EXPECT_EQ(answering->queries, want) << c;
    EXPECT_TRUE((c.answers == 0 ? blue : base)->queries.empty()) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ColourQueryTest,
    ::testing::Values(QueryCase{"a slot with a sub-material", 2, TRUE, 2, {2, TRUE}, {2, TRUE}},
                      QueryCase{"slot 0 itself", 0, TRUE, 0, {0, TRUE}, {0, TRUE}},
                      QueryCase{"an empty slot", 1, TRUE, 0, {1, TRUE}, {0, FALSE}},
                      QueryCase{"a slot beyond the last", 7, FALSE, 0, {7, FALSE}, {0, FALSE}}));

TEST_F(BlendMtlShadeTest, WireSizeComesFromTheFirstSubMaterialWhateverTheSlot) {
    EXPECT_EQ(mtl->WireSize(2, TRUE), base->wireSize);
    EXPECT_EQ(base->queries, (std::vector<RecordingMtl::Query>{{2, TRUE}}));
    EXPECT_TRUE(blue->queries.empty());
}

TEST_F(BlendMtlShadeTest, WithoutAnySubMaterialTheQueriesAnswerBlackAndZero) {
    for (int i = 0; i < 3; ++i) mtl->SetSubMtl(i, nullptr);
    EXPECT_EQ(mtl->GetAmbient(1, TRUE), Color());
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color());
    EXPECT_EQ(mtl->GetSpecular(0, FALSE), Color());
    EXPECT_EQ(mtl->GetShininess(0, FALSE), 0.0f);
    EXPECT_EQ(mtl->GetShinStr(0, FALSE), 0.0f);
    EXPECT_EQ(mtl->GetXParency(0, FALSE), 0.0f);
    EXPECT_EQ(mtl->WireSize(0, FALSE), 0.0f);
}

// Many render threads shade one material at once: each gets what shading alone gives.
TEST_F(BlendMtlFixture, ShadingFromSeveralThreadsGivesWhatOneThreadGives) {
    mtl->SetNumSubMtls(3);
    for (int i = 0; i < 3; ++i) static_cast<StdMat*>(mtl->GetSubMtl(i))->SetSelfIllum(1.0f, 0);
    static_cast<StdMat*>(mtl->GetSubMtl(1))->SetDiffuse(GREEN, 0);
    static_cast<StdMat*>(mtl->GetSubMtl(2))->SetDiffuse(BLUE, 0);
    ASSERT_TRUE(mtl->AddGizmo(Sphere(5, 25, {0, 0, 0}), 1));
    ASSERT_TRUE(mtl->AddGizmo(Sphere(0, 30, {10, 0, 0}), 2));
    Update(mtl);

    std::vector<Point3> points;
    for (int i = 0; i < 40; ++i) points.push_back({-20.0f + i, 0.5f * i - 10.0f, 0.25f * i});
    std::vector<ShadeOutput> alone;
    for (const Point3& p : points) alone.push_back(ShadeAt(mtl, p));

    constexpr int THREADS = 4;
    std::vector<std::vector<ShadeOutput>> got(THREADS);
    std::vector<std::thread> threads;
    for (int k = 0; k < THREADS; ++k)
        threads.emplace_back([&, k] {
            for (int round = 0; round < 50; ++round)
                for (const Point3& p : points) got[k].push_back(ShadeAt(mtl, p));
        });
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < THREADS; ++k)
        for (std::size_t n = 0; n < got[k].size(); ++n)
            ASSERT_EQ(got[k][n], alone[n % points.size()]) << "thread " << k << " point " << n;
}

} // namespace
