// A gizmo sample record flattened into plain numbers for the 8-wide weighing, with its reach:
// what the AVX2 kernel reads, which may use nothing but plain data (see gizmo_weight_avx2.cpp).
#pragma once

#include <cstdint>

struct FlatRecord {
    /// worldToGizmo by rows: the x, y and z axes' images (m[0..8]), then the translation.
    float m[12];
    /// The world box outside of which the record weighs exactly 0 (infinite when none is
    /// known, see Reach).
    float lo[3];
    float hi[3];
    float radius, falloff, intensity, shellPeak, levels, phase, noiseSize, high, low, span,
        halfWidth, halfHeight;
    /// The record's enums as their stored values.
    std::int32_t kind, shell, noiseType, thresholdMode, noiseSpace;
};
