#include "material/gizmo_blend_mtl.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_node.h"
#include "gizmos/sample_gizmo.h"
#include "host/core/hold.h"
#include "host/core/reference_maker.h"
#include "host/core/remap_dir.h"
#include "host/scene/inode.h"
#include "host/shading/std_mtl.h"
#include "material/gizmo_mtl_dlg.h"
#include "resources/get_string.h"
#include "resources/resource_ids.h"

#include <optional>
#include <string>
#include <vector>

// The undo record of a change of the slot count. Put when the tables are resized: after the
// dropped slots let go of their references (whose own records put them back before this
// record runs on an undo) and before new slots take theirs. It keeps the names and flags of
// the slots it drops, and watches the material rather than keeping it.
class GizmoBlendMtl::SlotCountRestore : public RestoreObj {
public:
    SlotCountRestore(GizmoBlendMtl* m, int before, int after)
        : mtl_(m), before_(before), after_(after) {
        for (int s = after; s < before; ++s) {
            const TCHAR* name = m->slotNames[s];
            dropped_.push_back(
                {m->slotEnabled[s], name ? std::optional<std::string>(name) : std::nullopt});
        }
    }
    void Restore(int) override {
        GizmoBlendMtl* m = Live();
        if (!m) return;
        m->ResizeSlots(before_);
        for (int s = after_; s < before_; ++s) {
            const Dropped& d = dropped_[static_cast<std::size_t>(s - after_)];
            m->slotEnabled[s] = d.enabled;
            m->slotNames.SetName(s, d.name ? d.name->c_str() : nullptr);
        }
        m->TablesRestored();
    }
    void Redo() override {
        if (GizmoBlendMtl* m = Live()) {
            m->ResizeSlots(after_);
            m->TablesRestored();
        }
    }
    TSTR Description() override { return TSTR("Slot count"); }

private:
    struct Dropped {
        int enabled;
        std::optional<std::string> name;
    };
    GizmoBlendMtl* Live() const { return static_cast<GizmoBlendMtl*>(mtl_.Get()); }

    MakerWatch mtl_;
    int before_, after_;
    std::vector<Dropped> dropped_;
};

// The undo record of one gizmo entry's slot index; the entry's node has its own record.
class GizmoBlendMtl::EntrySlotRestore : public RestoreObj {
public:
    EntrySlotRestore(GizmoBlendMtl* m, int entry, int before, int after)
        : mtl_(m), entry_(entry), before_(before), after_(after) {}
    void Restore(int) override { Set(before_); }
    void Redo() override { Set(after_); }
    TSTR Description() override { return TSTR("Gizmo entry"); }

private:
    void Set(int slot) {
        auto* m = static_cast<GizmoBlendMtl*>(mtl_.Get());
        if (!m || entry_ >= m->gizmoSlots.Count()) return;
        m->gizmoSlots[entry_] = slot;
        m->TablesRestored();
    }

    MakerWatch mtl_;
    int entry_, before_, after_;
};

GizmoBlendMtl::GizmoBlendMtl(BOOL /*loading*/) {
    // Named explicitly: the slots of a new material do not depend on what a subclass does.
    GizmoBlendMtl::SetNumSubMtls(2);
    slotNames.SetName(0, GetString(IDS_BASE_SLOT));
}

GizmoBlendMtl::GizmoBlendMtl(NoSlots) {}

GizmoBlendMtl::~GizmoBlendMtl() {
    // The panel may outlive the material it shows; it must not reach it afterwards.
    if (paramDlg) paramDlg->MtlGone(this);
    FreeSamples();
    DeleteAllRefsFromMe();
}

Class_ID GizmoBlendMtl::ClassID() {
    return GIZMO_BLEND_MTL_CLASS_ID;
}

void GizmoBlendMtl::GetClassName(TSTR& s) {
    s = GetString(IDS_MTL_CLASS_NAME);
}

// ---------------------------------------------------------------------------------------------
// References

int GizmoBlendMtl::NumRefs() {
    int slots = subMtls.Count();
    int entries = gizmoNodes.Count();
    return 2 * (slots > entries ? slots : entries);
}

RefTargetHandle GizmoBlendMtl::GetReference(int r) {
    if (r < 0) return nullptr;
    if (r % 2 == 0) return GetSubMtl(r / 2);
    return GetGizmoNode((r - 1) / 2);
}

void GizmoBlendMtl::SetReference(int r, RefTargetHandle target) {
    if (r < 0) return;
    if (r % 2 == 0) {
        int slot = r / 2;
        if (slot >= MAX_MTL_SLOTS) return;
        if (slot >= subMtls.Count()) GrowSlots(slot + 1);
        subMtls[slot] = dynamic_cast<Mtl*>(target);
        return;
    }
    int entry = (r - 1) / 2;
    if (entry >= gizmoNodes.Count()) GrowEntries(entry + 1);
    gizmoNodes[entry] = dynamic_cast<INode*>(target);
}

RefResult GizmoBlendMtl::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&,
                                          RefMessage message) {
    switch (message) {
    case REFMSG_TARGET_DELETED:
        ivalid.SetEmpty();
        // Only gizmo entries: the host itself empties a deleted sub-material's slot.
        for (int j = 0; j < gizmoNodes.Count(); ++j) {
            if (gizmoNodes[j] != hTarget) continue;
            // Recorded, so that undoing the deletion ties the node to its slot again.
            SetEntrySlot(j, FREE_ENTRY);
            ReplaceReference(GizmoRef(j), nullptr);
        }
        ReloadPanel();
        break;
    case REFMSG_CHANGE:
        ivalid.SetEmpty();
        ReloadPanel();
        break;
    case REFMSG_NODE_NAMECHANGE:
        // The panel's gizmo lists show node names.
        ReloadPanel();
        break;
    case REFMSG_GET_PARAM_NAME:
    case REFMSG_GET_PARAM_DIM:
        return REF_STOP;
    default:
        break;
    }
    return REF_SUCCEED;
}

RefTargetHandle GizmoBlendMtl::Clone(RemapDir& remap) {
    auto* copy = new GizmoBlendMtl(NoSlots{});
    static_cast<MtlBase&>(*copy) = *this;
    copy->GrowSlots(subMtls.Count());
    copy->slotEnabled = slotEnabled;
    copy->slotNames = slotNames;
    copy->firstRow = firstRow;
    for (int i = 0; i < subMtls.Count(); ++i)
        if (subMtls[i]) copy->ReplaceReference(SubMtlRef(i), remap.CloneRef(subMtls[i]));

    copy->GrowEntries(gizmoNodes.Count());
    for (int j = 0; j < gizmoNodes.Count(); ++j) {
        if (gizmoSlots[j] == FREE_ENTRY) continue;
        copy->gizmoSlots[j] = gizmoSlots[j];
        // Nodes belong to the scene: the clone shares them.
        copy->ReplaceReference(GizmoRef(j), gizmoNodes[j]);
    }
    BaseClone(this, copy, remap);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Slots and gizmo entries

Mtl* GizmoBlendMtl::GetSubMtl(int i) {
    return i >= 0 && i < subMtls.Count() ? subMtls[i] : nullptr;
}

void GizmoBlendMtl::SetSubMtl(int i, Mtl* m) {
    if (i < 0 || i >= MAX_MTL_SLOTS) return;
    const int before = subMtls.Count();
    if (i >= before) GrowSlots(i + 1);
    if (ReplaceReference(SubMtlRef(i), m) != REF_SUCCEED) TrimSlots(before);
    if (!paramDlg) return;
    if (subMtls.Count() != before)
        paramDlg->SlotsChanged();
    else
        paramDlg->UpdateRows();
}

TSTR GizmoBlendMtl::GetSubMtlSlotName(int i) {
    if (i < 0 || i >= slotNames.Count()) return TSTR();
    TSTR label;
    if (const TCHAR* name = slotNames[i])
        label.printf("(%d) %s", i + 1, name);
    else
        label.printf("(%d) ", i + 1);
    return label;
}

void GizmoBlendMtl::GrowSlots(int n) {
    int old = subMtls.Count();
    if (n <= old) return;
    subMtls.SetCount(n);
    slotEnabled.SetCount(n);
    slotNames.SetSize(n);
    for (int s = old; s < n; ++s) slotEnabled[s] = 1;
}

void GizmoBlendMtl::TrimSlots(int n) {
    if (n >= subMtls.Count()) return;
    subMtls.SetCount(n);
    slotEnabled.SetCount(n);
    slotNames.SetSize(n);
}

void GizmoBlendMtl::SetNumSubMtls(int n) {
    int old = subMtls.Count();
    if (n == old || n < 0 || n > MAX_MTL_SLOTS) return;
    for (int s = n; s < old; ++s) {
        if (subMtls[s]) subMtls[s]->DeactivateMapsInTree();
        ReplaceReference(SubMtlRef(s), nullptr);
        for (int j = 0; j < gizmoSlots.Count(); ++j) {
            if (gizmoSlots[j] != s) continue;
            SetEntrySlot(j, FREE_ENTRY);
            ReplaceReference(GizmoRef(j), nullptr);
        }
    }
    if (theHold.Holding()) theHold.Put(new SlotCountRestore(this, old, n));
    ResizeSlots(n);
    for (int s = old; s < n; ++s) ReplaceReference(SubMtlRef(s), NewDefaultStdMat());
    NotifyChanged(TRUE);
    if (paramDlg) paramDlg->SlotsChanged();
}

void GizmoBlendMtl::ResizeSlots(int n) {
    if (n >= subMtls.Count())
        GrowSlots(n);
    else
        TrimSlots(n);
}

void GizmoBlendMtl::SetEntrySlot(int j, int slot) {
    if (theHold.Holding()) theHold.Put(new EntrySlotRestore(this, j, gizmoSlots[j], slot));
    gizmoSlots[j] = slot;
}

void GizmoBlendMtl::TablesRestored() {
    ivalid.SetEmpty();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    if (paramDlg) paramDlg->SlotsChanged();
}

void GizmoBlendMtl::ReloadPanel() {
    if (paramDlg && !paramDlg->IsActive()) paramDlg->ReloadDialog();
}

BOOL GizmoBlendMtl::AddGizmo(INode* node, int slot) {
    if (!node || slot < 0 || slot >= subMtls.Count()) return FALSE;
    const int entries = gizmoSlots.Count();
    int j = 0;
    while (j < entries && gizmoSlots[j] != FREE_ENTRY) ++j;
    if (j == entries) GrowEntries(j + 1);
    // The reference first: an entry owned by a slot always holds its node.
    if (ReplaceReference(GizmoRef(j), node) != REF_SUCCEED || gizmoNodes[j] != node) {
        if (j == entries) {
            gizmoNodes.SetCount(entries);
            gizmoSlots.SetCount(entries);
        }
        return FALSE;
    }
    SetEntrySlot(j, slot);
    NotifyChanged(TRUE);
    return TRUE;
}

void GizmoBlendMtl::RemoveGizmo(int n, int slot) {
    int counted = 0;
    for (int j = 0; j < gizmoSlots.Count(); ++j) {
        if (gizmoSlots[j] != slot || !gizmoNodes[j]) continue;
        // Only the n-th counts, so a negative n frees nothing.
        if (counted++ != n) continue;
        SetEntrySlot(j, FREE_ENTRY);
        ReplaceReference(GizmoRef(j), nullptr);
        return;
    }
}

BOOL GizmoBlendMtl::AcceptsGizmo(INode* node, int slot, TimeValue t) const {
    if (slot < 0 || slot >= subMtls.Count() || !IsGizmoNode(node, t)) return FALSE;
    // A node the material does not refer to at all is in no slot: no walk over the entries.
    if (NumRefsTo(node) == 0) return TRUE;
    for (int j = 0; j < gizmoNodes.Count(); ++j)
        if (gizmoSlots[j] == slot && gizmoNodes[j] == node) return FALSE;
    return TRUE;
}

void GizmoBlendMtl::NotifyChanged(BOOL invalidate) {
    if (invalidate) ivalid.SetEmpty();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

Mtl* GizmoBlendMtl::FirstSubMtl() const {
    for (Mtl* m : subMtls)
        if (m) return m;
    return nullptr;
}

void GizmoBlendMtl::FreeSamples() {
    slotFields.clear();
    for (Tab<GizmoSample*>* list : slotSamples) {
        for (GizmoSample* s : *list) delete s;
        delete list;
    }
    slotSamples.ZeroCount();
}

void GizmoBlendMtl::GrowEntries(int n) {
    int old = gizmoNodes.Count();
    gizmoNodes.SetCount(n);
    gizmoSlots.SetCount(n);
    for (int j = old; j < n; ++j) gizmoSlots[j] = FREE_ENTRY;
}

INode* GizmoBlendMtl::GetGizmoNode(int j) const {
    return j >= 0 && j < gizmoNodes.Count() ? gizmoNodes[j] : nullptr;
}

int GizmoBlendMtl::GetGizmoSlot(int j) const {
    return j >= 0 && j < gizmoSlots.Count() ? gizmoSlots[j] : FREE_ENTRY;
}

BOOL GizmoBlendMtl::SlotEnabled(int i) const {
    return i >= 0 && i < slotEnabled.Count() && slotEnabled[i] != 0 ? TRUE : FALSE;
}

void GizmoBlendMtl::SetSlotEnabledQuietly(int i, BOOL on) {
    if (i >= 0 && i < slotEnabled.Count()) slotEnabled[i] = on ? 1 : 0;
}

const TCHAR* GizmoBlendMtl::GetSlotName(int i) const {
    return i >= 0 && i < slotNames.Count() ? slotNames[i] : nullptr;
}

void GizmoBlendMtl::SetSlotNameQuietly(int i, const TCHAR* name) {
    if (i >= 0 && i < slotNames.Count()) slotNames.SetName(i, name);
}

GizmoList GizmoBlendMtl::Samples(int i) const {
    if (i < 0 || i >= slotSamples.Count()) return {};
    return *slotSamples[i];
}

const GizmoField& GizmoBlendMtl::Field(int i) const {
    static const GizmoField none;
    if (i < 0 || i >= static_cast<int>(slotFields.size())) return none;
    return slotFields[static_cast<std::size_t>(i)];
}

void* GizmoBlendMtl::GetInterface(ULONG id) {
    if (id == GIZMO_BLEND_MTL_EDIT_INTERFACE) return static_cast<IGizmoBlendMtlEdit*>(this);
    if (id == GIZMO_BLEND_MTL_FIELD_INTERFACE) return static_cast<IGizmoBlendMtlField*>(this);
    if (id == GIZMO_BLEND_MTL_BATCH_INTERFACE) return static_cast<IGizmoBlendMtlBatch*>(this);
    return Mtl::GetInterface(id);
}

TSTR GizmoBlendMtl::SlotName(int slot) {
    return TSTR(GetSlotName(slot));
}

BOOL GizmoBlendMtl::EvalSlotWeights(int slot, const Point3* points, int count, float* weights) {
    if (slot < 0 || slot >= NumSubMtls()) return FALSE;
    if (count > 0)
        SlotWeights(Field(slot), {points, std::size_t(count)}, {weights, std::size_t(count)});
    return TRUE;
}

GizmoPickResult GizmoBlendMtl::PickGizmo(int slot, INode* node, TimeValue t) {
    if (slot < 0 || slot >= NumSubMtls()) return GIZMO_PICK_REFUSED;
    if (!IsGizmoNode(node, t)) return GIZMO_PICK_NOT_A_GIZMO;
    if (!AcceptsGizmo(node, slot, t)) return GIZMO_PICK_ALREADY_PICKED;
    return AddGizmo(node, slot) ? GIZMO_PICK_ACCEPTED : GIZMO_PICK_REFUSED;
}

BOOL GizmoBlendMtl::SetSlotCount(int count) {
    if (count < MIN_BLEND_SLOTS || count > MAX_BLEND_SLOTS) return FALSE;
    SetNumSubMtls(count);
    return TRUE;
}

BOOL GizmoBlendMtl::NameSlot(int slot, const TCHAR* name) {
    if (slot < 0 || slot >= NumSubMtls()) return FALSE;
    SetSlotNameQuietly(slot, name && *name ? name : nullptr);
    NotifyChanged(FALSE);
    return TRUE;
}

BOOL GizmoBlendMtl::EnableSlot(int slot, BOOL enabled) {
    if (slot < 0 || slot >= NumSubMtls()) return FALSE;
    SetSlotEnabledQuietly(slot, enabled);
    NotifyChanged(TRUE);
    return TRUE;
}

int GizmoBlendMtl::NumSlotGizmos(int slot) const {
    int count = 0;
    for (int j = 0; j < NumGizmoEntries(); ++j)
        if (GetGizmoSlot(j) == slot && GetGizmoNode(j)) ++count;
    return count;
}

INode* GizmoBlendMtl::GetSlotGizmo(int slot, int n) const {
    for (int j = 0; j < NumGizmoEntries(); ++j)
        if (GetGizmoSlot(j) == slot && GetGizmoNode(j) && n-- == 0) return GetGizmoNode(j);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Update and shading

void GizmoBlendMtl::Update(TimeValue t, Interval& valid) {
    if (!ivalid.InInterval(t)) {
        ivalid = FOREVER;
        for (Mtl* m : subMtls)
            if (m) m->Update(t, ivalid);

        FreeSamples();
        for (int i = 0; i < subMtls.Count(); ++i) {
            auto* list = new Tab<GizmoSample*>;
            slotSamples.Append(1, &list);
        }
        // One pass in entry order fills every slot's list in entry order. An entry without a
        // node, or whose slot the material does not have, gives no sample.
        for (int j = 0; j < gizmoNodes.Count(); ++j) {
            int slot = gizmoSlots[j];
            if (slot < 0 || slot >= slotSamples.Count() || !gizmoNodes[j]) continue;
            auto* sample = new GizmoSample(SampleGizmo(gizmoNodes[j], t, ivalid));
            if (!slotEnabled[slot]) sample->active = 0;
            slotSamples[slot]->Append(1, &sample);
        }
        for (Tab<GizmoSample*>* list : slotSamples) slotFields.emplace_back(*list);
    }
    valid &= ivalid;
}

void GizmoBlendMtl::Reset() {
    ivalid.SetEmpty();
    firstRow = 0;
    for (int r = 0; r < NumRefs(); ++r) DeleteReference(r);
    subMtls.ZeroCount();
    gizmoNodes.ZeroCount();
    gizmoSlots.ZeroCount();
    // slotEnabled and slotNames keep their entries until the resize, so slot 1 keeps its name.
    SetNumSubMtls(2);
    slotNames.SetName(0, GetString(IDS_BASE_SLOT));
}

ParamDlg* GizmoBlendMtl::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    auto* dlg = new GizmoMtlDlg(hwMtlEdit, imp, this);
    dlg->RefreshPanel();
    paramDlg = dlg;
    return dlg;
}

Interval GizmoBlendMtl::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return ivalid;
}

void GizmoBlendMtl::Shade(ShadeContext& sc) {
    const Point3 p = sc.PointTo(sc.P(), REF_WORLD);
    ShadeWith(sc, [&](int slot) { return SlotWeight(Field(slot), p); });
}

void GizmoBlendMtl::ShadePoints(ShadeContext* const* contexts, int count) {
    if (count <= 0) return;
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = contexts[i]->PointTo(contexts[i]->P(), REF_WORLD);
    // weights[slot * n + i]: slot's weight at point i, for the slots that are shaded.
    const int slots = subMtls.Count();
    std::vector<float> weights(static_cast<std::size_t>(slots) * n);
    for (int slot = 0; slot < slots; ++slot)
        if (subMtls[slot])
            SlotWeights(Field(slot), points, {weights.data() + std::size_t(slot) * n, n});
    for (std::size_t i = 0; i < n; ++i)
        ShadeWith(*contexts[i], [&](int slot) { return weights[std::size_t(slot) * n + i]; });
}

template <class SlotWeightOf>
void GizmoBlendMtl::ShadeWith(ShadeContext& sc, SlotWeightOf weightOf) {
    if (gbufID != 0) sc.SetGBufferID(static_cast<int>(gbufID));
    const Point3 savedNormal = sc.Normal();
    const int slots = subMtls.Count();

    if (slots > 0 && subMtls[0] && slotEnabled[0]) {
        subMtls[0]->Shade(sc);
        sc.SetNormal(savedNormal);
    } else {
        sc.ResetOutput();
    }
    ShadeOutput composite = sc.out;
    sc.ResetOutput();

    // From the last slot down, so that where several slots reach full weight the lowest shows.
    for (int i = slots - 1; i >= 0; --i) {
        if (!subMtls[i]) continue;
        const float w = weightOf(i);
        if (w == 0.0f) continue;
        subMtls[i]->Shade(sc);
        sc.SetNormal(savedNormal);
        sc.out.MixIn(composite, w);
        composite = sc.out;
        sc.ResetOutput();
    }
    sc.out = composite;
}

template <class R>
R GizmoBlendMtl::AskSubMtl(R (Mtl::*query)(int, BOOL), int mtlNum, BOOL backFace, bool passOn,
                           R none) const {
    if (mtlNum >= 0 && mtlNum < subMtls.Count() && subMtls[mtlNum])
        return (subMtls[mtlNum]->*query)(mtlNum, backFace);
    Mtl* first = FirstSubMtl();
    if (!first) return none;
    return passOn ? (first->*query)(mtlNum, backFace) : (first->*query)(0, FALSE);
}

Color GizmoBlendMtl::GetAmbient(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetAmbient, mtlNum, backFace, true, Color());
}
Color GizmoBlendMtl::GetDiffuse(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetDiffuse, mtlNum, backFace, false, Color());
}
Color GizmoBlendMtl::GetSpecular(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetSpecular, mtlNum, backFace, false, Color());
}
float GizmoBlendMtl::GetShininess(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetShininess, mtlNum, backFace, false, 0.0f);
}
float GizmoBlendMtl::GetShinStr(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetShinStr, mtlNum, backFace, false, 0.0f);
}
float GizmoBlendMtl::GetXParency(int mtlNum, BOOL backFace) {
    return AskSubMtl(&Mtl::GetXParency, mtlNum, backFace, false, 0.0f);
}

float GizmoBlendMtl::WireSize(int mtlNum, BOOL backFace) {
    Mtl* first = FirstSubMtl();
    return first ? first->WireSize(mtlNum, backFace) : 0.0f;
}
