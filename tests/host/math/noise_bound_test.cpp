// The bound that noise4 scales its lattice sum by, recomputed from the fade and the gradient
// set: a branch and bound over one lattice cell that holds for every choice of gradients.
#include "host/math/noise_lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <span>
#include <vector>

namespace {

using Vec4 = std::array<double, 4>;
using Gradient = std::array<float, 4>;

// Inside a cell, at offset u from its low corner, the noise sums over the 16 corners c
// (bit i of c: the corner's coordinate on axis i)
//
//   w_c(u) * dot(g_c, u - c),   w_c(u) = product over i of (c_i ? f(u_i) : 1 - f(u_i)).
//
// Whatever gradient each corner gets, that sum lies within +-Peak(u), Peak(u) = sum over c
// of w_c(u) * (the largest dot(g, u - c) over the set), and any table giving every corner
// its best gradient reaches +Peak(u) (the set holds -g with g, so also -Peak(u)). So the
// tight bound is the largest Peak over the cell.

int Bit(int corner, int axis) {
    return (corner >> axis) & 1;
}

// The distinct gradients of the table, in a fixed array: the search below visits them for
// every box, so no allocation and no lookup on the way.
struct GradientSet {
    std::array<Gradient, NOISE_GRADIENTS.size()> at;
    int size = 0;
};

GradientSet DistinctGradients() {
    std::vector<Gradient> distinct(NOISE_GRADIENTS.begin(), NOISE_GRADIENTS.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    GradientSet set;
    for (const Gradient& g : distinct) set.at[set.size++] = g;
    return set;
}

const GradientSet SET = DistinctGradients();

double Peak(const Vec4& u) {
    double sum = 0;
    for (int c = 0; c < 16; ++c) {
        double w = 1;
        for (int i = 0; i < 4; ++i) {
            double f = NoiseFade(u[i]);
            w *= Bit(c, i) ? f : 1 - f;
        }
        double best = -INFINITY;
        for (int k = 0; k < SET.size; ++k) {
            double dot = 0;
            for (int i = 0; i < 4; ++i) dot += SET.at[k][i] * (u[i] - Bit(c, i));
            best = std::max(best, dot);
        }
        sum += w * best;
    }
    return sum;
}

// --- Interval arithmetic for bounding Peak over a box of offsets.

struct Range {
    double lo, hi;
};

Range operator+(Range a, Range b) {
    return {a.lo + b.lo, a.hi + b.hi};
}

Range operator*(Range a, Range b) {
    double p = a.lo * b.lo, q = a.lo * b.hi, r = a.hi * b.lo, s = a.hi * b.hi;
    return {std::min(std::min(p, q), std::min(r, s)), std::max(std::max(p, q), std::max(r, s))};
}

double Magnitude(Range r) {
    return std::max(std::fabs(r.lo), std::fabs(r.hi));
}

using Box = std::array<Range, 4>;

// The fade's slope 30 u^2 (1 - u)^2 over [lo, hi]: rising up to u = 1/2, falling after.
Range FadeSlope(Range u) {
    auto slope = [](double v) { return 30 * v * v * (1 - v) * (1 - v); };
    double a = slope(u.lo), b = slope(u.hi);
    return {std::min(a, b), u.lo <= 0.5 && u.hi >= 0.5 ? slope(0.5) : std::max(a, b)};
}

// The range of dot(g, d) over offsets d within `offset` on each axis.
Range DotRange(const Gradient& g, const std::array<Range, 4>& offset) {
    Range dot{0, 0};
    for (int i = 0; i < 4; ++i) {
        double a = g[i] * offset[i].lo, b = g[i] * offset[i].hi;
        dot = g[i] >= 0 ? dot + Range{a, b} : dot + Range{b, a};
    }
    return dot;
}

// Over a box, corner c's best dot lies in `value`, and its slope along each axis between
// `slope[axis]`'s ends: the gradients that can be the best somewhere in the box bound it.
struct BestDot {
    Range value;
    std::array<Range, 4> slope;
};

BestDot BestDotOver(const Box& box, int corner) {
    std::array<Range, 4> offset; // u - c over the box
    for (int i = 0; i < 4; ++i)
        offset[i] = {box[i].lo - Bit(corner, i), box[i].hi - Bit(corner, i)};
    std::array<Range, NOISE_GRADIENTS.size()> dots;
    BestDot best{{-INFINITY, -INFINITY}, {}};
    for (int k = 0; k < SET.size; ++k) {
        dots[k] = DotRange(SET.at[k], offset);
        best.value.lo = std::max(best.value.lo, dots[k].lo);
        best.value.hi = std::max(best.value.hi, dots[k].hi);
    }
    best.slope.fill({INFINITY, -INFINITY});
    for (int k = 0; k < SET.size; ++k) {
        if (dots[k].hi < best.value.lo) continue; // beaten everywhere in the box
        for (int i = 0; i < 4; ++i) {
            best.slope[i].lo = std::min<double>(best.slope[i].lo, SET.at[k][i]);
            best.slope[i].hi = std::max<double>(best.slope[i].hi, SET.at[k][i]);
        }
    }
    return best;
}

// Bound 1: with each corner's best dot replaced by its largest value over the box, the sum
// is multilinear in the four fades, which rise with u, so its largest value is at one of
// the box's 16 vertices.
double PeakAboveAtVertices(const Box& box, const std::array<BestDot, 16>& best) {
    double fade[4][2];
    for (int i = 0; i < 4; ++i)
        fade[i][0] = NoiseFade(box[i].lo), fade[i][1] = NoiseFade(box[i].hi);
    double bound = 0;
    for (int v = 0; v < 16; ++v) {
        double sum = 0;
        for (int c = 0; c < 16; ++c) {
            double w = 1;
            for (int i = 0; i < 4; ++i) {
                double f = fade[i][Bit(v, i)];
                w *= Bit(c, i) ? f : 1 - f;
            }
            sum += w * best[c].value.hi;
        }
        bound = std::max(bound, sum);
    }
    return bound;
}

// Bound 2, tighter on small boxes: Peak at the centre plus, per axis, the largest slope over
// the box times half the box's width. Peak is continuous and piecewise smooth; where several
// gradients can be a corner's best, its slope lies between theirs.
double PeakAboveBySlopes(const Box& box, const std::array<BestDot, 16>& best, double atCentre) {
    std::array<Range, 4> weight[2], weightSlope[2];
    for (int i = 0; i < 4; ++i) {
        Range f{NoiseFade(box[i].lo), NoiseFade(box[i].hi)}, s = FadeSlope(box[i]);
        weight[1][i] = f, weight[0][i] = {1 - f.hi, 1 - f.lo};
        weightSlope[1][i] = s, weightSlope[0][i] = {-s.hi, -s.lo};
    }
    double bound = atCentre;
    for (int i = 0; i < 4; ++i) {
        Range slope{0, 0};
        for (int c = 0; c < 16; ++c) {
            Range others{1, 1};
            for (int j = 0; j < 4; ++j)
                if (j != i) others = others * weight[Bit(c, j)][j];
            slope = slope + others * weightSlope[Bit(c, i)][i] * best[c].value +
                    others * weight[Bit(c, i)][i] * best[c].slope[i];
        }
        bound += Magnitude(slope) * (box[i].hi - box[i].lo) / 2;
    }
    return bound;
}

// Whether the box meets u0 >= u1 >= u2 >= u3, one of the cell's 384 mirror images of itself
// (see the symmetry test).
bool MeetsSortedRegion(const Box& box) {
    double least = box[3].lo;
    for (int i = 2; i >= 0; --i) {
        least = std::max(least, box[i].lo);
        if (least > box[i].hi) return false;
    }
    return true;
}

struct PeakSearch {
    double found = 0;   // the largest Peak at a point seen: the sup is at least this
    double bounded = 0; // the largest bound of a box left unsplit: the sup is at most this
};

// A high place to start from, found by climbing from the centre: the higher the best value
// known, the sooner boxes are left unsplit.
Vec4 HighPoint() {
    Vec4 u{0.5, 0.5, 0.5, 0.5};
    double value = Peak(u);
    for (double step = 0.05; step > 1e-7;) {
        bool climbed = false;
        for (int i = 0; i < 4; ++i) {
            for (double move : {step, -step}) {
                Vec4 next = u;
                next[i] += move;
                if (double v = Peak(next); v > value) value = v, u = next, climbed = true;
            }
        }
        if (!climbed) step /= 2;
    }
    return u;
}

PeakSearch MaxPeak(double tolerance) {
    PeakSearch search;
    search.found = Peak(HighPoint());
    std::vector<Box> open{{Range{0, 0.5}, Range{0, 0.5}, Range{0, 0.5}, Range{0, 0.5}}};
    while (!open.empty()) {
        Box box = open.back();
        open.pop_back();
        if (!MeetsSortedRegion(box)) continue;
        Vec4 centre;
        for (int i = 0; i < 4; ++i) centre[i] = (box[i].lo + box[i].hi) / 2;
        double atCentre = Peak(centre);
        search.found = std::max(search.found, atCentre);
        std::array<BestDot, 16> best;
        for (int c = 0; c < 16; ++c) best[c] = BestDotOver(box, c);
        double bound =
            std::min(PeakAboveAtVertices(box, best), PeakAboveBySlopes(box, best, atCentre));
        if (bound <= search.found + tolerance) {
            search.bounded = std::max(search.bounded, bound);
            continue;
        }
        int widest = 0;
        for (int i = 1; i < 4; ++i)
            if (box[i].hi - box[i].lo > box[widest].hi - box[widest].lo) widest = i;
        Box low = box, high = box;
        low[widest].hi = high[widest].lo = centre[widest];
        open.push_back(low);
        open.push_back(high);
    }
    return search;
}

// The search covers only 0 <= u3 <= u2 <= u1 <= u0 <= 1/2. Peak is the same at every mirror
// image of a point in the cell (u_i -> 1 - u_i on any axis, axes swapped) when the gradient
// set is closed under flipping and swapping axes and the fade is symmetric, f(1 - u) =
// 1 - f(u): a mirror image only renames the corners and their best gradients.
TEST(NoiseBound, PeakIsTheSameAtEveryMirrorImageOfAPoint) {
    const auto set = std::span(SET.at).first(SET.size);
    auto inSet = [&](Gradient g) { return std::find(set.begin(), set.end(), g) != set.end(); };
    for (const Gradient& g : set) {
        for (int i = 0; i < 4; ++i) {
            Gradient flipped = g;
            flipped[i] = -flipped[i];
            EXPECT_TRUE(inSet(flipped)) << "axis " << i << " flipped";
            for (int j = i + 1; j < 4; ++j) {
                Gradient swapped = g;
                std::swap(swapped[i], swapped[j]);
                EXPECT_TRUE(inSet(swapped)) << "axes " << i << ", " << j << " swapped";
            }
        }
    }
    for (double u : {0.0, 0.1, 0.3, 0.45, 0.5})
        EXPECT_NEAR(NoiseFade(1 - u), 1 - NoiseFade(u), 1e-12);

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 200; ++n) {
        Vec4 u{unit(rng), unit(rng), unit(rng), unit(rng)}, image = u;
        for (double& v : image) v = std::min(v, 1 - v);
        std::sort(image.begin(), image.end(), std::greater<>());
        EXPECT_NEAR(Peak(image), Peak(u), 1e-12)
            << u[0] << " " << u[1] << " " << u[2] << " " << u[3];
    }
}

TEST(NoiseBound, IsTheTightBoundOfTheLatticeSumForEveryGradientChoice) {
    PeakSearch search = MaxPeak(3e-4);
    EXPECT_GE(double(NOISE_BOUND), search.bounded) << "the lattice sum can exceed the bound";
    EXPECT_LE(double(NOISE_BOUND), search.found * 1.001) << "the bound is loose";
    // The centre, where every offset is 1/2 on every axis, is not the worst place.
    EXPECT_GT(search.found, Peak({0.5, 0.5, 0.5, 0.5}) + 0.03);
}

} // namespace
