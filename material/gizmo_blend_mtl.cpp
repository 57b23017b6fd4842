#include "material/gizmo_blend_mtl.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_node.h"
#include "gizmos/sample_gizmo.h"
#include "host/core/remap_dir.h"
#include "host/scene/inode.h"
#include "host/shading/std_mtl.h"
#include "resources/get_string.h"
#include "resources/resource_ids.h"

GizmoBlendMtl::GizmoBlendMtl(BOOL /*loading*/) {
    // Named explicitly: the slots of a new material do not depend on what a subclass does.
    GizmoBlendMtl::SetNumSubMtls(2);
    slotNames.SetName(0, GetString(IDS_BASE_SLOT));
}

GizmoBlendMtl::GizmoBlendMtl(NoSlots) {}

GizmoBlendMtl::~GizmoBlendMtl() {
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
            gizmoSlots[j] = FREE_ENTRY;
            ReplaceReference(GizmoRef(j), nullptr);
        }
        break;
    case REFMSG_CHANGE:
        ivalid.SetEmpty();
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
            gizmoSlots[j] = FREE_ENTRY;
            ReplaceReference(GizmoRef(j), nullptr);
        }
    }
    if (n < old) {
        TrimSlots(n);
    } else {
        GrowSlots(n);
        for (int s = old; s < n; ++s) ReplaceReference(SubMtlRef(s), NewDefaultStdMat());
    }
    NotifyChanged(TRUE);
}

BOOL GizmoBlendMtl::AddGizmo(INode* node, int slot) {
    if (!node || slot < 0 || slot >= subMtls.Count()) return FALSE;
    int j = 0;
    while (j < gizmoSlots.Count() && gizmoSlots[j] != FREE_ENTRY) ++j;
    if (j == gizmoSlots.Count()) GrowEntries(j + 1);
    gizmoSlots[j] = slot;
    ReplaceReference(GizmoRef(j), node);
    NotifyChanged(TRUE);
    return TRUE;
}

void GizmoBlendMtl::RemoveGizmo(int n, int slot) {
    int counted = 0;
    for (int j = 0; j < gizmoSlots.Count(); ++j) {
        if (gizmoSlots[j] != slot) continue;
        // Only the n-th counts, so a negative n frees nothing.
        if (counted++ != n) continue;
        gizmoSlots[j] = FREE_ENTRY;
        ReplaceReference(GizmoRef(j), nullptr);
        return;
    }
}

BOOL GizmoBlendMtl::AcceptsGizmo(INode* node, int slot, TimeValue t) const {
    if (slot < 0 || slot >= subMtls.Count() || !IsGizmoNode(node, t)) return FALSE;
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

void* GizmoBlendMtl::GetInterface(ULONG id) {
    if (id == GIZMO_BLEND_MTL_EDIT_INTERFACE) return static_cast<IGizmoBlendMtlEdit*>(this);
    return Mtl::GetInterface(id);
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

Interval GizmoBlendMtl::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return ivalid;
}

void GizmoBlendMtl::Shade(ShadeContext& sc) {
    const Point3 p = sc.PointTo(sc.P(), REF_WORLD);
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
        const float w = SlotWeight(Samples(i), p);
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
