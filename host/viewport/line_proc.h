// Line procedures: the one interface outline routines draw through, so the same routine can
// draw into a viewport or measure a bounding box; BoxLineProc is the measuring one.
#pragma once

#include "host/math/box3.h"
#include "host/math/matrix3.h"
#include "host/viewport/graphics_window.h"

class LineProc {
public:
    virtual ~LineProc() = default;
    /// Takes a run of `n` points as one open polyline.
    virtual int proc(Point3* p, int n) = 0;
    virtual void SetLineColor(float, float, float) {}
    virtual void Marker(Point3*, MarkerType) {}
};

/// Grows a box by every point it is given, transformed by its matrix.
class BoxLineProc : public LineProc {
public:
    /// With the identity when `m` is null.
    explicit BoxLineProc(const Matrix3* m = nullptr);
    int proc(Point3* p, int n) override;
    Box3& Box() { return box_; }

private:
    Matrix3 tm_;
    Box3 box_;
};
