#include "host/shading/bitmap_image.h"

#include <cmath>
#include <utility>

AColor BitmapImage::Texel(int x, int y) const {
    const float* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {

/// The two texels either side of texel coordinate `x` (in texels, centres at whole numbers)
/// along an axis of `size` texels, and how far `x` lies from the first towards the second.
struct TexelPair {
    int first, second;
    float fraction;
};

/// Indices are taken in double precision modulo one period (one copy, or two when mirrored),
/// so that a far point neither overflows an int nor loses the texel.
TexelPair WrapAxis(double x, int size, bool mirror) {
    const double period = mirror ? 2.0 * size : size;
    double wrapped = std::fmod(x, period);
    if (wrapped < 0.0) wrapped += period;
    double lower = std::floor(wrapped);
    auto index = static_cast<int>(lower);
    if (index >= static_cast<int>(period)) index = 0; // wrapped rounded up to the period
    const int next = index + 1 == static_cast<int>(period) ? 0 : index + 1;
    // Mirrored, the second copy runs backwards: texel size + k shows texel size - 1 - k.
    auto fold = [size, mirror](int i) { return mirror && i >= size ? 2 * size - 1 - i : i; };
    return {fold(index), fold(next), static_cast<float>(wrapped - lower)};
}

} // namespace

AColor SampleBilinear(const BitmapImage& image, double s, double t, bool mirrorS, bool mirrorT) {
    if (image.width <= 0 || image.height <= 0 || !std::isfinite(s) || !std::isfinite(t))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const TexelPair x = WrapAxis(s * image.width - 0.5, image.width, mirrorS);
    // Rows run downwards, t upwards.
    const TexelPair y = WrapAxis((1.0 - t) * image.height - 0.5, image.height, mirrorT);
    const AColor top = image.Texel(x.first, y.first) * (1.0f - x.fraction) +
                       image.Texel(x.second, y.first) * x.fraction;
    const AColor bottom = image.Texel(x.first, y.second) * (1.0f - x.fraction) +
                          image.Texel(x.second, y.second) * x.fraction;
    return top * (1.0f - y.fraction) + bottom * y.fraction;
}

namespace {

// Constant-initialised, so a decoder installed by another unit's static initialiser is never
// overwritten by this one's.
constinit BitmapDecoder installedDecoder = nullptr;

} // namespace

void SetBitmapDecoder(BitmapDecoder decoder) {
    installedDecoder = decoder;
}

bool DecodeBitmap(const std::string& path, BitmapImage& image, std::string& error) {
    if (!installedDecoder) {
        error = "no image reader is installed";
        return false;
    }
    BitmapImage decoded;
    if (!installedDecoder(path, decoded, error)) return false;
    // What the host indexes by must be what the decoder promised.
    const bool sized = decoded.width > 0 && decoded.height > 0 &&
                       decoded.width <= BITMAP_MAX_SIDE && decoded.height <= BITMAP_MAX_SIDE &&
                       std::int64_t{decoded.width} * decoded.height <= BITMAP_MAX_PIXELS;
    if (!sized || decoded.rgba.size() != static_cast<std::size_t>(decoded.width) *
                                             static_cast<std::size_t>(decoded.height) * 4) {
        error = "the image reader gave a damaged image";
        return false;
    }
    image = std::move(decoded);
    return true;
}
