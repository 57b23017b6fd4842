// The gizmo weighing of eight points at a time with AVX2: GizmoWeight's arithmetic in the same
// order, one point a lane, so that every lane sums the very bits of the scalar path.
#pragma once

#include "influence/flat_record.h"

#include <cstddef>
#include <cstdint>

/// How a point's sum of weights becomes its result: as TotalWeight or as SlotWeight gives it.
enum class WeightMix { Total, Slot };

/// Adds to total[i] (i = 0 to 7), record after record, each record's weight at point i of
/// `xyz` (its x, y and z, point after point): records[order[k]] for k < count, or records[k]
/// when `order` is null. Only for processors with AVX2 (CpuHasAvx2).
void AddWeightsAvx2(const FlatRecord* records, const std::uint32_t* order, std::size_t count,
                    const float* xyz, float* total);

/// The mixed sums of all `count` records at the 8 * `groups` points of `xyz` into `out`, eight
/// points at a time, for the groups whose coordinates are all smaller than `limit` in
/// magnitude. The others are left as they are and their indices written to `left` (room for
/// `groups`); returns how many. Only for processors with AVX2 (CpuHasAvx2).
std::size_t WeighAvx2(const FlatRecord* records, std::size_t count, float limit, WeightMix mix,
                      const float* xyz, std::size_t groups, float* out, std::uint32_t* left);
