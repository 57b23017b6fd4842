// A linear-light RGB framebuffer in single precision: what the renderer fills and the PNG
// writer encodes. Pixel (0, 0) is the top-left corner; rows run downwards.
#pragma once

#include "host/math/color.h"

#include <cstddef>
#include <ostream>
#include <vector>

class Image {
public:
    /// A black image; both sizes must be at least 0.
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    const Color& GetPixel(int x, int y) const { return pixels[Index(x, y)]; }
    void SetPixel(int x, int y, const Color& c) { pixels[Index(x, y)] = c; }

    /// All pixels, row by row from the top.
    const std::vector<Color>& Pixels() const { return pixels; }

    bool operator==(const Image&) const = default;

private:
    std::size_t Index(int x, int y) const;

    int width;
    int height;
    std::vector<Color> pixels;
};

std::ostream& operator<<(std::ostream& os, const Image& image);
