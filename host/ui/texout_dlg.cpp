#include "host/ui/texout_dlg.h"

#include "host/core/hold.h"
#include "host/core/reference_maker.h"
#include "host/shading/texture_output.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/param_map.h"

#include <iterator>

namespace {

const int INVERT_ID = IDC_TEXOUT_INVERT;

ParamUIDesc TEXOUT_UI[] = {
    ParamUIDesc(TEXOUT_OUTPUT_AMOUNT, EDITTYPE_FLOAT, IDC_TEXOUT_AMOUNT_EDIT,
                IDC_TEXOUT_AMOUNT_SPIN, 0.0f, 100.0f, 0.01f),
    ParamUIDesc(TEXOUT_RGB_LEVEL, EDITTYPE_FLOAT, IDC_TEXOUT_LEVEL_EDIT, IDC_TEXOUT_LEVEL_SPIN,
                0.0f, 100.0f, 0.01f),
    ParamUIDesc(TEXOUT_RGB_OFFSET, EDITTYPE_FLOAT, IDC_TEXOUT_OFFSET_EDIT, IDC_TEXOUT_OFFSET_SPIN,
                -100.0f, 100.0f, 0.01f),
    ParamUIDesc(TEXOUT_INVERT, TYPE_SINGLECHECKBOX, INVERT_ID),
};

// The panel refers to its stage, so the stage cannot go while shown; the parameter map does the
// binding, the undo and the reload after changes made elsewhere. Its reference is no part of
// the scene's undo.
class TexoutDlg final : public ParamDlg, public ReferenceMaker {
public:
    TexoutDlg(TextureOutput* texout, IMtlParams* imp) {
        Refer(texout);
        pmap_ = CreateMParamMap(TEXOUT_UI, static_cast<int>(std::size(TEXOUT_UI)),
                                texout->GetParamBlock(), imp, HostInstance(), IDD_TEXOUT_PARAMS,
                                TEXOUT_TITLE, 0);
    }
    ~TexoutDlg() override {
        DestroyMParamMap(pmap_);
        HoldSuspend noUndo;
        DeleteAllRefsFromMe();
    }
    bool Opened() const { return pmap_ != nullptr; }

    // ParamDlg
    Class_ID ClassID() override { return STD_TEXOUTPUT_CLASS_ID; }
    void SetThing(ReferenceTarget* m) override {
        auto* texout = dynamic_cast<TextureOutput*>(m);
        if (!texout) return;
        Refer(texout);
        pmap_->SetParamBlock(texout->GetParamBlock());
    }
    ReferenceTarget* GetThing() override { return texout_; }
    /// The map reads the editor's time, which is `t` by now; it shows it at the next paint.
    void SetTime(TimeValue) override { pmap_->Invalidate(); }
    /// Binds the map again, so a stage that was given a new block shows that one.
    void ReloadDialog() override {
        if (texout_) pmap_->SetParamBlock(texout_->GetParamBlock());
    }
    void DeleteThis() override { delete this; }
    void ActivateDlg(BOOL) override {}

    // ReferenceMaker
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? texout_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) texout_ = dynamic_cast<TextureOutput*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override {
        return REF_SUCCEED;
    }

private:
    void Refer(TextureOutput* texout) {
        HoldSuspend noUndo;
        ReplaceReference(0, texout);
    }

    TextureOutput* texout_ = nullptr;
    IParamMap* pmap_ = nullptr;
};

[[maybe_unused]] const bool texoutDlgMakerRegistered = [] {
    SetTexoutDlgMaker(CreateTexoutDlg);
    return true;
}();

} // namespace

ParamDlg* CreateTexoutDlg(TextureOutput* texout, HWND, IMtlParams* imp) {
    if (!texout || !imp) return nullptr;
    auto* dlg = new TexoutDlg(texout, imp);
    if (dlg->Opened()) return dlg;
    dlg->DeleteThis();
    return nullptr;
}
