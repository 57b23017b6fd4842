#include "host/core/param_block.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/host_class_desc.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"

#include <utility>

// Undo record of parameter changes: the tracks as they were before, and, once undone, as
// they were after, so redo needs no second record. It keeps the block alive while it may
// still restore it.
class IParamBlock::ParamRestore : public RestoreObj {
public:
    explicit ParamRestore(IParamBlock* block) : block_(block) { block_->KeepAlive(); }
    ~ParamRestore() override { block_->ReleaseKeepAlive(); }

    void Add(int i) { entries_.push_back({i, block_->At(i)->track, block_->At(i)->track}); }

    void Restore(int) override {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (Param* p = block_->At(it->index)) {
                it->after = p->track;
                p->track = it->before;
            }
        block_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    void Redo() override {
        for (const Entry& e : entries_)
            if (Param* p = block_->At(e.index)) p->track = e.after;
        block_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    TSTR Description() override { return TSTR("Parameter"); }

private:
    struct Entry {
        int index;
        ParamTrack before;
        ParamTrack after;
    };
    IParamBlock* block_;
    std::vector<Entry> entries_;
};

RefTargetHandle IParamBlock::Clone(RemapDir& remap) {
    auto* copy = new IParamBlock;
    copy->params_ = params_;
    copy->version_ = version_;
    BaseClone(this, copy, remap);
    return copy;
}

ParamType IParamBlock::GetParameterType(int i) const {
    const Param* p = At(i);
    return p ? p->track.Type() : TYPE_INVALID;
}

template <class T>
BOOL IParamBlock::GetTyped(int i, TimeValue t, T& v, Interval& valid) {
    const Param* p = At(i);
    if (!p || TypeOf(ParamValue(T{})) != p->track.Type()) return FALSE;
    Interval span = valid;
    ParamValue value = p->track.Value(t, span);
    v = std::get<T>(value);
    valid = span;
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue t, float& v, Interval& valid) {
    return GetTyped(i, t, v, valid);
}
BOOL IParamBlock::GetValue(int i, TimeValue t, int& v, Interval& valid) {
    return GetTyped(i, t, v, valid);
}
BOOL IParamBlock::GetValue(int i, TimeValue t, Color& v, Interval& valid) {
    return GetTyped(i, t, v, valid);
}
BOOL IParamBlock::GetValue(int i, TimeValue t, Point3& v, Interval& valid) {
    return GetTyped(i, t, v, valid);
}

BOOL IParamBlock::SetTyped(int i, TimeValue t, const ParamValue& v) {
    Param* p = At(i);
    if (!p || TypeOf(v) != p->track.Type()) return FALSE;
    HoldParam(i);
    p->track.Set(t, v, Animating());
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}

BOOL IParamBlock::SetValue(int i, TimeValue t, float v) {
    return SetTyped(i, t, v);
}
BOOL IParamBlock::SetValue(int i, TimeValue t, int v) {
    return SetTyped(i, t, v);
}
BOOL IParamBlock::SetValue(int i, TimeValue t, const Color& v) {
    return SetTyped(i, t, v);
}
BOOL IParamBlock::SetValue(int i, TimeValue t, const Point3& v) {
    return SetTyped(i, t, v);
}

BOOL IParamBlock::SwapControllers(int j, int k) {
    Param* a = At(j);
    Param* b = At(k);
    if (!a || !b || a->track.Type() != b->track.Type()) return FALSE;
    if (j == k) return TRUE;
    if (theHold.Holding()) {
        auto* rec = new ParamRestore(this);
        rec->Add(j);
        rec->Add(k);
        theHold.Put(rec);
    }
    std::swap(a->track, b->track);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}

TSTR IParamBlock::GetParamName(int i) {
    TSTR name;
    GetParamNameQuery query{name, i};
    NotifyDependents(FOREVER, QueryPart(query), REFMSG_GET_PARAM_NAME);
    return name;
}

ParamDimension* IParamBlock::GetParamDim(int i) {
    GetParamDimQuery query{defaultDim, i};
    NotifyDependents(FOREVER, QueryPart(query), REFMSG_GET_PARAM_DIM);
    return query.dim ? query.dim : defaultDim;
}

BOOL IParamBlock::SetLayout(const ParamBlockDescID* desc, int count, DWORD version) {
    if (count < 0 || (count > 0 && !desc)) return FALSE;
    for (int i = 0; i < count; ++i)
        if (desc[i].type < TYPE_FLOAT || desc[i].type > TYPE_POINT3) return FALSE;
    params_.clear();
    params_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        params_.push_back({desc[i], ParamTrack(desc[i].type, desc[i].animatable)});
    version_ = version;
    return TRUE;
}

const ParamBlockDescID* IParamBlock::GetDesc(int i) const {
    const Param* p = At(i);
    return p ? &p->desc : nullptr;
}

const ParamTrack* IParamBlock::GetTrack(int i) const {
    const Param* p = At(i);
    return p ? &p->track : nullptr;
}

BOOL IParamBlock::SetConstant(int i, const ParamValue& v) {
    Param* p = At(i);
    return p ? p->track.SetConstant(v) : FALSE;
}

BOOL IParamBlock::SetKeys(int i, std::vector<ParamKey> keys) {
    Param* p = At(i);
    return p ? p->track.SetKeys(std::move(keys)) : FALSE;
}

IParamBlock::Param* IParamBlock::At(int i) {
    return i >= 0 && i < NumParams() ? &params_[static_cast<size_t>(i)] : nullptr;
}

const IParamBlock::Param* IParamBlock::At(int i) const {
    return i >= 0 && i < NumParams() ? &params_[static_cast<size_t>(i)] : nullptr;
}

void IParamBlock::HoldParam(int i) {
    if (!theHold.Holding()) return;
    auto* rec = new ParamRestore(this);
    rec->Add(i);
    theHold.Put(rec);
}

IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version) {
    auto* block = new IParamBlock;
    if (!block->SetLayout(desc, count, version)) {
        delete block;
        return nullptr;
    }
    return block;
}

namespace {

HostClassDesc<IParamBlock> paramBlockDesc("ParamBlock", PARAMETER_BLOCK_CLASS_ID,
                                          PARAMBLOCK_CLASS_ID);

} // namespace

ClassDesc* GetParamBlockDesc() {
    return &paramBlockDesc;
}
