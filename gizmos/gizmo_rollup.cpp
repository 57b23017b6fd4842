#include "gizmos/gizmo_rollup.h"

#include "gizmos/gizmo_about.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_dlg_proc.h"
#include "host/ui/param_map.h"
#include "resources/get_string.h"
#include "resources/gizmo_dialog_ids.h"
#include "resources/module_instance.h"
#include "resources/resource_ids.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

// The controls of one block parameter: a spinner and its edit, a check box, or one radio
// button per value.
struct GizmoBinding {
    int edit = 0;
    /// The spinner or the check box.
    int control = 0;
    const int* buttons = nullptr;
    int count = 0;
};

constexpr GizmoBinding Spin(int edit, int spin) {
    return {edit, spin, nullptr, 0};
}
constexpr GizmoBinding Check(int id) {
    return {0, id, nullptr, 0};
}
template <std::size_t N>
constexpr GizmoBinding Radios(const int (&ids)[N]) {
    return {0, 0, ids, static_cast<int>(N)};
}

// Radio buttons in value order.
constexpr int BOX_NOISE_TYPES[] = {IDC_BOX_NOISE_NONE, IDC_BOX_NOISE_REGULAR, IDC_BOX_NOISE_FRACTAL,
                                   IDC_BOX_NOISE_TURBULENCE};
constexpr int BOX_THRESHOLD_MODES[] = {IDC_BOX_CLAMP, IDC_BOX_SCALE};
constexpr int BOX_NOISE_SPACES[] = {IDC_BOX_WORLD_SPACE, IDC_BOX_GIZMO_SPACE};

constexpr GizmoBinding BOX_BINDINGS[] = {
    Spin(IDC_BOX_LENGTH_EDIT, IDC_BOX_LENGTH_SPIN),
    Spin(IDC_BOX_WIDTH_EDIT, IDC_BOX_WIDTH_SPIN),
    Spin(IDC_BOX_HEIGHT_EDIT, IDC_BOX_HEIGHT_SPIN),
    Spin(IDC_BOX_FALLOFF_EDIT, IDC_BOX_FALLOFF_SPIN),
    Spin(IDC_BOX_INTENSITY_EDIT, IDC_BOX_INTENSITY_SPIN),
    Check(IDC_BOX_SHELL),
    Spin(IDC_BOX_BIAS_EDIT, IDC_BOX_BIAS_SPIN),
    Radios(BOX_NOISE_TYPES),
    Spin(IDC_BOX_LEVELS_EDIT, IDC_BOX_LEVELS_SPIN),
    Spin(IDC_BOX_PHASE_EDIT, IDC_BOX_PHASE_SPIN),
    Spin(IDC_BOX_SIZE_EDIT, IDC_BOX_SIZE_SPIN),
    Radios(BOX_THRESHOLD_MODES),
    Spin(IDC_BOX_HIGH_EDIT, IDC_BOX_HIGH_SPIN),
    Spin(IDC_BOX_LOW_EDIT, IDC_BOX_LOW_SPIN),
    Radios(BOX_NOISE_SPACES),
};
static_assert(std::size(BOX_BINDINGS) == BOX_NUM_PARAMS);

constexpr int CYL_NOISE_TYPES[] = {IDC_CYL_NOISE_NONE, IDC_CYL_NOISE_REGULAR, IDC_CYL_NOISE_FRACTAL,
                                   IDC_CYL_NOISE_TURBULENCE};
constexpr int CYL_THRESHOLD_MODES[] = {IDC_CYL_CLAMP, IDC_CYL_SCALE};
constexpr int CYL_NOISE_SPACES[] = {IDC_CYL_WORLD_SPACE, IDC_CYL_GIZMO_SPACE};

constexpr GizmoBinding CYLINDER_BINDINGS[] = {
    Spin(IDC_CYL_RADIUS_EDIT, IDC_CYL_RADIUS_SPIN),
    Spin(IDC_CYL_HEIGHT_EDIT, IDC_CYL_HEIGHT_SPIN),
    Spin(IDC_CYL_FALLOFF_EDIT, IDC_CYL_FALLOFF_SPIN),
    Spin(IDC_CYL_INTENSITY_EDIT, IDC_CYL_INTENSITY_SPIN),
    Check(IDC_CYL_SHELL),
    Spin(IDC_CYL_BIAS_EDIT, IDC_CYL_BIAS_SPIN),
    Radios(CYL_NOISE_TYPES),
    Spin(IDC_CYL_LEVELS_EDIT, IDC_CYL_LEVELS_SPIN),
    Spin(IDC_CYL_PHASE_EDIT, IDC_CYL_PHASE_SPIN),
    Spin(IDC_CYL_SIZE_EDIT, IDC_CYL_SIZE_SPIN),
    Radios(CYL_THRESHOLD_MODES),
    Spin(IDC_CYL_HIGH_EDIT, IDC_CYL_HIGH_SPIN),
    Spin(IDC_CYL_LOW_EDIT, IDC_CYL_LOW_SPIN),
    Radios(CYL_NOISE_SPACES),
};
static_assert(std::size(CYLINDER_BINDINGS) == CYL_NUM_PARAMS);

constexpr int SPHERE_NOISE_TYPES[] = {IDC_SPHERE_NOISE_NONE, IDC_SPHERE_NOISE_REGULAR,
                                      IDC_SPHERE_NOISE_FRACTAL, IDC_SPHERE_NOISE_TURBULENCE};
constexpr int SPHERE_THRESHOLD_MODES[] = {IDC_SPHERE_CLAMP, IDC_SPHERE_SCALE};
constexpr int SPHERE_NOISE_SPACES[] = {IDC_SPHERE_WORLD_SPACE, IDC_SPHERE_GIZMO_SPACE};

constexpr GizmoBinding SPHERE_BINDINGS[] = {
    Spin(IDC_SPHERE_START_EDIT, IDC_SPHERE_START_SPIN),
    Spin(IDC_SPHERE_END_EDIT, IDC_SPHERE_END_SPIN),
    Spin(IDC_SPHERE_INTENSITY_EDIT, IDC_SPHERE_INTENSITY_SPIN),
    Check(IDC_SPHERE_SHELL),
    Spin(IDC_SPHERE_BIAS_EDIT, IDC_SPHERE_BIAS_SPIN),
    Radios(SPHERE_NOISE_TYPES),
    Spin(IDC_SPHERE_LEVELS_EDIT, IDC_SPHERE_LEVELS_SPIN),
    Spin(IDC_SPHERE_PHASE_EDIT, IDC_SPHERE_PHASE_SPIN),
    Spin(IDC_SPHERE_SIZE_EDIT, IDC_SPHERE_SIZE_SPIN),
    Radios(SPHERE_THRESHOLD_MODES),
    Spin(IDC_SPHERE_HIGH_EDIT, IDC_SPHERE_HIGH_SPIN),
    Spin(IDC_SPHERE_LOW_EDIT, IDC_SPHERE_LOW_SPIN),
    Radios(SPHERE_NOISE_SPACES),
};
static_assert(std::size(SPHERE_BINDINGS) == SPHERE_NUM_PARAMS);

// The map's table: each parameter's controls from the bindings, its kind of control and its
// limits from the block layout. Every spinner steps automatically in the default dimension.
template <std::size_t N>
std::vector<ParamUIDesc> MakeParamUI(GizmoKind kind, const GizmoBinding (&bindings)[N]) {
    std::vector<ParamUIDesc> ui;
    ui.reserve(N);
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const GizmoParamInfo& row = *GetGizmoParamInfo(kind, i);
        const GizmoBinding& b = bindings[i];
        switch (row.control) {
        case GIZMO_CHECK_BOX:
            ui.emplace_back(i, TYPE_SINGLECHECKBOX, b.control);
            break;
        case GIZMO_RADIO:
            ui.emplace_back(i, TYPE_RADIO, b.buttons, b.count);
            break;
        case GIZMO_FLOAT_SPINNER:
        case GIZMO_WORLD_SPINNER:
            ui.emplace_back(i, static_cast<EditSpinnerType>(row.control), b.edit, b.control,
                            row.uiMin, row.uiMax, SPIN_AUTOSCALE);
            break;
        }
    }
    return ui;
}

// What one class's rollup is made of.
struct GizmoRollupDesc {
    int dialog;
    int title;
    std::vector<ParamUIDesc> ui;
    /// A new procedure for the map, which frees it through its DeleteThis.
    ParamMapUserDlgProc* (*newProc)();
};

template <class Proc>
ParamMapUserDlgProc* NewProc() {
    return new Proc;
}

// Built when the module loads; the maps keep pointers into the tables.
GizmoRollupDesc boxRollup{IDD_BOX_GIZMO, IDS_BOX_PARAMETERS,
                          MakeParamUI(GizmoKind::Box, BOX_BINDINGS), NewProc<BoxGizmoDlgProc>};
GizmoRollupDesc cylinderRollup{IDD_CYL_GIZMO, IDS_CYL_PARAMETERS,
                               MakeParamUI(GizmoKind::Cylinder, CYLINDER_BINDINGS),
                               NewProc<CylinderGizmoDlgProc>};
GizmoRollupDesc sphereRollup{IDD_SPHERE_GIZMO, IDS_SPHERE_PARAMETERS,
                             MakeParamUI(GizmoKind::Sphere, SPHERE_BINDINGS),
                             NewProc<SphereGizmoDlgProc>};

GizmoRollupDesc& RollupOf(GizmoKind kind) {
    switch (kind) {
    case GizmoKind::Box:
        return boxRollup;
    case GizmoKind::Cylinder:
        return cylinderRollup;
    case GizmoKind::Sphere:
        break;
    }
    return sphereRollup;
}

} // namespace

void BeginGizmoRollup(GizmoRollupState& rollup, GizmoKind kind, IParamBlock* pb, IObjParam* ip) {
    rollup.editInterface = ip;
    GizmoRollupDesc& desc = RollupOf(kind);
    if (rollup.paramMap) {
        rollup.paramMap->SetParamBlock(pb);
    } else {
        rollup.paramMap = CreateCPParamMap(desc.ui.data(), static_cast<int>(desc.ui.size()), pb, ip,
                                           moduleInstance, desc.dialog, GetString(desc.title), 0);
        rollup.aboutRollup = ip->AddRollupPage(moduleInstance, IDD_GIZMO_ABOUT, GizmoAboutDlgProc,
                                               GetString(IDS_ABOUT), reinterpret_cast<LPARAM>(ip),
                                               APPENDROLL_CLOSED, ROLLUP_CAT_STANDARD);
    }
    if (rollup.paramMap) rollup.paramMap->SetUserDlgProc(desc.newProc());
}

void EndGizmoRollup(GizmoRollupState& rollup, IObjParam* ip, ULONG flags) {
    rollup.editInterface = nullptr;
    if (flags & END_EDIT_REMOVEUI)
        RemoveGizmoRollup(rollup, ip);
    else if (rollup.paramMap)
        // The gizmo may go before the next one of its class is edited; the page that stays
        // must not keep its block alive or write into it meanwhile.
        rollup.paramMap->SetParamBlock(nullptr);
}

void RemoveGizmoRollup(GizmoRollupState& rollup, IObjParam* ip) {
    if (rollup.paramMap) DestroyCPParamMap(rollup.paramMap);
    if (rollup.aboutRollup && ip) ip->DeleteRollupPage(rollup.aboutRollup);
    rollup.paramMap = nullptr;
    rollup.aboutRollup = nullptr;
}

void InvalidateGizmoRollup(const GizmoRollupState& rollup) {
    if (rollup.paramMap) rollup.paramMap->Invalidate();
}
