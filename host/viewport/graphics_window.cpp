#include "host/viewport/graphics_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float NO_DISTANCE = std::numeric_limits<float>::max();

unsigned char Byte(float c) {
    return static_cast<unsigned char>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Plot(ViewportImage& image, int x, int y, const Point3& color) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    image.rgb[at] = Byte(color.x);
    image.rgb[at + 1] = Byte(color.y);
    image.rgb[at + 2] = Byte(color.z);
}

// Clips to the image first, so that far-away screen points cost nothing, then steps one
// pixel at a time along the longer axis.
void DrawLine(ViewportImage& image, Point3 a, Point3 b, const Point3& color) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    float t0 = 0.0f, t1 = 1.0f;
    float start[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
    float hi[2] = {static_cast<float>(image.width - 1), static_cast<float>(image.height - 1)};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (start[axis] < 0.0f || start[axis] > hi[axis]) return;
            continue;
        }
        float ta = -start[axis] / d[axis], tb = (hi[axis] - start[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }
    float x0 = a.x + t0 * d[0], y0 = a.y + t0 * d[1];
    float x1 = a.x + t1 * d[0], y1 = a.y + t1 * d[1];
    int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
    for (int i = 0; i <= steps; ++i) {
        float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
        Plot(image, static_cast<int>(std::lround(x0 + t * (x1 - x0))),
             static_cast<int>(std::lround(y0 + t * (y1 - y0))), color);
    }
}

void DrawMarker(ViewportImage& image, const GWMarker& m) {
    if (!std::isfinite(m.screen.x) || !std::isfinite(m.screen.y)) return;
    if (std::abs(m.screen.x) > 1e6f || std::abs(m.screen.y) > 1e6f) return;
    int cx = static_cast<int>(std::lround(m.screen.x));
    int cy = static_cast<int>(std::lround(m.screen.y));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            bool on = false;
            switch (m.type) {
            case POINT_MRKR:
                on = dx == 0 && dy == 0;
                break;
            case PLUS_SIGN_MRKR:
                on = dx == 0 || dy == 0;
                break;
            case X_MRKR:
                on = dx == dy || dx == -dy;
                break;
            case HOLLOW_BOX_MRKR:
                on = std::abs(dx) == 2 || std::abs(dy) == 2;
                break;
            }
            if (on) Plot(image, cx + dx, cy + dy, m.color);
        }
}

} // namespace

DWORD ViewportImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<DWORD>(rgb[at]) << 16 | static_cast<DWORD>(rgb[at + 1]) << 8 | rgb[at + 2];
}

std::ostream& operator<<(std::ostream& os, const GWSegment& s) {
    os << "GWSegment(" << s.world[0] << " - " << s.world[1];
    if (s.visible) os << " at " << s.screen[0] << " - " << s.screen[1];
    return os << " colour " << s.color << " limits 0x" << std::hex << s.rndLimits << std::dec
              << ")";
}

GraphicsWindow::GraphicsWindow(const ViewCamera& camera, int width, int height)
    : camera_(camera), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    colors_[LINE_COLOR] = Point3(1, 1, 1);
    colors_[CLEAR_COLOR] = Point3(0, 0, 0);
    clearHitCode();
}

void GraphicsWindow::setColor(ColorType t, float r, float g, float b) {
    if (t >= 0 && t < COLOR_TYPE_COUNT) colors_[t] = Point3(r, g, b);
}

Point3 GraphicsWindow::getColor(ColorType t) const {
    return t >= 0 && t < COLOR_TYPE_COUNT ? colors_[t] : Point3();
}

bool GraphicsWindow::Project(const Point3& p, Point3& screen) const {
    return camera_.WorldToScreen(p * transform_, width_, height_, screen);
}

bool GraphicsWindow::ProjectSegment(Point3 a, Point3 b, Point3& sa, Point3& sb) const {
    a = a * transform_;
    b = b * transform_;
    if (camera_.IsPerspective()) {
        float da = -(a * camera_.ViewTM()).z, db = -(b * camera_.ViewTM()).z;
        const float nearDepth = 2.0f * ViewCamera::NEAR_DEPTH;
        if (da < nearDepth && db < nearDepth) return false;
        // Keep only the part in front of the eye.
        if (da < nearDepth) a = a + (b - a) * ((nearDepth - da) / (db - da));
        if (db < nearDepth) b = b + (a - b) * ((nearDepth - db) / (da - db));
    }
    return camera_.WorldToScreen(a, width_, height_, sa) &&
           camera_.WorldToScreen(b, width_, height_, sb);
}

void GraphicsWindow::polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es) {
    if (ct < 2 || !xyz) return;
    int segments = closed ? ct : ct - 1;
    for (int i = 0; i < segments; ++i) {
        if (es && es[i] != GW_EDGE_VIS) continue;
        Meet(xyz[i], xyz[(i + 1) % ct], rgb ? rgb[i] : colors_[LINE_COLOR]);
    }
}

void GraphicsWindow::Meet(const Point3& a, const Point3& b, const Point3& color) {
    GWSegment s;
    s.world[0] = a * transform_;
    s.world[1] = b * transform_;
    s.visible = ProjectSegment(a, b, s.screen[0], s.screen[1]);
    s.color = color;
    s.rndLimits = rndLimits_;
    segments_.push_back(s);
    if (!(rndLimits_ & GW_PICK)) return;
    float distance = 0.0f;
    bool hit = s.visible && SegmentHitsRegion(region_, s.screen[0], s.screen[1], distance);
    Test(hit, distance);
}

void GraphicsWindow::marker(Point3* xyz, MarkerType type) {
    if (!xyz) return;
    GWMarker m;
    m.world = *xyz * transform_;
    m.visible = Project(*xyz, m.screen);
    m.type = type;
    m.color = colors_[LINE_COLOR];
    m.rndLimits = rndLimits_;
    markers_.push_back(m);
    if (!(rndLimits_ & GW_PICK)) return;
    float distance = 0.0f;
    bool hit = m.visible && SegmentHitsRegion(region_, m.screen, m.screen, distance);
    Test(hit, distance);
}

void GraphicsWindow::Test(bool hit, float distance) {
    if (!hit) {
        anyMiss_ = true;
        return;
    }
    anyHit_ = true;
    hitDistance_ = std::min(hitDistance_, distance);
}

void GraphicsWindow::setHitRegion(HitRegion* rgn) {
    if (rgn) region_ = *rgn;
}

void GraphicsWindow::clearHitCode() {
    anyHit_ = false;
    anyMiss_ = false;
    hitDistance_ = NO_DISTANCE;
}

BOOL GraphicsWindow::getHitCode() const {
    bool window = !region_.crossing && region_.type != POINT_RGN;
    return (window ? anyHit_ && !anyMiss_ : anyHit_) ? TRUE : FALSE;
}

DWORD GraphicsWindow::getHitDistance() const {
    if (!getHitCode()) return std::numeric_limits<DWORD>::max();
    return region_.type == POINT_RGN ? static_cast<DWORD>(hitDistance_) : 0;
}

BOOL GraphicsWindow::checkHitCode(int& abortOnHit, DWORD& minDist) const {
    BOOL hit = getHitCode();
    bool window = !region_.crossing && region_.type != POINT_RGN;
    abortOnHit = hit && !window ? TRUE : FALSE;
    minDist = getHitDistance();
    return hit;
}

void GraphicsWindow::ClearRecord() {
    segments_.clear();
    markers_.clear();
}

ViewportImage GraphicsWindow::Rasterize() const {
    ViewportImage image;
    image.width = width_;
    image.height = height_;
    image.rgb.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Plot(image, x, y, colors_[CLEAR_COLOR]);
    for (const GWSegment& s : segments_)
        if (s.visible && !(s.rndLimits & GW_PICK))
            DrawLine(image, s.screen[0], s.screen[1], s.color);
    for (const GWMarker& m : markers_)
        if (m.visible && !(m.rndLimits & GW_PICK)) DrawMarker(image, m);
    return image;
}
