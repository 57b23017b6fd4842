#include "influence/gizmo_weight.h"

#include "host/core/tab.h"
#include "tests/influence/gizmo_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct ShapeCase {
    const char* name;
    GizmoSample s;
    Point3 p;
    float want;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name << " at " << c.p << " of " << c.s;
}

class ShapeFalloffTable : public ::testing::TestWithParam<ShapeCase> {};

// Values from the smoothstep cubic: ss at u = 1/4, 1/2, 3/4 is 0.15625, 0.5, 0.84375.
TEST_P(ShapeFalloffTable, MatchesTheProfile) {
    const ShapeCase& c = GetParam();
    EXPECT_NEAR(ShapeFalloff(c.s, c.p), c.want, 1e-6f) << c;
    // With intensity 1 and no noise the gizmo's weight is the shape term itself.
    EXPECT_NEAR(GizmoWeight(c.s, c.p), c.want, 1e-6f) << c;
}

std::string CaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

const GizmoSample SPHERE = MakeSphere(10, 20);
INSTANTIATE_TEST_SUITE_P(
    Sphere, ShapeFalloffTable,
    ::testing::Values(
        ShapeCase{"centre", SPHERE, {0, 0, 0}, 1},
        ShapeCase{"on start radius", SPHERE, {0, 10, 0}, 1},
        ShapeCase{"quarter way", SPHERE, {0, 0, -12.5f}, 0.84375f},
        ShapeCase{"half way", SPHERE, {9, 12, 0}, 0.5f},
        ShapeCase{"on end radius", SPHERE, {0, 0, 20}, 0},
        ShapeCase{"beyond", SPHERE, {30, 0, 0}, 0},
        ShapeCase{"no falloff inside", MakeSphere(10, 10), {9.99f, 0, 0}, 1},
        ShapeCase{"no falloff on surface", MakeSphere(10, 10), {0, -10, 0}, 0},
        ShapeCase{"no falloff outside", MakeSphere(10, 10), {11, 0, 0}, 0},
        ShapeCase{"zero radius centre", MakeSphere(0, 10), {0, 0, 0}, 1},
        ShapeCase{"shell core", WithShell(MakeSphere(10, 30), 20), {5, 0, 0}, 0},
        ShapeCase{"shell start", WithShell(MakeSphere(10, 30), 20), {10, 0, 0}, 0},
        ShapeCase{"shell rising", WithShell(MakeSphere(10, 30), 20), {15, 0, 0}, 0.5f},
        ShapeCase{"shell peak", WithShell(MakeSphere(10, 30), 20), {0, 20, 0}, 1},
        ShapeCase{"shell falling", WithShell(MakeSphere(10, 30), 20), {0, 0, 25}, 0.5f},
        ShapeCase{"shell end", WithShell(MakeSphere(10, 30), 20), {30, 0, 0}, 0},
        ShapeCase{"peak at start below it", WithShell(SPHERE, 10), {9.999f, 0, 0}, 0},
        ShapeCase{"peak at start jumps there", WithShell(SPHERE, 10), {10, 0, 0}, 1},
        ShapeCase{"peak at start falling", WithShell(SPHERE, 10), {15, 0, 0}, 0.5f},
        ShapeCase{"peak at end rising", WithShell(SPHERE, 20), {17.5f, 0, 0}, 0.84375f},
        ShapeCase{"peak at end gone there", WithShell(SPHERE, 20), {20, 0, 0}, 0}),
    CaseName);

// Half-extents 3 (x), 5 (y), 2 (z).
const GizmoSample BOX = MakeBox(3, 5, 2, 10);
const GizmoSample BOX_SHELL = WithShell(BOX, 5); // 5 outside the surface
INSTANTIATE_TEST_SUITE_P(
    Box, ShapeFalloffTable,
    ::testing::Values(
        ShapeCase{"centre", BOX, {0, 0, 0}, 1},
        ShapeCase{"inside near corner", BOX, {2.9f, -4.9f, 1.9f}, 1},
        ShapeCase{"on x face", BOX, {3, 0, 0}, 1},
        ShapeCase{"x face half way", BOX, {-8, 1, -1}, 0.5f},
        ShapeCase{"y face quarter way", BOX, {0, -7.5f, 0}, 0.84375f},
        ShapeCase{"z face at falloff", BOX, {0, 0, 12}, 0}, ShapeCase{"beyond", BOX, {0, 40, 0}, 0},
        ShapeCase{"on an edge", BOX, {3, 5, 0}, 1},
        ShapeCase{"edge zone", BOX, {6, -9, 0}, 0.5f},     // excess (3, 4): distance 5
        ShapeCase{"corner zone", BOX, {5, 8, -8}, 0.216f}, // excess (2, 3, 6): distance 7
        ShapeCase{"no falloff inside", MakeBox(3, 5, 2, 0), {2.99f, 4.99f, 1.99f}, 1},
        ShapeCase{"no falloff on face", MakeBox(3, 5, 2, 0), {3, 0, 0}, 0},
        ShapeCase{"no falloff on edge", MakeBox(3, 5, 2, 0), {3, 5, 0}, 0},
        ShapeCase{"shell inside", BOX_SHELL, {0, 0, 0}, 0},
        ShapeCase{"shell just inside", BOX_SHELL, {2.999f, 0, 0}, 0},
        ShapeCase{"shell on face", BOX_SHELL, {3, 0, 0}, 0},
        ShapeCase{"shell rising", BOX_SHELL, {5.5f, 0, 0}, 0.5f},
        ShapeCase{"shell peak", BOX_SHELL, {0, -10, 0}, 1},
        ShapeCase{"shell falling", BOX_SHELL, {0, 0, 9.5f}, 0.5f},
        ShapeCase{"shell at falloff", BOX_SHELL, {13, 0, 0}, 0},
        ShapeCase{"shell edge rising", BOX_SHELL, {4.5f, 7, 0}, 0.5f},    // distance 2.5
        ShapeCase{"shell corner falling", BOX_SHELL, {5, 8, -8}, 0.648f}, // distance 7
        ShapeCase{
            "peak at falloff just before", WithShell(BOX, 10), {0, 0, 11.5f}, 0.99275f}, // u = 0.95
        ShapeCase{"peak at falloff there", WithShell(BOX, 10), {0, 0, 12}, 0},
        ShapeCase{"peak at falloff edge there", WithShell(BOX, 10), {9, 13, 0}, 0}), // distance 10
    CaseName);

const GizmoSample CYL = MakeCylinder(10, 2, 10);
const GizmoSample CYL_SHELL = WithShell(CYL, 5); // 5 outside the surface
INSTANTIATE_TEST_SUITE_P(
    Cylinder, ShapeFalloffTable,
    ::testing::Values(ShapeCase{"axis", CYL, {0, 0, 0}, 1},
                      ShapeCase{"on side", CYL, {6, 8, 1.5f}, 1},
                      ShapeCase{"side half way", CYL, {0, -15, -1}, 0.5f},
                      ShapeCase{"side at falloff", CYL, {12, 16, 0}, 0},
                      ShapeCase{"on cap", CYL, {3, 4, 2}, 1},
                      ShapeCase{"cap half way", CYL, {0, 0, 7}, 0.5f},
                      ShapeCase{"cap quarter way", CYL, {0, 0, -4.5f}, 0.84375f},
                      ShapeCase{"on rim", CYL, {10, 0, 2}, 1},
                      ShapeCase{"rim half way", CYL, {13, 0, 6}, 0.5f},  // offsets (3, 4)
                      ShapeCase{"rim at falloff", CYL, {16, 0, -10}, 0}, // offsets (6, 8)
                      ShapeCase{"level with cap plus falloff", CYL, {0, 0, 12}, 0},
                      ShapeCase{"far out beyond the caps", CYL, {100, 0, -12}, 0},
                      ShapeCase{"no falloff inside", MakeCylinder(10, 2, 0), {9.99f, 0, 1.99f}, 1},
                      ShapeCase{"no falloff on side", MakeCylinder(10, 2, 0), {10, 0, 0}, 0},
                      ShapeCase{"no falloff on cap", MakeCylinder(10, 2, 0), {0, 0, 2}, 0},
                      ShapeCase{"shell inside", CYL_SHELL, {0, 0, 0}, 0},
                      ShapeCase{"shell side rising", CYL_SHELL, {12.5f, 0, 0}, 0.5f},
                      ShapeCase{"shell side peak", CYL_SHELL, {0, 15, 1}, 1},
                      ShapeCase{"shell side falling", CYL_SHELL, {17.5f, 0, 0}, 0.5f},
                      ShapeCase{"shell cap rising", CYL_SHELL, {0, 0, 4.5f}, 0.5f},
                      ShapeCase{"shell cap peak", CYL_SHELL, {1, 1, -7}, 1},
                      ShapeCase{"shell cap falling", CYL_SHELL, {0, 0, 9.5f}, 0.5f},
                      ShapeCase{"shell rim rising", CYL_SHELL, {11.5f, 0, 4}, 0.5f}, // distance 2.5
                      ShapeCase{"shell rim peak", CYL_SHELL, {13, 0, 6}, 1},
                      ShapeCase{"shell rim at falloff", CYL_SHELL, {16, 0, 10}, 0},
                      ShapeCase{"shell beyond the caps", CYL_SHELL, {0, 0, 12}, 0}),
    CaseName);

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;

TEST(GizmoWeight, TransformsTheWorldPointIntoGizmoSpace) {
    // A box turned a quarter about z and moved to (10, 0, 0): its x axis lies along world y.
    Matrix3 nodeTM = RotateZMatrix(HALF_PI) * TransMatrix({10, 0, 0});
    GizmoSample box = WithIntensity(MakeBox(3, 5, 2, 10), 0.8f);
    box.worldToGizmo = Inverse(nodeTM);
    // World (10, 4, 0) is gizmo (4, 0, 0): 1 outside the x face, not inside along y.
    float want = 0.8f * (1.0f - 0.028f);
    EXPECT_NEAR(GizmoWeight(box, {10, 4, 0}), want, 1e-6f) << box;
    EXPECT_NEAR(GizmoWeight(box, {14, 0, 0}), 0.8f, 1e-6f) << box;
    EXPECT_NEAR(GizmoWeight(box, {10, -8, 0}), 0.4f, 1e-6f) << box;
}

TEST(GizmoWeight, InactiveRecordsWeighNothing) {
    GizmoSample s = MakeSphere(10, 20);
    s.active = 0;
    EXPECT_EQ(GizmoWeight(s, {0, 0, 0}), 0.0f);
    s.intensity = -0.5f; // sampling leaves a negative intensity unclamped but inactive
    EXPECT_EQ(GizmoWeight(s, {0, 0, 0}), 0.0f);
}

// Records of spheres (Start 10, End 20) whose weight at the world origin is their intensity,
// unless moved so that the origin lies in their falloff zone.
class Combination : public ::testing::Test {
protected:
    static GizmoSample At(float intensity) { return WithIntensity(MakeSphere(10, 20), intensity); }
    static GizmoSample Centred(GizmoSample s, const Point3& centre) {
        s.worldToGizmo = Inverse(TransMatrix(centre));
        return s;
    }
    GizmoList List(std::initializer_list<const GizmoSample*> records) {
        return lists.emplace_back(records);
    }
    static constexpr Point3 ORIGIN{0, 0, 0};

    struct SumCase {
        const char* name;
        GizmoList list;
        float want;
    };
    /// Checks `combine` of each case's list at the origin.
    static void ExpectSums(float (*combine)(GizmoList, const Point3&),
                           std::initializer_list<SumCase> cases) {
        for (const SumCase& c : cases) EXPECT_FLOAT_EQ(combine(c.list, ORIGIN), c.want) << c.name;
    }

    GizmoSample a03 = At(0.3f), a04 = At(0.4f), a07 = At(0.7f), b07 = At(0.7f);
    // Intensity 0.0001 is still active; half way through its falloff it weighs 0.00005, too
    // little for its noise to apply, which would otherwise zero it.
    GizmoSample tiny = Centred(WithNoise(At(0.0001f), NoiseType::Turbulence, 1.0f), {15, 0, 0});
    GizmoSample off = Inactive(At(1.0f));
    // Its transform is never applied: inactive records are skipped before it.
    GizmoSample offBroken = Centred(Inactive(At(1.0f)), {NAN, 0, 0});
    // Not a record sampling makes: shows that the map's total has no lower cap.
    GizmoSample inverted = At(-0.25f);

private:
    static GizmoSample Inactive(GizmoSample s) {
        s.active = 0;
        return s;
    }
    std::vector<std::vector<const GizmoSample*>> lists;
};

TEST_F(Combination, TotalWeightSumsActiveRecordsAndCapsAtOneAboveOnly) {
    const float tinyWeight = 0.0001f * 0.5f;
    ExpectSums(TotalWeight, {{"empty", List({}), 0},
                             {"only inactive", List({&off, &offBroken}), 0},
                             {"one", List({&a03}), 0.3f},
                             {"two add up", List({&a03, &a04}), 0.3f + 0.4f},
                             {"overlap saturates", List({&a07, &b07}), 1},
                             {"inactive adds nothing", List({&a03, &off, &offBroken}), 0.3f},
                             {"0.00005 still counts", List({&a03, &tiny}), 0.3f + tinyWeight},
                             {"0.00005 alone", List({&tiny}), tinyWeight},
                             {"no lower cap", List({&inverted, &a03}), -0.25f + 0.3f},
                             {"negative total", List({&inverted}), -0.25f}});
}

TEST_F(Combination, SlotWeightDropsSumsBelowTheThresholdAndCapsAtOne) {
    GizmoSample tiny2 = tiny;
    ExpectSums(SlotWeight, {{"empty", List({}), 0},
                            {"only inactive", List({&off, &offBroken}), 0},
                            {"0.00005 is dropped", List({&tiny}), 0},
                            {"0.0001 takes part", List({&tiny, &tiny2}), 0.0001f},
                            {"one", List({&a03}), 0.3f},
                            {"two add up", List({&a03, &a04}), 0.3f + 0.4f},
                            {"overlap saturates", List({&a07, &b07}), 1},
                            {"negative is dropped", List({&inverted}), 0},
                            {"negative part of a sum", List({&inverted, &a07}), -0.25f + 0.7f}});
}

TEST_F(Combination, AnOwnersTableIsPassedWithoutCopying) {
    Tab<GizmoSample*> table;
    GizmoSample* records[] = {&a03, &off, &a04};
    table.Append(3, records);
    GizmoList view = table;
    EXPECT_EQ(view.data(), &table[0]);
    EXPECT_FLOAT_EQ(TotalWeight(table, ORIGIN), 0.3f + 0.4f);
    EXPECT_FLOAT_EQ(SlotWeight(table, ORIGIN), 0.3f + 0.4f);
}

} // namespace
