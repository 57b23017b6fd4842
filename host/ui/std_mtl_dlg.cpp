#include "host/ui/std_mtl_dlg.h"

#include "host/core/hold.h"
#include "host/core/reference_maker.h"
#include "host/shading/std_mtl.h"
#include "host/ui/control_drag_undo.h"
#include "host/ui/custom_controls.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/material_editor.h"
#include "host/ui/window.h"

#include <utility>

namespace {

constexpr const TCHAR* STDMTL_TITLE = "Standard Parameters";
/// Opacity and self-illumination show in percent.
constexpr float PERCENT = 100.0f;

// The panel refers to its material, so it hears every change (an undo, another panel's edit)
// and the material cannot go while shown. Its reference is no part of the scene's undo.
class StdMatDlg final : public ParamDlg, public ReferenceMaker {
public:
    StdMatDlg(StdMat* mtl, HWND mtlEditWnd, IMtlParams* imp)
        : imp_(imp), mtlEditWnd_(mtlEditWnd), time_(imp->GetTime()) {
        Refer(mtl);
        page_ = imp_->AddRollupPage(HostInstance(), IDD_STDMTL_PARAMS, PageProc, STDMTL_TITLE,
                                    reinterpret_cast<LPARAM>(this));
    }
    ~StdMatDlg() override {
        swatchDrag_.Close();
        spinnerDrag_.Close();
        if (page_) SetWindowLong(page_, GWL_USERDATA, 0);
        HoldSuspend noUndo;
        DeleteAllRefsFromMe();
    }

    // ParamDlg
    Class_ID ClassID() override { return STD_MTL_CLASS_ID; }
    void SetThing(ReferenceTarget* m) override {
        auto* mtl = dynamic_cast<StdMat*>(m);
        if (!mtl) return;
        CloseDrags();
        Refer(mtl);
        Reload();
    }
    ReferenceTarget* GetThing() override { return mtl_; }
    void SetTime(TimeValue t) override {
        if (t == time_) return;
        CloseDrags();
        time_ = t;
        Reload();
    }
    void ReloadDialog() override { Reload(); }
    void DeleteThis() override { delete this; }
    void ActivateDlg(BOOL) override {}

    // ReferenceMaker
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? mtl_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) mtl_ = dynamic_cast<StdMat*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
        // What the user is editing is not rewritten under the mouse.
        if (message == REFMSG_CHANGE && active_ == 0) Reload();
        return REF_SUCCEED;
    }

private:
    static INT_PTR PageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_INITDIALOG) SetWindowLong(hDlg, GWL_USERDATA, lParam);
        auto* dlg = reinterpret_cast<StdMatDlg*>(GetWindowLong(hDlg, GWL_USERDATA));
        if (!dlg) return FALSE;
        ++dlg->active_;
        INT_PTR answer = dlg->Handle(hDlg, msg, wParam, lParam);
        --dlg->active_;
        return answer;
    }

    INT_PTR Handle(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        const int id = LOWORD(wParam);
        switch (msg) {
        case WM_INITDIALOG:
            page_ = hDlg;
            for (auto [spin, edit] :
                 {std::pair{IDC_STDMTL_OPACITY_SPIN, IDC_STDMTL_OPACITY_EDIT},
                  std::pair{IDC_STDMTL_SELFILLUM_SPIN, IDC_STDMTL_SELFILLUM_EDIT}})
                ReleaseISpinner(SetupFloatSpinner(hDlg, spin, edit, 0.0f, PERCENT, 0.0f, 1.0f));
            Reload();
            return TRUE;
        case WM_COMMAND:
            // The editor opens the map below the material, as it opens a blend's sub-maps.
            if (id == IDC_STDMTL_DIFFUSE_MAP && HIWORD(wParam) == BN_CLICKED && mtl_)
                PostMessage(mtlEditWnd_, WM_TEXMAP_BUTTON, 0,
                            reinterpret_cast<LPARAM>(static_cast<MtlBase*>(mtl_)));
            return TRUE;
        case CC_COLOR_BUTTONDOWN:
            swatchDrag_.ButtonDown(id, 0);
            return TRUE;
        case CC_COLOR_CHANGE:
            if (swatchDrag_.Target(id, 0))
                Write(HIWORD(wParam) != 0, [&] {
                    mtl_->SetDiffuse(Color(reinterpret_cast<IColorSwatch*>(lParam)->GetColor()),
                                     time_);
                });
            return TRUE;
        case CC_COLOR_BUTTONUP:
            EndDrag(swatchDrag_, HIWORD(wParam));
            return TRUE;
        case CC_SPINNER_BUTTONDOWN:
            spinnerDrag_.ButtonDown(id, 0);
            return TRUE;
        case CC_SPINNER_CHANGE:
            if (spinnerDrag_.Target(id, 0)) {
                float v = reinterpret_cast<ISpinnerControl*>(lParam)->GetFVal() / PERCENT;
                // A typed value is a change of its own; a drag's steps show as they go.
                Write(!spinnerDrag_.Dragging(), [&] {
                    if (id == IDC_STDMTL_OPACITY_SPIN) mtl_->SetOpacity(v, time_);
                    if (id == IDC_STDMTL_SELFILLUM_SPIN) mtl_->SetSelfIllum(v, time_);
                });
            }
            return TRUE;
        case CC_SPINNER_BUTTONUP:
            EndDrag(spinnerDrag_, HIWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    }

    /// Makes one change of the material: an undo step of its own outside a drag (inside one
    /// it joins the drag's), and the editor's sample redrawn when `final`.
    template <class F>
    void Write(bool final, F change) {
        if (!mtl_) return;
        const bool ownStep = !swatchDrag_.Dragging() && !spinnerDrag_.Dragging();
        if (ownStep) theHold.Begin();
        change();
        if (ownStep) theHold.Accept(STDMTL_UNDO_LABEL);
        if (final) imp_->MtlChanged();
    }

    void EndDrag(ControlDragUndo& drag, BOOL keep) {
        const bool wasDragging = drag.Dragging();
        drag.ButtonUp(keep);
        if (!wasDragging) return;
        // A cancelled drag put the old values back while the panel was not listening.
        Reload();
        imp_->MtlChanged();
    }

    void CloseDrags() {
        swatchDrag_.Close();
        spinnerDrag_.Close();
    }

    void Refer(StdMat* mtl) {
        HoldSuspend noUndo;
        ReplaceReference(0, mtl);
    }

    void Reload() {
        if (!page_ || !mtl_) return;
        Interval valid = FOREVER;
        mtl_->Update(time_, valid);
        IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(page_, IDC_STDMTL_DIFFUSE),
                                               mtl_->GetDiffuse(0, FALSE).PackedRGB(), "Diffuse");
        ReleaseIColorSwatch(swatch);
        Texmap* map = mtl_->GetSubTexmap(0);
        SetWindowText(GetDlgItem(page_, IDC_STDMTL_DIFFUSE_MAP),
                      map ? map->GetName().data() : "None");
        SetSpinner(IDC_STDMTL_OPACITY_SPIN, (1.0f - mtl_->GetXParency(0, FALSE)) * PERCENT);
        SetSpinner(IDC_STDMTL_SELFILLUM_SPIN, mtl_->GetSelfIllum() * PERCENT);
    }

    void SetSpinner(int id, float value) {
        ISpinnerControl* spin = GetISpinner(GetDlgItem(page_, id));
        if (spin) spin->SetValue(value, FALSE);
        ReleaseISpinner(spin);
    }

    IMtlParams* imp_;
    /// Where the map button's request goes.
    HWND mtlEditWnd_;
    TimeValue time_;
    StdMat* mtl_ = nullptr;
    HWND page_ = nullptr;
    int active_ = 0;
    ControlDragUndo swatchDrag_{STDMTL_UNDO_LABEL};
    ControlDragUndo spinnerDrag_{STDMTL_UNDO_LABEL};
};

[[maybe_unused]] const bool stdMatDlgMakerRegistered = [] {
    SetStdMatDlgMaker(CreateStdMatDlg);
    return true;
}();

} // namespace

ParamDlg* CreateStdMatDlg(StdMat* mtl, HWND hwMtlEdit, IMtlParams* imp) {
    if (!mtl || !imp) return nullptr;
    return new StdMatDlg(mtl, hwMtlEdit, imp);
}
