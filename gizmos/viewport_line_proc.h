// The line procedure through which gizmo outlines reach a viewport: each run of points becomes
// an open polyline of the graphics window.
#pragma once

#include "host/viewport/line_proc.h"

class ViewportLineProc : public LineProc {
public:
    explicit ViewportLineProc(GraphicsWindow* gw) : gw_(gw) {}
    /// Draws the run as an open polyline without vertex colours.
    int proc(Point3* p, int n) override;
    void SetLineColor(float r, float g, float b) override;
    void Marker(Point3* p, MarkerType type) override;

private:
    GraphicsWindow* gw_;
};
