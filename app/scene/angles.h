// Degrees as scenes write them and radians as transforms hold them, converted one way
// everywhere so that a scene read, written and read again keeps its angles.
#pragma once

#include "host/math/point3.h"

#include <numbers>

inline constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

inline float Radians(float degrees) {
    return degrees * DEG_TO_RAD;
}

inline Point3 RadiansOf(const Point3& degrees) {
    return {Radians(degrees.x), Radians(degrees.y), Radians(degrees.z)};
}

/// The float degrees that Radians turns back into exactly `radians`, whenever any float of
/// degrees does (always for angles that were degrees to begin with; about one float angle in
/// eleven falls between what float degrees say, and gets the nearest), and of those the one
/// written shortest: the one a person would have typed, 30 rather than 30.000002.
float Degrees(float radians);

inline Point3 DegreesOf(const Point3& radians) {
    return {Degrees(radians.x), Degrees(radians.y), Degrees(radians.z)};
}
