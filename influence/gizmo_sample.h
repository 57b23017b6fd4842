// The flat record one gizmo node becomes at update time: shape, falloff, intensity, shell,
// noise and threshold settings already clamped, plus the world-to-gizmo transform.
#pragma once

#include "host/math/matrix3.h"

#include <cstdint>
#include <ostream>

/// The least intensity of an active record and the least weight that counts: below it a gizmo
/// is off, a point is untouched and a slot is skipped.
inline constexpr float MIN_WEIGHT = 0.0001f;
/// Most noise octaves a record holds; the kernel stops there too, so that a hand-made record
/// cannot loop for ever.
inline constexpr float MAX_NOISE_LEVELS = 20.0f;

enum class GizmoKind : std::int32_t { Sphere = 0, Box = 1, Cylinder = 2 };
enum class NoiseType : std::int32_t { None = 0, Regular = 1, Fractal = 2, Turbulence = 3 };
enum class ThresholdMode : std::int32_t { None = 0, Clamp = 1, Scale = 2 };
enum class NoiseSpace : std::int32_t { World = 0, Gizmo = 1 };

/// Lengths are world units in gizmo space; see each field. Box and cylinder extents are
/// already halved, the intensity is a fraction and the threshold band is ordered.
struct GizmoSample {
    int active = 0;         ///< 1 when the intensity is at least MIN_WEIGHT
    Matrix3 worldToGizmo;   ///< inverse of the node's object transform
    float radius = 0.0f;    ///< sphere Start Radius, cylinder Radius, box half Length (y)
    float falloff = 0.0f;   ///< sphere End Radius (>= radius); box, cylinder: beyond the surface
    float intensity = 0.0f; ///< fraction, at most 1
    float shellPeak = 0.0f; ///< sphere: a radius; box, cylinder: distance outside the surface
    float levels = 0.0f;    ///< noise octaves, 0..MAX_NOISE_LEVELS
    float phase = 0.0f;
    float noiseSize = 0.0f;  ///< at least 0
    float high = 1.0f;       ///< at most 1, at least low
    float low = 0.0f;        ///< 0..1
    float span = 1.0f;       ///< high - low
    float halfWidth = 0.0f;  ///< box only: half Width (x)
    float halfHeight = 0.0f; ///< box and cylinder: half Height (z)
    NoiseType noiseType = NoiseType::None;
    GizmoKind kind = GizmoKind::Sphere;
    ThresholdMode thresholdMode = ThresholdMode::None;
    NoiseSpace noiseSpace = NoiseSpace::World;
    int shell = 0; ///< 1 for a hollow shell peaking at shellPeak
};

static_assert(sizeof(int) == 4 && sizeof(Matrix3) == 52 && sizeof(GizmoSample) == 124,
              "GizmoSample keeps its 32-bit field layout");

inline std::ostream& operator<<(std::ostream& os, GizmoKind k) {
    switch (k) {
    case GizmoKind::Sphere:
        return os << "Sphere";
    case GizmoKind::Box:
        return os << "Box";
    case GizmoKind::Cylinder:
        return os << "Cylinder";
    }
    return os << "GizmoKind(" << static_cast<std::int32_t>(k) << ")";
}

inline std::ostream& operator<<(std::ostream& os, NoiseType t) {
    switch (t) {
    case NoiseType::None:
        return os << "None";
    case NoiseType::Regular:
        return os << "Regular";
    case NoiseType::Fractal:
        return os << "Fractal";
    case NoiseType::Turbulence:
        return os << "Turbulence";
    }
    return os << "NoiseType(" << static_cast<std::int32_t>(t) << ")";
}

inline std::ostream& operator<<(std::ostream& os, ThresholdMode m) {
    switch (m) {
    case ThresholdMode::None:
        return os << "None";
    case ThresholdMode::Clamp:
        return os << "Clamp";
    case ThresholdMode::Scale:
        return os << "Scale";
    }
    return os << "ThresholdMode(" << static_cast<std::int32_t>(m) << ")";
}

inline std::ostream& operator<<(std::ostream& os, NoiseSpace s) {
    switch (s) {
    case NoiseSpace::World:
        return os << "World";
    case NoiseSpace::Gizmo:
        return os << "Gizmo";
    }
    return os << "NoiseSpace(" << static_cast<std::int32_t>(s) << ")";
}

inline std::ostream& operator<<(std::ostream& os, const GizmoSample& s) {
    os << "GizmoSample{" << s.kind << (s.active ? " active" : " inactive") << " R=" << s.radius
       << " F=" << s.falloff << " I=" << s.intensity;
    if (s.kind == GizmoKind::Box) os << " W=" << s.halfWidth;
    if (s.kind != GizmoKind::Sphere) os << " H=" << s.halfHeight;
    os << " shell=" << s.shell << " K=" << s.shellPeak << " noise=" << s.noiseType;
    if (s.noiseType != NoiseType::None)
        os << "(" << s.noiseSpace << " size=" << s.noiseSize << " levels=" << s.levels
           << " phase=" << s.phase << ")";
    os << " threshold=" << s.thresholdMode;
    if (s.thresholdMode != ThresholdMode::None)
        os << "[" << s.low << ", " << s.high << "] span=" << s.span;
    return os << " worldToGizmo=" << s.worldToGizmo << "}";
}
