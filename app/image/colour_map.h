// The perceptual colour map that shows weights as colours: viridis, dark blue-violet at 0
// through teal to yellow at 1, its lightness rising evenly so that equal steps of weight look
// like equal steps, and readable by the colour-blind.
#pragma once

#include "host/math/color.h"

/// The map's colour for `t` as sRGB fractions; `t` is clamped to [0, 1] and NaN reads as 0.
Color ViridisSrgb(float t);
/// The same colour as linear light, as images hold it, at the nearest 8-bit code.
Color Viridis(float t);
