// Which scene nodes may be picked as gizmos of a blend map or material: the one test both
// pick filters share, so that nothing else ever reaches sampling.
#pragma once

#include "host/base/max_types.h"

class INode;

/// TRUE when `node` is not null and its object, evaluated at `t` (hidden nodes included), is
/// a helper of one of the three gizmo classes.
BOOL IsGizmoNode(INode* node, TimeValue t);
