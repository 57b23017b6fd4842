// A linear-light RGB framebuffer in single precision, with an optional alpha plane (the colour
// then premultiplied by it): what the renderer fills and the image writer encodes. Pixel (0, 0)
// is the top-left corner; rows run downwards.
#pragma once

#include "app/base/zeroed_allocator.h"
#include "host/math/color.h"

#include <cstddef>
#include <ostream>
#include <vector>

class Image {
public:
    /// The pixels, row by row from the top; a new image's pages are brought in by the
    /// threads that first write them (a render's tiles), not by the one that makes it.
    using PixelStore = std::vector<Color, ZeroedAllocator<Color>>;

    /// A black image, fully transparent when `withAlpha`; both sizes must be at least 0.
    Image(int width, int height, bool withAlpha = false);

    int Width() const { return width; }
    int Height() const { return height; }

    const Color& GetPixel(int x, int y) const { return pixels[Index(x, y)]; }
    void SetPixel(int x, int y, const Color& c) { pixels[Index(x, y)] = c; }

    bool HasAlpha() const { return !alpha.empty(); }
    /// The coverage of pixel (x, y); 1 for an image without alpha.
    float GetAlpha(int x, int y) const { return alpha.empty() ? 1.0f : alpha[Index(x, y)]; }
    /// Sets the coverage of pixel (x, y) of an image with alpha.
    void SetAlpha(int x, int y, float a);

    /// All pixels, row by row from the top.
    const PixelStore& Pixels() const { return pixels; }

    bool operator==(const Image&) const = default;

private:
    std::size_t Index(int x, int y) const;

    int width;
    int height;
    PixelStore pixels;
    std::vector<float, ZeroedAllocator<float>> alpha; // empty without alpha
};

std::ostream& operator<<(std::ostream& os, const Image& image);
