// The host's four-dimensional gradient noise: smooth, deterministic, within [-1, 1], used by
// the gizmo noise (three space coordinates plus the phase).
#pragma once

#include "host/math/point3.h"

/// Gradient noise of the point (p, t); 0 at every integer lattice point, in [-1, 1] for any
/// input, with continuous first derivatives. The lattice repeats every 256 units on each
/// axis. Infinite or NaN coordinates are read as 0.
float noise4(const Point3& p, float t);
