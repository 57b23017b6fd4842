#include "app/image/image.h"

#include "host/core/assert1.h"

Image::Image(int width, int height)
    : width(width < 0 ? 0 : width), height(height < 0 ? 0 : height),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)) {
    assert1(width >= 0 && height >= 0);
}

std::size_t Image::Index(int x, int y) const {
    assert1(x >= 0 && x < width && y >= 0 && y < height);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

std::ostream& operator<<(std::ostream& os, const Image& image) {
    return os << "Image(" << image.Width() << "x" << image.Height() << ")";
}
