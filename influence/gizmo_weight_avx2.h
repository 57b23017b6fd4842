// The gizmo weighing of eight points at a time with AVX2: GizmoWeight's arithmetic in the same
// order, one point a lane, so that every lane sums the very bits of the scalar path.
#pragma once

#include "influence/flat_record.h"

#include <cstddef>
#include <cstdint>

/// Adds to total[i] (i = 0 to 7), record after record, each record's weight at the point
/// (x[i], y[i], z[i]): records[order[k]] for k < count, or records[k] when `order` is null.
/// Only for processors with AVX2 (CpuHasAvx2).
void AddWeightsAvx2(const FlatRecord* records, const std::uint32_t* order, std::size_t count,
                    const float* x, const float* y, const float* z, float* total);
