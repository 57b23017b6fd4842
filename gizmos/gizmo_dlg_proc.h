// The gizmo rollups' own procedures beside their parameter maps: they grey the controls that do
// not apply (Bias without Shell, the noise settings without noise, Levels for Regular noise)
// and keep Low not above High, and on the sphere Start Radius not beyond End Radius.
#pragma once

#include "host/ui/param_map.h"

/// Two parameters kept in order, lower <= upper, by their spinners: moving one past the other
/// takes the other along. Spinner ids 0 for none.
struct GizmoOrderedPair {
    int lowerSpin = 0;
    int upperSpin = 0;
    int lowerParam = 0;
    int upperParam = 0;
};

/// The controls of one class's rollup that its procedure greys and couples.
struct GizmoDlgControls {
    int shell;
    int biasSpin;
    /// None, Regular, Fractal, Turbulence.
    int noiseType[4];
    /// Only fractal and turbulence noise have levels.
    int levelsSpin;
    /// Phase, Size, High, Low: for any noise.
    int noiseSpins[4];
    /// Clamp, Scale, World Space, Gizmo Space: for any noise.
    int noiseButtons[4];
    /// Low under High.
    GizmoOrderedPair threshold;
    /// Start Radius under End Radius; the sphere's only.
    GizmoOrderedPair radii;
};

/// The procedure of one rollup page. It works on the block the map shows, which the map holds
/// a reference to, so it never reaches a gizmo that has gone. The enabled states are set again
/// whenever the map shows values: re-pointed to another gizmo, after an undo, after a change
/// from elsewhere.
class GizmoDlgProc : public ParamMapUserDlgProc {
public:
    BOOL DlgProc(TimeValue t, IParamMap* map, HWND hWnd, UINT msg, WPARAM wParam,
                 LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    void Update(TimeValue t) override;

    /// Bias is enabled exactly while Shell is checked.
    void UpdateShellControls(HWND hWnd) const;
    /// The noise settings are enabled while a noise type other than None is checked, Levels
    /// only for Fractal and Turbulence.
    void UpdateNoiseControls(HWND hWnd) const;

protected:
    explicit GizmoDlgProc(const GizmoDlgControls& controls) : controls_(controls) {}

private:
    bool IsNoiseTypeButton(int id) const;

    const GizmoDlgControls& controls_;
    /// The page, from WM_INITDIALOG until WM_DESTROY.
    HWND hWnd_ = nullptr;
};

class BoxGizmoDlgProc final : public GizmoDlgProc {
public:
    BoxGizmoDlgProc();
};

class CylinderGizmoDlgProc final : public GizmoDlgProc {
public:
    CylinderGizmoDlgProc();
};

class SphereGizmoDlgProc final : public GizmoDlgProc {
public:
    SphereGizmoDlgProc();
};
