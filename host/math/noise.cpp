#include "host/math/noise.h"

#include "host/math/cpu_features.h"
#include "host/math/noise_avx2.h"
#include "host/math/noise_lattice.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// The point is first turned into the lattice's coordinates (NOISE_ROTATION). Then, inside
// one lattice cell, with u the offset from the cell's low corner:
//
//   N(u) = sum over the 16 corners c in {0,1}^4 of  w_c(u) * dot(g_c, u - c),
//   w_c(u) = product over axes i of (c_i ? f(u_i) : 1 - f(u_i)),
//
// with f the quintic fade and g_c the edge midpoint of NOISE_GRADIENTS that the corner's
// hash picks. Whatever the gradients, |N(u)| <= sum_c w_c(u) * max over g of dot(g, u - c),
// whose largest value over the cell is NOISE_BOUND: proved by branch and bound in the tests,
// and reached wherever the 16 gradients all point at the place of that maximum, which some
// table may hold. So x = N / NOISE_BOUND is within [-1, 1] (the code multiplies by the
// float nearest 1 / NOISE_BOUND).
//
// Reaching the bound needs all 16 corners to agree, which random cells almost never do: x
// stays within about +-0.65 on 100,000 random points. The result is therefore
// NoiseContrast(x), the fade stretched over [-1, 1]: it maps [-1, 1] onto itself, rising,
// so the noise keeps its bound, its zeros and its continuous derivative, while mid values
// gain 1.875x and the extremes of random points reach about +-0.9. The final clamp only
// absorbs rounding at +-1, which only a worst-case table could come near.
//
// The fade's derivative vanishes at both ends of a cell (and so does its second), so the
// noise and its first derivative are continuous across cell faces; at a lattice point every
// corner term but one has weight 0 and that one has u - c = 0, so the noise is 0 there.
//
// The arithmetic is written out in one fixed order (the rotation's rows and each dot
// product in axis order, the blend along w, then z, y and x) with no fused or reordered
// operations, so a copy working on several points at once, one a lane, can give the very
// same bits.

namespace {

// Four lanes of the compiler's vector extension: the same IEEE operations as scalar code, so
// the same bits on every build.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// Lanes of v whose magnitude is below `limit`, others (and NaN) replaced by 0.
inline Float4 BelowOrZero(Float4 v, float limit) {
    Float4 magnitude = reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) &
                                                std::numeric_limits<std::int32_t>::max());
    return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & (magnitude < limit));
}

// The point in lattice coordinates, one a lane: NOISE_ROTATION times (x, y, z, t), each
// row summed in axis order. A NaN or infinite coordinate reads as 0.
inline Float4 ToLattice(const Point3& p, float t) {
    const Float4 v = BelowOrZero(Float4{p.x, p.y, p.z, t}, std::numeric_limits<float>::infinity());
    Float4 column[4];
    for (int j = 0; j < 4; ++j)
        column[j] = Float4{NOISE_ROTATION[0][j], NOISE_ROTATION[1][j], NOISE_ROTATION[2][j],
                           NOISE_ROTATION[3][j]};
    return ((column[0] * v[0] + column[1] * v[1]) + column[2] * v[2]) + column[3] * v[3];
}

// Splits lattice coordinates into their cells, wrapped to [0, 256), and the offsets in the
// cells. Every float of magnitude 2^31 or more (or infinite, from a rotation that
// overflowed) is a multiple of 256, so reading it as 0 keeps its cell and offset and the
// integer conversion in range. Below 2^24 the truncation is exact, above it every float is
// already an integer. No branches: the noise runs on random points.
inline Int4 Cells(Float4 lattice, Float4& offset) {
    const Float4 c = BelowOrZero(lattice, 2147483648.0f); // 2^31
    Int4 i = __builtin_convertvector(c, Int4);            // towards zero
    i += c < __builtin_convertvector(i, Float4);          // -1 where that rounded up: floor
    offset = c - __builtin_convertvector(i, Float4);
    return i & (NOISE_PERIOD - 1);
}

inline float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// One axis's term of dot(g, d) for the gradients that the lanes' hashes pick: d, negated
// where the hash's bit `axis` is set, or +0 where `axis` is the gradient's zero axis. No
// multiplication, so the term is exact.
inline Float4 GradientTerm(Int4 hash, int axis, Float4 d) {
    constexpr std::int32_t SIGN_BIT = std::numeric_limits<std::int32_t>::min();
    Int4 sign = (hash << (31 - axis)) & SIGN_BIT;
    Int4 kept = (hash >> NOISE_ZERO_AXIS_SHIFT) != axis; // all ones or all zeros
    return reinterpret_cast<Float4>((reinterpret_cast<Int4>(d) ^ sign) & kept);
}

// dot(g, d) summed in axis order.
inline Float4 GradientDot(Int4 hash, Float4 dx, Float4 dy, Float4 dz, Float4 dw) {
    return ((GradientTerm(hash, 0, dx) + GradientTerm(hash, 1, dy)) + GradientTerm(hash, 2, dz)) +
           GradientTerm(hash, 3, dw);
}

} // namespace

float noise4(const Point3& p, float t) {
    Float4 u;
    const Int4 cell = Cells(ToLattice(p, t), u);
    const unsigned X = unsigned(cell[0]), Y = unsigned(cell[1]), Z = unsigned(cell[2]),
                   W = unsigned(cell[3]);
    const float ux = u[0], uy = u[1], uz = u[2], uw = u[3];

    // Per (x, y) corner of the cell, the hash prefixes for its z = 0 and z = 1 corners.
    unsigned hc[4][2];
    for (unsigned a = 0; a < 2; ++a) {
        unsigned ha = NOISE_PERMUTATION[X + a] + Y;
        for (unsigned b = 0; b < 2; ++b) {
            unsigned hb = NOISE_PERMUTATION[ha + b] + Z;
            hc[a * 2 + b][0] = NOISE_PERMUTATION[hb] + W;
            hc[a * 2 + b][1] = NOISE_PERMUTATION[hb + 1] + W;
        }
    }

    // The 16 corner values in four vectors, one per (z, w) corner bits, whose lanes are the
    // four (x, y) corners. Built lane by lane: a round trip through memory would stall on it.
    const Float4 dx = {ux, ux, ux - 1.0f, ux - 1.0f};
    const Float4 dy = {uy, uy - 1.0f, uy, uy - 1.0f};
    Float4 g[4];
    for (int cd = 0; cd < 4; ++cd) {
        unsigned c = unsigned(cd) >> 1, d = unsigned(cd) & 1;
        Int4 h = {NOISE_PERMUTATION[hc[0][c] + d], NOISE_PERMUTATION[hc[1][c] + d],
                  NOISE_PERMUTATION[hc[2][c] + d], NOISE_PERMUTATION[hc[3][c] + d]};
        Float4 dz = Float4{} + (uz - float(c)), dw = Float4{} + (uw - float(d));
        g[cd] = GradientDot(h, dx, dy, dz, dw);
    }

    // Blended along w, then z, y and x.
    const Float4 fade = NoiseFade(u);
    const float sx = fade[0], sy = fade[1], sz = fade[2], sw = fade[3];
    Float4 l0 = g[0] + sw * (g[1] - g[0]);
    Float4 l1 = g[2] + sw * (g[3] - g[2]);
    Float4 l = l0 + sz * (l1 - l0);
    float y0 = Lerp(sy, l[0], l[1]), y1 = Lerp(sy, l[2], l[3]);
    float x = Lerp(sx, y0, y1) * (1.0f / NOISE_BOUND);
    float n = NoiseContrast(x);
    return n > 1.0f ? 1.0f : n < -1.0f ? -1.0f : n;
}

void noise4(const Point3x8& p, const float (&t)[POINT_LANES], float (&out)[POINT_LANES]) {
    if (CpuHasAvx2()) return Noise4Avx2(p.x, p.y, p.z, t, out);
    for (int i = 0; i < POINT_LANES; ++i) out[i] = noise4(p.Get(i), t[i]);
}
