#include "host/math/noise.h"

#include "host/math/cpu_features.h"
#include "host/math/noise_lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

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

using Vec4 = std::array<double, 4>;

// World coordinates of lattice coordinates, and back. The rotation is orthogonal: its
// inverse is its transpose.
Vec4 InWorld(const Vec4& lattice) {
    Vec4 world{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) world[j] += double(NOISE_ROTATION[i][j]) * lattice[i];
    return world;
}

Vec4 InLattice(const Point4& q) {
    const double world[4] = {q.p.x, q.p.y, q.p.z, q.t};
    Vec4 lattice{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) lattice[i] += double(NOISE_ROTATION[i][j]) * world[j];
    return lattice;
}

Point4 ToPoint(const Vec4& world) {
    return {{float(world[0]), float(world[1]), float(world[2])}, float(world[3])};
}

Vec4 Rounded(Vec4 v) {
    for (double& c : v) c = std::round(c);
    return v;
}

// q moved by `step` along the world direction `direction`.
Point4 Along(Point4 q, const Vec4& direction, double step) {
    for (int axis = 0; axis < 4; ++axis) q = Moved(q, axis, float(direction[axis] * step));
    return q;
}

Vec4 Axis(int axis) {
    Vec4 e{};
    e[axis] = 1;
    return e;
}

class Noise4 : public ::testing::Test {
protected:
    std::mt19937 rng{20240611};
    Point4 RandomPoint(float range) {
        std::uniform_real_distribution<float> u(-range, range);
        return {{u(rng), u(rng), u(rng)}, u(rng)};
    }
};

// The rows of the rotation are orthonormal (so the noise is not stretched along any
// direction), and none of its entries is 0: every world axis crosses every lattice axis.
TEST_F(Noise4, RotationIsOrthonormalAndTurnsEveryAxis) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double dot = 0;
            for (int k = 0; k < 4; ++k) dot += double(NOISE_ROTATION[i][k]) * NOISE_ROTATION[j][k];
            EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-6) << "rows " << i << ", " << j;
            EXPECT_GT(std::fabs(NOISE_ROTATION[i][j]), 0.2f) << "entry " << i << ", " << j;
        }
    }
}

// Exactly 0 at the origin; elsewhere a lattice point's world coordinates are rounded, which
// leaves the noise a little off 0.
TEST_F(Noise4, IsZeroAtLatticePoints) {
    EXPECT_EQ(Noise({{0, 0, 0}, 0}), 0.0f);
    const Vec4 cases[] = {{1, 2, 3, 4}, {-1, -7, 12, -3}, {255, 256, 257, -256}, {-120, 54, 0, 99}};
    for (const Vec4& k : cases) {
        Point4 q = ToPoint(InWorld(k));
        EXPECT_NEAR(Noise(q), 0.0f, 1e-4f) << q;
    }
}

// The lattice is turned against the world, so whole-number points (a floor at z = 0 seen at
// phase 0, a gizmo's centre) are ordinary points, not lattice points where the noise is 0
// and, on the planes through them, shows its lattice.
TEST_F(Noise4, WholeNumberPointsAreOrdinaryPoints) {
    std::uniform_int_distribution<int> whole(-100, 100);
    double sumSq = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        float v = Noise({{float(whole(rng)), float(whole(rng)), 0.0f}, 0.0f});
        sumSq += double(v) * v;
    }
    EXPECT_GT(std::sqrt(sumSq / n), 0.2) << "as spread as the noise anywhere";
}

// The scale is proved (noise_bound_test.cpp); here the noise must also use its range.
TEST_F(Noise4, StaysWithinOneAndReachesPointEightBothWays) {
    const float ranges[] = {10.0f, 1000.0f, 1e6f}; // thousands of cells each
    for (float range : ranges) {
        double sum = 0, sumSq = 0;
        float least = 0, most = 0; // over the first 100,000 points
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            Point4 q = RandomPoint(range);
            float v = Noise(q);
            ASSERT_LE(std::fabs(v), 1.0f) << q;
            sum += v;
            sumSq += double(v) * v;
            if (i < 100000) least = std::min(least, v), most = std::max(most, v);
        }
        double mean = sum / n, sd = std::sqrt(sumSq / n - mean * mean);
        EXPECT_GT(sd, 0.2) << "range " << range;
        EXPECT_LT(std::fabs(mean), 0.01) << "range " << range;
        EXPECT_LE(least, -0.8f) << "range " << range;
        EXPECT_GE(most, 0.8f) << "range " << range;
    }
}

// Fixed values, so that a change of the permutation, the gradient set, the rotation, the
// fade or the scale shows. Exact: the noise gives the same bits on every build.
TEST_F(Noise4, GoldenValues) {
    const struct {
        Point4 q;
        float want;
    } cases[] = {
        {{{0.3f, 0.7f, 0.1f}, 0.35f}, 0.373310775f},
        {{{-4.6f, 2.25f, 9.8f}, 0.0f}, 0.24383755f},
        {{{13.1f, -0.4f, 5.5f}, -7.75f}, -0.244563863f},
        {{{123.456f, -98.765f, 0.5f}, 2.5f}, -0.545737565f},
        {{{0.5f, 0.5f, 0.5f}, 0.5f}, 0.30953759f},
        {{{1000.125f, -2000.375f, 3000.625f}, -4000.875f}, 0.0724383965f},
        {{{7.0f, -3.0f, 0.0f}, 0.0f}, 0.0456149951f},
    };
    for (const auto& c : cases) EXPECT_EQ(Noise(c.q), c.want) << c.q;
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
    EXPECT_GT(best, 0.9f);
}

TEST_F(Noise4, FirstDerivativeIsContinuousAcrossCellFaces) {
    const double h = 1e-3;
    for (int i = 0; i < 200; ++i) {
        Vec4 base = InLattice(RandomPoint(20.0f));
        for (int axis = 0; axis < 4; ++axis) {
            // Put the point on a lattice plane of this axis and cross it square.
            Vec4 onFace = base;
            onFace[axis] = std::round(onFace[axis]);
            Point4 q = ToPoint(InWorld(onFace));
            Vec4 across = InWorld(Axis(axis));
            float left = float((Noise(q) - Noise(Along(q, across, -h))) / h);
            float right = float((Noise(Along(q, across, h)) - Noise(q)) / h);
            EXPECT_NEAR(left, right, 0.02f) << "axis " << axis << " at " << q;
            EXPECT_NEAR(Noise(Along(q, across, 1e-5)), Noise(Along(q, across, -1e-5)), 1e-4f)
                << "value jumps across the face, axis " << axis << " at " << q;
        }
    }
}

// At a lattice point only that corner's term is left, so the slope there is its gradient
// (times the scale): it must be one of the set, and every one of the set must turn up.
TEST_F(Noise4, SlopeAtALatticePointIsOneOfTheGradientSet) {
    const double h = 1e-3, scale = NOISE_BOUND / 1.875; // 1.875: the contrast's slope at 0
    std::set<std::array<float, 4>> seen;
    for (int i = 0; i < 2000; ++i) {
        Point4 q = ToPoint(InWorld(Rounded(InLattice(RandomPoint(20.0f)))));
        std::array<float, 4> slope; // along the lattice's axes
        for (int axis = 0; axis < 4; ++axis) {
            Vec4 along = InWorld(Axis(axis));
            slope[axis] =
                float((Noise(Along(q, along, h)) - Noise(Along(q, along, -h))) / (2 * h) * scale);
        }
        auto match = std::find_if(NOISE_GRADIENTS.begin(), NOISE_GRADIENTS.end(), [&](auto& g) {
            for (int axis = 0; axis < 4; ++axis)
                if (std::fabs(slope[axis] - g[axis]) > 0.02f) return false;
            return true;
        });
        ASSERT_NE(match, NOISE_GRADIENTS.end()) << "slope " << slope[0] << " " << slope[1] << " "
                                                << slope[2] << " " << slope[3] << " at " << q;
        seen.insert(*match);
    }
    EXPECT_EQ(seen.size(), 32u);
}

// The mean |derivative| along the axes, the face diagonals and the main diagonals must
// agree: of the lattice, both at random places and near lattice points, where each corner's
// gradient shows most (with the 16 hypercube corners as gradients the axes lead there by
// 33 %), and of the world.
TEST_F(Noise4, NoLatticeDirectionIsFavoured) {
    const double r = std::sqrt(0.5);
    const std::vector<Vec4> directions[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {{r, r, 0, 0},
         {r, -r, 0, 0},
         {r, 0, r, 0},
         {r, 0, -r, 0},
         {r, 0, 0, r},
         {r, 0, 0, -r},
         {0, r, r, 0},
         {0, r, -r, 0},
         {0, r, 0, r},
         {0, r, 0, -r},
         {0, 0, r, r},
         {0, 0, r, -r}},
        {{.5, .5, .5, .5},
         {.5, .5, .5, -.5},
         {.5, .5, -.5, .5},
         {.5, .5, -.5, -.5},
         {.5, -.5, .5, .5},
         {.5, -.5, .5, -.5},
         {.5, -.5, -.5, .5},
         {.5, -.5, -.5, -.5}},
    };
    const char* names[] = {"axes", "face diagonals", "main diagonals"};
    const struct {
        const char* name;
        bool latticeFrame;
        double nearLattice; // 0: anywhere
    } populations[] = {
        {"lattice directions anywhere", true, 0},
        {"lattice directions near lattice points", true, 0.1},
        {"world directions anywhere", false, 0},
    };
    const double h = 1e-3;
    for (const auto& population : populations) {
        std::uniform_real_distribution<double> offset(-population.nearLattice,
                                                      population.nearLattice);
        double mean[3] = {};
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            Point4 q = RandomPoint(16.0f);
            if (population.nearLattice > 0) {
                Vec4 lattice = Rounded(InLattice(q));
                for (double& c : lattice) c += offset(rng);
                q = ToPoint(InWorld(lattice));
            }
            for (int k = 0; k < 3; ++k) {
                const Vec4& v = directions[k][i % directions[k].size()];
                Vec4 along = population.latticeFrame ? InWorld(v) : v;
                mean[k] +=
                    std::fabs(Noise(Along(q, along, h)) - Noise(Along(q, along, -h))) / (2 * h) / n;
            }
        }
        double least = *std::min_element(mean, mean + 3), most = *std::max_element(mean, mean + 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(mean[k], least * 1.1)
                << names[k] << " " << mean[k] << " against " << least << ", " << population.name;
        EXPECT_GT(most, 0.5) << "the noise has barely any slope, " << population.name;
    }
}

// The permutation repeats every 256 cells along each axis of the lattice (in the world's
// coordinates, rounded: hence near, not equal).
TEST_F(Noise4, RepeatsEvery256CellsAlongEachLatticeAxis) {
    for (int i = 0; i < 100; ++i) {
        Point4 q = RandomPoint(8.0f);
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_NEAR(Noise(Along(q, InWorld(Axis(axis)), 256)), Noise(q), 1e-3f)
                << "axis " << axis << " " << q;
        Vec4 both = InWorld({-512, 0, 0, 768});
        EXPECT_NEAR(Noise(Along(q, both, 1)), Noise(q), 2e-3f) << q;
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
    // Every float from 2^24 on is an integer; turned into the lattice such coordinates stay
    // that large, so they lie on lattice planes.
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

// The 8-wide noise gives the scalar noise's bits in every lane (sign of zero included) on
// random points of every scale, on lattice points, whole numbers and planes through them,
// on zeros of either sign and on inputs too large or not finite. Eight different points a call, so
// a lane that took its neighbour's hash or offset would show.
TEST_F(Noise4, EightAtOnceGiveTheScalarBitsInEveryLane) {
    RecordProperty("path", CpuHasAvx2() ? "AVX2" : "lane by lane");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Point4> points;
    for (float range : {1.0f, 64.0f, 1e4f, 1e8f, 3e9f})
        for (int i = 0; i < 20000; ++i) points.push_back(RandomPoint(range));
    std::uniform_int_distribution<int> whole(-300, 300);
    for (int i = 0; i < 4000; ++i) {
        Vec4 k = {double(whole(rng)), double(whole(rng)), double(whole(rng)), double(whole(rng))};
        points.push_back(ToPoint(InWorld(k)));
        points.push_back({{float(k[0]), float(k[1]), 0.0f}, 0.0f});
        points.push_back({{float(k[0]) * 0.5f, -0.0f, float(k[2])}, float(k[3]) * 0.25f});
    }
    const float special[] = {0.0f, -0.0f, 1e-40f, -1e-30f, 0.5f, inf, -inf, nan, 3e38f, -2.2e9f};
    for (float a : special)
        for (float b : special)
            points.push_back({{a, b, 0.25f}, -b}), points.push_back({{b, 1, a}, a});
    for (int negative = 0; negative < 16; ++negative) { // every sign of zero on every axis
        auto zero = [&](int axis) { return (negative >> axis & 1) != 0 ? -0.0f : 0.0f; };
        points.push_back({{zero(0), zero(1), zero(2)}, zero(3)});
    }
    while (points.size() % POINT_LANES != 0) points.push_back(RandomPoint(4.0f));

    int mismatches = 0;
    for (size_t first = 0; first < points.size(); first += POINT_LANES) {
        Point3x8 p;
        float t[POINT_LANES], out[POINT_LANES];
        for (int i = 0; i < POINT_LANES; ++i) {
            p.Set(i, points[first + i].p);
            t[i] = points[first + i].t;
        }
        noise4(p, t, out);
        for (int i = 0; i < POINT_LANES; ++i) {
            float want = Noise(points[first + i]);
            if (std::bit_cast<std::uint32_t>(out[i]) != std::bit_cast<std::uint32_t>(want) &&
                ++mismatches <= 5)
                ADD_FAILURE() << points[first + i] << " lane " << i << ": " << out[i] << ", scalar "
                              << want;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << points.size() << " points";
}

} // namespace
