// Viewports: a camera looking at the scene through a window of pixels, with its graphics
// window, the construction plane and its snaps, screen-to-world mapping and the closest hit
// of the last pick.
#pragma once

#include "host/base/window_handles.h"
#include "host/core/reference_maker.h"
#include "host/math/matrix3.h"
#include "host/viewport/graphics_window.h"
#include "host/viewport/ipoint2.h"
#include "host/viewport/ray.h"
#include "host/viewport/view_camera.h"

class INode;

/// Snap flag: snap in the construction plane.
inline constexpr DWORD SNAP_IN_PLANE = 0x1;

/// A node the last pick found, and how far from the pick point it was drawn (pixels).
struct HitRecord {
    INode* nodeRef = nullptr;
    DWORD distance = 0;
};

class ViewExp {
public:
    ViewExp(const ViewCamera& camera, int width, int height);
    ViewExp(const ViewExp&) = delete;
    ViewExp& operator=(const ViewExp&) = delete;

    GraphicsWindow* GetGW() { return &gw_; }
    const ViewCamera& GetCamera() const { return gw_.GetCamera(); }
    void SetCamera(const ViewCamera& camera) { gw_.SetCamera(camera); }
    int Width() const { return gw_.Width(); }
    int Height() const { return gw_.Height(); }
    BOOL IsPerspView() const { return gw_.GetCamera().IsPerspective(); }
    /// The viewport's window.
    HWND GetHWnd() { return reinterpret_cast<HWND>(this); }

    /// The construction plane: the z = 0 plane of this plane-to-world transform (world z = 0
    /// to begin with).
    const Matrix3& GetConstructionTM() const { return constructionTM_; }
    void SetConstructionTM(const Matrix3& tm) { constructionTM_ = tm; }
    /// Grid snap, off to begin with: snapped points and lengths round to multiples of
    /// `spacing`. Spacings that are not positive and finite turn it off.
    void SetGridSnap(BOOL on, float spacing);
    BOOL GetGridSnap() const { return gridSnap_ ? TRUE : FALSE; }
    float GetGridSpacing() const { return gridSpacing_; }

    /// The point of plane `plane` (plane-to-world; the construction plane when null) under
    /// screen point `in`, in that plane's coordinates (z = 0), with x and y rounded to the
    /// grid while grid snap is on; `out` gets the screen point of the result. A view that
    /// sees the plane edge-on takes the point of the plane nearest to the mouse ray.
    /// `snapFlags` choose the snap kind; this host has only the in-plane grid.
    Point3 SnapPoint(IPoint2 in, IPoint2& out, Matrix3* plane = nullptr, DWORD snapFlags = 0);
    /// `len` rounded to the grid while grid snap is on.
    float SnapLength(float len) const;
    /// The signed distance along `dir` (construction-plane coordinates, like `base`) that the
    /// mouse moving from `sp1` to `sp2` stands for at `base`, snapped with SnapLength when
    /// `snap` is set. Rule: with u the screen movement (pixels) of one unit along the
    /// unit direction at `base`, the distance is (m . u) / (u . u) for the mouse movement m,
    /// so moving along the direction's screen image measures it in world units. When the
    /// direction is seen within about 6 degrees of end-on (|u| below a tenth of the pixels
    /// one unit spans across the view at `base`), moving the mouse up by one pixel stands
    /// for one pixel's world size along `dir` instead.
    float GetCPDisp(Point3 base, Point3 dir, IPoint2 sp1, IPoint2 sp2, BOOL snap = FALSE);
    /// The world ray through screen point (sx, sy).
    void MapScreenToWorldRay(float sx, float sy, Ray& ray) const;
    /// The screen point (with depth) of a world point; FALSE behind a perspective eye.
    BOOL MapWorldToScreen(const Point3& world, Point3& screen) const;

    /// The hit the last pick in this viewport found; null when it found none or the node is
    /// gone.
    HitRecord* GetClosestHit();
    /// Records `node` as the closest hit; null clears it.
    void SetClosestHit(INode* node, DWORD distance);

private:
    GraphicsWindow gw_;
    Matrix3 constructionTM_;
    bool gridSnap_ = false;
    float gridSpacing_ = 10.0f;
    HitRecord closest_;
    MakerWatch closestWatch_;
};
