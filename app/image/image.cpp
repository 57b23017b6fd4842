#include "app/image/image.h"

#include "host/core/assert1.h"

Image::Image(int width, int height, bool withAlpha)
    : width(width < 0 ? 0 : width), height(height < 0 ? 0 : height),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)),
      alpha(withAlpha ? pixels.size() : 0) {
    assert1(width >= 0 && height >= 0);
}

void Image::SetAlpha(int x, int y, float a) {
    assert1(HasAlpha());
    if (HasAlpha()) alpha[Index(x, y)] = a;
}

std::size_t Image::Index(int x, int y) const {
    assert1(x >= 0 && x < width && y >= 0 && y < height);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

std::ostream& operator<<(std::ostream& os, const Image& image) {
    return os << "Image(" << image.Width() << "x" << image.Height()
              << (image.HasAlpha() ? ", alpha)" : ")");
}
