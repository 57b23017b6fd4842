// Turning a gizmo scene node into its flat sample record at a time: the inverse transform and
// every parameter read once, clamped and converted into the form evaluation uses.
#pragma once

#include "host/core/interval.h"
#include "influence/gizmo_sample.h"

class INode;

/// The record of gizmo node `node` (not null) at `t`. `valid` is narrowed by the gizmo
/// object's validity only, not by its transform's or its parameters'. The kind comes from
/// the object's class id (box, cylinder, else sphere); a node whose object has no parameter
/// block reads every parameter as 0 and so gives an inactive record.
GizmoSample SampleGizmo(INode* node, TimeValue t, Interval& valid);
