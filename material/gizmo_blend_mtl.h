// The gizmo blend material: sub-material slots with enable flags and names, and gizmo nodes
// tied to slots, each slot mixed over the base by the summed influence of its gizmos.
#pragma once

#include "api/velorin_batch.h"
#include "api/velorin_field.h"
#include "api/velorin_interfaces.h"
#include "host/core/name_tab.h"
#include "host/core/tab.h"
#include "host/shading/mtl.h"
#include "influence/gizmo_weight.h"

#include <vector>

class INode;
class GizmoMtlDlg;

/// The material's own chunks in a scene file.
inline constexpr USHORT BLEND_MTL_BASE_CHUNK = 0x4000;
inline constexpr USHORT BLEND_MTL_SLOT_COUNT_CHUNK = 0x4002;
inline constexpr USHORT BLEND_MTL_GIZMO_SLOTS_CHUNK = 0x4003;
inline constexpr USHORT BLEND_MTL_SLOT_NAMES_CHUNK = 0x4010;
/// One empty chunk BLEND_MTL_SLOT_DISABLED_CHUNK + i per disabled slot i, up to
/// BLEND_MTL_SLOT_DISABLED_LAST_CHUNK.
inline constexpr USHORT BLEND_MTL_SLOT_DISABLED_CHUNK = 0x1000;
inline constexpr USHORT BLEND_MTL_SLOT_DISABLED_LAST_CHUNK = 0x2000;

/// Most slots a material may have: the disabled-slot chunks can name slots 0 to 4096 only, so
/// a larger material could not be saved as it is. A larger count in a file is damage.
inline constexpr int MAX_MTL_SLOTS =
    BLEND_MTL_SLOT_DISABLED_LAST_CHUNK - BLEND_MTL_SLOT_DISABLED_CHUNK + 1;

// Invariants: subMtls, slotEnabled and slotNames have one entry per slot; gizmoNodes and
// gizmoSlots one per gizmo entry. An entry's slot index is -1 (a free entry, reused before
// the tables grow so that reference numbers never shift) or below the slot count.
//
// References: 2i is the sub-material of slot i, 2j + 1 the node of gizmo entry j.
//
// Shade and the colour queries only read what Update built and write only to the shading
// context, so many render threads may shade one material while nobody updates or edits it.
class GizmoBlendMtl : public Mtl,
                      public IGizmoBlendMtlEdit,
                      public IGizmoBlendMtlField,
                      public IGizmoBlendMtlBatch {
public:
    /// Two enabled slots, "Base" and an unnamed one, each with a new default standard
    /// material, and no gizmo entries. An instance made for loading is made the same way:
    /// Load lets go of the two defaults.
    explicit GizmoBlendMtl(BOOL loading = FALSE);
    ~GizmoBlendMtl() override;
    GizmoBlendMtl(const GizmoBlendMtl&) = delete;
    GizmoBlendMtl& operator=(const GizmoBlendMtl&) = delete;

    Class_ID ClassID() override;
    /// "Velorin", from the string table.
    void GetClassName(TSTR& s) override;

    int NumSubs() override { return NumSubMtls(); }
    Animatable* SubAnim(int i) override { return GetSubMtl(i); }
    TSTR SubAnimName(int i) override { return GetSubMtlTVName(i); }

    /// Chunks 0x4000 (base data), 0x4002 (slot count), 0x4010 (slot names), 0x4003 (the slot
    /// index of every gizmo entry), then one empty chunk 0x1000 + i per disabled slot i.
    IOResult Save(ISave* isave) override;
    /// Reads what Save wrote. The slots come back without sub-materials and the entries
    /// without nodes, for the host to refill from the saved references; the two defaults of
    /// a new instance are let go. IO_ERROR for a malformed chunk header, a short count, a
    /// negative one, more than MAX_MTL_SLOTS slots or more entries than the chunk holds.
    /// A disabled-slot chunk before the slot count or beyond it is ignored, and an entry
    /// whose slot index names no slot becomes a free entry.
    IOResult Load(ILoad* iload) override;

    int NumRefs() override;
    RefTargetHandle GetReference(int r) override;
    /// Beyond the last slot or entry the tables grow: slots enabled and unnamed, entries free.
    /// This is how loading restores the references. A target of the wrong kind (a node as a
    /// sub-material, say) is kept out, and so is a slot at or beyond MAX_MTL_SLOTS.
    void SetReference(int r, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    /// A material with the same slots, names and enable flags, its own clones of the
    /// sub-materials, and the same gizmo nodes at the same entries (free entries kept free).
    RefTargetHandle Clone(RemapDir& remap) override;

    /// Updates the sub-materials and gathers one sample per gizmo entry into its slot's list,
    /// unless the samples are still valid at `t`; narrows `valid` by what it read.
    void Update(TimeValue t, Interval& valid) override;
    /// Back to two slots with new default materials and no gizmos; slot 1 keeps its name.
    void Reset() override;
    Interval Validity(TimeValue t) override;
    /// The panel of this material in the material editor `imp` (GizmoMtlDlg), shown at once.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    // Answered from the sub-material of slot mtlNum, else from the first slot that has one
    // (ambient asked with mtlNum and backFace, the others with 0 and FALSE), else black or 0.
    // An mtlNum outside the slots counts as a slot without a sub-material.
    Color GetAmbient(int mtlNum, BOOL backFace) override;
    Color GetDiffuse(int mtlNum, BOOL backFace) override;
    Color GetSpecular(int mtlNum, BOOL backFace) override;
    float GetShininess(int mtlNum, BOOL backFace) override;
    float GetShinStr(int mtlNum, BOOL backFace) override;
    float GetXParency(int mtlNum, BOOL backFace) override;
    /// The first present sub-material's wire size; 0 without any.
    float WireSize(int mtlNum, BOOL backFace) override;

    // The material has no colours of its own to set.
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}

    /// The base (slot 0, when enabled), then every slot from the last to the first whose
    /// gizmos reach the point, mixed over the result by their summed influence capped at 1.
    /// Each sub-material sees the normal as it was on entry. Samples missing for a slot (no
    /// Update since the slot count grew) count as none; without slots the point is black and
    /// opaque.
    void Shade(ShadeContext& sc) override;

    int NumSubMtls() override { return subMtls.Count(); }
    /// Null for an empty slot or one the material does not have.
    Mtl* GetSubMtl(int i) override;
    /// Puts `m` into slot `i`, growing the slots when `i` is beyond them (up to
    /// MAX_MTL_SLOTS; a negative `i` or one beyond that changes nothing). A material the
    /// reference system refuses (one that uses this one) changes nothing either, slots
    /// included. No change notice; the open panel shows the new sub-material.
    void SetSubMtl(int i, Mtl* m) override;
    /// "(1) Base" for a named slot 0, "(2) " for an unnamed slot 1; empty for no such slot.
    TSTR GetSubMtlSlotName(int i) override;

    /// Sets the slot count: new slots enabled, unnamed, each with a new default standard
    /// material; dropped slots let go of their sub-materials and free their gizmo entries.
    /// The same count does nothing; a negative one or one above MAX_MTL_SLOTS is refused.
    /// While the hold is holding, all of it is recorded, so an undo brings back the dropped
    /// slots with their names, flags, sub-materials and gizmos. The open panel follows.
    virtual void SetNumSubMtls(int n);

    /// Ties `node` to slot `slot` in the lowest free entry, or a new one when none is free;
    /// the reference is taken first, so a node the reference system refuses (one that would
    /// refer back to this material) leaves no entry behind. FALSE, with nothing changed, for
    /// a null or refused node or a slot the material does not have. Undoable.
    BOOL AddGizmo(INode* node, int slot);
    /// Frees the `n`-th entry (counting from 0, entries without a node not counted, as the
    /// panel lists them) tied to slot `slot`; nothing for a negative `n` or when the slot has
    /// fewer. Undoable. Sends no notice: the caller does (NotifyChanged).
    void RemoveGizmo(int n, int slot);
    /// What the gizmo pick mode lets through for slot `slot`: a gizmo node at `t` (the filter
    /// the blend map uses) that the slot does not hold yet. Another slot may hold it.
    BOOL AcceptsGizmo(INode* node, int slot, TimeValue t) const;
    /// Tells dependents the material changed; `invalidate` also makes the next Update gather.
    void NotifyChanged(BOOL invalidate);
    /// The sub-material of the lowest slot that has one, or null.
    Mtl* FirstSubMtl() const;
    /// Deletes every sample and every slot list.
    void FreeSamples();

    /// Number of gizmo entries, free ones included.
    int NumGizmoEntries() const { return gizmoNodes.Count(); }
    /// The node of entry `j`; null for a free entry or one the material does not have.
    INode* GetGizmoNode(int j) const;
    /// The slot of entry `j`; -1 for a free entry or one the material does not have.
    int GetGizmoSlot(int j) const;
    /// FALSE for a disabled slot or one the material does not have.
    BOOL SlotEnabled(int i) const override;
    /// Switches slot `i` on or off without a notice, which the caller sends (NotifyChanged
    /// with TRUE); EnableSlot is the edit that sends it.
    void SetSlotEnabledQuietly(int i, BOOL on);
    /// The name of slot `i`; null for an unnamed slot or one the material does not have.
    const TCHAR* GetSlotName(int i) const override;
    /// Names slot `i` (null for no name) without a notice, which the caller sends; NameSlot
    /// is the edit that sends it.
    void SetSlotNameQuietly(int i, const TCHAR* name);
    /// The samples of slot `i` as of the last gathering; empty when there are none.
    GizmoList Samples(int i) const;
    /// Those samples made ready for weighing, gathered with them; empty when there are none.
    const GizmoField& Field(int i) const;

    /// IGizmoBlendMtlEdit under GIZMO_BLEND_MTL_EDIT_INTERFACE, IGizmoBlendMtlField under
    /// GIZMO_BLEND_MTL_FIELD_INTERFACE, IGizmoBlendMtlBatch under
    /// GIZMO_BLEND_MTL_BATCH_INTERFACE.
    void* GetInterface(ULONG id) override;
    TSTR SlotName(int slot) override;
    /// SlotWeight of the slot's samples at each point, eight at a time.
    BOOL EvalSlotWeights(int slot, const Point3* points, int count, float* weights) override;
    /// Shade of each context, every slot's weights taken eight points at a time first.
    void ShadePoints(ShadeContext* const* contexts, int count) override;
    // The edits of the panel and its set-number dialog, each with the panel's notice.
    GizmoPickResult PickGizmo(int slot, INode* node, TimeValue t) override;
    BOOL SetSlotCount(int count) override;
    BOOL NameSlot(int slot, const TCHAR* name) override;
    BOOL EnableSlot(int slot, BOOL enabled) override;
    int NumSlotGizmos(int slot) const override;
    INode* GetSlotGizmo(int slot, int n) const override;

    /// The open editor panel of this material; null while none is open. Not owned.
    GizmoMtlDlg* paramDlg = nullptr;
    /// The slot the panel shows in its first row; the panel keeps it in range.
    int firstRow = 0;

private:
    class SlotCountRestore;
    class EntrySlotRestore;

    // References alternate: slot i's sub-material at 2i, gizmo entry j's node at 2j + 1.
    static constexpr int SubMtlRef(int slot) { return 2 * slot; }
    static constexpr int GizmoRef(int entry) { return 2 * entry + 1; }
    /// The slot index of a free gizmo entry.
    static constexpr int FREE_ENTRY = -1;

    struct NoSlots {};
    /// No slots and no entries: what Clone fills in.
    explicit GizmoBlendMtl(NoSlots);

    /// Grows the slot tables to `n` slots, the new ones enabled, unnamed and empty.
    void GrowSlots(int n);
    /// Cuts the slot tables to `n` slots; the slots dropped must hold nothing.
    void TrimSlots(int n);
    /// Lets go of every sub-material; the slots stay, empty.
    void ReleaseSubMtls();
    /// Grows the entry tables to `n` entries, the new ones free.
    void GrowEntries(int n);
    /// Sets the slot count of the tables alone (grown slots enabled, unnamed and empty).
    void ResizeSlots(int n);
    /// Ties entry `j` to `slot` (FREE_ENTRY frees it), recorded while the hold is holding.
    void SetEntrySlot(int j, int slot);
    /// After an undo or redo changed the tables: the next Update gathers, dependents hear of
    /// it, and the open panel shows it.
    void TablesRestored();
    /// The open panel reloads, unless it is handling a message of its own.
    void ReloadPanel();
    /// `query` of slot mtlNum's sub-material, else of FirstSubMtl() (asked with mtlNum and
    /// backFace when `passOn`, else with 0 and FALSE), else `none`.
    template <class R>
    R AskSubMtl(R (Mtl::*query)(int, BOOL), int mtlNum, BOOL backFace, bool passOn, R none) const;
    /// Shade past the world point: `weightOf(i)` gives slot i's SlotWeight at it.
    template <class SlotWeightOf>
    void ShadeWith(ShadeContext& sc, SlotWeightOf weightOf);
    IOResult LoadSlotCount(ILoad* iload);
    IOResult LoadGizmoSlots(ILoad* iload);

    Interval ivalid;
    Tab<Mtl*> subMtls;
    Tab<INode*> gizmoNodes;
    Tab<int> gizmoSlots;
    Tab<int> slotEnabled;
    NameTab slotNames;
    Tab<Tab<GizmoSample*>*> slotSamples;
    /// One field a list of slotSamples, over its records.
    std::vector<GizmoField> slotFields;
};
