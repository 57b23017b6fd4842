#include "influence/gizmo_weight.h"

#include "host/math/noise.h"
#include "tests/influence/gizmo_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Points away from the lattice, where the noise is not 0, and their octaves.
const Point3 OFF_LATTICE[] = {{0.3f, 0.7f, 0.1f}, {-4.6f, 2.25f, 9.8f}, {13.1f, -0.4f, 5.5f}};
const float PHASE = 0.35f;

TEST(OctaveSums, FollowTheOctaveRecipe) {
    for (const Point3& q : OFF_LATTICE) {
        float n1 = noise4(q, PHASE), n2 = noise4(q * 2.0f, PHASE), n4 = noise4(q * 4.0f, PHASE);
        struct Case {
            float levels, fractal, turbulence;
        } cases[] = {
            {0, 0.5f, 0},
            {1, (n1 + 1) * 0.5f, std::fabs(n1)},
            {2, (n1 + n2 / 2 + 1) * 0.5f, std::fabs(n1) + std::fabs(n2) / 2},
            // The fraction scales Fractal's next octave; Turbulence takes it in full.
            {2.5f, (n1 + n2 / 2 + 0.5f * n4 / 4 + 1) * 0.5f,
             std::fabs(n1) + std::fabs(n2) / 2 + std::fabs(n4) / 4},
            {0.25f, (0.25f * n1 + 1) * 0.5f, std::fabs(n1)},
        };
        for (const auto& c : cases) {
            EXPECT_FLOAT_EQ(FractalSum(q, PHASE, c.levels), c.fractal)
                << "levels " << c.levels << " at " << q;
            EXPECT_FLOAT_EQ(TurbulenceSum(q, PHASE, c.levels), c.turbulence)
                << "levels " << c.levels << " at " << q;
        }
        EXPECT_EQ(TurbulenceSum(q, PHASE, 2.5f), TurbulenceSum(q, PHASE, 3.0f)) << q;
        EXPECT_NE(FractalSum(q, PHASE, 2.5f), FractalSum(q, PHASE, 3.0f)) << q;
    }
}

TEST(OctaveSums, LevelsAboveTwentyCountAsTwenty) {
    for (const Point3& q : OFF_LATTICE) {
        const float huge[] = {25.0f, 1e30f, std::numeric_limits<float>::infinity()};
        for (float levels : huge) {
            EXPECT_EQ(FractalSum(q, PHASE, levels), FractalSum(q, PHASE, 20.0f)) << levels;
            EXPECT_EQ(TurbulenceSum(q, PHASE, levels), TurbulenceSum(q, PHASE, 20.0f)) << levels;
        }
    }
}

// A sphere of intensity 0.8 around the origin: its shape term is 1 within radius 20, which
// holds every point above.
GizmoSample NoisySphere(NoiseType type, float size, float levels = 0,
                        ThresholdMode mode = ThresholdMode::None, float low = 0, float high = 1) {
    return WithNoise(WithIntensity(MakeSphere(20, 30), 0.8f), type, size, levels, mode, low, high);
}

TEST(GizmoNoise, RawValueByNoiseType) {
    for (const Point3& P : OFF_LATTICE) {
        const float size = 2.0f;
        Point3 q = P / size;
        struct Case {
            NoiseType type;
            float levels, want;
        } cases[] = {
            {NoiseType::Regular, 0, (noise4(q, PHASE) + 1) * 0.5f},
            {NoiseType::Regular, 3, (noise4(q, PHASE) + 1) * 0.5f}, // ignores Levels
            {NoiseType::Fractal, 3, FractalSum(q, PHASE, 3)},
            {NoiseType::Turbulence, 3, TurbulenceSum(q, PHASE, 3)},
            {static_cast<NoiseType>(7), 3, TurbulenceSum(q, PHASE, 3)},
        };
        for (const auto& c : cases) {
            GizmoSample s = NoisySphere(c.type, size, c.levels);
            s.phase = PHASE;
            EXPECT_EQ(GizmoNoise(s, P, P), c.want) << s << " at " << P;
            EXPECT_FLOAT_EQ(GizmoWeight(s, P), c.want * 0.8f) << s << " at " << P;
        }
    }
}

TEST(GizmoNoise, WorldSpaceReadsTheWorldPointAndGizmoSpaceTheGizmoPoint) {
    GizmoSample s = NoisySphere(NoiseType::Regular, 1.5f);
    s.phase = PHASE;
    s.worldToGizmo = Inverse(TransMatrix({100.25f, -3.5f, 7}));
    Point3 P(101, -2, 5), p = P * s.worldToGizmo;
    float world = (noise4(P / 1.5f, PHASE) + 1) * 0.5f;
    float gizmo = (noise4(p / 1.5f, PHASE) + 1) * 0.5f;
    ASSERT_NE(world, gizmo);
    s.noiseSpace = NoiseSpace::World;
    EXPECT_EQ(GizmoNoise(s, P, p), world);
    EXPECT_FLOAT_EQ(GizmoWeight(s, P), world * 0.8f);
    s.noiseSpace = NoiseSpace::Gizmo;
    EXPECT_EQ(GizmoNoise(s, P, p), gizmo);
    EXPECT_FLOAT_EQ(GizmoWeight(s, P), gizmo * 0.8f);
}

// At the origin and phase 0 every octave of the noise is 0 (a lattice point of them all),
// so Regular and Fractal give exactly 0.5 and Turbulence 0, before the threshold.
TEST(GizmoNoise, ThresholdModesOnKnownRawValues) {
    const Point3 P(0, 0, 0);
    struct Case {
        const char* name;
        NoiseType type;
        ThresholdMode mode;
        float low, high, want;
    } cases[] = {
        {"none", NoiseType::Regular, ThresholdMode::None, 0, 1, 0.5f},
        {"clamp inside band", NoiseType::Regular, ThresholdMode::Clamp, 0.2f, 0.9f, 0.5f},
        {"clamp to high", NoiseType::Regular, ThresholdMode::Clamp, 0.1f, 0.4f, 0.4f},
        {"clamp to low", NoiseType::Fractal, ThresholdMode::Clamp, 0.6f, 0.9f, 0.6f},
        {"clamp empty band", NoiseType::Fractal, ThresholdMode::Clamp, 0.7f, 0.7f, 0.7f},
        {"scale", NoiseType::Regular, ThresholdMode::Scale, 0.2f, 0.6f, 0.5f * 0.4f + 0.2f},
        {"scale other value", NoiseType::Regular, static_cast<ThresholdMode>(5), 0.2f, 0.6f,
         0.5f * 0.4f + 0.2f},
        {"turbulence levels 0, none", NoiseType::Turbulence, ThresholdMode::None, 0, 1, 0},
        {"turbulence levels 0, clamp", NoiseType::Turbulence, ThresholdMode::Clamp, 0.3f, 1, 0.3f},
        {"fractal levels 0", NoiseType::Fractal, ThresholdMode::None, 0, 1, 0.5f},
    };
    for (const auto& c : cases) {
        GizmoSample s = NoisySphere(c.type, 2.0f, 0, c.mode, c.low, c.high);
        s.phase = 0.0f;
        EXPECT_FLOAT_EQ(GizmoNoise(s, P, P), c.want) << c.name << ": " << s;
        EXPECT_FLOAT_EQ(GizmoWeight(s, P), c.want * 0.8f) << c.name << ": " << s;
    }
    // Off the lattice, with Levels 0 Turbulence is still 0 and Clamp gives I * s * Low.
    GizmoSample turbulent =
        NoisySphere(NoiseType::Turbulence, 2.0f, 0, ThresholdMode::Clamp, 0.3f, 1);
    EXPECT_FLOAT_EQ(GizmoWeight(turbulent, {0, 0, 25}), 0.8f * 0.5f * 0.3f);
}

TEST(GizmoNoise, SizeZeroLeavesTheWeightAsIfThereWereNoNoise) {
    const NoiseType types[] = {NoiseType::Regular, NoiseType::Fractal, NoiseType::Turbulence};
    for (NoiseType type : types) {
        // Turbulence at Levels 0 would otherwise zero the weight; Clamp would cap it at 0.4.
        GizmoSample s = NoisySphere(type, 0.0f, 0, ThresholdMode::Clamp, 0.1f, 0.4f);
        for (const Point3& P : OFF_LATTICE) {
            EXPECT_EQ(GizmoNoise(s, P, P), 1.0f) << s;
            EXPECT_EQ(GizmoWeight(s, P), 0.8f) << s << " at " << P;
        }
        // The smallest size still divides and gives a finite factor.
        s.noiseSize = std::numeric_limits<float>::denorm_min();
        EXPECT_TRUE(std::isfinite(GizmoWeight(s, OFF_LATTICE[1]))) << s;
    }
}

TEST(GizmoNoise, WeightsBelowTheThresholdOrWithoutNoiseTypeAreNotNoised) {
    // Far in the falloff the shape weight is below 0.0001: noise would zero it but is skipped.
    GizmoSample s = NoisySphere(NoiseType::Turbulence, 1.0f);
    s.intensity = 1.0f;
    Point3 P(0, 0, 29.996f);
    float shape = ShapeFalloff(s, P);
    ASSERT_GT(shape, 0.0f);
    ASSERT_LT(shape, 0.0001f);
    EXPECT_EQ(GizmoWeight(s, P), shape);
    // At the same place with more weight the noise does apply.
    EXPECT_EQ(GizmoWeight(s, {0, 0, 22}), 0.0f) << "turbulence at levels 0 is 0";
    s.noiseType = NoiseType::None;
    EXPECT_EQ(GizmoWeight(s, {0, 0, 22}), ShapeFalloff(s, {0, 0, 22}));
}

} // namespace
