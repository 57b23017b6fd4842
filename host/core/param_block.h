// Parameter blocks: an object's animatable parameters as one reference target, read and
// written by index at a time, undoable, and saved by the host itself.
#pragma once

#include "host/core/param_track.h"
#include "host/core/reference_target.h"

#include <vector>

class ClassDesc;
class ParamDimension;

/// One parameter of a block layout.
struct ParamBlockDescID {
    ParamType type;
    void* user;
    BOOL animatable;
    DWORD id;
};

/// Class id of the host's parameter block (super class PARAMETER_BLOCK_CLASS_ID).
inline constexpr Class_ID PARAMBLOCK_CLASS_ID{0x56504231, 0x0000B10C};

class IParamBlock : public ReferenceTarget {
public:
    /// An empty block, as the scene-file reader creates one before giving it its layout.
    IParamBlock() = default;

    Class_ID ClassID() override { return PARAMBLOCK_CLASS_ID; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = "ParamBlock"; }
    /// A block with the same layout, constants and keys; the block refers to nothing.
    RefTargetHandle Clone(RemapDir& remap) override;

    int NumParams() const { return static_cast<int>(params_.size()); }
    /// TYPE_INVALID for an index the block does not have.
    ParamType GetParameterType(int i) const;
    DWORD Version() const { return version_; }

    /// The value of parameter `i` at `t`; narrows `valid` by the value's validity. FALSE, with
    /// `v` and `valid` untouched, for an index the block does not have or another type.
    BOOL GetValue(int i, TimeValue t, float& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, int& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, Color& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, Point3& v, Interval& valid);

    /// Sets parameter `i` at `t`: a key while animate mode is on or when the parameter has
    /// keys, the constant otherwise. Puts an undo record first while the hold is holding, then
    /// notifies dependents with REFMSG_CHANGE. FALSE, with nothing done, for an index the
    /// block does not have or another type.
    BOOL SetValue(int i, TimeValue t, float v);
    BOOL SetValue(int i, TimeValue t, int v);
    BOOL SetValue(int i, TimeValue t, const Color& v);
    BOOL SetValue(int i, TimeValue t, const Point3& v);

    /// Exchanges the whole animation of parameters `j` and `k` (constants and keys), as an
    /// undoable change; FALSE for indices the block does not have or of different types.
    BOOL SwapControllers(int j, int k);

    /// The name the block's owner gives parameter `i` (asked through REFMSG_GET_PARAM_NAME);
    /// empty when no maker answers.
    TSTR GetParamName(int i);
    /// The dimension the block's owner gives parameter `i` (REFMSG_GET_PARAM_DIM); defaultDim
    /// when no maker answers.
    ParamDimension* GetParamDim(int i);

    // Exact access for the scene-file writer and reader. These neither notify nor record
    // undo: they rebuild a block as it was saved.

    /// Replaces the whole layout; every parameter starts as a constant zero. FALSE, with
    /// nothing changed, for a negative count, a null table with a positive count, or a type
    /// the block does not know.
    BOOL SetLayout(const ParamBlockDescID* desc, int count, DWORD version);
    /// Layout entry `i` (type, animatable flag, id), or null past the end.
    const ParamBlockDescID* GetDesc(int i) const;
    /// Constant and keys of parameter `i`, or null past the end.
    const ParamTrack* GetTrack(int i) const;
    /// FALSE for an index past the end or a value of another type.
    BOOL SetConstant(int i, const ParamValue& v);
    /// FALSE for an index past the end or keys the parameter cannot hold (see ParamTrack).
    BOOL SetKeys(int i, std::vector<ParamKey> keys);

private:
    class ParamRestore;
    struct Param {
        ParamBlockDescID desc;
        ParamTrack track;
    };

    template <class T>
    BOOL GetTyped(int i, TimeValue t, T& v, Interval& valid);
    BOOL SetTyped(int i, TimeValue t, const ParamValue& v);
    Param* At(int i);
    const Param* At(int i) const;
    /// Puts a record of parameter `i` when holding.
    void HoldParam(int i);

    std::vector<Param> params_;
    DWORD version_ = 0;
};

/// A new block with the layout `desc` of `count` parameters, all constant zeros; null for a
/// layout SetLayout refuses. The block is unreferenced until a maker makes it a reference.
IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version);

/// The descriptor through which the host's class registry creates empty blocks for loading.
ClassDesc* GetParamBlockDesc();
