#include "gizmos/viewport_line_proc.h"

int ViewportLineProc::proc(Point3* p, int n) {
    gw_->polyline(n, p, nullptr, FALSE, nullptr);
    return 0;
}

void ViewportLineProc::SetLineColor(float r, float g, float b) {
    gw_->setColor(LINE_COLOR, r, g, b);
}

void ViewportLineProc::Marker(Point3* p, MarkerType type) {
    gw_->marker(p, type);
}
