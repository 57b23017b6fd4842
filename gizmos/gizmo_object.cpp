#include "gizmos/gizmo_object.h"

#include "gizmos/gizmo_blocks.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"
#include "host/scene/inode.h"
#include "host/scene/view_exp.h"
#include "resources/get_string.h"

#include <cmath>
#include <numbers>

GizmoObject* GizmoObject::editedGizmo = nullptr;

namespace {

constexpr int PICK_TOLERANCE = 4;

} // namespace

GizmoObject::~GizmoObject() {
    // Another gizmo made later at the same address must not pass for the edited one.
    if (editedGizmo == this) editedGizmo = nullptr;
    DeleteAllRefsFromMe();
}

void GizmoObject::SetReference(int, RefTargetHandle rtarg) {
    pblock = dynamic_cast<IParamBlock*>(rtarg);
}

RefResult GizmoObject::NotifyRefChanged(Interval, RefTargetHandle, PartID& partID,
                                        RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
        if (editedGizmo == this) InvalidateUI();
        return REF_SUCCEED;
    case REFMSG_GET_PARAM_NAME: {
        GetParamNameQuery& query = ParamNameQueryOf(partID);
        query.name = GetParamName(query.index);
        return REF_STOP;
    }
    case REFMSG_GET_PARAM_DIM: {
        GetParamDimQuery& query = ParamDimQueryOf(partID);
        query.dim = GetParamDim(query.index);
        return REF_STOP;
    }
    default:
        return REF_SUCCEED;
    }
}

void GizmoObject::BeginEditParams(IObjParam*, ULONG, Animatable*) {
    editedGizmo = this;
}

void GizmoObject::EndEditParams(IObjParam*, ULONG, Animatable*) {
    editedGizmo = nullptr;
}

int GizmoObject::CanConvertToType(Class_ID obtype) {
    return obtype == ClassID() ? TRUE : FALSE;
}

Object* GizmoObject::ConvertToType(TimeValue, Class_ID obtype) {
    return obtype == ClassID() ? this : nullptr;
}

int GizmoObject::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    GraphicsWindow* gw = vpt->GetGW();
    gw->setTransform(inode->GetObjectTM(t));
    // Gizmos keep their own colour so they never pass for scene geometry.
    Point3 color = inode->Selected() ? Point3(1.0f, 1.0f, 1.0f) : GizmoColor();
    gw->setColor(LINE_COLOR, color.x, color.y, color.z);
    DrawGizmo(t, gw);
    return 0;
}

int GizmoObject::HitTest(TimeValue t, INode* inode, int type, int crossing, int, IPoint2* p,
                         ViewExp* vpt) {
    HitRegion hitRegion;
    MakeHitRegion(hitRegion, type, crossing, PICK_TOLERANCE, p);
    GraphicsWindow* gw = vpt->GetGW();
    gw->setTransform(inode->GetObjectTM(t));
    DWORD savedLimits = gw->getRndLimits();
    gw->setRndLimits((savedLimits | GW_PICK) & ~GW_LIGHTING);
    gw->setHitRegion(&hitRegion);
    gw->clearHitCode();
    DrawGizmo(t, gw);
    int result = gw->getHitCode();
    gw->setRndLimits(savedLimits);
    return result;
}

void GizmoObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    box.Init();
    Matrix3 objectToWorld = inode->GetObjectTM(t);
    GizmoBoundBox(objectToWorld, t, box);
}

void GizmoObject::GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) {
    box.Init();
    Matrix3 identity;
    GizmoBoundBox(identity, t, box);
}

void GizmoObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    box.Init();
    Matrix3 m = tm ? *tm : Matrix3();
    GizmoBoundBox(m, t, box);
}

void* GizmoObject::GetInterface(ULONG id) {
    if (id == VELORIN_PARAMS_INTERFACE) return static_cast<IVelorinParams*>(this);
    return HelperObject::GetInterface(id);
}

ParamDimension* GizmoObject::GetParamDim(int) {
    return defaultDim;
}

TSTR GizmoObject::GetParamName(int) {
    return TSTR("Parameter");
}

float GizmoObject::SizeAt(int index, TimeValue t) const {
    float value = 0.0f;
    Interval valid = FOREVER;
    if (pblock) pblock->GetValue(index, t, value, valid);
    return value < 0.0f ? 0.0f : value;
}

RefTargetHandle GizmoObject::CloneInto(GizmoObject* copy, RemapDir& remap) {
    copy->ReplaceReference(0, remap.CloneRef(pblock));
    return copy;
}

TSTR GizmoObject::ParamNameOf(GizmoKind kind, int pbIndex) {
    return TSTR(GetString(GizmoParamNameId(kind, pbIndex)));
}

ParamDimension* GizmoObject::ParamDimOf(GizmoKind kind, int pbIndex) {
    return GizmoParamDim(kind, pbIndex);
}

Point3 CirclePoint(float radius, int k) {
    float a =
        static_cast<float>(k % CIRCLE_SIDES) * (2.0f * std::numbers::pi_v<float> / CIRCLE_SIDES);
    return {radius * std::cos(a), radius * std::sin(a), 0.0f};
}

void EmitSegment(LineProc& lp, const Point3& a, const Point3& b) {
    Point3 run[2] = {a, b};
    lp.proc(run, 2);
}
