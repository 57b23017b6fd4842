// Three-component single-precision vector: points, directions and extents in the host's
// world and object spaces.
#pragma once

#include <cmath>
#include <ostream>

class Point3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Point3() = default;
    constexpr Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    /// Component by index: 0 is x, 1 is y, 2 is z.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr const float& operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator+(const Point3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Point3 operator-(const Point3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    /// Component-wise product.
    constexpr Point3 operator*(const Point3& b) const { return {x * b.x, y * b.y, z * b.z}; }
    constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }

    constexpr Point3& operator+=(const Point3& b) { return *this = *this + b; }
    constexpr Point3& operator-=(const Point3& b) { return *this = *this - b; }
    constexpr Point3& operator*=(float f) { return *this = *this * f; }
    constexpr Point3& operator/=(float f) { return *this = *this / f; }

    constexpr bool operator==(const Point3&) const = default;

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// The unit vector in this direction; the zero vector stays zero.
    Point3 Normalize() const {
        float len = Length();
        return len > 0.0f ? *this / len : Point3();
    }
};

constexpr Point3 operator*(float f, const Point3& p) {
    return p * f;
}

inline float Length(const Point3& p) {
    return p.Length();
}
inline Point3 Normalize(const Point3& p) {
    return p.Normalize();
}
constexpr float DotProd(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Dot product.
constexpr float operator%(const Point3& a, const Point3& b) {
    return DotProd(a, b);
}
/// Cross product.
constexpr Point3 operator^(const Point3& a, const Point3& b) {
    return CrossProd(a, b);
}

inline std::ostream& operator<<(std::ostream& os, const Point3& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
