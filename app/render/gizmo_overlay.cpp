#include "app/render/gizmo_overlay.h"

#include "host/scene/inode.h"
#include "host/scene/object.h"
#include "host/scene/view_exp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {

struct ScreenPoint {
    double x, y;
};

// Lines are cut to the image and a little beyond, so that a point just in front of the eye,
// which lands far off the image, never reaches cairo's fixed-point coordinates.
constexpr double CLIP_MARGIN = 4.0;

/// The part of the screen segment a-b within the image grown by CLIP_MARGIN, if any.
std::optional<std::pair<ScreenPoint, ScreenPoint>> ClipToImage(ScreenPoint a, ScreenPoint b,
                                                               int width, int height) {
    const double lo[2] = {-CLIP_MARGIN, -CLIP_MARGIN};
    const double hi[2] = {width + CLIP_MARGIN, height + CLIP_MARGIN};
    const double start[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int axis = 0; axis < 2; ++axis) {
        if (!std::isfinite(start[axis]) || !std::isfinite(d[axis])) return std::nullopt;
        if (d[axis] == 0.0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        double ta = (lo[axis] - start[axis]) / d[axis], tb = (hi[axis] - start[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    return std::make_pair(ScreenPoint{a.x + t0 * d[0], a.y + t0 * d[1]},
                          ScreenPoint{a.x + t1 * d[0], a.y + t1 * d[1]});
}

bool Inside(const ScreenPoint& p, int width, int height) {
    return p.x >= 0.0 && p.y >= 0.0 && p.x < width && p.y < height;
}

/// Strokes the segments one gizmo drew, each in its colour; returns where its label may go:
/// its pivot when that is in sight, else the first end of a line in the image.
std::optional<ScreenPoint> StrokeGizmo(cairo_t* cr, const std::vector<GWSegment>& segments,
                                       std::optional<ScreenPoint> pivot, int width, int height) {
    std::optional<ScreenPoint> labelAt = pivot;
    for (const GWSegment& s : segments) {
        if (!s.visible || (s.rndLimits & GW_PICK)) continue;
        auto clipped = ClipToImage({s.screen[0].x, s.screen[0].y}, {s.screen[1].x, s.screen[1].y},
                                   width, height);
        if (!clipped) continue;
        cairo_set_source_rgb(cr, s.color.x, s.color.y, s.color.z);
        cairo_move_to(cr, clipped->first.x, clipped->first.y);
        cairo_line_to(cr, clipped->second.x, clipped->second.y);
        cairo_stroke(cr);
        for (const ScreenPoint& end : {clipped->first, clipped->second})
            if (!labelAt && Inside(end, width, height)) labelAt = end;
    }
    return labelAt;
}

} // namespace

ViewCamera ViewCameraFor(const CameraSetup& setup) {
    // The render camera gives its field of view upwards, the viewport across.
    float halfHeight = std::tan(0.5f * setup.fov * std::numbers::pi_v<float> / 180.0f);
    float halfWidth =
        halfHeight * static_cast<float>(setup.width) / static_cast<float>(setup.height);
    return ViewCamera::Perspective(Camera(setup).WorldToCamera(), 2.0f * std::atan(halfWidth));
}

void DrawGizmoOverlay(const HostScene& scene, const ViewCamera& camera, TimeValue t, bool labels,
                      DrawingLayer& layer) {
    if (scene.GizmoNodes().empty()) return;
    const int width = layer.Width(), height = layer.Height();
    ViewExp viewport(camera, width, height);
    GraphicsWindow* gw = viewport.GetGW();
    cairo_t* cr = layer.Context();
    cairo_set_line_width(cr, OVERLAY_LINE_WIDTH);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    for (INode* node : scene.GizmoNodes()) {
        Object* object = node->EvalWorldState(t, FALSE).obj;
        if (!object) continue;
        gw->ClearRecord();
        object->Display(t, node, &viewport, 0);
        std::optional<ScreenPoint> pivot;
        Point3 screen;
        if (camera.WorldToScreen(node->GetNodeTM(t).GetTrans(), width, height, screen) &&
            Inside({screen.x, screen.y}, width, height))
            pivot = ScreenPoint{screen.x, screen.y};
        std::optional<ScreenPoint> labelAt = StrokeGizmo(cr, gw->Segments(), pivot, width, height);
        if (labels && labelAt && !gw->Segments().empty()) {
            const Point3& c = gw->Segments().front().color;
            layer.Label(node->GetName(), labelAt->x + 4.0, labelAt->y - 4.0, Color(c.x, c.y, c.z));
        }
    }
}
