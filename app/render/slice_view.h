// A look at a weight field on a plane: the weight at the centre of every pixel of a rectangle
// of a plane square to a world axis (a plane z = H seen from above), in the colour map, with
// the gizmos' outlines seen the same way and a colour bar.
#pragma once

#include "app/render/tile_renderer.h"

#include "app/image/image.h"
#include "app/scene/host_scene.h"
#include "app/scene/weight_field.h"

#include <optional>
#include <ostream>
#include <string>

/// The plane `axis` = `offset`, `axis` 0 for x, 1 for y, 2 for z.
struct SlicePlane {
    int axis = 2;
    float offset = 0.0f;
};

/// A rectangle of a plane in the plane's own two axes, which run right and up in the picture:
/// x and y for a z plane (seen from above), x and z for a y plane (from the front), y and z for
/// an x plane (from the right).
struct SliceExtent {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

/// "x=H", "y=H" or "z=H"; throws std::invalid_argument saying what was expected.
SlicePlane ParseSlicePlane(const std::string& text);
/// "U0,V0,U1,V1", the corners with U0 < U1 and V0 < V1; throws std::invalid_argument saying
/// what was expected.
SliceExtent ParseSliceExtent(const std::string& text);

/// "z=10 over x -50 to 50, y -40 to 40".
std::string SliceText(const SlicePlane& plane, const SliceExtent& extent);

/// The width a slice has when neither size is given.
inline constexpr int DEFAULT_SLICE_WIDTH = 512;

struct SliceOptions {
    SlicePlane plane;
    /// Every gizmo of the scene with a margin around, unless given.
    std::optional<SliceExtent> extent;
    /// DEFAULT_SLICE_WIDTH unless given; a size not given follows the extent's aspect, and
    /// with both given the extent grows to theirs, so that pixels stay square.
    std::optional<int> width;
    std::optional<int> height;
    TimeValue time = 0;
    /// Each gizmo's name beside its outline.
    bool labels = false;
    /// 0 for all cores.
    int threads = 0;
    /// Called once the slice's workers run (see RenderTiles); may be empty.
    StartedFunction started;
};

struct Slice {
    Image image;
    /// The rectangle the image shows.
    SliceExtent extent;
};

/// Updates the scene at `options.time`, then draws `field` on the plane.
Slice RenderSlice(HostScene& scene, const WeightField& field, const SliceOptions& options);
