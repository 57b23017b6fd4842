// Screen positions in whole pixels: mouse points of the viewports, hit regions and the
// creation callbacks. x grows to the right, y downwards, (0, 0) is the top-left pixel.
#pragma once

#include <cmath>
#include <ostream>

class IPoint2 {
public:
    int x = 0, y = 0;

    constexpr IPoint2() = default;
    constexpr IPoint2(int x_, int y_) : x(x_), y(y_) {}

    constexpr IPoint2 operator+(const IPoint2& b) const { return {x + b.x, y + b.y}; }
    constexpr IPoint2 operator-(const IPoint2& b) const { return {x - b.x, y - b.y}; }
    constexpr bool operator==(const IPoint2&) const = default;
};

/// Distance from the origin in pixels.
inline float Length(const IPoint2& p) {
    return std::sqrt(static_cast<float>(p.x) * static_cast<float>(p.x) +
                     static_cast<float>(p.y) * static_cast<float>(p.y));
}

inline std::ostream& operator<<(std::ostream& os, const IPoint2& p) {
    return os << "IPoint2(" << p.x << ", " << p.y << ")";
}
