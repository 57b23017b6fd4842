// The host's four-dimensional gradient noise: smooth, deterministic, within [-1, 1], used by
// the gizmo noise (three space coordinates plus the phase).
#pragma once

#include "host/math/point3.h"
#include "host/math/point3_x8.h"

/// Gradient noise of the point (p, t): 0 at the origin, in [-1, 1] for any input (random
/// points reach about +-0.9), with continuous first derivatives and no favoured direction,
/// its lattice turned against the world's axes. Infinite or NaN coordinates are read as 0.
/// The same bits on every build.
float noise4(const Point3& p, float t);

/// noise4 of eight points (p, t) at once, one a lane, with the very bits of noise4 in every
/// lane: eight wide where the processor has AVX2, else lane by lane.
void noise4(const Point3x8& p, const float (&t)[POINT_LANES], float (&out)[POINT_LANES]);
