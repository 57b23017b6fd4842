// Encoding framebuffers as 8-bit sRGB PNG files through libpng, written atomically so that a
// failed write never leaves a partial image behind.
#pragma once

#include "app/image/image.h"

#include <string>
#include <vector>

/// A linear-light value as an 8-bit sRGB code: clamped to [0, 1] (NaN counts as 0), passed
/// through the sRGB transfer curve and rounded to the nearest code.
unsigned char LinearToSrgb8(float linear);

/// The image as a complete PNG file: 8-bit RGB, sRGB chunk (with its gAMA and cHRM companions
/// for older readers). Throws AppError naming `name` when libpng fails.
std::vector<unsigned char> EncodePng(const Image& image, const std::string& name);

/// Encodes the image and writes it atomically to `path`; throws AppError naming `path`.
void WritePng(const Image& image, const std::string& path);
