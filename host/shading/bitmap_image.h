// The pixels of an image texture in memory, their bilinear lookup, and the hook through which
// the host has image files decoded: the program installs its image library there.
#pragma once

#include "host/math/color.h"

#include <cstdint>
#include <string>
#include <vector>

/// An image may be at most this many pixels wide or high...
inline constexpr int BITMAP_MAX_SIDE = 16384;
/// ...and hold at most this many pixels (64 mebipixels, 1 GiB of samples), so that a file
/// cannot make the host allocate more than that.
inline constexpr std::int64_t BITMAP_MAX_PIXELS = std::int64_t{1} << 26;

/// Linear-light RGBA samples in single precision, row by row from the top.
struct BitmapImage {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;

    AColor Texel(int x, int y) const;
};

/// The image at texture coordinates (s, t): one image spans 0 to 1 along each, s to the
/// right and t upwards; texel (x, y) is centred on ((x + 0.5) / width, 1 - (y + 0.5) / height).
/// Outside 0 to 1 the image repeats, every other copy turned over along an axis that mirrors.
/// Bilinear between the four nearest texel centres, across the seam between copies too. An
/// empty image, or coordinates that are not finite, give transparent black.
AColor SampleBilinear(const BitmapImage& image, double s, double t, bool mirrorS, bool mirrorT);

/// Reads the image file at `path` into `image`; FALSE with the reason in `error`.
using BitmapDecoder = bool (*)(const std::string& path, BitmapImage& image, std::string& error);

/// Installs the decoder every bitmap reads its file through; null for none.
void SetBitmapDecoder(BitmapDecoder decoder);

/// Reads `path` through the installed decoder; FALSE with the reason in `error`, which says
/// so when no decoder is installed.
bool DecodeBitmap(const std::string& path, BitmapImage& image, std::string& error);
