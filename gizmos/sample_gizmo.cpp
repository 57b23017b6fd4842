#include "gizmos/sample_gizmo.h"

#include "api/class_ids.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"

#include <algorithm>
#include <cmath>

namespace {

// Each read has a scratch interval of its own, so parameter animation does not narrow the
// owner's validity: the gizmo's object validity already covers it. A parameter the block
// lacks reads as 0.
class ParamReader {
public:
    ParamReader(IParamBlock* pb, TimeValue t) : pb(pb), t(t) {}
    float Float(int index) const {
        float v = 0.0f;
        Interval scratch = FOREVER;
        if (pb) pb->GetValue(index, t, v, scratch);
        return v;
    }
    int Int(int index) const {
        int v = 0;
        Interval scratch = FOREVER;
        if (pb) pb->GetValue(index, t, v, scratch);
        return v;
    }

private:
    IParamBlock* pb;
    TimeValue t;
};

// What sampling makes of a stored value, as std::clamp would, except that NaN (a damaged
// file, a controller gone wrong), which std::clamp lets through into every weight, falls to
// the lower bound, or to 0 for a parameter without one (Phase). Every other value comes out
// exactly as from std::clamp, -0 included.
float Clamp(float v, float lo, float hi) {
    if (std::isnan(v)) return std::isfinite(lo) ? lo : std::clamp(0.0f, lo, hi);
    return std::clamp(v, lo, hi);
}

GizmoKind KindOf(Object* obj) {
    Class_ID id = obj ? obj->ClassID() : Class_ID();
    if (id == BOX_GIZMO_CLASS_ID) return GizmoKind::Box;
    if (id == CYLINDER_GIZMO_CLASS_ID) return GizmoKind::Cylinder;
    return GizmoKind::Sphere;
}

// The shape's size parameters as used: box and cylinder extents halved.
void SetShape(GizmoSample& s, const GizmoParamValues& v) {
    switch (s.kind) {
    case GizmoKind::Sphere:
        s.radius = v.used[SPHERE_START_RADIUS];
        s.falloff = v.used[SPHERE_END_RADIUS];
        break;
    case GizmoKind::Box:
        s.radius = v.used[BOX_LENGTH] * 0.5f;
        s.halfWidth = v.used[BOX_WIDTH] * 0.5f;
        s.halfHeight = v.used[BOX_HEIGHT] * 0.5f;
        s.falloff = v.used[BOX_FALLOFF];
        break;
    case GizmoKind::Cylinder:
        s.radius = v.used[CYL_RADIUS];
        s.halfHeight = v.used[CYL_HEIGHT] * 0.5f;
        s.falloff = v.used[CYL_FALLOFF];
        break;
    }
}

} // namespace

GizmoParamValues ReadGizmoParams(GizmoKind kind, IParamBlock* pb, TimeValue t) {
    GizmoParamValues v;
    v.count = GizmoNumParams(kind);
    ParamReader read(pb, t);
    for (int i = 0; i < v.count; ++i) {
        const GizmoParamInfo& row = *GetGizmoParamInfo(kind, i);
        auto at = static_cast<std::size_t>(i);
        v.stored[at] = row.type == TYPE_INT ? static_cast<float>(read.Int(i)) : read.Float(i);
        v.used[at] =
            row.type == TYPE_INT ? v.stored[at] : Clamp(v.stored[at], row.useMin, row.useMax);
    }
    // After every bound, since a parameter may be held to one listed after it (High to Low).
    for (int i = 0; i < v.count; ++i) {
        int other = GetGizmoParamInfo(kind, i)->useAtLeast;
        auto at = static_cast<std::size_t>(i);
        if (other >= 0) v.used[at] = std::max(v.used[at], v.used[static_cast<std::size_t>(other)]);
    }
    return v;
}

GizmoSample SampleGizmoBlock(GizmoKind kind, IParamBlock* pb, TimeValue t) {
    GizmoSample s;
    s.kind = kind;
    const GizmoParamValues v = ReadGizmoParams(kind, pb, t);
    SetShape(s, v);

    const int tail = GizmoTailStart(kind);
    auto used = [&](int tailParam) { return v.used[static_cast<std::size_t>(tail + tailParam)]; };
    // Whether the gizmo takes part goes by its stored Intensity: a negative one is not raised.
    s.active =
        v.stored[static_cast<std::size_t>(tail + TAIL_INTENSITY)] * 0.01f >= MIN_WEIGHT ? 1 : 0;
    s.intensity = used(TAIL_INTENSITY) * 0.01f;
    const float bias = used(TAIL_BIAS);
    s.levels = used(TAIL_LEVELS);
    s.noiseSize = used(TAIL_SIZE);
    s.low = used(TAIL_LOW);
    s.high = used(TAIL_HIGH);
    s.span = s.high - s.low;
    s.shellPeak =
        kind == GizmoKind::Sphere ? s.radius + (s.falloff - s.radius) * bias : s.falloff * bias;

    // Integers straight from the block, which may hold any value a file gave it.
    ParamReader read(pb, t);
    s.thresholdMode =
        read.Int(tail + TAIL_THRESHOLD_MODE) == 0 ? ThresholdMode::Clamp : ThresholdMode::Scale;
    if (s.high == 1.0f && s.low == 0.0f) s.thresholdMode = ThresholdMode::None;
    s.shell = read.Int(tail + TAIL_SHELL);
    s.noiseType = static_cast<NoiseType>(read.Int(tail + TAIL_NOISE_TYPE));
    s.noiseSpace = static_cast<NoiseSpace>(read.Int(tail + TAIL_NOISE_SPACE));
    s.phase = used(TAIL_PHASE);
    return s;
}

GizmoSample SampleGizmo(INode* node, TimeValue t, Interval& valid) {
    Object* obj = node->GetObjectRef();
    if (obj) valid &= obj->ObjectValidity(t);
    // A gizmo holds its parameter block as its only reference.
    IParamBlock* pb = obj ? dynamic_cast<IParamBlock*>(obj->GetReference(0)) : nullptr;
    GizmoSample s = SampleGizmoBlock(KindOf(obj), pb, t);
    s.worldToGizmo = Inverse(node->GetObjTMAfterWSM(t));
    return s;
}
