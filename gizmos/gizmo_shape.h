// What the three gizmo shapes implement alike, written once for a shape class and its block
// layout: cloning, parameter names, dimensions and descriptions, and the class-wide
// command-panel rollup.
#pragma once

#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_object.h"
#include "gizmos/gizmo_param_info.h"
#include "gizmos/gizmo_rollup.h"

template <class Shape, GizmoKind KIND>
class GizmoShape : public GizmoObject {
public:
    /// The command-panel state of the shape's class, shared by all its instances.
    static inline GizmoRollupState rollup;

    /// A new gizmo of the same class with a clone of this block.
    RefTargetHandle Clone(RemapDir& remap) override { return CloneInto(new Shape, remap); }
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override {
        GizmoObject::BeginEditParams(ip, flags, prev);
        BeginGizmoRollup(rollup, KIND, pblock, ip);
    }
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override {
        GizmoObject::EndEditParams(ip, flags, next);
        EndGizmoRollup(rollup, ip, flags);
    }
    void InvalidateUI() override { InvalidateGizmoRollup(rollup); }
    ParamDimension* GetParamDim(int pbIndex) override { return ParamDimOf(KIND, pbIndex); }
    TSTR GetParamName(int pbIndex) override { return ParamNameOf(KIND, pbIndex); }

    int NumParamInfos() override { return GizmoNumParams(KIND); }
    BOOL GetParamInfo(int index, ParamInfo& info) override {
        return DescribeGizmoParam(KIND, index, info);
    }
    std::vector<ParamNote> CheckSettings() override { return CheckGizmoSettings(KIND, pblock); }
};
