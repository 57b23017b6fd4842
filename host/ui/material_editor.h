// The material editor stand-in: it shows one material or map at a time in a panel of rollup
// pages, opens and switches its editing panel as the host does, answers the panels'
// sub-material buttons by opening the sub-material (with a way back up), follows the scene's
// time, and shades a sample of what it shows whenever a panel reports a change.
#pragma once

#include "host/math/point3.h"
#include "host/scene/interface.h"
#include "host/shading/imtl_params.h"
#include "host/shading/mtl_base.h"
#include "host/shading/shade_output.h"
#include "host/ui/rollup_panel.h"

#include <memory>
#include <vector>

/// Posted by a panel to the material editor's window: open sub-material wParam of the
/// material in lParam.
inline constexpr UINT WM_SUB_MTL_BUTTON = 0x4401;
/// Posted by a panel to the material editor's window: open sub-map wParam of the material or
/// map in lParam (its MtlBase).
inline constexpr UINT WM_TEXMAP_BUTTON = 0x4402;

/// Rollup category of the editor's own page above a sub-material's panel: before the panel's.
inline constexpr int ROLLUP_CAT_MTL_EDITOR = 1000;

class MaterialEditor : public IMtlParams, public TimeChangeCallback {
public:
    /// An empty editor at the core interface's time, which it follows from then on.
    MaterialEditor();
    /// Closes what it shows (the panel's DeleteThis, then its pages).
    ~MaterialEditor();
    MaterialEditor(const MaterialEditor&) = delete;
    MaterialEditor& operator=(const MaterialEditor&) = delete;

    /// Shows `m` at the top level, forgetting any sub-material trail; null shows nothing. A
    /// panel open for an object of the same class is switched with SetThing; any other is
    /// deleted and `m`'s CreateParamDlg makes the new one, then ActivateDlg(TRUE).
    void Edit(MtlBase* m);
    /// What the editor shows; null when nothing.
    MtlBase* GetEdited() const;
    /// The panel of what it shows; null when nothing is shown or it has no panel.
    ParamDlg* GetParamDlg() const { return dlg_; }

    /// Opens sub-material `i` of what it shows, as the panels' sub-material buttons ask
    /// (WM_SUB_MTL_BUTTON): a slot without one first gets a new standard material, as a user
    /// choosing "Standard" from the browser does. FALSE, with nothing changed, when what it
    /// shows is no material or has no slot `i`.
    BOOL OpenSubMtl(int i);
    /// Opens sub-map `i` of what it shows, as the panels' sub-map buttons ask
    /// (WM_TEXMAP_BUTTON): the map's own panel, a blend map's too. FALSE, with nothing changed,
    /// when what it shows has no sub-map `i` or that slot is empty: the stand-in has no map
    /// browser to choose a new map from.
    BOOL OpenSubTexmap(int i);
    /// Back to the material whose sub-material is shown (its panel made anew, so it shows
    /// what changed below it); FALSE at the top level.
    BOOL GoToParent();
    /// 0 at the top level, 1 inside a sub-material, and so on.
    int Depth() const;

    /// The panel rereads the object (ReloadDialog).
    void ReloadDialog();
    /// The editor gains or loses the focus (ActivateDlg).
    void Activate(BOOL onOff);

    /// The pages the panel shows, for drivers, dumps and pictures.
    RollupPanel& GetPanel() { return panel_; }
    /// The window panels post their requests to.
    HWND GetHWnd() const { return hwnd_; }

    // IMtlParams
    HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc, const TCHAR* title,
                       LPARAM param = 0, DWORD flags = 0,
                       int category = ROLLUP_CAT_STANDARD) override;
    void DeleteRollupPage(HWND hRollup) override;
    TimeValue GetTime() override { return time_; }
    /// Redraws the sample: what it shows is updated at the editor's time and shaded at the
    /// sample point (a map's colour there is the sample's colour).
    void MtlChanged() override;

    // TimeChangeCallback: the panel is shown the new time (SetTime).
    void TimeChanged(TimeValue t) override;

    /// Where the sample is shaded (world space, facing +z, lit from straight above); the
    /// origin to begin with.
    void SetSamplePoint(const Point3& p) { samplePoint_ = p; }
    /// How often the sample was drawn, and what it showed the last time.
    int NumSamplesDrawn() const { return samplesDrawn_; }
    const ShadeOutput& LastSample() const { return lastSample_; }

private:
    class Trail;
    static LRESULT EditorProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void OnSubMtlButton(WPARAM slot, LPARAM mtl);
    void OnTexmapButton(WPARAM slot, LPARAM owner);
    /// Opens the panel of `m` (the trail's last entry), closing or switching the open one.
    void Show(MtlBase* m);
    /// Deletes the panel and the pages it added.
    void ClosePanel();
    /// The editor's own page above a sub-material's panel, present exactly when Depth() > 0.
    void UpdateNavigation();
    /// What the trail names lost its object: the editor shows the nearest that is left.
    void TrailBroken();

    RollupPanel panel_;
    HWND hwnd_ = nullptr;
    IObjParam* ip_ = nullptr;
    TimeValue time_ = 0;
    std::unique_ptr<Trail> trail_;
    ParamDlg* dlg_ = nullptr;
    Class_ID dlgClass_;
    SClass_ID dlgSuperClass_ = 0;
    std::vector<HWND> dlgPages_;
    HWND navigation_ = nullptr;
    Point3 samplePoint_;
    int samplesDrawn_ = 0;
    ShadeOutput lastSample_;
};
