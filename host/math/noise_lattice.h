// The lattice model behind noise4: its fade, its hash, its gradient set and the bound it is
// scaled by, shared by the noise, its 8-wide copy and the tests that prove the bound from them.
#pragma once

#include <array>
#include <cstdint>

/// The quintic fade 6u^5 - 15u^4 + 10u^3: 0 and 1 at the cell's ends, with first and second
/// derivatives 0 there, so the noise is smooth across cell faces. T is float, double or a
/// vector of floats.
template <class T>
constexpr T NoiseFade(T u) {
    return u * u * u * (u * (u * 6.0f - 15.0f) + 10.0f);
}

/// The lattice repeats every NOISE_PERIOD cells along each of its axes.
inline constexpr int NOISE_PERIOD = 256;

/// The corner hash's permutation of 0..255: our own fixed shuffle (Fisher-Yates driven by
/// xorshift32), stored twice so that corner indices up to 511 need no wrapping.
inline constexpr std::array<std::uint8_t, 2 * NOISE_PERIOD> NOISE_PERMUTATION = [] {
    std::array<std::uint8_t, NOISE_PERIOD> p{};
    for (int i = 0; i < NOISE_PERIOD; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t s = 0x9E3779B9u;
    for (int i = NOISE_PERIOD - 1; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
        std::uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    std::array<std::uint8_t, 2 * NOISE_PERIOD> doubled{};
    for (int i = 0; i < 2 * NOISE_PERIOD; ++i) doubled[i] = p[i % NOISE_PERIOD];
    return doubled;
}();

/// The rotation from world coordinates (x, y, z, phase) to the lattice's, row by row: left
/// multiplication by the unit quaternion (2, 3, 4, 5) / sqrt(54), which turns every
/// direction by the same 74 degrees. On a lattice plane only the corners in it count, and
/// where two coordinates lie on lattice planes (a floor at z = 0 seen at phase 0) the noise
/// turns into a two-dimensional lattice noise whose gradients point along its axes and
/// diagonals: the lattice shows, as 45-degree creases. Turned, no world axis, plane or phase
/// lies along the lattice, and none lines up with it by chance (the entries are irrational).
inline constexpr std::array<std::array<float, 4>, 4> NOISE_ROTATION = [] {
    constexpr double SCALE = 0.13608276348795434; // 1 / sqrt(54)
    constexpr float A = float(2 * SCALE), B = float(3 * SCALE), C = float(4 * SCALE),
                    D = float(5 * SCALE);
    return std::array<std::array<float, 4>, 4>{
        {{A, -B, -C, -D}, {B, A, -D, C}, {C, D, A, -B}, {D, -C, B, A}}};
}();

/// Where a corner's hash (0 to 255) keeps its gradient's zero axis: bits 6 and 7. Bits 0 to
/// 3 are the signs of the four axes (set: negative); bits 4 and 5 are not used.
inline constexpr int NOISE_ZERO_AXIS_SHIFT = 6;

/// The gradient of each corner hash: the 32 midpoints of the edges of the hypercube
/// [-1, 1]^4 (one axis 0, the other three +-1), eight times each, as the sign bit of the zero
/// axis and two bits more do not matter. No lattice direction is favoured: the set is closed under
/// swapping axes and under flipping any axis, and unlike the 16 corners of the hypercube it
/// does not line the noise's creases up on the diagonals.
inline constexpr std::array<std::array<float, 4>, 256> NOISE_GRADIENTS = [] {
    std::array<std::array<float, 4>, 256> g{};
    for (int k = 0; k < 256; ++k)
        for (int axis = 0; axis < 4; ++axis)
            g[k][axis] = axis == k >> NOISE_ZERO_AXIS_SHIFT ? 0.0f
                         : ((k >> axis) & 1) != 0           ? -1.0f
                                                            : 1.0f;
    return g;
}();

/// The largest |sum over the 16 corners of fade weight times dot(gradient, offset)| anywhere
/// in a cell, for any choice of gradients at its corners, rounded up; the noise scales the
/// sum by its reciprocal. The sup, about 1.53658, lies off the centre (where it is 1.5);
/// tests/host/math/noise_bound_test.cpp recomputes it by branch and bound.
inline constexpr float NOISE_BOUND = 1.537f;

/// 2 f((x + 1) / 2) - 1 for the fade f, in odd powers of x so that it is exactly odd: maps
/// [-1, 1] onto itself, rising, with slope 15/8 at 0 and 0 at the ends. The noise passes its
/// scaled sum through it, since random cells seldom come near the bound. T is float, double
/// or a vector of floats (the constants are exact in each).
template <class T>
constexpr T NoiseContrast(T x) {
    T x2 = x * x;
    return x * (1.875f - x2 * (1.25f - 0.375f * x2));
}
