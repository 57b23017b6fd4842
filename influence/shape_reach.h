// Whether a gizmo's shape gives any point a weight at all: a shape whose sizes are all 0, or a
// shell without a falloff zone to peak in, reaches no point whatever its intensity and noise.
#pragma once

#include "influence/gizmo_sample.h"

/// TRUE when ShapeFalloff of `s` is above 0 somewhere. Growing any size of a record never
/// takes its reach away, so a record of each size's largest value over time answers for all
/// times at once.
bool ShapeReachesAnyPoint(const GizmoSample& s);
