#include "gizmos/gizmo_blocks.h"

#include "host/core/animate.h"
#include "host/core/param_dimension.h"
#include "resources/resource_ids.h"

#include <array>
#include <cstddef>

namespace {

constexpr float NO_LIMIT = 1e10f;

constexpr GizmoParamInfo SizeRow(int nameId, GizmoControl control) {
    return {TYPE_FLOAT, TRUE, 0.0f, 0.0f, NO_LIMIT, control, nameId, GIZMO_DIM_WORLD};
}

// The shared tail without its names, which differ per shape.
constexpr GizmoParamInfo TAIL[TAIL_COUNT] = {
    /* Intensity, percent */ {TYPE_FLOAT, TRUE, 100.0f, 0.0f, 100.0f, GIZMO_FLOAT_SPINNER, 0,
                              GIZMO_DIM_DEFAULT},
    /* Shell switch */ {TYPE_INT, FALSE, 0.0f, 0.0f, 1.0f, GIZMO_CHECK_BOX, 0, GIZMO_DIM_DEFAULT},
    /* Bias */ {TYPE_FLOAT, TRUE, 0.5f, 0.0f, 1.0f, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_DEFAULT},
    /* Noise type: None, Regular, Fractal, Turbulence */
    {TYPE_INT, FALSE, 0.0f, 0.0f, 3.0f, GIZMO_RADIO, 0, GIZMO_DIM_DEFAULT},
    /* Levels */ {TYPE_FLOAT, TRUE, 3.0f, 0.0f, 15.0f, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_DEFAULT},
    /* Phase */
    {TYPE_FLOAT, TRUE, 0.0f, 0.0f, NO_LIMIT, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_DEFAULT},
    /* Size, world units */
    {TYPE_FLOAT, TRUE, 5.0f, 0.0f, NO_LIMIT, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_WORLD},
    /* Threshold mode: Clamp, Scale */
    {TYPE_INT, FALSE, 0.0f, 0.0f, 1.0f, GIZMO_RADIO, 0, GIZMO_DIM_DEFAULT},
    /* High */ {TYPE_FLOAT, TRUE, 1.0f, 0.0f, 1.0f, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_DEFAULT},
    /* Low */ {TYPE_FLOAT, TRUE, 0.0f, 0.0f, 1.0f, GIZMO_FLOAT_SPINNER, 0, GIZMO_DIM_DEFAULT},
    /* Noise space: World, Gizmo */
    {TYPE_INT, FALSE, 0.0f, 0.0f, 1.0f, GIZMO_RADIO, 0, GIZMO_DIM_DEFAULT},
};

template <size_t HEAD>
struct Layout {
    std::array<GizmoParamInfo, HEAD + TAIL_COUNT> rows;
    std::array<ParamBlockDescID, HEAD + TAIL_COUNT> desc;
    int genericNameId;
};

// A shape's table: its own size rows, then the shared tail named with `tailNames`.
template <size_t HEAD>
constexpr Layout<HEAD> MakeLayout(const GizmoParamInfo (&head)[HEAD],
                                  const int (&tailNames)[TAIL_COUNT], int genericNameId) {
    Layout<HEAD> layout{};
    for (size_t i = 0; i < HEAD; ++i) layout.rows[i] = head[i];
    for (size_t i = 0; i < TAIL_COUNT; ++i) {
        layout.rows[HEAD + i] = TAIL[i];
        layout.rows[HEAD + i].nameId = tailNames[i];
    }
    for (size_t i = 0; i < layout.rows.size(); ++i)
        layout.desc[i] = {layout.rows[i].type, nullptr, layout.rows[i].animatable,
                          static_cast<DWORD>(i)};
    layout.genericNameId = genericNameId;
    return layout;
}

// Tail name ids in tail order: Intensity, Shell, Bias, Noise type, Levels, Phase, Size,
// Threshold mode, High, Low, Noise space. The integer switches carry the generic id.
constexpr auto BOX = MakeLayout<BOX_TAIL>(
    {
        SizeRow(IDS_BOX_LENGTH, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_BOX_WIDTH, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_BOX_HEIGHT, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_BOX_FALLOFF_RADIUS, GIZMO_FLOAT_SPINNER),
    },
    {IDS_BOX_INTENSITY, IDS_BOX_PARAMETER, IDS_BOX_BIAS, IDS_BOX_PARAMETER, IDS_BOX_LEVELS,
     IDS_BOX_PHASE, IDS_BOX_SIZE, IDS_BOX_PARAMETER, IDS_BOX_HIGH, IDS_BOX_LOW, IDS_BOX_PARAMETER},
    IDS_BOX_PARAMETER);

constexpr auto CYLINDER = MakeLayout<CYL_TAIL>(
    {
        SizeRow(IDS_CYL_RADIUS, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_CYL_HEIGHT, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_CYL_FALLOFF_RADIUS, GIZMO_WORLD_SPINNER),
    },
    {IDS_CYL_INTENSITY, IDS_CYL_PARAMETER, IDS_CYL_BIAS, IDS_CYL_PARAMETER, IDS_CYL_LEVELS,
     IDS_CYL_PHASE, IDS_CYL_SIZE, IDS_CYL_PARAMETER, IDS_CYL_HIGH, IDS_CYL_LOW, IDS_CYL_PARAMETER},
    IDS_CYL_PARAMETER);

constexpr auto SPHERE = MakeLayout<SPHERE_TAIL>(
    {
        SizeRow(IDS_SPHERE_START_RADIUS, GIZMO_WORLD_SPINNER),
        SizeRow(IDS_SPHERE_END_RADIUS, GIZMO_WORLD_SPINNER),
    },
    {IDS_SPHERE_INTENSITY, IDS_SPHERE_PARAMETER, IDS_SPHERE_BIAS, IDS_SPHERE_PARAMETER,
     IDS_SPHERE_LEVELS, IDS_SPHERE_PHASE, IDS_SPHERE_SIZE, IDS_SPHERE_PARAMETER, IDS_SPHERE_HIGH,
     IDS_SPHERE_LOW, IDS_SPHERE_PARAMETER},
    IDS_SPHERE_PARAMETER);

static_assert(BOX.rows.size() == BOX_NUM_PARAMS && BOX_NUM_PARAMS == 15);
static_assert(CYLINDER.rows.size() == CYL_NUM_PARAMS && CYL_NUM_PARAMS == 14);
static_assert(SPHERE.rows.size() == SPHERE_NUM_PARAMS && SPHERE_NUM_PARAMS == 13);

// One shape's table seen without its size.
struct LayoutView {
    const GizmoParamInfo* rows;
    const ParamBlockDescID* desc;
    int count;
    int tailStart;
    int genericNameId;
};

template <size_t HEAD>
constexpr LayoutView View(const Layout<HEAD>& layout) {
    return {layout.rows.data(), layout.desc.data(), static_cast<int>(layout.rows.size()),
            static_cast<int>(HEAD), layout.genericNameId};
}

LayoutView ViewOf(GizmoKind kind) {
    switch (kind) {
    case GizmoKind::Box:
        return View(BOX);
    case GizmoKind::Cylinder:
        return View(CYLINDER);
    case GizmoKind::Sphere:
        break;
    }
    return View(SPHERE);
}

} // namespace

int GizmoNumParams(GizmoKind kind) {
    return ViewOf(kind).count;
}

int GizmoTailStart(GizmoKind kind) {
    return ViewOf(kind).tailStart;
}

const GizmoParamInfo* GetGizmoParamInfo(GizmoKind kind, int index) {
    LayoutView view = ViewOf(kind);
    return index >= 0 && index < view.count ? &view.rows[index] : nullptr;
}

const ParamBlockDescID* GizmoBlockDesc(GizmoKind kind) {
    return ViewOf(kind).desc;
}

IParamBlock* CreateGizmoBlock(GizmoKind kind) {
    LayoutView view = ViewOf(kind);
    IParamBlock* pb = CreateParameterBlock(view.desc, view.count, 0);
    if (!pb) return nullptr;
    // Defaults are where a gizmo starts, not an animation of it.
    AnimateSuspend constants;
    for (int i = view.tailStart; i < view.count; ++i) {
        const GizmoParamInfo& row = view.rows[i];
        if (row.type == TYPE_INT)
            pb->SetValue(i, 0, static_cast<int>(row.defaultValue));
        else
            pb->SetValue(i, 0, row.defaultValue);
    }
    return pb;
}

int GizmoParamNameId(GizmoKind kind, int index) {
    const GizmoParamInfo* row = GetGizmoParamInfo(kind, index);
    return row ? row->nameId : ViewOf(kind).genericNameId;
}

ParamDimension* GizmoParamDim(GizmoKind kind, int index) {
    const GizmoParamInfo* row = GetGizmoParamInfo(kind, index);
    return row && row->dim == GIZMO_DIM_WORLD ? stdWorldDim : defaultDim;
}
