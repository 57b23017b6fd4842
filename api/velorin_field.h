// The weight fields of the blend map and the blend material, read-only, for a host program
// that shows them: what the map, or one slot of the material, mixes by at world points.
#pragma once

#include "host/base/max_types.h"
#include "host/core/cstr.h"
#include "host/math/point3.h"

/// Interface id of IGizmoBlendMapField, answered by the blend map.
inline constexpr ULONG GIZMO_BLEND_MAP_FIELD_INTERFACE = 0x56424D34;
/// Interface id of IGizmoBlendMtlField, answered by the blend material.
inline constexpr ULONG GIZMO_BLEND_MTL_FIELD_INTERFACE = 0x56424D35;

// Both read what the owner's last Update gathered, as shading does, so they may be called from
// several threads at once while nobody updates or edits the owner.

class IGizmoBlendMapField {
public:
    /// Sets `weights[i]` to the weight at world point `points[i]`, for `count` points: the sum
    /// of the map's gizmos, capped at 1, by which the map mixes its gizmo input over its base.
    virtual void EvalWeights(const Point3* points, int count, float* weights) = 0;

protected:
    ~IGizmoBlendMapField() = default;
};

class IGizmoBlendMtlField {
public:
    /// The name the slot was given; empty for none or for a slot the material lacks.
    virtual TSTR SlotName(int slot) = 0;
    /// Sets `weights[i]` to the weight slot `slot` is mixed over the slots below it with at
    /// world point `points[i]`, for `count` points: the sum of its gizmos capped at 1, or 0
    /// where that sum is below 0.0001 (the slot is not shaded there) or the slot is switched
    /// off. FALSE, with nothing written, for a slot the material lacks.
    virtual BOOL EvalSlotWeights(int slot, const Point3* points, int count, float* weights) = 0;

protected:
    ~IGizmoBlendMtlField() = default;
};
