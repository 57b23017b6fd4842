// The gizmo blend map: a base and a gizmo colour or map, mixed at each shading point by the
// summed influence of the picked gizmo nodes, then passed through the map's output stage.
#pragma once

#include "api/velorin_batch.h"
#include "api/velorin_field.h"
#include "api/velorin_interfaces.h"
#include "api/velorin_params.h"
#include "host/core/param_block.h"
#include "host/core/tab.h"
#include "host/shading/texmap.h"
#include "host/shading/texture_output.h"
#include "influence/gizmo_weight.h"

class INode;
class GizmoMapDlg;

/// References: the block, the two sub-maps, the output stage, then one per gizmo slot.
inline constexpr int BLEND_MAP_PBLOCK_REF = 0;
inline constexpr int BLEND_MAP_SUBTEX_REF = 1;
inline constexpr int BLEND_MAP_TEXOUT_REF = 3;
inline constexpr int BLEND_MAP_GIZMO_REF = 4;

/// Parameters of the map's block, and the indices of `colors` and of the sub-maps: 0 is the
/// base side, 1 the gizmo side.
inline constexpr int BLEND_MAP_BASE_COLOR = 0;
inline constexpr int BLEND_MAP_GIZMO_COLOR = 1;

/// The map's own chunks in a scene file.
inline constexpr USHORT BLEND_MAP_BASE_CHUNK = 0x4000;
inline constexpr USHORT BLEND_MAP_SLOTS_CHUNK = 0x4003;

/// Update builds everything the evaluations read; they write only to the shading context, so
/// many render threads may evaluate one map while nobody updates or edits it.
class GizmoBlendMap : public Texmap,
                      public IGizmoBlendMapEdit,
                      public IGizmoBlendMapField,
                      public IGizmoBlendMapBatch,
                      public IVelorinParams {
public:
    /// Empty references, then Reset: black base, white gizmo colour, a default output stage.
    GizmoBlendMap();
    ~GizmoBlendMap() override;
    GizmoBlendMap(const GizmoBlendMap&) = delete;
    GizmoBlendMap& operator=(const GizmoBlendMap&) = delete;

    Class_ID ClassID() override;
    /// "VelorinMap", from the string table.
    void GetClassName(TSTR& s) override;

    int NumRefs() override { return BLEND_MAP_GIZMO_REF + gizmoNodes.Count(); }
    RefTargetHandle GetReference(int i) override;
    /// Gizmo references beyond the last slot grow the slot list, the new slots empty: this is
    /// how loading restores the slots. A target of the wrong kind for its reference is kept
    /// out, so a damaged scene file cannot make the map read a node as its block; so is a slot
    /// at or beyond MAX_GIZMO_SLOTS.
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    /// A map with its own copies of the block, sub-maps and output stage, referring to the
    /// same gizmo nodes at the same slots.
    RefTargetHandle Clone(RemapDir& remap) override;

    int NumSubs() override { return 4; }
    Animatable* SubAnim(int i) override;
    TSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i >= 0 && i < 4 ? i : -1; }

    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* m) override;
    /// "Color 1" and "Color 2"; empty for any other index.
    TSTR GetSubTexmapSlotName(int i) override;

    ULONG LocalRequirements(int) override { return MTLREQ_XYZ; }
    /// The map's panel in the material editor (see GizmoMapDlg), kept as paramDlg.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;
    void SetOutputLevel(TimeValue t, float v) override;

    void Reset() override;
    void Update(TimeValue t, Interval& valid) override;
    Interval Validity(TimeValue t) override;
    AColor EvalColor(ShadeContext& sc) override;
    float EvalMono(ShadeContext& sc) override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    /// Chunk 0x4000 with the base data, then 0x4003 with the number of gizmo slots.
    IOResult Save(ISave* isave) override;
    /// Reads what Save wrote; the slots come back empty, for the host to refill from the saved
    /// references. A slot chunk that is short, negative or above MAX_GIZMO_SLOTS, and a
    /// malformed chunk header, are IO_ERROR.
    IOResult Load(ILoad* iload) override;

    /// The output stage every result passes through; null only in a map read from a damaged
    /// file.
    TextureOutput* GetTextureOutput() const { return texout; }
    /// Sets colour `i` (0 base, any other the gizmo side) and its block parameter at `t`.
    void SetColor(int i, const Color& c, TimeValue t);
    /// Colour `i` (0 base, any other the gizmo side) as the evaluations use it.
    Color GetColor(int i) const { return colors[i != 0 ? 1 : 0]; }
    /// Exchanges the base and gizmo sides: colours, sub-maps and the colours' animation.
    void SwapColorsAndMaps();
    /// Tells dependents the map changed; `invalidate` also makes the next Update rebuild.
    void NotifyChanged(BOOL invalidate);

    /// Adds a picked node in the first empty slot, or in a new one when none is empty.
    /// Refuses (FALSE, nothing changed) what the pick filter refuses: a node that is not a
    /// gizmo at `t` (see IsGizmoNode) or that is in a slot already; and a node for which a new
    /// slot would be one more than MAX_GIZMO_SLOTS.
    BOOL AddGizmo(INode* node, TimeValue t);
    /// Empties the `k`-th occupied slot, counting occupied slots only; any other k removes
    /// nothing. Slots stay, so the other gizmos keep their reference numbers.
    void RemoveGizmo(int k);
    /// Number of gizmo slots, empty ones included.
    int NumGizmoSlots() const { return gizmoNodes.Count(); }
    /// The node in `slot`; null for an empty slot or one the map does not have.
    INode* GetGizmoNode(int slot) const;
    /// The records of the occupied slots, in slot order, as of the last rebuild.
    GizmoList Samples() const { return samples; }
    /// Those records made ready for weighing, rebuilt with them.
    const GizmoField& Field() const { return field; }

    /// IGizmoBlendMapEdit under GIZMO_BLEND_MAP_EDIT_INTERFACE, IGizmoBlendMapField under
    /// GIZMO_BLEND_MAP_FIELD_INTERFACE, IGizmoBlendMapBatch under
    /// GIZMO_BLEND_MAP_BATCH_INTERFACE, IVelorinParams under VELORIN_PARAMS_INTERFACE.
    void* GetInterface(ULONG id) override;
    /// TotalWeight of the samples at each point, eight at a time.
    void EvalWeights(const Point3* points, int count, float* weights) override;
    /// The three evaluations of each context, their weights taken eight points at a time.
    void EvalPoints(ShadeContext* const* contexts, int count, AColor* colors, float* monos,
                    Point3* bumps) override;
    /// AddGizmo, telling why a node was refused (GIZMO_PICK_FULL for want of a slot).
    GizmoPickResult PickGizmo(INode* node, TimeValue t) override;
    int NumPickedGizmos() const override;
    INode* GetPickedGizmo(int k) const override;

    /// The two colours of the block.
    int NumParamInfos() override { return 2; }
    BOOL GetParamInfo(int index, ParamInfo& info) override;
    /// None: Update clamps the colours into range, which a colour swatch keeps them in anyway.
    std::vector<ParamNote> CheckSettings() override { return {}; }

    /// The open editor panel of this map; null while none is open. Not owned.
    GizmoMapDlg* paramDlg = nullptr;

private:
    /// The panel shows the map again at its next paint, unless the change is its own.
    void InvalidatePanel();
    /// The shading point in world space, with the map's G-buffer id passed on.
    Point3 WorldPoint(ShadeContext& sc) const;
    // The three evaluations past their weights: w at the point, and (for the bump without a
    // "Color 2" sub-map) the weights one hundredth of a unit back along each world axis.
    AColor MixColor(ShadeContext& sc, float w);
    float MixMono(ShadeContext& sc, float w);
    Point3 Bump(ShadeContext& sc, float w, const Point3& behind);
    /// Whether the bump needs the weights behind the point.
    bool BumpFollowsWeight() const { return !subTex[1]; }
    void FreeSamples();
    /// Gives the map `count` slots, all empty, letting go of the nodes it held.
    void ClearSlots(int count);
    /// The lowest empty slot, or -1 when every slot holds a node.
    int FirstFreeSlot();
    /// Whether a slot holds `node`.
    bool HoldsGizmo(INode* node) const;
    IOResult LoadSlotCount(ILoad* iload);

    Color colors[2];
    IParamBlock* pblock = nullptr;
    Texmap* subTex[2] = {nullptr, nullptr};
    TextureOutput* texout = nullptr;
    Interval ivalid;
    Tab<INode*> gizmoNodes;
    // No slot below this one is empty, so that adding many gizmos never walks the slots
    // filled before.
    int firstFree = 0;
    Tab<GizmoSample*> samples;
    GizmoField field;
};
