// A viewport's drawing surface: transform, colours and render limits, polylines and markers
// recorded (world and screen) for rasterising into an RGB image, and hit testing against a
// hit region while the pick limit is set.
#pragma once

#include "host/base/max_types.h"
#include "host/math/matrix3.h"
#include "host/viewport/hit_region.h"
#include "host/viewport/view_camera.h"

#include <ostream>
#include <vector>

enum ColorType { LINE_COLOR, CLEAR_COLOR, COLOR_TYPE_COUNT };

/// Render limits.
inline constexpr DWORD GW_WIREFRAME = 0x1;
inline constexpr DWORD GW_LIGHTING = 0x2;
/// Polylines and markers are hit tested against the hit region instead of drawn.
inline constexpr DWORD GW_PICK = 0x1000;

/// Edge flags of polyline segments.
inline constexpr int GW_EDGE_SKIP = 0;
inline constexpr int GW_EDGE_VIS = 1;

enum MarkerType { POINT_MRKR, PLUS_SIGN_MRKR, X_MRKR, HOLLOW_BOX_MRKR };

/// One segment as the window met it: drawn, or hit tested while picking.
struct GWSegment {
    Point3 world[2];
    /// Screen points with depth; meaningful only when `visible`.
    Point3 screen[2];
    /// FALSE when the segment lies wholly behind a perspective eye.
    bool visible = false;
    Point3 color;
    DWORD rndLimits = 0;
};

struct GWMarker {
    Point3 world;
    Point3 screen;
    bool visible = false;
    MarkerType type = POINT_MRKR;
    Point3 color;
    DWORD rndLimits = 0;
};

/// An RGB image, rows from the top, three bytes per pixel.
struct ViewportImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    /// The colour of pixel (x, y) as bytes packed 0xRRGGBB; 0 outside the image.
    DWORD Pixel(int x, int y) const;
};

std::ostream& operator<<(std::ostream& os, const GWSegment& s);

class GraphicsWindow {
public:
    /// A window `width` by `height` pixels seen through `camera`; render limits wireframe
    /// and lighting, line colour white, clear colour black.
    GraphicsWindow(const ViewCamera& camera, int width, int height);

    void SetCamera(const ViewCamera& camera) { camera_ = camera; }
    const ViewCamera& GetCamera() const { return camera_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// The object-to-world transform applied to every point drawn.
    void setTransform(const Matrix3& m) { transform_ = m; }
    const Matrix3& getTransform() const { return transform_; }
    /// Components 0 to 1.
    void setColor(ColorType t, float r, float g, float b);
    void setColor(ColorType t, const Point3& rgb) { setColor(t, rgb.x, rgb.y, rgb.z); }
    Point3 getColor(ColorType t) const;
    DWORD getRndLimits() const { return rndLimits_; }
    void setRndLimits(DWORD l) { rndLimits_ = l; }

    /// Draws (or, while picking, hit tests) the `ct` points `xyz` as segments, from the last
    /// point back to the first too when `closed`. `rgb` gives each point a colour (a segment
    /// takes its start point's), null uses the line colour; `es`, when given, holds one
    /// GW_EDGE_ flag per segment and only GW_EDGE_VIS segments count.
    void polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es);
    /// Draws (or hit tests) a marker at `xyz`.
    void marker(Point3* xyz, MarkerType type);

    /// The region picking tests against; copied.
    void setHitRegion(HitRegion* rgn);
    /// Forgets earlier hits: no hit, distance at its largest.
    void clearHitCode();
    /// TRUE when the geometry tested since clearHitCode hits the region: for a window region
    /// every segment and marker lies inside, otherwise any one meets it.
    BOOL getHitCode() const;
    /// The smallest distance in whole pixels of a hit to a point region's point; 0 for other
    /// regions, the largest DWORD when nothing hit.
    DWORD getHitDistance() const;
    /// The hit code; `abortOnHit` is TRUE when no further geometry can change it (a hit on a
    /// crossing or point region), `minDist` gets the hit distance.
    BOOL checkHitCode(int& abortOnHit, DWORD& minDist) const;

    /// Everything met since the last ClearRecord, in order, drawn and tested alike.
    const std::vector<GWSegment>& Segments() const { return segments_; }
    const std::vector<GWMarker>& Markers() const { return markers_; }
    void ClearRecord();
    /// The drawn (not picked) segments and markers rasterised over the clear colour.
    ViewportImage Rasterize() const;

private:
    /// Screen point of an object-space point; FALSE behind a perspective eye.
    bool Project(const Point3& world, Point3& screen) const;
    /// Clips the world segment to the part in front of a perspective eye and projects it.
    bool ProjectSegment(Point3 a, Point3 b, Point3& sa, Point3& sb) const;
    void Meet(const Point3& a, const Point3& b, const Point3& color);
    void Test(bool hit, float distance);

    ViewCamera camera_;
    int width_;
    int height_;
    Matrix3 transform_;
    Point3 colors_[COLOR_TYPE_COUNT];
    DWORD rndLimits_ = GW_WIREFRAME | GW_LIGHTING;
    HitRegion region_;
    bool anyHit_ = false;
    bool anyMiss_ = false;
    float hitDistance_ = 0.0f;
    std::vector<GWSegment> segments_;
    std::vector<GWMarker> markers_;
};
