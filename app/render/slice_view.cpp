#include "app/render/slice_view.h"

#include "app/image/colour_bar.h"
#include "app/image/colour_map.h"
#include "app/render/gizmo_overlay.h"
#include "app/render/tile_renderer.h"
#include "app/scene/camera.h"
#include "host/base/cache_line.h"
#include "host/math/box3.h"
#include "host/scene/inode.h"
#include "host/scene/object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr char AXIS_NAMES[] = "xyz";
// The plane's right and up axes, by the axis it is square to.
constexpr int RIGHT[3] = {1, 0, 0};
constexpr int UP[3] = {2, 2, 1};
// Around the gizmos, this share of the larger side on every side.
constexpr float MARGIN_SHARE = 0.1f;
constexpr float EMPTY_HALF_SIDE = 100.0f;
// Pixels of a row weighed together.
constexpr int BLOCK_PIXELS = 8;
static_assert(TILE_SIZE % BLOCK_PIXELS == 0, "a tile's rows hold whole blocks");

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

/// A finite number that is the whole of `text`.
bool ReadNumber(const std::string& text, float& v) {
    std::istringstream in(text);
    in >> v;
    return !text.empty() && !in.fail() && in.eof() && std::isfinite(v);
}

Point3 PlanePoint(const SlicePlane& plane, float u, float v) {
    Point3 p;
    p[plane.axis] = plane.offset;
    p[RIGHT[plane.axis]] = u;
    p[UP[plane.axis]] = v;
    return p;
}

/// The gizmos' world boxes seen on the plane, with a margin; a square about the origin for a
/// scene without any.
SliceExtent ExtentAroundGizmos(const HostScene& scene, const SlicePlane& plane, TimeValue t) {
    Box3 all;
    for (INode* node : scene.GizmoNodes()) {
        Object* object = node->EvalWorldState(t, FALSE).obj;
        if (!object) continue;
        Box3 box;
        object->GetWorldBoundBox(t, node, nullptr, box);
        all += box;
    }
    const int u = RIGHT[plane.axis], v = UP[plane.axis];
    if (all.IsEmpty() || !(all.pmax[u] - all.pmin[u] > 0.0f || all.pmax[v] - all.pmin[v] > 0.0f))
        return {-EMPTY_HALF_SIDE, -EMPTY_HALF_SIDE, EMPTY_HALF_SIDE, EMPTY_HALF_SIDE};
    float margin = MARGIN_SHARE * std::max(all.pmax[u] - all.pmin[u], all.pmax[v] - all.pmin[v]);
    return {all.pmin[u] - margin, all.pmin[v] - margin, all.pmax[u] + margin, all.pmax[v] + margin};
}

int Clamped(double pixels) {
    return static_cast<int>(std::clamp(std::lround(pixels), 1L, long{MAX_IMAGE_SIZE}));
}

} // namespace

SlicePlane ParseSlicePlane(const std::string& text) {
    const char* expected = "expected x=H, y=H or z=H, H a number";
    std::size_t equals = text.find('=');
    const char* axis = equals == 1 ? std::strchr(AXIS_NAMES, text[0]) : nullptr;
    SlicePlane plane;
    if (!axis || !*axis || !ReadNumber(text.substr(2), plane.offset))
        throw std::invalid_argument(expected);
    plane.axis = static_cast<int>(axis - AXIS_NAMES);
    return plane;
}

SliceExtent ParseSliceExtent(const std::string& text) {
    const char* expected = "expected U0,V0,U1,V1: the corners, with U0 < U1 and V0 < V1";
    float corners[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos || !ReadNumber(text.substr(from, comma - from), corners[i]))
            throw std::invalid_argument(expected);
        from = comma + 1;
    }
    if (!(corners[0] < corners[2] && corners[1] < corners[3]))
        throw std::invalid_argument(expected);
    return {corners[0], corners[1], corners[2], corners[3]};
}

std::string SliceText(const SlicePlane& plane, const SliceExtent& e) {
    return std::string(1, AXIS_NAMES[plane.axis]) + "=" + Number(plane.offset) + " over " +
           AXIS_NAMES[RIGHT[plane.axis]] + " " + Number(e.u0) + " to " + Number(e.u1) + ", " +
           AXIS_NAMES[UP[plane.axis]] + " " + Number(e.v0) + " to " + Number(e.v1);
}

Slice RenderSlice(HostScene& scene, const WeightField& field, const SliceOptions& options) {
    scene.Update(options.time);
    const SlicePlane& plane = options.plane;
    SliceExtent e = options.extent.value_or(ExtentAroundGizmos(scene, plane, options.time));
    const double across = double{e.u1} - e.u0, up = double{e.v1} - e.v0;
    int width = options.width.value_or(0), height = options.height.value_or(0);
    if (!width && !height) width = DEFAULT_SLICE_WIDTH;
    if (!height) height = Clamped(width * up / across);
    if (!width) width = Clamped(height * across / up);
    // Square pixels: the extent grows about its centre to the image's aspect.
    const double pixelsPerUnit = std::min(width / across, height / up);
    const double centreU = 0.5 * (double{e.u0} + e.u1), centreV = 0.5 * (double{e.v0} + e.v1);
    const double halfU = 0.5 * width / pixelsPerUnit, halfV = 0.5 * height / pixelsPerUnit;
    e = {static_cast<float>(centreU - halfU), static_cast<float>(centreV - halfV),
         static_cast<float>(centreU + halfU), static_cast<float>(centreV + halfV)};

    Slice slice{Image(width, height), e};
    // The field weighs eight pixels of a row at a time, a block a worker: one worker walks a
    // tile's rows left to right and tiles are a multiple of eight wide, so the pixels of a
    // block are asked for one after the other.
    struct alignas(CACHE_LINE) Block {
        int x = -1, y = -1;
        float weights[BLOCK_PIXELS];
    };
    std::vector<Block> blocks(static_cast<std::size_t>(ResolveThreadCount(options.threads)));
    auto pointAt = [&](int x, int y) {
        float u = static_cast<float>(centreU - halfU + (x + 0.5) / pixelsPerUnit);
        float v = static_cast<float>(centreV + halfV - (y + 0.5) / pixelsPerUnit);
        return PlanePoint(plane, u, v);
    };
    RenderTiles(
        slice.image,
        [&](int x, int y, int thread) {
            Block& block = blocks[static_cast<std::size_t>(thread)];
            const int first = x - x % BLOCK_PIXELS;
            if (block.x != first || block.y != y) {
                Point3 points[BLOCK_PIXELS];
                for (int i = 0; i < BLOCK_PIXELS; ++i) points[i] = pointAt(first + i, y);
                field.Eval(points, BLOCK_PIXELS, block.weights);
                block.x = first;
                block.y = y;
            }
            return AColor(Viridis(block.weights[x - first]), 1.0f);
        },
        options.threads, nullptr, TILE_SIZE, options.started);

    // Seen from the side the plane's normal points to, its up axis up on the picture; a y
    // plane from the front, whose normal points away.
    const Point3 centre =
        PlanePoint(plane, static_cast<float>(centreU), static_cast<float>(centreV));
    Point3 normal;
    normal[plane.axis] = plane.axis == 1 ? -1.0f : 1.0f;
    Point3 upward;
    upward[UP[plane.axis]] = 1.0f;
    ViewCamera camera = ViewCamera::Orthographic(
        ViewCamera::LookAt(centre + normal, centre, upward), static_cast<float>(pixelsPerUnit));
    DrawingLayer overlay(width, height);
    DrawGizmoOverlay(scene, camera, options.time, options.labels, overlay);
    overlay.Over(slice.image);
    DrawingLayer key(width, height);
    DrawColourBar(key, width, height);
    key.Over(slice.image);
    return slice;
}
