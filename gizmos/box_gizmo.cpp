#include "gizmos/box_gizmo.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_create_callback.h"
#include "gizmos/viewport_line_proc.h"

#include <cstdlib>

namespace {

// Presses a base rectangle from corner to corner (a square about the press point with Ctrl),
// then drags the height and the falloff.
class BoxGizmoCreateCallBack : public GizmoCreateCallBack {
protected:
    int Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    /// Midpoint of the base in x and y, at the press height.
    Point3 BaseCentre() const { return {(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, p0.z}; }
    /// The corner-to-corner extent, made square about the press point when asked.
    Point3 Extent() const;

    Point3 p0, p1;
    IPoint2 sp0, sp1, sp2;
    bool square = false;
};

Point3 BoxGizmoCreateCallBack::Extent() const {
    Point3 d = p1 - p0;
    if (square) {
        // The mouse is at a corner of a square centred on the press point.
        float larger = std::abs(d.x) > std::abs(d.y) ? d.x : d.y;
        d.x = d.y = 2.0f * larger;
    }
    return d;
}

int BoxGizmoCreateCallBack::Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m,
                                 Matrix3& mat) {
    switch (point) {
    case 0:
        sp0 = m;
        for (int i : {BOX_WIDTH, BOX_LENGTH, BOX_HEIGHT, BOX_FALLOFF}) SetSize(i, 0.0f);
        p0 = Snap(vpt, m);
        p1 = p0 + Point3(0.01f, 0.01f, 0.01f);
        mat.SetTrans(BaseCentre());
        return CREATE_CONTINUE;
    case 1: {
        sp1 = m;
        p1 = Snap(vpt, m);
        p1.z = p0.z + 0.01f;
        square = (flags & MOUSE_CTRL) != 0;
        mat.SetTrans(square ? p0 : BaseCentre());
        Point3 d = Extent();
        SetSize(BOX_WIDTH, std::abs(d.x));
        SetSize(BOX_LENGTH, std::abs(d.y));
        SetSize(BOX_HEIGHT, std::abs(d.z));
        if (msg == MOUSE_POINT && (TooCloseTo(m, sp0) || d.Length() < 0.1f)) return CREATE_ABORT;
        return CREATE_CONTINUE;
    }
    case 2: {
        p1.z = p0.z + DragHeight(vpt, p1, sp1, m);
        if (!square) mat.SetTrans(BaseCentre());
        Point3 d = Extent();
        SetSize(BOX_WIDTH, std::abs(d.x));
        SetSize(BOX_LENGTH, std::abs(d.y));
        // Dragging downwards stores a negative height, which draws and samples as 0.
        SetSize(BOX_HEIGHT, d.z);
        sp2 = m;
        return CREATE_CONTINUE;
    }
    case 3:
        SetSize(BOX_FALLOFF, DragHeight(vpt, p1, sp2, m));
        ob->InvalidateUI();
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    default:
        return CREATE_CONTINUE;
    }
}

BoxGizmoCreateCallBack createCallBack;

} // namespace

BoxGizmo::BoxGizmo() {
    ReplaceReference(0, CreateGizmoBlock(GizmoKind::Box));
}

Class_ID BoxGizmo::ClassID() {
    return BOX_GIZMO_CLASS_ID;
}

CreateMouseCallBack* BoxGizmo::GetCreateMouseCallBack() {
    createCallBack.ob = this;
    return &createCallBack;
}

void BoxGizmo::DrawGizmo(TimeValue t, GraphicsWindow* gw) {
    float length = SizeAt(BOX_LENGTH, t), width = SizeAt(BOX_WIDTH, t);
    float height = SizeAt(BOX_HEIGHT, t), falloff = SizeAt(BOX_FALLOFF, t);
    ViewportLineProc lp(gw);
    BoxOutline(lp, width, length, height, 0.0f);
    if (falloff > 0.0f) BoxOutline(lp, width, length, height, falloff);
}

void BoxGizmo::GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) {
    BoxLineProc bp(&tm);
    BoxOutline(bp, SizeAt(BOX_WIDTH, t), SizeAt(BOX_LENGTH, t), SizeAt(BOX_HEIGHT, t),
               SizeAt(BOX_FALLOFF, t));
    box += bp.Box();
}

void BoxOutline(LineProc& lp, float width, float length, float height, float grow) {
    const float x = width * 0.5f + grow, y = length * 0.5f + grow, z = height * 0.5f + grow;
    // Corners of one rectangle, in drawing order.
    const Point3 corners[4] = {{-x, y, 0.0f}, {x, y, 0.0f}, {x, -y, 0.0f}, {-x, -y, 0.0f}};
    for (float level : {-z, z})
        for (int i = 0; i < 4; ++i)
            EmitSegment(lp, corners[i] + Point3(0, 0, level),
                        corners[(i + 1) % 4] + Point3(0, 0, level));
    for (const Point3& c : corners) EmitSegment(lp, c + Point3(0, 0, z), c - Point3(0, 0, z));
}
