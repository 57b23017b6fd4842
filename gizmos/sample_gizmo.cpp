#include "gizmos/sample_gizmo.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_blocks.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"

#include <algorithm>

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

GizmoKind KindOf(Object* obj) {
    Class_ID id = obj ? obj->ClassID() : Class_ID();
    if (id == BOX_GIZMO_CLASS_ID) return GizmoKind::Box;
    if (id == CYLINDER_GIZMO_CLASS_ID) return GizmoKind::Cylinder;
    return GizmoKind::Sphere;
}

float AtLeastZero(float v) {
    return v < 0.0f ? 0.0f : v;
}

// The shape's size parameters, already corrected: box and cylinder extents halved.
void ReadShape(GizmoSample& s, const ParamReader& read) {
    switch (s.kind) {
    case GizmoKind::Sphere:
        s.radius = AtLeastZero(read.Float(SPHERE_START_RADIUS));
        s.falloff = read.Float(SPHERE_END_RADIUS);
        if (s.falloff < s.radius) s.falloff = s.radius;
        break;
    case GizmoKind::Box:
        s.radius = AtLeastZero(read.Float(BOX_LENGTH)) * 0.5f;
        s.halfWidth = AtLeastZero(read.Float(BOX_WIDTH)) * 0.5f;
        s.halfHeight = AtLeastZero(read.Float(BOX_HEIGHT)) * 0.5f;
        s.falloff = AtLeastZero(read.Float(BOX_FALLOFF));
        break;
    case GizmoKind::Cylinder:
        s.radius = AtLeastZero(read.Float(CYL_RADIUS));
        s.halfHeight = AtLeastZero(read.Float(CYL_HEIGHT)) * 0.5f;
        s.falloff = AtLeastZero(read.Float(CYL_FALLOFF));
        break;
    }
}

} // namespace

GizmoSample SampleGizmo(INode* node, TimeValue t, Interval& valid) {
    GizmoSample s;
    Object* obj = node->GetObjectRef();
    if (obj) valid &= obj->ObjectValidity(t);
    s.worldToGizmo = Inverse(node->GetObjTMAfterWSM(t));
    s.kind = KindOf(obj);

    // A gizmo holds its parameter block as its only reference.
    IParamBlock* pb = obj ? dynamic_cast<IParamBlock*>(obj->GetReference(0)) : nullptr;
    ParamReader read(pb, t);
    ReadShape(s, read);

    const int tail = GizmoTailStart(s.kind);
    s.intensity = read.Float(tail + TAIL_INTENSITY) * 0.01f;
    s.active = s.intensity >= MIN_WEIGHT ? 1 : 0;
    if (s.intensity > 1.0f) s.intensity = 1.0f;

    const float bias = std::clamp(read.Float(tail + TAIL_BIAS), 0.0f, 1.0f);
    s.levels = std::clamp(read.Float(tail + TAIL_LEVELS), 0.0f, MAX_NOISE_LEVELS);
    s.noiseSize = AtLeastZero(read.Float(tail + TAIL_SIZE));
    s.low = std::clamp(read.Float(tail + TAIL_LOW), 0.0f, 1.0f);
    s.high = read.Float(tail + TAIL_HIGH);
    if (s.high > 1.0f) s.high = 1.0f;
    if (s.high < s.low) s.high = s.low;
    s.span = s.high - s.low;
    s.shellPeak =
        s.kind == GizmoKind::Sphere ? s.radius + (s.falloff - s.radius) * bias : s.falloff * bias;
    s.thresholdMode =
        read.Int(tail + TAIL_THRESHOLD_MODE) == 0 ? ThresholdMode::Clamp : ThresholdMode::Scale;
    if (s.high == 1.0f && s.low == 0.0f) s.thresholdMode = ThresholdMode::None;

    s.shell = read.Int(tail + TAIL_SHELL);
    s.noiseType = static_cast<NoiseType>(read.Int(tail + TAIL_NOISE_TYPE));
    s.noiseSpace = static_cast<NoiseSpace>(read.Int(tail + TAIL_NOISE_SPACE));
    s.phase = read.Float(tail + TAIL_PHASE);
    return s;
}
