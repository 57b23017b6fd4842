// Shading many points at once: the blend map's three evaluations and the blend material's
// Shade for a group of shading contexts, with the gizmo weights taken eight points at a time.
// Each context comes out as the host's per-point entries would leave it, to the bit.
#pragma once

#include "host/base/max_types.h"
#include "host/math/color.h"
#include "host/math/point3.h"

class ShadeContext;

/// Interface id of IGizmoBlendMapBatch, answered by the blend map.
inline constexpr ULONG GIZMO_BLEND_MAP_BATCH_INTERFACE = 0x56424D36;
/// Interface id of IGizmoBlendMtlBatch, answered by the blend material.
inline constexpr ULONG GIZMO_BLEND_MTL_BATCH_INTERFACE = 0x56424D37;

// Both read what the owner's last Update built, as shading does, so several threads may call
// them at once, each with contexts of its own, while nobody updates or edits the owner.

class IGizmoBlendMapBatch {
public:
    /// For each of `count` contexts, what EvalColor, EvalMono and EvalNormalPerturb called in
    /// that order give: colors[i], monos[i] and bumps[i].
    virtual void EvalPoints(ShadeContext* const* contexts, int count, AColor* colors, float* monos,
                            Point3* bumps) = 0;

protected:
    ~IGizmoBlendMapBatch() = default;
};

class IGizmoBlendMtlBatch {
public:
    /// Shade for each of `count` contexts: its output as Shade would leave it.
    virtual void ShadePoints(ShadeContext* const* contexts, int count) = 0;

protected:
    ~IGizmoBlendMtlBatch() = default;
};
