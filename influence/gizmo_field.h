// A gizmo list made ready for weighing many points: its active records, the world-space box
// each can reach, and a grid over space whose cells list the records that may reach them (a
// crowded cell a finer grid of its own), so that a point costs the few records near it, not
// the whole list.
#pragma once

#include "host/math/point3.h"
#include "influence/flat_record.h"
#include "influence/gizmo_sample.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

/// A read-only view of an owner's record list; a `Tab<GizmoSample*>` converts to it
/// implicitly, without copying. Entries are never null.
using GizmoList = std::span<const GizmoSample* const>;

/// A cell listing at most this many records is not divided further, and a list of at most
/// this many active records is weighed record by record.
inline constexpr int FIELD_CELL_RECORDS = 4;

/// The weighing of a field (TotalWeight, SlotWeight over a GizmoField) gives the very bits of
/// the plain sum over its list: records are left out only where they weigh exactly 0, and the
/// others are summed in list order. The field keeps pointers into the list, which must stay
/// as it is while the field is used; an owner builds a field whenever it rebuilds its list.
class GizmoField {
public:
    /// No records: every weight is 0.
    GizmoField() = default;
    /// Over the active records of `list`, in list order.
    explicit GizmoField(GizmoList list);

    /// The active records, in list order.
    GizmoList Records() const { return records; }
    /// TRUE when the field weighs every record at every point: a short list, or records that
    /// no grid divides (they overlap), which cost less weighed one by one than through one.
    bool IsPlain() const { return nodes.empty(); }
    /// The same records flattened for the 8-wide weighing, each with its world box (infinite
    /// for a record that must be weighed everywhere).
    std::span<const FlatRecord> Flat() const { return flat; }
    /// TRUE when records may be left out at P by their boxes: its coordinates are finite and
    /// within every record's point limit (see Reach). Other points weigh every record.
    bool Culls(const Point3& P) const {
        return std::fabs(P.x) < pointLimit && std::fabs(P.y) < pointLimit &&
               std::fabs(P.z) < pointLimit;
    }
    /// The bound on coordinates that Culls tests.
    float PointLimit() const { return pointLimit; }
    /// The records listed in the cell that holds P, as indices into Records() in list order:
    /// every record that weighs anything at P is among them, and among those whose boxes hold
    /// P. Only for a field that is not plain, at a point it Culls.
    std::span<const std::uint32_t> RecordsNear(const Point3& P) const {
        const Node* node = nodes.data();
        while (node->count == GRID) node = &nodes[grids[node->first].Child(P)];
        return {listed.data() + node->first, node->count};
    }
    /// Number of records over all cells' lists, a record counted once a cell it is listed in.
    std::size_t ListedCount() const { return listed.size(); }

private:
    static constexpr std::uint32_t GRID = UINT32_MAX;
    /// A cell's list, listed[first, first + count); or, with count GRID, a finer grid:
    /// grids[first].
    struct Node {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    /// Cells of one size over a box; cell (i, j, k) is node firstChild + (k * dims[1] + j) *
    /// dims[0] + i. A coordinate's cell is its offset from lo times scale, clamped into the
    /// grid and rounded down: it never falls as the coordinate rises, so a point inside a box
    /// lies in a cell between those of the box's corners, where the box is listed.
    struct Grid {
        float lo[3];
        float scale[3];
        float last[3]; ///< dims - 1
        std::uint32_t dims[3];
        std::uint32_t firstChild;

        std::uint32_t Index(int axis, float v) const {
            float c = (v - lo[axis]) * scale[axis];
            c = c > 0.0f ? c : 0.0f;
            c = c < last[axis] ? c : last[axis];
            return static_cast<std::uint32_t>(c);
        }
        std::uint32_t Child(const Point3& P) const {
            return firstChild + (Index(2, P.z) * dims[1] + Index(1, P.y)) * dims[0] + Index(0, P.x);
        }
    };
    class Builder;

    std::vector<const GizmoSample*> records;
    std::vector<FlatRecord> flat;
    /// Below every boxed record's point limit.
    float pointLimit = 0.0f;
    std::vector<Node> nodes;
    std::vector<Grid> grids;
    std::vector<std::uint32_t> listed;
};
