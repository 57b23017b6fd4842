// Hand-built gizmo sample records for the evaluation tests: one active gizmo of each kind,
// intensity 1, no shell, no noise, centred at the world origin unless moved.
#pragma once

#include "influence/gizmo_sample.h"

/// A sphere with Start Radius `radius` and End Radius `endRadius`.
inline GizmoSample MakeSphere(float radius, float endRadius) {
    GizmoSample s;
    s.active = 1;
    s.kind = GizmoKind::Sphere;
    s.radius = radius;
    s.falloff = endRadius;
    s.intensity = 1.0f;
    return s;
}

/// A box with half-extents (halfWidth, halfLength, halfHeight) along (x, y, z).
inline GizmoSample MakeBox(float halfWidth, float halfLength, float halfHeight, float falloff) {
    GizmoSample s = MakeSphere(halfLength, falloff);
    s.kind = GizmoKind::Box;
    s.halfWidth = halfWidth;
    s.halfHeight = halfHeight;
    return s;
}

/// A cylinder on the z axis.
inline GizmoSample MakeCylinder(float radius, float halfHeight, float falloff) {
    GizmoSample s = MakeSphere(radius, falloff);
    s.kind = GizmoKind::Cylinder;
    s.halfHeight = halfHeight;
    return s;
}

/// Turns on the hollow shell, peaking at `peak`: a sphere's radius, or the distance outside a
/// box's or cylinder's surface.
inline GizmoSample WithShell(GizmoSample s, float peak) {
    s.shell = 1;
    s.shellPeak = peak;
    return s;
}

inline GizmoSample WithIntensity(GizmoSample s, float intensity) {
    s.intensity = intensity;
    return s;
}

/// Turns on noise of the given type; the threshold band is [low, high].
inline GizmoSample WithNoise(GizmoSample s, NoiseType type, float size, float levels = 0.0f,
                             ThresholdMode mode = ThresholdMode::None, float low = 0.0f,
                             float high = 1.0f) {
    s.noiseType = type;
    s.noiseSize = size;
    s.levels = levels;
    s.thresholdMode = mode;
    s.low = low;
    s.high = high;
    s.span = high - low;
    return s;
}
