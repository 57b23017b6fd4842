#include "map/gizmo_blend_map.h"

#include <algorithm>

#include "api/class_ids.h"
#include "gizmos/gizmo_node.h"
#include "gizmos/sample_gizmo.h"
#include "host/core/animate.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"
#include "host/scene/inode.h"
#include "map/gizmo_map_dlg.h"
#include "resources/get_string.h"
#include "resources/resource_ids.h"

#include <vector>

namespace {

const ParamBlockDescID COLOR_LAYOUT[] = {
    {TYPE_RGBA, nullptr, TRUE, BLEND_MAP_BASE_COLOR},
    {TYPE_RGBA, nullptr, TRUE, BLEND_MAP_GIZMO_COLOR},
};
constexpr int COLOR_PARAMS = 2;

/// The base side for 0, the gizmo side for anything else.
int Side(int i) {
    return i != 0 ? 1 : 0;
}

} // namespace

GizmoBlendMap::GizmoBlendMap() {
    Reset();
}

GizmoBlendMap::~GizmoBlendMap() {
    // A panel still open shows nothing from now on, rather than a freed map.
    if (paramDlg) paramDlg->MapDeleted();
    DeleteAllRefsFromMe();
    FreeSamples();
}

Class_ID GizmoBlendMap::ClassID() {
    return GIZMO_BLEND_MAP_CLASS_ID;
}

void GizmoBlendMap::GetClassName(TSTR& s) {
    s = GetString(IDS_MAP_CLASS_NAME);
}

RefTargetHandle GizmoBlendMap::GetReference(int i) {
    switch (i) {
    case BLEND_MAP_PBLOCK_REF:
        return pblock;
    case BLEND_MAP_SUBTEX_REF:
    case BLEND_MAP_SUBTEX_REF + 1:
        return subTex[i - BLEND_MAP_SUBTEX_REF];
    case BLEND_MAP_TEXOUT_REF:
        return texout;
    default:
        return GetGizmoNode(i - BLEND_MAP_GIZMO_REF);
    }
}

void GizmoBlendMap::SetReference(int i, RefTargetHandle target) {
    // Whatever a reference holds feeds Update, so any change makes the next one rebuild.
    ivalid.SetEmpty();
    switch (i) {
    case BLEND_MAP_PBLOCK_REF:
        pblock = dynamic_cast<IParamBlock*>(target);
        break;
    case BLEND_MAP_SUBTEX_REF:
    case BLEND_MAP_SUBTEX_REF + 1:
        subTex[i - BLEND_MAP_SUBTEX_REF] = dynamic_cast<Texmap*>(target);
        break;
    case BLEND_MAP_TEXOUT_REF:
        texout = dynamic_cast<TextureOutput*>(target);
        break;
    default:
        if (i < BLEND_MAP_GIZMO_REF) break;
        int slot = i - BLEND_MAP_GIZMO_REF;
        if (slot >= MAX_GIZMO_SLOTS) break;
        if (slot >= gizmoNodes.Count()) gizmoNodes.SetCount(slot + 1);
        gizmoNodes[slot] = dynamic_cast<INode*>(target);
        if (!gizmoNodes[slot]) firstFree = std::min(firstFree, slot);
        break;
    }
    // An undo or redo, and a program picking through the published interface, set references
    // without a word to the panel: it shows them at its next paint.
    InvalidatePanel();
}

RefResult GizmoBlendMap::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID& partID,
                                          RefMessage message) {
    switch (message) {
    case REFMSG_TARGET_DELETED:
        ivalid.SetEmpty();
        // The host takes the reference away right after this message; the slot only has to
        // stop naming the node.
        for (int slot = 0; slot < gizmoNodes.Count(); ++slot) {
            if (!gizmoNodes[slot] || static_cast<ReferenceTarget*>(gizmoNodes[slot]) != hTarget)
                continue;
            gizmoNodes[slot] = nullptr;
            firstFree = std::min(firstFree, slot);
        }
        InvalidatePanel();
        break;
    case REFMSG_CHANGE:
        ivalid.SetEmpty();
        // The output stage's page shows its own changes.
        if (hTarget != texout) InvalidatePanel();
        break;
    case REFMSG_NODE_NAMECHANGE:
        // The gizmo list shows node names.
        if (paramDlg && !paramDlg->IsActive()) paramDlg->ReloadDialog();
        break;
    case REFMSG_GET_PARAM_NAME: {
        GetParamNameQuery& query = ParamNameQueryOf(partID);
        if (query.index == 0 || query.index == 1)
            query.name = GetString(IDS_BASE_COLOR + query.index);
        return REF_STOP;
    }
    case REFMSG_GET_PARAM_DIM: {
        GetParamDimQuery& query = ParamDimQueryOf(partID);
        if (query.index == 0 || query.index == 1) query.dim = stdColor255Dim;
        return REF_STOP;
    }
    default:
        break;
    }
    return REF_SUCCEED;
}

RefTargetHandle GizmoBlendMap::Clone(RemapDir& remap) {
    auto* m = new GizmoBlendMap;
    static_cast<MtlBase&>(*m) = *this;
    m->ReplaceReference(BLEND_MAP_TEXOUT_REF, remap.CloneRef(texout));
    m->ReplaceReference(BLEND_MAP_PBLOCK_REF, remap.CloneRef(pblock));
    m->colors[0] = colors[0];
    m->colors[1] = colors[1];
    for (int i = 0; i < 2; ++i)
        if (subTex[i]) m->ReplaceReference(BLEND_MAP_SUBTEX_REF + i, remap.CloneRef(subTex[i]));
    m->gizmoNodes.SetCount(gizmoNodes.Count());
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot)
        if (gizmoNodes[slot]) m->ReplaceReference(BLEND_MAP_GIZMO_REF + slot, gizmoNodes[slot]);
    m->ivalid.SetEmpty();
    BaseClone(this, m, remap);
    return m;
}

Animatable* GizmoBlendMap::SubAnim(int i) {
    return i >= 0 && i < NumSubs() ? GetReference(i) : nullptr;
}

TSTR GizmoBlendMap::SubAnimName(int i) {
    switch (i) {
    case 0:
        return TSTR(GetString(IDS_MAP_PARAMETERS));
    case 1:
    case 2:
        return GetSubTexmapTVName(i - 1);
    case 3:
        return TSTR(GetString(IDS_MAP_OUTPUT));
    default:
        return TSTR();
    }
}

Texmap* GizmoBlendMap::GetSubTexmap(int i) {
    return i == 0 || i == 1 ? subTex[i] : nullptr;
}

void GizmoBlendMap::SetSubTexmap(int i, Texmap* m) {
    if (i != 0 && i != 1) return;
    ReplaceReference(BLEND_MAP_SUBTEX_REF + i, m);
    // Also after a drop on a sub-map button, which the panel does not see.
    if (paramDlg) paramDlg->UpdateMapNamesAndGizmos();
}

ParamDlg* GizmoBlendMap::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    auto* dlg = new GizmoMapDlg(hwMtlEdit, imp, this);
    dlg->RefreshPanel();
    paramDlg = dlg;
    return dlg;
}

void GizmoBlendMap::InvalidatePanel() {
    if (paramDlg && !paramDlg->IsActive()) paramDlg->Invalidate();
}

TSTR GizmoBlendMap::GetSubTexmapSlotName(int i) {
    return i == 0 ? TSTR("Color 1") : i == 1 ? TSTR("Color 2") : TSTR();
}

void GizmoBlendMap::SetOutputLevel(TimeValue t, float v) {
    if (texout) texout->SetOutputLevel(t, v);
}

void GizmoBlendMap::Reset() {
    if (texout)
        texout->Reset();
    else
        ReplaceReference(BLEND_MAP_TEXOUT_REF, GetNewDefaultTextureOutput());
    ReplaceReference(BLEND_MAP_PBLOCK_REF, CreateParameterBlock(COLOR_LAYOUT, COLOR_PARAMS, 0));
    ivalid.SetEmpty();
    DeleteReference(BLEND_MAP_SUBTEX_REF);
    DeleteReference(BLEND_MAP_SUBTEX_REF + 1);
    ClearSlots(0);
    // The default colours are where a map starts, not an animation of it.
    AnimateSuspend constants;
    SetColor(0, Color(0.0f, 0.0f, 0.0f), 0);
    SetColor(1, Color(1.0f, 1.0f, 1.0f), 0);
}

void GizmoBlendMap::ClearSlots(int count) {
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot)
        DeleteReference(BLEND_MAP_GIZMO_REF + slot);
    gizmoNodes.SetCount(0);
    gizmoNodes.SetCount(count);
    firstFree = 0;
}

void GizmoBlendMap::SetColor(int i, const Color& c, TimeValue t) {
    colors[Side(i)] = c;
    if (pblock) pblock->SetValue(Side(i), t, c);
}

void GizmoBlendMap::SwapColorsAndMaps() {
    std::swap(colors[0], colors[1]);
    Texmap* base = subTex[0];
    Texmap* gizmo = subTex[1];
    // Neither map is let go of on the way: each moves to the other reference.
    ReplaceReference(BLEND_MAP_SUBTEX_REF, gizmo, FALSE);
    ReplaceReference(BLEND_MAP_SUBTEX_REF + 1, base, FALSE);
    if (pblock) pblock->SwapControllers(0, 1);
}

void GizmoBlendMap::NotifyChanged(BOOL invalidate) {
    if (invalidate) ivalid.SetEmpty();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

int GizmoBlendMap::FirstFreeSlot() {
    while (firstFree < gizmoNodes.Count() && gizmoNodes[firstFree]) ++firstFree;
    return firstFree < gizmoNodes.Count() ? firstFree : -1;
}

bool GizmoBlendMap::HoldsGizmo(INode* node) const {
    // The map refers to nodes through its slots only: a node the host has no record of the
    // map referring to is in none, which answers the common case without a walk over them.
    if (NumRefsTo(node) == 0) return false;
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot)
        if (gizmoNodes[slot] == node) return true;
    return false;
}

BOOL GizmoBlendMap::AddGizmo(INode* node, TimeValue t) {
    if (!IsGizmoNode(node, t) || HoldsGizmo(node)) return FALSE;
    int free = FirstFreeSlot();
    const bool grew = free < 0;
    if (grew && gizmoNodes.Count() >= MAX_GIZMO_SLOTS) return FALSE;
    if (grew) {
        free = gizmoNodes.Count();
        gizmoNodes.SetCount(free + 1);
    }
    if (ReplaceReference(BLEND_MAP_GIZMO_REF + free, node) != REF_SUCCEED) {
        // The node reaches back to this map; a slot added for it goes again.
        if (grew) gizmoNodes.SetCount(free);
        return FALSE;
    }
    NotifyChanged(TRUE);
    return TRUE;
}

void* GizmoBlendMap::GetInterface(ULONG id) {
    if (id == GIZMO_BLEND_MAP_EDIT_INTERFACE) return static_cast<IGizmoBlendMapEdit*>(this);
    if (id == GIZMO_BLEND_MAP_FIELD_INTERFACE) return static_cast<IGizmoBlendMapField*>(this);
    if (id == GIZMO_BLEND_MAP_BATCH_INTERFACE) return static_cast<IGizmoBlendMapBatch*>(this);
    if (id == VELORIN_PARAMS_INTERFACE) return static_cast<IVelorinParams*>(this);
    return Texmap::GetInterface(id);
}

void GizmoBlendMap::EvalWeights(const Point3* points, int count, float* weights) {
    if (count <= 0) return;
    TotalWeights(field, {points, std::size_t(count)}, {weights, std::size_t(count)});
}

BOOL GizmoBlendMap::GetParamInfo(int index, ParamInfo& info) {
    if (index < 0 || index >= COLOR_PARAMS) return FALSE;
    info = ParamInfo{};
    info.key = GetString(IDS_BASE_COLOR + index);
    info.meaning = GetString(IDS_MEANS_BASE_COLOR + index);
    info.kind = PARAM_VALUE_COLOR;
    info.uiMax = 1.0f;
    // Update clamps each component.
    info.useMin = 0.0f;
    info.useMax = 1.0f;
    return TRUE;
}

GizmoPickResult GizmoBlendMap::PickGizmo(INode* node, TimeValue t) {
    if (!IsGizmoNode(node, t)) return GIZMO_PICK_NOT_A_GIZMO;
    if (HoldsGizmo(node)) return GIZMO_PICK_ALREADY_PICKED;
    if (gizmoNodes.Count() >= MAX_GIZMO_SLOTS && FirstFreeSlot() < 0) return GIZMO_PICK_FULL;
    return AddGizmo(node, t) ? GIZMO_PICK_ACCEPTED : GIZMO_PICK_REFUSED;
}

int GizmoBlendMap::NumPickedGizmos() const {
    int count = 0;
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot)
        if (gizmoNodes[slot]) ++count;
    return count;
}

INode* GizmoBlendMap::GetPickedGizmo(int k) const {
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot)
        if (gizmoNodes[slot] && k-- == 0) return gizmoNodes[slot];
    return nullptr;
}

void GizmoBlendMap::RemoveGizmo(int k) {
    if (k < 0) return;
    for (int slot = 0; slot < gizmoNodes.Count(); ++slot) {
        if (!gizmoNodes[slot]) continue;
        if (k-- == 0) {
            ReplaceReference(BLEND_MAP_GIZMO_REF + slot, nullptr);
            return;
        }
    }
}

INode* GizmoBlendMap::GetGizmoNode(int slot) const {
    return slot >= 0 && slot < gizmoNodes.Count() ? gizmoNodes[slot] : nullptr;
}

void GizmoBlendMap::FreeSamples() {
    field = GizmoField();
    for (GizmoSample* s : samples) delete s;
    samples.ZeroCount();
}

void GizmoBlendMap::Update(TimeValue t, Interval& valid) {
    if (!ivalid.InInterval(t)) {
        ivalid = FOREVER;
        if (texout) texout->Update(t, ivalid);
        if (pblock)
            for (int i = 0; i < 2; ++i) {
                pblock->GetValue(i, t, colors[i], ivalid);
                colors[i].ClampMinMax();
            }
        for (Texmap* sub : subTex)
            if (sub) sub->Update(t, ivalid);
        FreeSamples();
        for (INode* node : gizmoNodes) {
            if (!node) continue;
            auto* record = new GizmoSample(SampleGizmo(node, t, ivalid));
            samples.Append(1, &record);
        }
        field = GizmoField(samples);
    }
    valid &= ivalid;
}

Interval GizmoBlendMap::Validity(TimeValue t) {
    Interval scratch = NEVER;
    Update(t, scratch);
    return ivalid;
}

Point3 GizmoBlendMap::WorldPoint(ShadeContext& sc) const {
    Point3 P = sc.PointTo(sc.P(), REF_WORLD);
    if (gbufID != 0) sc.SetGBufferID(static_cast<int>(gbufID));
    return P;
}

AColor GizmoBlendMap::EvalColor(ShadeContext& sc) {
    return MixColor(sc, TotalWeight(field, WorldPoint(sc)));
}

AColor GizmoBlendMap::MixColor(ShadeContext& sc, float w) {
    AColor c1 = subTex[0] ? subTex[0]->EvalColor(sc) : AColor(colors[0], 1.0f);
    AColor c2 = subTex[1] ? subTex[1]->EvalColor(sc) : AColor(colors[1], 1.0f);
    const float u = 1.0f - w;
    AColor mixed(w * c2.r + u * c1.r, w * c2.g + u * c1.g, w * c2.b + u * c1.b,
                 w * c2.a + u * c1.a);
    return texout ? texout->Filter(mixed) : mixed;
}

namespace {

// The plain mean of the three components, not a luminance weighting.
float Mean(const Color& c) {
    return (c.b + c.g + c.r) * 0.33333334f;
}

// The steps one hundredth of a unit back along each world axis, to the points where the bump
// compares the weight with the point's.
constexpr Point3 BEHIND[3] = {{0.01f, 0.0f, 0.0f}, {0.0f, 0.01f, 0.0f}, {0.0f, 0.0f, 0.01f}};

} // namespace

float GizmoBlendMap::EvalMono(ShadeContext& sc) {
    return MixMono(sc, TotalWeight(field, WorldPoint(sc)));
}

float GizmoBlendMap::MixMono(ShadeContext& sc, float w) {
    float m1 = subTex[0] ? subTex[0]->EvalMono(sc) : Mean(colors[0]);
    float m2 = subTex[1] ? subTex[1]->EvalMono(sc) : Mean(colors[1]);
    float mixed = (1.0f - w) * m1 + m2 * w;
    return texout ? texout->Filter(mixed) : mixed;
}

Point3 GizmoBlendMap::EvalNormalPerturb(ShadeContext& sc) {
    const Point3 P = WorldPoint(sc);
    Point3 behind;
    if (BumpFollowsWeight())
        for (int a = 0; a < 3; ++a) behind[a] = TotalWeight(field, P - BEHIND[a]);
    return Bump(sc, TotalWeight(field, P), behind);
}

Point3 GizmoBlendMap::Bump(ShadeContext& sc, float w, const Point3& behind) {
    Point3 g;
    if (subTex[1]) {
        g = w * subTex[1]->EvalNormalPerturb(sc);
    } else {
        // One-sided differences along the world axes: about the negative gradient of the
        // weight, so the bump rises into the gizmos.
        for (int a = 0; a < 3; ++a) g[a] = (behind[a] - w) * 100.0f;
    }
    if (subTex[0]) g = g + (1.0f - w) * subTex[0]->EvalNormalPerturb(sc);
    return texout ? texout->Filter(g) : g;
}

void GizmoBlendMap::EvalPoints(ShadeContext* const* contexts, int count, AColor* colors,
                               float* monos, Point3* bumps) {
    if (count <= 0) return;
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = WorldPoint(*contexts[i]);
    std::vector<float> w(n);
    TotalWeights(field, points, w);
    std::vector<Point3> behind(n);
    if (BumpFollowsWeight()) {
        std::vector<Point3> back(n);
        std::vector<float> wBack(n);
        for (int a = 0; a < 3; ++a) {
            for (std::size_t i = 0; i < n; ++i) back[i] = points[i] - BEHIND[a];
            TotalWeights(field, back, wBack);
            for (std::size_t i = 0; i < n; ++i) behind[i][a] = wBack[i];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        ShadeContext& sc = *contexts[i];
        colors[i] = MixColor(sc, w[i]);
        monos[i] = MixMono(sc, w[i]);
        bumps[i] = Bump(sc, w[i], behind[i]);
    }
}
