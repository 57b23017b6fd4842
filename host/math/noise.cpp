#include "host/math/noise.h"

#include <array>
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
// Every float of magnitude 2^31 or more is a multiple of 256, so clamping to +-2^40 keeps
// the cell's wrapped index and makes the integer conversion safe; comparisons written this
// way also send NaN to the lower bound, so a NaN or infinite coordinate reads as 0. Below
// 2^24 the truncation is exact, above it every float is already an integer. No branches:
// the noise runs on random points.
inline int Cell(float v, float& offset) {
    constexpr float LIMIT = 1099511627776.0f; // 2^40
    float c = v > -LIMIT ? v : -LIMIT;
    c = c < LIMIT ? c : LIMIT;
    std::int64_t i = static_cast<std::int64_t>(c); // towards zero
    i -= c < static_cast<float>(i) ? 1 : 0;        // now the floor
    offset = c - static_cast<float>(i);
    return static_cast<int>(i & (PERIOD - 1));
}

inline float Fade(float u) {
    return u * u * u * (u * (u * 6.0f - 15.0f) + 10.0f);
}

inline float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Four lanes of the compiler's vector extension: the same IEEE operations as scalar code, so
// the same bits on every build, about twice as fast.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// Flips the sign of each lane of v whose hash has bit `bit` set, without a branch.
inline Float4 SignBy(Int4 h, int bit, Float4 v) {
    Int4 sign = ((h >> bit) & 1) << 31;
    return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) ^ sign);
}

} // namespace

float noise4(const Point3& p, float t) {
    float fx, fy, fz, fw;
    int X = Cell(p.x, fx), Y = Cell(p.y, fy), Z = Cell(p.z, fz), W = Cell(t, fw);

    // Per (x, y) corner of the cell, the hash prefixes for its z = 0 and z = 1 corners.
    int hc[4][2];
    for (int a = 0; a < 2; ++a) {
        int ha = PERM[X + a] + Y;
        for (int b = 0; b < 2; ++b) {
            int hb = PERM[ha + b] + Z;
            hc[a * 2 + b][0] = PERM[hb] + W;
            hc[a * 2 + b][1] = PERM[hb + 1] + W;
        }
    }

    // The 16 corner terms in four vectors, one per (z, w) corner bits; the lanes are the
    // (x, y) bits. Built lane by lane: a round trip through memory would stall on it.
    const Float4 dx = {fx, fx, fx - 1.0f, fx - 1.0f};
    const Float4 dy = {fy, fy - 1.0f, fy, fy - 1.0f};
    Float4 g[4];
    for (int cd = 0; cd < 4; ++cd) {
        int c = cd >> 1, d = cd & 1;
        Int4 h = {PERM[hc[0][c] + d], PERM[hc[1][c] + d], PERM[hc[2][c] + d], PERM[hc[3][c] + d]};
        Float4 dz = Float4{} + (fz - float(c)), dw = Float4{} + (fw - float(d));
        g[cd] = SignBy(h, 0, dx) + SignBy(h, 1, dy) + SignBy(h, 2, dz) + SignBy(h, 3, dw);
    }

    float sx = Fade(fx), sy = Fade(fy), sz = Fade(fz), sw = Fade(fw);
    Float4 l0 = g[0] + sw * (g[1] - g[0]);
    Float4 l1 = g[2] + sw * (g[3] - g[2]);
    Float4 l = l0 + sz * (l1 - l0);
    float y0 = Lerp(sy, l[0], l[1]), y1 = Lerp(sy, l[2], l[3]);
    float n = 0.5f * Lerp(sx, y0, y1);
    return n > 1.0f ? 1.0f : n < -1.0f ? -1.0f : n;
}
