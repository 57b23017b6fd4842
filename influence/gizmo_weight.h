// Influence of gizmo sample records at a world-space point: the shape and falloff term,
// intensity, noise and threshold of one gizmo, and the map's and material's sums.
#pragma once

#include "host/math/point3.h"
#include "host/math/point3_x8.h"
#include "influence/gizmo_field.h"
#include "influence/gizmo_sample.h"

#include <span>

/// Weight of one gizmo at world point P: shape term times intensity, times the noise factor
/// when there is noise and the weight is at least MIN_WEIGHT. 0 for an inactive record.
float GizmoWeight(const GizmoSample& s, const Point3& P);

/// Shape term in [0, 1] at gizmo-space point p: inside, falloff zone, beyond, or shell.
float ShapeFalloff(const GizmoSample& s, const Point3& p);

/// Noise factor after the threshold, from world point P or gizmo-space point p by the
/// record's noise space. A noise size of 0 gives 1: a noise that fine has no pattern left.
float GizmoNoise(const GizmoSample& s, const Point3& P, const Point3& p);

/// Octave sum of noise4 mapped to about [0, 1]: the integer part of `levels` gives whole
/// octaves at frequencies 1, 2, 4, ...; the fraction adds that part of the next one.
float FractalSum(const Point3& q, float phase, float levels);

/// Octave sum of |noise4|, not rescaled: whole octaves as FractalSum, and a fractional
/// remainder adds the next octave in full.
float TurbulenceSum(const Point3& q, float phase, float levels);

/// The map's weight: the sum over active records in list order, capped at 1 above only
/// (noise may make it slightly negative).
float TotalWeight(GizmoList list, const Point3& P);

/// A material slot's mixing weight: the sum over active records capped at 1, or exactly 0
/// when the sum is below MIN_WEIGHT, which tells the caller to skip the slot at this point
/// (any other result is at least MIN_WEIGHT).
float SlotWeight(GizmoList list, const Point3& P);

/// TotalWeight of the field's list, weighing only the records that reach P: the same bits.
float TotalWeight(const GizmoField& field, const Point3& P);

/// SlotWeight of the field's list, weighing only the records that reach P: the same bits.
float SlotWeight(const GizmoField& field, const Point3& P);

/// TotalWeight of the field at eight points at once, in every lane the very bits of the
/// scalar TotalWeight: eight wide where the processor has AVX2, else point by point.
void TotalWeight(const GizmoField& field, const Point3x8& P, float (&out)[POINT_LANES]);

/// SlotWeight of the field at eight points at once, as TotalWeight of eight.
void SlotWeight(const GizmoField& field, const Point3x8& P, float (&out)[POINT_LANES]);

/// TotalWeight of the field at every point of `points` into `out` (as long), eight at a time.
void TotalWeights(const GizmoField& field, std::span<const Point3> points, std::span<float> out);

/// SlotWeight of the field at every point of `points` into `out` (as long), eight at a time.
void SlotWeights(const GizmoField& field, std::span<const Point3> points, std::span<float> out);
