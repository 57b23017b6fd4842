#include "host/math/noise.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

// Noise inside one lattice cell, with u the offset from the cell's low corner:
//
//   N(u) = sum over the 16 corners c in {0,1}^4 of  w_c(u) * dot(g_c, u - c),
//   w_c(u) = product over axes i of (c_i ? f(u_i) : 1 - f(u_i)),
//
// with f the quintic fade and each gradient g_c in {-1,+1}^4, its signs taken from four
// bits of the corner's hash. Why N/2 is within [-1, 1] for every hash table:
//
//   |N| <= sum_c w_c * sum_i |u_i - c_i|                           (|g_ci| = 1)
//        = sum_i [(1 - f(u_i)) * u_i + f(u_i) * (1 - u_i)]       (the other factors of w_c
//                                                                   sum to 1 over c)
//   and (1 - f(u)) u + f(u) (1 - u) = 1/2 - (1/2)(1 - 2u)(1 - 2f(u)) <= 1/2,
//
// because f rises from 0 to 1 with f(1/2) = 1/2, so (1 - 2u) and (1 - 2f(u)) never differ in
// sign. Hence |N| <= 4 * 1/2 = 2. It is reached at a cell centre whose 16 gradients all point
// inwards, which some table may hold, so no smaller divisor is safe. The final clamp only
// absorbs rounding at that extreme.
//
// The fade's derivative vanishes at both ends of a cell (and so does its second), so the
// noise and its first derivative are continuous across cell faces; at a lattice point every
// corner term but one has weight 0 and that one has u - c = 0, so the noise is 0 there.

namespace {

constexpr int PERIOD = 256;

// Our own fixed permutation of 0..255 (a Fisher-Yates shuffle driven by xorshift32), stored
// twice so corner indices up to 511 need no wrapping.
constexpr std::array<std::uint8_t, 2 * PERIOD> MakePermutation() {
    std::array<std::uint8_t, PERIOD> p{};
    for (int i = 0; i < PERIOD; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t s = 0x9E3779B9u;
    for (int i = PERIOD - 1; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
        std::uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    std::array<std::uint8_t, 2 * PERIOD> doubled{};
    for (int i = 0; i < 2 * PERIOD; ++i) doubled[i] = p[i % PERIOD];
    return doubled;
}

constexpr std::array<std::uint8_t, 2 * PERIOD> PERM = MakePermutation();

// Splits a coordinate into its lattice cell, wrapped to [0, 256), and the offset in the cell.
// The wrap is done in floating point: converting an unwrapped floor of a large coordinate to
// an integer would overflow. For |v| >= 2^24 every float is an integer, the offset is 0 and
// the wrap is exact.
inline int Cell(float v, float& offset) {
    if (!std::isfinite(v)) v = 0.0f;
    float lattice = std::floor(v);
    offset = v - lattice;
    float wrapped = lattice - float(PERIOD) * std::floor(lattice * (1.0f / float(PERIOD)));
    return static_cast<int>(wrapped);
}

inline float Fade(float u) {
    return u * u * u * (u * (u * 6.0f - 15.0f) + 10.0f);
}

inline float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Flips the sign of v when bit `bit` of h is set, without a branch.
inline float SignBy(int h, int bit, float v) {
    std::uint32_t sign = static_cast<std::uint32_t>((h >> bit) & 1) << 31;
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) ^ sign);
}

inline float Grad(int h, float x, float y, float z, float w) {
    return SignBy(h, 0, x) + SignBy(h, 1, y) + SignBy(h, 2, z) + SignBy(h, 3, w);
}

} // namespace

float noise4(const Point3& p, float t) {
    float fx, fy, fz, fw;
    int X = Cell(p.x, fx), Y = Cell(p.y, fy), Z = Cell(p.z, fz), W = Cell(t, fw);

    // Corner values in the order of the bits (a b c d) = (x y z w) of the corner's index.
    float g[16];
    for (int a = 0; a < 2; ++a) {
        int ha = PERM[X + a] + Y;
        for (int b = 0; b < 2; ++b) {
            int hb = PERM[ha + b] + Z;
            for (int c = 0; c < 2; ++c) {
                int hc = PERM[hb + c] + W;
                for (int d = 0; d < 2; ++d) {
                    int h = PERM[hc + d];
                    g[a * 8 + b * 4 + c * 2 + d] =
                        Grad(h, fx - float(a), fy - float(b), fz - float(c), fw - float(d));
                }
            }
        }
    }

    float sx = Fade(fx), sy = Fade(fy), sz = Fade(fz), sw = Fade(fw);
    float l3[8], l2[4], l1[2];
    for (int i = 0; i < 8; ++i) l3[i] = Lerp(sw, g[2 * i], g[2 * i + 1]);
    for (int i = 0; i < 4; ++i) l2[i] = Lerp(sz, l3[2 * i], l3[2 * i + 1]);
    for (int i = 0; i < 2; ++i) l1[i] = Lerp(sy, l2[2 * i], l2[2 * i + 1]);
    float n = 0.5f * Lerp(sx, l1[0], l1[1]);
    return n > 1.0f ? 1.0f : n < -1.0f ? -1.0f : n;
}
