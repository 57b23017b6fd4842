#include "host/math/noise_avx2.h"

#include "host/math/noise_lattice.h"

#include <immintrin.h>

#include <cstdint>

// Only this file is compiled for AVX2 (see velorin_folder_library). So that none of its code
// can stand in for the same inline function of another file on a processor without AVX2, it
// calls no inline function of a shared header at run time: the lattice's tables are copied
// into plain arrays while compiling, and everything else is vector operators, intrinsics
// (always inlined) and functions of its own here.
//
// The arithmetic is noise.cpp's, operation for operation: where the scalar code keeps the
// 16 corners of one point in four 4-lane vectors, this keeps one corner of eight points in an
// 8-lane vector.

namespace {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = std::int32_t __attribute__((vector_size(32)));

constexpr std::int32_t SIGN_BIT = INT32_MIN;
constexpr std::int32_t MAGNITUDE_BITS = INT32_MAX;
constexpr float INFINITE = __builtin_huge_valf();

// The permutation by neighbouring pairs: entry i holds PERM[i] in its low byte and PERM[i + 1]
// in the next, so that one aligned 32-bit load brings the hashes of two neighbouring corners.
struct PermutationPairs {
    alignas(64) std::int32_t v[2 * NOISE_PERIOD];
};
constexpr PermutationPairs PERM_PAIRS = [] {
    PermutationPairs t{};
    for (int i = 0; i < 2 * NOISE_PERIOD; ++i)
        t.v[i] =
            NOISE_PERMUTATION[i] | (i + 1 < 2 * NOISE_PERIOD ? NOISE_PERMUTATION[i + 1] << 8 : 0);
    return t;
}();

struct Rotation {
    float r[4][4];
};
constexpr Rotation ROTATION = [] {
    Rotation m{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m.r[i][j] = NOISE_ROTATION[i][j];
    return m;
}();

constexpr float INVERSE_BOUND = 1.0f / NOISE_BOUND;

inline Float8 Load(const float* p) {
    return reinterpret_cast<Float8>(_mm256_loadu_ps(p));
}

inline Float8 Bits(Int8 v) {
    return reinterpret_cast<Float8>(v);
}

inline Int8 Bits(Float8 v) {
    return reinterpret_cast<Int8>(v);
}

// Lanes of v whose magnitude is below `limit`, others (and NaN) replaced by 0.
inline Float8 BelowOrZero(Float8 v, float limit) {
    Float8 magnitude = Bits(Bits(v) & MAGNITUDE_BITS);
    return Bits(Bits(v) & (magnitude < limit));
}

// One lattice coordinate of the eight points: row `row` of the rotation times (x, y, z, t).
inline Float8 LatticeRow(int row, Float8 x, Float8 y, Float8 z, Float8 t) {
    const float* r = ROTATION.r[row];
    return ((x * r[0] + y * r[1]) + z * r[2]) + t * r[3];
}

// The cells of one lattice coordinate, wrapped to [0, 256), and the offsets in them.
inline Int8 Cells(Float8 lattice, Float8& offset) {
    const Float8 c = BelowOrZero(lattice, 2147483648.0f); // 2^31
    Int8 i = __builtin_convertvector(c, Int8);            // towards zero
    i += c < __builtin_convertvector(i, Float8);          // -1 where that rounded up: floor
    offset = c - __builtin_convertvector(i, Float8);
    return i & (NOISE_PERIOD - 1);
}

// PERM[index] and PERM[index + 1] (index at most 510), in the low and the next byte of
// every lane.
inline Int8 PermPair(Int8 index) {
    return reinterpret_cast<Int8>(
        _mm256_i32gather_epi32(PERM_PAIRS.v, reinterpret_cast<__m256i>(index), 4));
}

inline Int8 Byte(Int8 pair, int which) {
    return (pair >> (8 * which)) & 0xFF;
}

// An offset along one axis with its sign flipped: the two values a gradient term picks from.
struct Offset {
    Float8 d, negated;
};

inline Offset OffsetOf(Float8 d) {
    return {d, Bits(Bits(d) ^ SIGN_BIT)};
}

// The scalar term, (d ^ sign) & kept: d negated where the hash's bit `axis` is set (a blend
// on that bit, moved to the top where the blend reads it), or +0 where `axis` is the
// gradient's zero axis `zeroAxis`.
inline Float8 GradientTerm(Int8 hash, Int8 zeroAxis, int axis, const Offset& d) {
    __m256 flipped =
        _mm256_blendv_ps(reinterpret_cast<__m256>(d.d), reinterpret_cast<__m256>(d.negated),
                         reinterpret_cast<__m256>(hash << (31 - axis)));
    return Bits(Bits(reinterpret_cast<Float8>(flipped)) & (zeroAxis != axis));
}

// dot(g, d) summed in axis order.
inline Float8 GradientDot(Int8 hash, const Offset& dx, const Offset& dy, const Offset& dz,
                          const Offset& dw) {
    const Int8 zeroAxis = hash >> NOISE_ZERO_AXIS_SHIFT;
    return ((GradientTerm(hash, zeroAxis, 0, dx) + GradientTerm(hash, zeroAxis, 1, dy)) +
            GradientTerm(hash, zeroAxis, 2, dz)) +
           GradientTerm(hash, zeroAxis, 3, dw);
}

inline Float8 Lerp(Float8 t, Float8 a, Float8 b) {
    return a + t * (b - a);
}

} // namespace

void Noise4Avx2(const float* x, const float* y, const float* z, const float* t, float* out) {
    const Float8 vx = BelowOrZero(Load(x), INFINITE), vy = BelowOrZero(Load(y), INFINITE),
                 vz = BelowOrZero(Load(z), INFINITE), vt = BelowOrZero(Load(t), INFINITE);
    Float8 ux, uy, uz, uw;
    const Int8 X = Cells(LatticeRow(0, vx, vy, vz, vt), ux);
    const Int8 Y = Cells(LatticeRow(1, vx, vy, vz, vt), uy);
    const Int8 Z = Cells(LatticeRow(2, vx, vy, vz, vt), uz);
    const Int8 W = Cells(LatticeRow(3, vx, vy, vz, vt), uw);

    // The hashes of the 16 corners (a, b, c, d) of every lane's cell, a pair at a time and a
    // level at a time (all a, then all b, ...), all before any gradient: so the loads of a
    // level overlap.
    const Int8 pa = PermPair(X);
    Int8 pb[2], pc[2][2], hash[2][2][2][2];
    for (int a = 0; a < 2; ++a) pb[a] = PermPair(Byte(pa, a) + Y);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) pc[a][b] = PermPair(Byte(pb[a], b) + Z);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) {
                const Int8 pd = PermPair(Byte(pc[a][b], c) + W);
                for (int d = 0; d < 2; ++d) hash[a][b][c][d] = Byte(pd, d);
            }

    const Float8 zero = {};
    const Offset dx[2] = {OffsetOf(ux), OffsetOf(ux - 1.0f)};
    const Offset dy[2] = {OffsetOf(uy), OffsetOf(uy - 1.0f)};
    const Offset dz[2] = {OffsetOf(zero + (uz - 0.0f)), OffsetOf(zero + (uz - 1.0f))};
    const Offset dw[2] = {OffsetOf(zero + (uw - 0.0f)), OffsetOf(zero + (uw - 1.0f))};
    const Float8 sx = NoiseFade(ux), sy = NoiseFade(uy), sz = NoiseFade(uz), sw = NoiseFade(uw);

    // Blended along w, then z, y and x.
    Float8 l[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            Float8 g[2][2];
            for (int c = 0; c < 2; ++c)
                for (int d = 0; d < 2; ++d)
                    g[c][d] = GradientDot(hash[a][b][c][d], dx[a], dy[b], dz[c], dw[d]);
            const Float8 l0 = g[0][0] + sw * (g[0][1] - g[0][0]);
            const Float8 l1 = g[1][0] + sw * (g[1][1] - g[1][0]);
            l[a][b] = l0 + sz * (l1 - l0);
        }
    const Float8 y0 = Lerp(sy, l[0][0], l[0][1]), y1 = Lerp(sy, l[1][0], l[1][1]);
    const Float8 n = NoiseContrast(Lerp(sx, y0, y1) * INVERSE_BOUND);
    const Float8 one = zero + 1.0f;
    const Float8 clamped = n > 1.0f ? one : n < -1.0f ? -one : n;
    _mm256_storeu_ps(out, reinterpret_cast<__m256>(clamped));
}
