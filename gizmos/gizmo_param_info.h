// What a gizmo tells a host program of its parameters through IVelorinParams: each one
// described from the shape's table, and which of a block's settings do nothing or are changed.
#pragma once

#include "api/velorin_params.h"
#include "influence/gizmo_sample.h"

#include <vector>

class IParamBlock;

/// Fills `info` for parameter `index` of the layout of `kind`; FALSE past the end.
BOOL DescribeGizmoParam(GizmoKind kind, int index, ParamInfo& info);

/// What of the settings of block `pb` (of the layout of `kind`; may be null) does nothing or
/// is changed by sampling, at time 0 and at every key time of the block.
std::vector<ParamNote> CheckGizmoSettings(GizmoKind kind, IParamBlock* pb);
