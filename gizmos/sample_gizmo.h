// Turning a gizmo scene node into its flat sample record at a time: the inverse transform and
// every parameter read once, clamped and converted into the form evaluation uses.
#pragma once

#include "gizmos/gizmo_blocks.h"
#include "host/core/interval.h"
#include "influence/gizmo_sample.h"

#include <array>

class INode;
class IParamBlock;

/// The record of gizmo node `node` (not null) at `t`. `valid` is narrowed by the gizmo
/// object's validity only, not by its transform's or its parameters'. The kind comes from
/// the object's class id (box, cylinder, else sphere); a node whose object has no parameter
/// block reads every parameter as 0 and so gives an inactive record.
GizmoSample SampleGizmo(INode* node, TimeValue t, Interval& valid);

/// The record a gizmo of `kind` with block `pb` (which may be null) gives at `t`, placed at
/// the world origin unturned.
GizmoSample SampleGizmoBlock(GizmoKind kind, IParamBlock* pb, TimeValue t);

/// Every parameter of a gizmo block at a time, as stored and as sampling uses it: floats
/// within the bounds of their table rows, integers as they are. A parameter the block lacks
/// reads as 0.
struct GizmoParamValues {
    int count = 0;
    std::array<float, MAX_GIZMO_PARAMS> stored{};
    std::array<float, MAX_GIZMO_PARAMS> used{};
};

GizmoParamValues ReadGizmoParams(GizmoKind kind, IParamBlock* pb, TimeValue t);
