#include "host/ui/material_editor.h"

#include "host/core/hold.h"
#include "host/core/reference_maker.h"
#include "host/core/reference_target.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texmap.h"
#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr const TCHAR* MTL_EDITOR_CLASS = "MtlEditor";
/// The editor's own requests to itself, handled once the message that caused them is done.
constexpr UINT WM_GO_TO_PARENT = WM_USER + 0x101;
constexpr UINT WM_TRAIL_BROKEN = WM_USER + 0x102;

/// How far above the sample point its light is.
constexpr float SAMPLE_LIGHT_HEIGHT = 100.0f;

INT_PTR NavigationProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLong(hDlg, GWL_USERDATA, lParam);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_GO_TO_PARENT && HIWORD(wParam) == BN_CLICKED) {
        // The page goes with the step up, so the step waits until this click is handled.
        auto editor = static_cast<HWND>(reinterpret_cast<void*>(GetWindowLong(hDlg, GWL_USERDATA)));
        PostMessage(editor, WM_GO_TO_PARENT, 0, 0);
        return TRUE;
    }
    return FALSE;
}

} // namespace

// The materials from the top level down to the one shown. The editor refers to each, so none
// goes while it is shown or may be gone back to; its references are no part of the scene's
// undo.
class MaterialEditor::Trail : public ReferenceMaker {
public:
    explicit Trail(MaterialEditor* editor) : editor_(editor) {}
    ~Trail() override { Clear(); }
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    int NumRefs() override { return static_cast<int>(items_.size()); }
    RefTargetHandle GetReference(int i) override { return At(i); }
    void SetReference(int i, RefTargetHandle target) override {
        if (i >= 0 && i < NumRefs())
            items_[static_cast<std::size_t>(i)] = dynamic_cast<MtlBase*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
        if (message == REFMSG_TARGET_DELETED) editor_->TrailBroken();
        return REF_SUCCEED;
    }

    void Push(MtlBase* m) {
        HoldSuspend noUndo;
        items_.push_back(nullptr);
        if (MakeRefByID(FOREVER, NumRefs() - 1, m) != REF_SUCCEED) items_.pop_back();
    }
    void Pop() {
        HoldSuspend noUndo;
        DeleteReference(NumRefs() - 1);
        items_.pop_back();
    }
    void Clear() {
        while (!items_.empty()) Pop();
    }
    /// Drops every entry from the first whose object went.
    void TrimLost() {
        auto lost = std::find(items_.begin(), items_.end(), nullptr);
        while (items_.end() != lost) Pop();
    }
    MtlBase* At(int i) const {
        return i >= 0 && i < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(i)]
                                                             : nullptr;
    }
    MtlBase* Back() const { return items_.empty() ? nullptr : items_.back(); }
    int Size() const { return static_cast<int>(items_.size()); }

private:
    MaterialEditor* editor_;
    std::vector<MtlBase*> items_;
};

MaterialEditor::MaterialEditor() : ip_(GetCOREInterface()), trail_(std::make_unique<Trail>(this)) {
    if (!IsClassRegistered(MTL_EDITOR_CLASS)) RegisterClass({MTL_EDITOR_CLASS, EditorProc});
    hwnd_ = CreateWindowEx(0, MTL_EDITOR_CLASS, "Material Editor", 0, 0, 0, 0, 0, nullptr, 0,
                           nullptr, this);
    time_ = ip_->GetTime();
    ip_->RegisterTimeChangeCallback(this);
}

MaterialEditor::~MaterialEditor() {
    // A test may have replaced the core interface meanwhile; the old one is gone then.
    if (GetCOREInterface() == ip_) ip_->UnRegisterTimeChangeCallback(this);
    ClosePanel();
    trail_->Clear();
    UpdateNavigation();
    DestroyWindow(hwnd_);
}

LRESULT MaterialEditor::EditorProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowLong(hWnd, GWL_USERDATA, lParam);
        return 0;
    }
    auto* editor = reinterpret_cast<MaterialEditor*>(GetWindowLong(hWnd, GWL_USERDATA));
    if (!editor) return DefWindowProc(hWnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SUB_MTL_BUTTON:
        editor->OnSubMtlButton(wParam, lParam);
        return 0;
    case WM_TEXMAP_BUTTON:
        editor->OnTexmapButton(wParam, lParam);
        return 0;
    case WM_GO_TO_PARENT:
        editor->GoToParent();
        return 0;
    case WM_TRAIL_BROKEN:
        editor->trail_->TrimLost();
        editor->Show(editor->trail_->Back());
        return 0;
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

void MaterialEditor::Edit(MtlBase* m) {
    trail_->Clear();
    if (m) trail_->Push(m);
    Show(trail_->Back());
}

MtlBase* MaterialEditor::GetEdited() const {
    return trail_->Back();
}

int MaterialEditor::Depth() const {
    return std::max(0, trail_->Size() - 1);
}

void MaterialEditor::OnSubMtlButton(WPARAM slot, LPARAM mtl) {
    // A request left from a panel that has gone names an object that may be gone too: only
    // the material shown now is taken at its word, and only by comparing addresses.
    if (reinterpret_cast<Mtl*>(mtl) != dynamic_cast<Mtl*>(GetEdited())) return;
    if (slot > static_cast<WPARAM>(INT32_MAX)) return;
    OpenSubMtl(static_cast<int>(slot));
}

BOOL MaterialEditor::OpenSubMtl(int i) {
    auto* mtl = dynamic_cast<Mtl*>(GetEdited());
    if (!mtl || i < 0 || i >= mtl->NumSubMtls()) return FALSE;
    Mtl* sub = mtl->GetSubMtl(i);
    if (!sub) {
        sub = NewDefaultStdMat();
        mtl->SetSubMtl(i, sub);
        if (mtl->GetSubMtl(i) != sub) {
            sub->MaybeAutoDelete();
            return FALSE;
        }
        // The parent brings the new material up to date before it shades with it.
        sub->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    trail_->Push(sub);
    Show(trail_->Back());
    return TRUE;
}

void MaterialEditor::OnTexmapButton(WPARAM slot, LPARAM owner) {
    // As for sub-materials: only what is shown now is taken at its word.
    if (reinterpret_cast<MtlBase*>(owner) != GetEdited()) return;
    if (slot > static_cast<WPARAM>(INT32_MAX)) return;
    OpenSubTexmap(static_cast<int>(slot));
}

BOOL MaterialEditor::OpenSubTexmap(int i) {
    MtlBase* shown = GetEdited();
    if (!shown || i < 0 || i >= shown->NumSubTexmaps()) return FALSE;
    Texmap* sub = shown->GetSubTexmap(i);
    if (!sub) return FALSE;
    trail_->Push(sub);
    Show(trail_->Back());
    return TRUE;
}

BOOL MaterialEditor::GoToParent() {
    if (Depth() == 0) return FALSE;
    trail_->Pop();
    Show(trail_->Back());
    return TRUE;
}

void MaterialEditor::Show(MtlBase* m) {
    if (!m) {
        ClosePanel();
    } else if (dlg_ && dlgClass_ == m->ClassID() && dlgSuperClass_ == m->SuperClassID()) {
        dlg_->SetThing(m);
    } else {
        ClosePanel();
        dlgClass_ = m->ClassID();
        dlgSuperClass_ = m->SuperClassID();
        dlg_ = m->CreateParamDlg(hwnd_, this);
        if (dlg_) dlg_->ActivateDlg(TRUE);
    }
    UpdateNavigation();
}

void MaterialEditor::ClosePanel() {
    if (dlg_) std::exchange(dlg_, nullptr)->DeleteThis();
    // The pages go after the panel, which lets go of their windows first.
    for (HWND page : std::exchange(dlgPages_, {})) panel_.DeleteRollupPage(page);
}

void MaterialEditor::UpdateNavigation() {
    if (Depth() == 0) {
        if (navigation_) panel_.DeleteRollupPage(std::exchange(navigation_, nullptr));
        return;
    }
    if (!navigation_)
        navigation_ = panel_.AddRollupPage(HostInstance(), IDD_MTL_NAVIGATION, NavigationProc,
                                           "Material Editor", reinterpret_cast<LPARAM>(hwnd_), 0,
                                           ROLLUP_CAT_MTL_EDITOR);
    TSTR parent = TSTR("Parent: ") + trail_->At(trail_->Size() - 2)->GetFullName();
    SetDlgItemText(navigation_, IDC_PARENT_NAME, parent.data());
}

void MaterialEditor::TrailBroken() {
    // Nothing may edit an object on its way out: its panel goes now, the editor shows what is
    // left of the trail once the deletion is over.
    ClosePanel();
    PostMessage(hwnd_, WM_TRAIL_BROKEN, 0, 0);
}

void MaterialEditor::ReloadDialog() {
    if (dlg_) dlg_->ReloadDialog();
}

void MaterialEditor::Activate(BOOL onOff) {
    if (dlg_) dlg_->ActivateDlg(onOff);
}

HWND MaterialEditor::AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc,
                                   const TCHAR* title, LPARAM param, DWORD flags, int category) {
    HWND page = panel_.AddRollupPage(hInst, dlgTemplate, dlgProc, title, param, flags, category);
    if (page) dlgPages_.push_back(page);
    return page;
}

void MaterialEditor::DeleteRollupPage(HWND hRollup) {
    if (std::find(dlgPages_.begin(), dlgPages_.end(), hRollup) == dlgPages_.end()) return;
    std::erase(dlgPages_, hRollup);
    panel_.DeleteRollupPage(hRollup);
}

void MaterialEditor::MtlChanged() {
    MtlBase* shown = GetEdited();
    if (!shown) return;
    ++samplesDrawn_;
    Interval valid = FOREVER;
    shown->Update(time_, valid);
    PlainShadeContext sc;
    sc.SetTime(time_);
    sc.SetPoint(samplePoint_);
    LightDesc light;
    light.position = samplePoint_ + Point3(0.0f, 0.0f, SAMPLE_LIGHT_HEIGHT);
    sc.AddLight(light);
    if (auto* mtl = dynamic_cast<Mtl*>(shown)) {
        mtl->Shade(sc);
        lastSample_ = sc.out;
    } else if (auto* map = dynamic_cast<Texmap*>(shown)) {
        lastSample_.Reset();
        lastSample_.c = Color(map->EvalColor(sc));
    }
}

void MaterialEditor::TimeChanged(TimeValue t) {
    time_ = t;
    if (dlg_) dlg_->SetTime(t);
}
