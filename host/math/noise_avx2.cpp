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
// 8-lane vector. Two things differ, both giving the same bits:
//
// - A corner's gradient term, +-d or +0 in the scalar code, is d times a factor of +1, -1 or
//   0 here, looked up from the corner's code (below). d * +-1 is exact; d * 0 is +0 or -0.
//   Since that product is exact, the fused multiply-add that adds it to the dot product so far
//   rounds once, as the scalar addition does.
// - So a zero term may carry the wrong sign, and with it any sum that comes out zero: every
//   value that is not zero is the scalar one, and zeros may differ in sign alone (a sum, a
//   difference or a product with one zero operand turned round changes at most the sign of a
//   zero result). The scalar noise never ends in -0: its zero gradient term is +0, and x + +0
//   is never -0, nor is any sum with an operand that is not -0; the blends are such sums, and
//   the last steps multiply by positive numbers that keep a non-zero value non-zero. So adding
//   +0 to the result here gives the scalar bits in every case.

namespace {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = std::int32_t __attribute__((vector_size(32)));

constexpr std::int32_t MAGNITUDE_BITS = INT32_MAX;
constexpr float INFINITE = __builtin_huge_valf();

// Entry i holds table value i in its low byte and value i + 1 in the next, so that one 32-bit
// load brings the values of two neighbouring corners.
struct PairTable {
    alignas(64) std::int32_t v[2 * NOISE_PERIOD];
};

template <class Value>
constexpr PairTable Pairs(Value value) {
    PairTable t{};
    for (int i = 0; i < 2 * NOISE_PERIOD; ++i)
        t.v[i] = value(NOISE_PERMUTATION[i]) |
                 (i + 1 < 2 * NOISE_PERIOD ? value(NOISE_PERMUTATION[i + 1]) << 8 : 0);
    return t;
}

// A corner's gradient as four 2-bit factor codes, axis a's at bits 2a: 0 for +1, 1 for -1, 2
// for the zero axis. The hash keeps the signs in bits 0 to 3 and the zero axis in bits 6, 7.
constexpr std::int32_t GradientCode(int hash) {
    std::int32_t code = 0;
    for (int axis = 0; axis < 4; ++axis) {
        const int factor = axis == hash >> NOISE_ZERO_AXIS_SHIFT ? 2 : (hash >> axis) & 1;
        code |= factor << (2 * axis);
    }
    return code;
}

// The permutation, for the first three levels of the corner hash.
constexpr PairTable PERM_PAIRS = Pairs([](int p) { return p; });
// The last level: the permutation's values as gradient codes.
constexpr PairTable CODE_PAIRS = Pairs(GradientCode);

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

inline __m256 Ps(Float8 v) {
    return reinterpret_cast<__m256>(v);
}

inline Float8 Fl(__m256 v) {
    return reinterpret_cast<Float8>(v);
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

// The cells of one lattice coordinate, wrapped to [0, 256), and the offsets in them. Below
// 2^31 the floor is an integer that the conversion holds. (The offset of -0 is +0 here, -0 in
// the scalar code: a zero's sign, which does not matter, see the top.)
inline Int8 Cells(Float8 lattice, Float8& offset) {
    const Float8 c = BelowOrZero(lattice, 2147483648.0f); // 2^31
    const Float8 floor = Fl(_mm256_floor_ps(Ps(c)));
    offset = c - floor;
    return __builtin_convertvector(floor, Int8) & (NOISE_PERIOD - 1);
}

// table[index] (index at most 510): a pair of neighbouring values in the low 16 bits.
inline Int8 Gather(const PairTable& table, Int8 index) {
    return reinterpret_cast<Int8>(
        _mm256_i32gather_epi32(table.v, reinterpret_cast<__m256i>(index), 4));
}

// Value `which` (0 or 1) of every lane's pair.
inline Int8 Value(Int8 pair, int which) {
    return which == 0 ? pair & 0xFF : pair >> 8;
}

// The factors (+1, -1 or 0) that the 2-bit codes in the lowest bits of the lanes stand for.
inline Float8 Factor(Int8 code) {
    const __m256 factors = _mm256_setr_ps(1.0f, -1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f);
    return Fl(_mm256_permutevar_ps(factors, reinterpret_cast<__m256i>(code)));
}

// a * b + c rounded once; only for an exact product a * b, where it equals the sum of the two.
inline Float8 AddExactProduct(Float8 a, Float8 b, Float8 c) {
    return Fl(_mm256_fmadd_ps(Ps(a), Ps(b), Ps(c)));
}

// dot(g, d) summed in axis order, for the gradients of the codes at bit `first` of `codes`.
inline Float8 GradientDot(Int8 codes, int first, Float8 dx, Float8 dy, Float8 dz, Float8 dw) {
    const auto factor = [&](int axis) {
        const int shift = first + 2 * axis;
        return Factor(shift == 0 ? codes : codes >> shift);
    };
    const Float8 xy = AddExactProduct(dx, factor(0), dy * factor(1));
    return AddExactProduct(dw, factor(3), AddExactProduct(dz, factor(2), xy));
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
    // level overlap. The last level brings the corners' gradient codes, two to a lane.
    const Int8 pa = Gather(PERM_PAIRS, X);
    Int8 pb[2], pc[2][2], codes[2][2][2];
    for (int a = 0; a < 2; ++a) pb[a] = Gather(PERM_PAIRS, Value(pa, a) + Y);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) pc[a][b] = Gather(PERM_PAIRS, Value(pb[a], b) + Z);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) codes[a][b][c] = Gather(CODE_PAIRS, Value(pc[a][b], c) + W);

    const Float8 dx[2] = {ux, ux - 1.0f}, dy[2] = {uy, uy - 1.0f}, dz[2] = {uz, uz - 1.0f},
                 dw[2] = {uw, uw - 1.0f};
    const Float8 sx = NoiseFade(ux), sy = NoiseFade(uy), sz = NoiseFade(uz), sw = NoiseFade(uw);

    // Blended along w, then z, y and x.
    Float8 l[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            Float8 g[2][2];
            for (int c = 0; c < 2; ++c)
                for (int d = 0; d < 2; ++d)
                    g[c][d] = GradientDot(codes[a][b][c], 8 * d, dx[a], dy[b], dz[c], dw[d]);
            const Float8 l0 = g[0][0] + sw * (g[0][1] - g[0][0]);
            const Float8 l1 = g[1][0] + sw * (g[1][1] - g[1][0]);
            l[a][b] = l0 + sz * (l1 - l0);
        }
    const Float8 y0 = Lerp(sy, l[0][0], l[0][1]), y1 = Lerp(sy, l[1][0], l[1][1]);
    const Float8 n = NoiseContrast(Lerp(sx, y0, y1) * INVERSE_BOUND);
    // The scalar clamp (n is never NaN), then +0 for the sign of a zero (see the top).
    const __m256 clamped =
        _mm256_max_ps(_mm256_min_ps(Ps(n), _mm256_set1_ps(1.0f)), _mm256_set1_ps(-1.0f));
    _mm256_storeu_ps(out, _mm256_add_ps(clamped, _mm256_setzero_ps()));
}
