#include "gizmos/gizmo_blocks.h"

#include "host/core/animate.h"
#include "host/core/param_dimension.h"
#include "resources/resource_ids.h"

#include <array>
#include <cstddef>

namespace {

constexpr float NO_LIMIT = 1e10f;

// A size never shrinks below 0 when sampled.
constexpr GizmoParamInfo SizeRow(int nameId, GizmoControl control, int meaningId) {
    return {.type = TYPE_FLOAT,
            .animatable = TRUE,
            .defaultValue = 0.0f,
            .uiMin = 0.0f,
            .uiMax = NO_LIMIT,
            .control = control,
            .nameId = nameId,
            .dim = GIZMO_DIM_WORLD,
            .meaningId = meaningId,
            .useMin = 0.0f};
}

// The sphere's falloff outline is never inside its full-influence one, which is never below 0.
constexpr GizmoParamInfo EndRadiusRow() {
    GizmoParamInfo row =
        SizeRow(IDS_SPHERE_END_RADIUS, GIZMO_WORLD_SPINNER, IDS_MEANS_SPHERE_END_RADIUS);
    row.useMin = -GIZMO_UNBOUNDED;
    row.useAtLeast = SPHERE_START_RADIUS;
    return row;
}

constexpr GizmoParamInfo FloatRow(float defaultValue, float uiMax, GizmoDim dim, int meaningId,
                                  float useMin, float useMax, int useAtLeast = -1) {
    return {.type = TYPE_FLOAT,
            .animatable = TRUE,
            .defaultValue = defaultValue,
            .uiMin = 0.0f,
            .uiMax = uiMax,
            .control = GIZMO_FLOAT_SPINNER,
            .nameId = 0,
            .dim = dim,
            .meaningId = meaningId,
            .useMin = useMin,
            .useMax = useMax,
            .useAtLeast = useAtLeast};
}

// An integer switch or radio group, named by `keyId`, with `choices` words from `choicesId`.
constexpr GizmoParamInfo IntRow(GizmoControl control, int choices, int keyId, int meaningId,
                                int choicesId = 0) {
    return {.type = TYPE_INT,
            .animatable = FALSE,
            .defaultValue = 0.0f,
            .uiMin = 0.0f,
            .uiMax = static_cast<float>(choices - 1),
            .control = control,
            .nameId = 0,
            .dim = GIZMO_DIM_DEFAULT,
            .keyId = keyId,
            .meaningId = meaningId,
            .choicesId = choicesId};
}

// The shared tail without its names, which differ per shape. A tail row's useAtLeast is a tail
// position; MakeLayout makes it an index.
constexpr GizmoParamInfo TAIL[TAIL_COUNT] = {
    /* Intensity, percent: a negative one is left for the record to be inactive */
    FloatRow(100.0f, 100.0f, GIZMO_DIM_DEFAULT, IDS_MEANS_INTENSITY, -GIZMO_UNBOUNDED, 100.0f),
    IntRow(GIZMO_CHECK_BOX, 2, IDS_KEY_SHELL, IDS_MEANS_SHELL),
    /* Bias */ FloatRow(0.5f, 1.0f, GIZMO_DIM_DEFAULT, IDS_MEANS_BIAS, 0.0f, 1.0f),
    IntRow(GIZMO_RADIO, 4, IDS_KEY_NOISE_TYPE, IDS_MEANS_NOISE_TYPE, IDS_NOISE_TYPE_NONE),
    /* Levels: controllers may go past the panel's 15 */
    FloatRow(3.0f, 15.0f, GIZMO_DIM_DEFAULT, IDS_MEANS_LEVELS, 0.0f, MAX_NOISE_LEVELS),
    /* Phase */
    FloatRow(0.0f, NO_LIMIT, GIZMO_DIM_DEFAULT, IDS_MEANS_PHASE, -GIZMO_UNBOUNDED, GIZMO_UNBOUNDED),
    /* Size, world units */
    FloatRow(5.0f, NO_LIMIT, GIZMO_DIM_WORLD, IDS_MEANS_SIZE, 0.0f, GIZMO_UNBOUNDED),
    IntRow(GIZMO_RADIO, 2, IDS_KEY_THRESHOLD, IDS_MEANS_THRESHOLD, IDS_THRESHOLD_CLAMP),
    /* High: the band is never upside down */
    FloatRow(1.0f, 1.0f, GIZMO_DIM_DEFAULT, IDS_MEANS_HIGH, -GIZMO_UNBOUNDED, 1.0f, TAIL_LOW),
    /* Low */ FloatRow(0.0f, 1.0f, GIZMO_DIM_DEFAULT, IDS_MEANS_LOW, 0.0f, 1.0f),
    IntRow(GIZMO_RADIO, 2, IDS_KEY_NOISE_SPACE, IDS_MEANS_NOISE_SPACE, IDS_NOISE_SPACE_WORLD),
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
        if (TAIL[i].useAtLeast >= 0) layout.rows[HEAD + i].useAtLeast += static_cast<int>(HEAD);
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
        SizeRow(IDS_BOX_LENGTH, GIZMO_WORLD_SPINNER, IDS_MEANS_BOX_LENGTH),
        SizeRow(IDS_BOX_WIDTH, GIZMO_WORLD_SPINNER, IDS_MEANS_BOX_WIDTH),
        SizeRow(IDS_BOX_HEIGHT, GIZMO_WORLD_SPINNER, IDS_MEANS_BOX_HEIGHT),
        SizeRow(IDS_BOX_FALLOFF_RADIUS, GIZMO_FLOAT_SPINNER, IDS_MEANS_BOX_FALLOFF),
    },
    {IDS_BOX_INTENSITY, IDS_BOX_PARAMETER, IDS_BOX_BIAS, IDS_BOX_PARAMETER, IDS_BOX_LEVELS,
     IDS_BOX_PHASE, IDS_BOX_SIZE, IDS_BOX_PARAMETER, IDS_BOX_HIGH, IDS_BOX_LOW, IDS_BOX_PARAMETER},
    IDS_BOX_PARAMETER);

constexpr auto CYLINDER = MakeLayout<CYL_TAIL>(
    {
        SizeRow(IDS_CYL_RADIUS, GIZMO_WORLD_SPINNER, IDS_MEANS_CYL_RADIUS),
        SizeRow(IDS_CYL_HEIGHT, GIZMO_WORLD_SPINNER, IDS_MEANS_CYL_HEIGHT),
        SizeRow(IDS_CYL_FALLOFF_RADIUS, GIZMO_WORLD_SPINNER, IDS_MEANS_CYL_FALLOFF),
    },
    {IDS_CYL_INTENSITY, IDS_CYL_PARAMETER, IDS_CYL_BIAS, IDS_CYL_PARAMETER, IDS_CYL_LEVELS,
     IDS_CYL_PHASE, IDS_CYL_SIZE, IDS_CYL_PARAMETER, IDS_CYL_HIGH, IDS_CYL_LOW, IDS_CYL_PARAMETER},
    IDS_CYL_PARAMETER);

constexpr auto SPHERE = MakeLayout<SPHERE_TAIL>(
    {
        SizeRow(IDS_SPHERE_START_RADIUS, GIZMO_WORLD_SPINNER, IDS_MEANS_SPHERE_START_RADIUS),
        EndRadiusRow(),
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
