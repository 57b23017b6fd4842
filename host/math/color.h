// RGB and RGBA colours in single precision, as the host's shading and colour swatches use
// them; 1 is full intensity.
#pragma once

#include "host/base/max_types.h"

#include <algorithm>
#include <ostream>

class Color {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    /// From a packed Windows colour word: red in the low byte, then green, then blue.
    constexpr explicit Color(DWORD rgb)
        : r(static_cast<float>(rgb & 0xFFu) / 255.0f),
          g(static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f),
          b(static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f) {}

    constexpr Color operator+(const Color& c) const { return {r + c.r, g + c.g, b + c.b}; }
    constexpr Color operator-(const Color& c) const { return {r - c.r, g - c.g, b - c.b}; }
    /// Component-wise product: a filter.
    constexpr Color operator*(const Color& c) const { return {r * c.r, g * c.g, b * c.b}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f}; }
    constexpr Color operator/(float f) const { return {r / f, g / f, b / f}; }
    constexpr Color& operator+=(const Color& c) { return *this = *this + c; }
    constexpr Color& operator-=(const Color& c) { return *this = *this - c; }
    constexpr Color& operator*=(const Color& c) { return *this = *this * c; }
    constexpr Color& operator*=(float f) { return *this = *this * f; }
    constexpr Color& operator/=(float f) { return *this = *this / f; }
    constexpr bool operator==(const Color&) const = default;

    /// Limits each component to [0, 1].
    constexpr void ClampMinMax() {
        r = std::clamp(r, 0.0f, 1.0f);
        g = std::clamp(g, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f);
    }

    /// The packed colour word a swatch shows: each component clamped to [0, 1] first (a bright
    /// 1.5 shows as full red, not wrapped round to 127) and rounded to the nearest of 256
    /// steps; a component that is not a number counts as 0.
    constexpr DWORD PackedRGB() const {
        return PackedComponent(r) | PackedComponent(g) << 8 | PackedComponent(b) << 16;
    }

private:
    static constexpr DWORD PackedComponent(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<DWORD>(v * 255.0f + 0.5f);
    }
};

constexpr Color operator*(float f, const Color& c) {
    return c * f;
}

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class AColor {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr AColor() = default;
    constexpr AColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr AColor(const Color& c, float a_ = 1.0f) : r(c.r), g(c.g), b(c.b), a(a_) {}
    /// From a packed Windows colour word, opaque.
    constexpr explicit AColor(DWORD rgb) : AColor(Color(rgb)) {}

    constexpr AColor operator+(const AColor& c) const {
        return {r + c.r, g + c.g, b + c.b, a + c.a};
    }
    constexpr AColor operator-(const AColor& c) const {
        return {r - c.r, g - c.g, b - c.b, a - c.a};
    }
    /// Component-wise product, alpha included.
    constexpr AColor operator*(const AColor& c) const {
        return {r * c.r, g * c.g, b * c.b, a * c.a};
    }
    constexpr AColor operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    constexpr AColor operator/(float f) const { return {r / f, g / f, b / f, a / f}; }
    constexpr AColor& operator+=(const AColor& c) { return *this = *this + c; }
    constexpr AColor& operator-=(const AColor& c) { return *this = *this - c; }
    constexpr AColor& operator*=(const AColor& c) { return *this = *this * c; }
    constexpr AColor& operator*=(float f) { return *this = *this * f; }
    constexpr AColor& operator/=(float f) { return *this = *this / f; }
    constexpr bool operator==(const AColor&) const = default;

    /// The colour without its alpha.
    constexpr explicit operator Color() const { return {r, g, b}; }

    /// Limits each component, alpha included, to [0, 1].
    constexpr void ClampMinMax() {
        r = std::clamp(r, 0.0f, 1.0f);
        g = std::clamp(g, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f);
        a = std::clamp(a, 0.0f, 1.0f);
    }
};

constexpr AColor operator*(float f, const AColor& c) {
    return c * f;
}

inline std::ostream& operator<<(std::ostream& os, const AColor& c) {
    return os << "AColor(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
