// noise4 eight points at a time with AVX2, for the 8-wide evaluations: the same arithmetic as
// the scalar noise in the same order, one point a lane, so every lane gives its very bits.
#pragma once

/// noise4 of the points (x[i], y[i], z[i]) and phases t[i], i = 0 to 7, into out[i]. Only for
/// processors with AVX2 (CpuHasAvx2); noise4 of a Point3x8 chooses for its callers.
void Noise4Avx2(const float* x, const float* y, const float* z, const float* t, float* out);
