#include "influence/gizmo_field.h"

#include "influence/gizmo_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The grid divides space, not the records: a record whose box crosses cells is listed in
// each, so every cell's list is complete for it and a point needs one cell, found by
// arithmetic, with no sorting and no second visit. Cells are about two thirds the size of
// the median record's box, which lists a record in a few cells and a point meets a few
// records; the listing budget coarsens the grid where large boxes would be copied into too
// many cells. A cell that still lists many records gets a grid of its own, to a small depth,
// while that halves what its points test: crowds of small gizmos among sparse ones.

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr std::size_t CELL_RECORDS = FIELD_CELL_RECORDS;
constexpr int MAX_DEPTH = 3;
constexpr double CELL_OF_BOX = 2.0 / 3.0;
constexpr std::uint32_t MAX_CELLS_PER_AXIS = 1024;
// Cells allowed per record of a grid, and listings (of a record in a cell) per record
// of the field, and in any case.
constexpr std::size_t CELLS_PER_RECORD = 4;
constexpr std::size_t LISTINGS_PER_RECORD = 16;
constexpr std::size_t AT_LEAST = 4096;

struct Region {
    float lo[3];
    float hi[3];
};

} // namespace

class GizmoField::Builder {
public:
    explicit Builder(GizmoField& field)
        : field(field), all(field.flat),
          budget(std::max(LISTINGS_PER_RECORD * all.size(), AT_LEAST)) {}

    void Build() {
        Region root;
        for (int a = 0; a < 3; ++a) root.lo[a] = INF, root.hi[a] = -INF;
        for (const FlatRecord& e : all)
            for (int a = 0; a < 3; ++a) {
                if (std::isfinite(e.lo[a])) root.lo[a] = std::min(root.lo[a], e.lo[a]);
                if (std::isfinite(e.hi[a])) root.hi[a] = std::max(root.hi[a], e.hi[a]);
            }
        for (int a = 0; a < 3; ++a)
            if (!(root.lo[a] <= root.hi[a])) root.lo[a] = root.hi[a] = 0.0f; // no finite box
        std::vector<std::uint32_t> items(all.size());
        for (std::uint32_t i = 0; i < items.size(); ++i) items[i] = i;
        field.nodes.emplace_back();
        Fill(0, root, items, 0);
    }

private:
    // Makes node `node` the cell list of `items`, or a grid over `region` dividing them.
    void Fill(std::size_t node, const Region& region, const std::vector<std::uint32_t>& items,
              int depth) {
        if (items.size() > CELL_RECORDS && depth < MAX_DEPTH && Divide(node, region, items, depth))
            return;
        field.nodes[node] = {static_cast<std::uint32_t>(field.listed.size()),
                             static_cast<std::uint32_t>(items.size())};
        field.listed.insert(field.listed.end(), items.begin(), items.end());
    }

    // Puts a grid into node `node` when one divides `items` well; FALSE, with nothing done,
    // when none does.
    bool Divide(std::size_t node, const Region& region, const std::vector<std::uint32_t>& items,
                int depth) {
        double cellSize = CELL_OF_BOX * MedianExtent(region, items);
        const std::size_t cellBudget = std::max(CELLS_PER_RECORD * items.size(), std::size_t(64));
        for (;;) {
            Grid grid = GridOver(region, cellSize);
            const std::size_t cells = std::size_t(grid.dims[0]) * grid.dims[1] * grid.dims[2];
            if (cells <= 1) return false;
            if (cells > cellBudget) {
                cellSize *= 2.0;
                continue;
            }
            // Each cell's items, in list order.
            std::vector<std::vector<std::uint32_t>> lists(cells);
            std::size_t listed = 0;
            for (std::uint32_t i : items) {
                const FlatRecord& e = all[i];
                std::uint32_t from[3], to[3];
                for (int a = 0; a < 3; ++a)
                    from[a] = grid.Index(a, e.lo[a]), to[a] = grid.Index(a, e.hi[a]);
                for (std::uint32_t k = from[2]; k <= to[2]; ++k)
                    for (std::uint32_t j = from[1]; j <= to[1]; ++j)
                        for (std::uint32_t c = from[0]; c <= to[0]; ++c)
                            lists[(k * grid.dims[1] + j) * grid.dims[0] + c].push_back(i);
                listed += std::size_t(to[0] - from[0] + 1) * (to[1] - from[1] + 1) *
                          (to[2] - from[2] + 1);
            }
            // A point tests its cell's list: on average listed / cells records. Worth a grid
            // when that is at most half of the items, within the field's listing budget.
            if (2 * listed > items.size() * cells) return false;
            if (committed + listed > budget) {
                cellSize *= 2.0;
                continue;
            }
            committed += listed;
            grid.firstChild = static_cast<std::uint32_t>(field.nodes.size());
            field.nodes.resize(field.nodes.size() + cells);
            field.nodes[node] = {static_cast<std::uint32_t>(field.grids.size()), GRID};
            field.grids.push_back(grid);
            for (std::uint32_t k = 0; k < grid.dims[2]; ++k)
                for (std::uint32_t j = 0; j < grid.dims[1]; ++j)
                    for (std::uint32_t c = 0; c < grid.dims[0]; ++c) {
                        const std::uint32_t cell = (k * grid.dims[1] + j) * grid.dims[0] + c;
                        Fill(grid.firstChild + cell, CellRegion(grid, c, j, k), lists[cell],
                             depth + 1);
                    }
            return true;
        }
    }

    // The median over `items` of the largest extent of each box clipped to `region`.
    double MedianExtent(const Region& region, const std::vector<std::uint32_t>& items) const {
        std::vector<double> extents;
        extents.reserve(items.size());
        for (std::uint32_t i : items) {
            double most = 0.0;
            for (int a = 0; a < 3; ++a) {
                const double lo = std::max(all[i].lo[a], region.lo[a]);
                const double hi = std::min(all[i].hi[a], region.hi[a]);
                most = std::max(most, hi - lo);
            }
            extents.push_back(most);
        }
        std::nth_element(extents.begin(), extents.begin() + extents.size() / 2, extents.end());
        return extents[extents.size() / 2];
    }

    // Cells of about `cellSize` over `region`: an axis shorter than that gets one.
    static Grid GridOver(const Region& region, double cellSize) {
        Grid grid;
        for (int a = 0; a < 3; ++a) {
            const double extent = double(region.hi[a]) - region.lo[a];
            double cells = cellSize > 0.0 ? std::floor(extent / cellSize) : 1.0;
            cells = std::clamp(cells, 1.0, double(MAX_CELLS_PER_AXIS));
            grid.dims[a] = static_cast<std::uint32_t>(cells);
            grid.lo[a] = region.lo[a];
            grid.scale[a] = extent > 0.0 ? static_cast<float>(cells / extent) : 0.0f;
            grid.last[a] = static_cast<float>(cells - 1.0);
        }
        grid.firstChild = 0;
        return grid;
    }

    // About where cell (c, j, k) lies: only the sizes of finer grids depend on it, never
    // which cell a point or box falls in.
    static Region CellRegion(const Grid& grid, std::uint32_t c, std::uint32_t j, std::uint32_t k) {
        const std::uint32_t at[3] = {c, j, k};
        Region r;
        for (int a = 0; a < 3; ++a) {
            const float size = grid.scale[a] > 0.0f ? 1.0f / grid.scale[a] : 0.0f;
            r.lo[a] = grid.lo[a] + size * float(at[a]);
            r.hi[a] = r.lo[a] + size;
        }
        return r;
    }

    GizmoField& field;
    const std::vector<FlatRecord>& all;
    const std::size_t budget;
    std::size_t committed = 0;
};

namespace {

FlatRecord Flatten(const GizmoSample& s) {
    FlatRecord f;
    for (int row = 0; row < 4; ++row)
        for (int a = 0; a < 3; ++a) f.m[3 * row + a] = s.worldToGizmo[row][a];
    f.radius = s.radius, f.falloff = s.falloff, f.intensity = s.intensity;
    f.shellPeak = s.shellPeak, f.levels = s.levels, f.phase = s.phase;
    f.noiseSize = s.noiseSize, f.high = s.high, f.low = s.low, f.span = s.span;
    f.halfWidth = s.halfWidth, f.halfHeight = s.halfHeight;
    f.kind = static_cast<std::int32_t>(s.kind);
    f.shell = s.shell;
    f.noiseType = static_cast<std::int32_t>(s.noiseType);
    f.thresholdMode = static_cast<std::int32_t>(s.thresholdMode);
    f.noiseSpace = static_cast<std::int32_t>(s.noiseSpace);
    for (int a = 0; a < 3; ++a) f.lo[a] = -INF, f.hi[a] = INF;
    return f;
}

} // namespace

GizmoField::GizmoField(GizmoList list) {
    pointLimit = std::numeric_limits<float>::max();
    for (const GizmoSample* s : list) {
        if (!s->active) continue;
        records.push_back(s);
        FlatRecord& f = flat.emplace_back(Flatten(*s));
        if (std::optional<Reach> reach = ReachBounds(*s)) {
            for (int a = 0; a < 3; ++a) f.lo[a] = reach->box.pmin[a], f.hi[a] = reach->box.pmax[a];
            pointLimit = std::min(pointLimit, reach->pointLimit);
        }
    }
    if (records.size() <= CELL_RECORDS) return;
    Builder(*this).Build();
    // Records that no grid divides (they all overlap) are cheaper weighed one by one.
    if (nodes.size() == 1) {
        nodes.clear();
        listed.clear();
    }
}
