#include "gizmos/gizmo_dlg_proc.h"

#include "gizmos/gizmo_blocks.h"
#include "host/core/interval.h"
#include "host/ui/dialog.h"
#include "resources/gizmo_dialog_ids.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr GizmoDlgControls BOX_CONTROLS{
    IDC_BOX_SHELL,
    IDC_BOX_BIAS_SPIN,
    {IDC_BOX_NOISE_NONE, IDC_BOX_NOISE_REGULAR, IDC_BOX_NOISE_FRACTAL, IDC_BOX_NOISE_TURBULENCE},
    IDC_BOX_LEVELS_SPIN,
    {IDC_BOX_PHASE_SPIN, IDC_BOX_SIZE_SPIN, IDC_BOX_HIGH_SPIN, IDC_BOX_LOW_SPIN},
    {IDC_BOX_CLAMP, IDC_BOX_SCALE, IDC_BOX_WORLD_SPACE, IDC_BOX_GIZMO_SPACE},
    {IDC_BOX_LOW_SPIN, IDC_BOX_HIGH_SPIN, BOX_LOW, BOX_HIGH},
    {},
};

constexpr GizmoDlgControls CYLINDER_CONTROLS{
    IDC_CYL_SHELL,
    IDC_CYL_BIAS_SPIN,
    {IDC_CYL_NOISE_NONE, IDC_CYL_NOISE_REGULAR, IDC_CYL_NOISE_FRACTAL, IDC_CYL_NOISE_TURBULENCE},
    IDC_CYL_LEVELS_SPIN,
    {IDC_CYL_PHASE_SPIN, IDC_CYL_SIZE_SPIN, IDC_CYL_HIGH_SPIN, IDC_CYL_LOW_SPIN},
    {IDC_CYL_CLAMP, IDC_CYL_SCALE, IDC_CYL_WORLD_SPACE, IDC_CYL_GIZMO_SPACE},
    {IDC_CYL_LOW_SPIN, IDC_CYL_HIGH_SPIN, CYL_LOW, CYL_HIGH},
    {},
};

constexpr GizmoDlgControls SPHERE_CONTROLS{
    IDC_SPHERE_SHELL,
    IDC_SPHERE_BIAS_SPIN,
    {IDC_SPHERE_NOISE_NONE, IDC_SPHERE_NOISE_REGULAR, IDC_SPHERE_NOISE_FRACTAL,
     IDC_SPHERE_NOISE_TURBULENCE},
    IDC_SPHERE_LEVELS_SPIN,
    {IDC_SPHERE_PHASE_SPIN, IDC_SPHERE_SIZE_SPIN, IDC_SPHERE_HIGH_SPIN, IDC_SPHERE_LOW_SPIN},
    {IDC_SPHERE_CLAMP, IDC_SPHERE_SCALE, IDC_SPHERE_WORLD_SPACE, IDC_SPHERE_GIZMO_SPACE},
    {IDC_SPHERE_LOW_SPIN, IDC_SPHERE_HIGH_SPIN, SPHERE_LOW, SPHERE_HIGH},
    {IDC_SPHERE_START_SPIN, IDC_SPHERE_END_SPIN, SPHERE_START_RADIUS, SPHERE_END_RADIUS},
};

enum NoiseTypeButton { NOISE_NONE, NOISE_REGULAR, NOISE_FRACTAL, NOISE_TURBULENCE };

void EnableSpinner(HWND hWnd, int id, bool enable) {
    if (ISpinnerControl* spin = GetISpinner(GetDlgItem(hWnd, id))) {
        spin->Enable(enable ? TRUE : FALSE);
        ReleaseISpinner(spin);
    }
}

bool Checked(HWND hWnd, int id) {
    return IsDlgButtonChecked(hWnd, id) == BST_CHECKED;
}

// After spinner `spinId` moved: when it took its side of the pair past the other, the other
// follows to the same value, at the same time `t` and in the same undo step as the edit.
void KeepInOrder(const GizmoOrderedPair& pair, int spinId, IParamBlock* pb, TimeValue t) {
    bool lowerMoved = spinId == pair.lowerSpin;
    if (!pb || spinId == 0 || (!lowerMoved && spinId != pair.upperSpin)) return;
    float lower = 0.0f, upper = 0.0f;
    Interval valid = FOREVER;
    pb->GetValue(pair.lowerParam, t, lower, valid);
    pb->GetValue(pair.upperParam, t, upper, valid);
    if (lower <= upper) return;
    if (lowerMoved)
        pb->SetValue(pair.upperParam, t, lower);
    else
        pb->SetValue(pair.lowerParam, t, upper);
}

} // namespace

BOOL GizmoDlgProc::DlgProc(TimeValue t, IParamMap* map, HWND hWnd, UINT msg, WPARAM wParam,
                           LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        hWnd_ = hWnd;
        UpdateShellControls(hWnd);
        UpdateNoiseControls(hWnd);
        break;
    case WM_DESTROY:
        hWnd_ = nullptr;
        break;
    case WM_COMMAND:
        if (IsNoiseTypeButton(LOWORD(wParam)))
            UpdateNoiseControls(hWnd);
        else if (LOWORD(wParam) == controls_.shell)
            UpdateShellControls(hWnd);
        break;
    case CC_SPINNER_CHANGE:
        KeepInOrder(controls_.threshold, LOWORD(wParam), map->GetParamBlock(), t);
        KeepInOrder(controls_.radii, LOWORD(wParam), map->GetParamBlock(), t);
        break;
    default:
        break;
    }
    return FALSE;
}

void GizmoDlgProc::Update(TimeValue) {
    if (!hWnd_) return;
    UpdateShellControls(hWnd_);
    UpdateNoiseControls(hWnd_);
}

void GizmoDlgProc::UpdateShellControls(HWND hWnd) const {
    EnableSpinner(hWnd, controls_.biasSpin, Checked(hWnd, controls_.shell));
}

void GizmoDlgProc::UpdateNoiseControls(HWND hWnd) const {
    const int* type = controls_.noiseType;
    bool noise = !Checked(hWnd, type[NOISE_NONE]);
    bool levels = Checked(hWnd, type[NOISE_FRACTAL]) || Checked(hWnd, type[NOISE_TURBULENCE]);
    EnableSpinner(hWnd, controls_.levelsSpin, levels);
    for (int id : controls_.noiseSpins) EnableSpinner(hWnd, id, noise);
    for (int id : controls_.noiseButtons) EnableWindow(GetDlgItem(hWnd, id), noise ? TRUE : FALSE);
}

bool GizmoDlgProc::IsNoiseTypeButton(int id) const {
    return std::find(std::begin(controls_.noiseType), std::end(controls_.noiseType), id) !=
           std::end(controls_.noiseType);
}

BoxGizmoDlgProc::BoxGizmoDlgProc() : GizmoDlgProc(BOX_CONTROLS) {}

CylinderGizmoDlgProc::CylinderGizmoDlgProc() : GizmoDlgProc(CYLINDER_CONTROLS) {}

SphereGizmoDlgProc::SphereGizmoDlgProc() : GizmoDlgProc(SPHERE_CONTROLS) {}
