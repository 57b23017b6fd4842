// The common base of the three gizmo helper objects: the parameter block as the only
// reference, messages, evaluation, viewport display, hit testing and bounding boxes, with the
// shape left to DrawGizmo and GizmoBoundBox.
#pragma once

#include "api/velorin_params.h"
#include "host/core/param_block.h"
#include "host/scene/interface.h"
#include "host/scene/object.h"
#include "host/viewport/line_proc.h"
#include "influence/gizmo_sample.h"

class GraphicsWindow;
class ParamDimension;

class GizmoObject : public HelperObject, public IVelorinParams {
public:
    GizmoObject() = default;
    /// Lets go of the block; a gizmo open in the command panel stops being the edited one.
    ~GizmoObject() override;

    /// The gizmo's parameters (reference 0); made by the shape's constructor.
    IParamBlock* pblock = nullptr;
    /// The gizmo whose parameters are open in the command panel, for all three classes.
    static GizmoObject* editedGizmo;

    /// Sets `s` to the object name, so an instance reports "Velorin Box" and the like.
    void GetClassName(TSTR& s) override { s = GetObjectName(); }
    BOOL UsesWireColor() override { return FALSE; }
    int IntersectRay(TimeValue, Ray&, float&, Point3&) override { return FALSE; }

    /// Answers VELORIN_PARAMS_INTERFACE with the gizmo's IVelorinParams.
    void* GetInterface(ULONG id) override;
    /// Without a shape there is nothing to describe; each shape describes its layout.
    int NumParamInfos() override { return 0; }
    BOOL GetParamInfo(int, ParamInfo&) override { return FALSE; }
    std::vector<ParamNote> CheckSettings() override { return {}; }

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return pblock; }
    TSTR SubAnimName(int) override { return TSTR("Parameters"); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pblock; }
    void SetReference(int, RefTargetHandle rtarg) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;

    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    /// The gizmo itself: there is no pipeline to convert through.
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    /// The instant [t, t], so that owners sample the gizmo again at every new time.
    Interval ObjectValidity(TimeValue t) override { return Interval(t, t); }
    /// TRUE only for the gizmo's own class.
    int CanConvertToType(Class_ID obtype) override;
    /// The gizmo itself for its own class, null for any other.
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;

    /// Draws the outlines white when the node is selected, in GizmoColor otherwise.
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    /// TRUE when an outline meets the region made with a 4-pixel tolerance.
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;

    // The gizmo's own operations, after the host's.

    /// Shows the block's current values in the class's open parameter rollup.
    virtual void InvalidateUI() {}
    virtual ParamDimension* GetParamDim(int pbIndex);
    virtual TSTR GetParamName(int pbIndex);
    /// Draws the shape's outlines at `t` into `gw` in its current line colour.
    virtual void DrawGizmo(TimeValue, GraphicsWindow*) {}
    /// Yellow, as red, green, blue.
    virtual Point3 GizmoColor() { return Point3(1.0f, 1.0f, 0.0f); }
    /// Grows `box` by the outer outline at `t` transformed by `tm`.
    virtual void GizmoBoundBox(Matrix3&, TimeValue, Box3&) {}

protected:
    /// Size parameter `index` at `t`, with negative values read as 0.
    float SizeAt(int index, TimeValue t) const;
    /// Gives `copy` (a new gizmo of this class) a clone of this block made through `remap`,
    /// in place of its fresh one; returns `copy`.
    RefTargetHandle CloneInto(GizmoObject* copy, RemapDir& remap);
    /// Parameter names and dimensions of the layout of `kind`.
    static TSTR ParamNameOf(GizmoKind kind, int pbIndex);
    static ParamDimension* ParamDimOf(GizmoKind kind, int pbIndex);
};

/// Sends the segment from `a` to `b` to `lp` as one two-point run.
void EmitSegment(LineProc& lp, const Point3& a, const Point3& b);

/// Sides of every circle of a gizmo outline.
inline constexpr int CIRCLE_SIDES = 16;
/// Point k of the circle of `radius` about the origin in the XY plane, from (radius, 0, 0);
/// k = CIRCLE_SIDES is angle 0 again, exactly, so that each circle closes.
Point3 CirclePoint(float radius, int k);
