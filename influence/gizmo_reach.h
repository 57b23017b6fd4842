// Where a gizmo sample record can weigh anything: the world-space box outside of which its
// weight is exactly 0, so that a field can leave it out there and still sum the same bits.
#pragma once

#include "host/math/box3.h"
#include "influence/gizmo_sample.h"

#include <optional>

/// Where a record weighs anything: a world box and the points it speaks for.
struct Reach {
    /// Outside of it GizmoWeight is exactly 0 (either sign), the rounding of the weighing
    /// included: what the falloff reaches, shell and any noise inside it (noise only scales
    /// a weight)...
    Box3 box;
    /// ... at every point whose coordinates are all smaller than this in magnitude. Further
    /// out the transform into gizmo space may overflow, and the weight be NaN.
    float pointLimit = 0.0f;
};

/// The record's reach; nothing when none can be vouched for: settings that are not finite or
/// negative extents, a transform that is singular or too anisotropic for the rounding bound
/// the box is worked out with. Such a record must be weighed everywhere.
std::optional<Reach> ReachBounds(const GizmoSample& s);
