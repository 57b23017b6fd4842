#include "host/math/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct Point4 {
    Point3 p;
    float t;
};

std::ostream& operator<<(std::ostream& os, const Point4& q) {
    return os << "(" << q.p.x << ", " << q.p.y << ", " << q.p.z << ", " << q.t << ")";
}

float Noise(const Point4& q) {
    return noise4(q.p, q.t);
}

Point4 Moved(Point4 q, int axis, float step) {
    if (axis < 3)
        q.p[axis] += step;
    else
        q.t += step;
    return q;
}

class Noise4 : public ::testing::Test {
protected:
    std::mt19937 rng{20240611};
    Point4 RandomPoint(float range) {
        std::uniform_real_distribution<float> u(-range, range);
        return {{u(rng), u(rng), u(rng)}, u(rng)};
    }
};

TEST_F(Noise4, IsZeroAtLatticePoints) {
    const Point4 cases[] = {
        {{0, 0, 0}, 0},          {{1, 2, 3}, 4},         {{-1, -7, 12}, -3},
        {{255, 256, 257}, -256}, {{1e6f, -3e5f, 17}, 9}, {{-12345, 54321, 0}, 100000},
    };
    for (const auto& q : cases) EXPECT_EQ(Noise(q), 0.0f) << q;
}

TEST_F(Noise4, StaysWithinOneAndIsUsefullySpread) {
    const float ranges[] = {10.0f, 1000.0f, 1e6f}; // thousands of cells each
    for (float range : ranges) {
        double sum = 0, sumSq = 0;
        float maxAbs = 0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            Point4 q = RandomPoint(range);
            float v = Noise(q);
            ASSERT_LE(std::fabs(v), 1.0f) << q;
            sum += v;
            sumSq += double(v) * v;
            maxAbs = std::max(maxAbs, std::fabs(v));
        }
        double mean = sum / n, sd = std::sqrt(sumSq / n - mean * mean);
        EXPECT_GT(sd, 0.1) << "range " << range;
        EXPECT_LT(std::fabs(mean), 0.01) << "range " << range;
        EXPECT_GT(maxAbs, 0.4f) << "range " << range;
    }
}

// Gradient ascent on |noise| from many starts: the extremes a search can find must stay
// strictly inside [-1, 1], so the result is bounded by its scale, not by a final clamp.
TEST_F(Noise4, LocalSearchFindsNoExtremeAtTheBound) {
    float best = 0;
    for (int start = 0; start < 300; ++start) {
        Point4 q = RandomPoint(50.0f);
        float value = std::fabs(Noise(q));
        float step = 0.05f;
        for (int iter = 0; iter < 400 && step > 1e-5f; ++iter) {
            bool improved = false;
            for (int axis = 0; axis < 4; ++axis) {
                for (float dir : {step, -step}) {
                    Point4 next = Moved(q, axis, dir);
                    float v = std::fabs(Noise(next));
                    if (v > value) value = v, q = next, improved = true;
                }
            }
            if (!improved) step *= 0.5f;
        }
        ASSERT_LT(value, 1.0f) << "at " << q;
        best = std::max(best, value);
    }
    // The search must really climb beyond what plain sampling sees.
    EXPECT_GT(best, 0.55f);
}

TEST_F(Noise4, FirstDerivativeIsContinuousAcrossCellFaces) {
    const float h = 1e-3f;
    for (int i = 0; i < 200; ++i) {
        Point4 base = RandomPoint(20.0f);
        for (int axis = 0; axis < 4; ++axis) {
            // Put the point on a lattice plane of this axis.
            Point4 q = Moved(base, axis, 0.0f);
            float& c = axis < 3 ? q.p[axis] : q.t;
            c = std::round(c);
            float left = (Noise(q) - Noise(Moved(q, axis, -h))) / h;
            float right = (Noise(Moved(q, axis, h)) - Noise(q)) / h;
            EXPECT_NEAR(left, right, 0.02f) << "axis " << axis << " at " << q;
            EXPECT_NEAR(Noise(Moved(q, axis, 1e-5f)), Noise(Moved(q, axis, -1e-5f)), 1e-4f)
                << "value jumps across the face, axis " << axis << " at " << q;
        }
    }
}

TEST_F(Noise4, RepeatsEvery256UnitsOnEachAxis) {
    for (int i = 0; i < 100; ++i) {
        Point4 q = RandomPoint(8.0f);
        // Offsets of 0.25 units keep every coordinate exact in the shifted copy.
        q.p = {std::round(q.p.x * 4) / 4 + 0.125f, std::round(q.p.y * 4) / 4 + 0.375f,
               std::round(q.p.z * 4) / 4 + 0.625f};
        q.t = std::round(q.t * 4) / 4 + 0.875f;
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_EQ(Noise(Moved(q, axis, 256.0f)), Noise(q)) << "axis " << axis << " " << q;
        EXPECT_EQ(Noise(Moved(Moved(q, 0, -512.0f), 3, 768.0f)), Noise(q)) << q;
    }
}

TEST_F(Noise4, AnyFiniteOrNonFiniteInputGivesAFiniteValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 1048576.0f * 1e10f; // the largest octave of the largest noise input
    const float maxF = std::numeric_limits<float>::max();
    const Point4 cases[] = {
        {{big, 0.5f, 0.5f}, 0.5f},     {{-big, big, 0.25f}, -big}, {{maxF, -maxF, 0.5f}, 0.1f},
        {{3e9f, -3e9f, 0.3f}, 2.2e9f}, {{inf, 0.5f, 0.5f}, 0.5f},  {{0.5f, -inf, 0.5f}, 0.5f},
        {{0.5f, 0.5f, nan}, 0.5f},     {{0.5f, 0.5f, 0.5f}, nan},  {{nan, inf, -inf}, nan},
    };
    for (const auto& q : cases) {
        float v = Noise(q);
        EXPECT_TRUE(std::isfinite(v)) << q << " gave " << v;
        EXPECT_LE(std::fabs(v), 1.0f) << q;
    }
    // Every float from 2^24 on is an integer, so such coordinates lie on lattice planes.
    EXPECT_EQ(Noise({{big, -big, 3e9f}, maxF}), 0.0f);
    // A coordinate that is not finite counts as 0.
    EXPECT_EQ(Noise({{nan, 0.3f, 0.7f}, 0.2f}), Noise({{0, 0.3f, 0.7f}, 0.2f}));
    EXPECT_EQ(Noise({{0.1f, 0.3f, 0.7f}, -inf}), Noise({{0.1f, 0.3f, 0.7f}, 0}));
}

TEST_F(Noise4, DependsOnEveryCoordinate) {
    Point4 q{{0.3f, 0.6f, 0.2f}, 0.45f};
    for (int axis = 0; axis < 4; ++axis) {
        int changed = 0;
        for (int k = 1; k <= 8; ++k) changed += Noise(Moved(q, axis, 0.37f * float(k))) != Noise(q);
        EXPECT_GE(changed, 7) << "axis " << axis;
    }
}

} // namespace
