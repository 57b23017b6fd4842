#include "host/ui/bitmap_dlg.h"

#include "host/core/hold.h"
#include "host/core/reference_maker.h"
#include "host/shading/bitmap_tex.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/param_map.h"
#include "host/ui/window.h"

#include <iterator>

namespace {

constexpr float FAR_OFFSET = 1e10f;
// Below these a copy of the image would be finer than a float can place.
constexpr float MIN_SIZE = 0.001f;
constexpr float MIN_TILING = 0.001f;
constexpr float MAX_TILING = 1e6f;

const int PLANE_IDS[] = {IDC_BITMAP_PLANE_XY, IDC_BITMAP_PLANE_XZ, IDC_BITMAP_PLANE_YZ};

ParamUIDesc BITMAP_UI[] = {
    ParamUIDesc(BMTEX_U_OFFSET, EDITTYPE_UNIVERSE, IDC_BITMAP_U_OFFSET_EDIT,
                IDC_BITMAP_U_OFFSET_SPIN, -FAR_OFFSET, FAR_OFFSET, 0.1f),
    ParamUIDesc(BMTEX_V_OFFSET, EDITTYPE_UNIVERSE, IDC_BITMAP_V_OFFSET_EDIT,
                IDC_BITMAP_V_OFFSET_SPIN, -FAR_OFFSET, FAR_OFFSET, 0.1f),
    ParamUIDesc(BMTEX_WIDTH, EDITTYPE_UNIVERSE, IDC_BITMAP_WIDTH_EDIT, IDC_BITMAP_WIDTH_SPIN,
                MIN_SIZE, FAR_OFFSET, 0.1f),
    ParamUIDesc(BMTEX_HEIGHT, EDITTYPE_UNIVERSE, IDC_BITMAP_HEIGHT_EDIT, IDC_BITMAP_HEIGHT_SPIN,
                MIN_SIZE, FAR_OFFSET, 0.1f),
    ParamUIDesc(BMTEX_U_TILING, EDITTYPE_FLOAT, IDC_BITMAP_U_TILING_EDIT, IDC_BITMAP_U_TILING_SPIN,
                MIN_TILING, MAX_TILING, 0.01f),
    ParamUIDesc(BMTEX_V_TILING, EDITTYPE_FLOAT, IDC_BITMAP_V_TILING_EDIT, IDC_BITMAP_V_TILING_SPIN,
                MIN_TILING, MAX_TILING, 0.01f),
    ParamUIDesc(BMTEX_U_MIRROR, TYPE_SINGLECHECKBOX, IDC_BITMAP_U_MIRROR),
    ParamUIDesc(BMTEX_V_MIRROR, TYPE_SINGLECHECKBOX, IDC_BITMAP_V_MIRROR),
    ParamUIDesc(BMTEX_PLANE, TYPE_RADIO, PLANE_IDS, static_cast<int>(std::size(PLANE_IDS))),
};

// The panel refers to its bitmap, so the bitmap cannot go while shown; the parameter map does
// the binding, the undo and the reload after changes made elsewhere. Its reference is no part
// of the scene's undo.
class BitmapDlg final : public ParamDlg, public ReferenceMaker {
public:
    BitmapDlg(BitmapTex* map, IMtlParams* imp) {
        Refer(map);
        pmap_ =
            CreateMParamMap(BITMAP_UI, static_cast<int>(std::size(BITMAP_UI)), map->GetParamBlock(),
                            imp, HostInstance(), IDD_BITMAP_PARAMS, BITMAP_TITLE, 0);
        ShowFile();
    }
    ~BitmapDlg() override {
        DestroyMParamMap(pmap_);
        HoldSuspend noUndo;
        DeleteAllRefsFromMe();
    }
    bool Opened() const { return pmap_ != nullptr; }

    // ParamDlg
    Class_ID ClassID() override { return BITMAP_TEX_CLASS_ID; }
    void SetThing(ReferenceTarget* m) override {
        auto* map = dynamic_cast<BitmapTex*>(m);
        if (!map) return;
        Refer(map);
        pmap_->SetParamBlock(map->GetParamBlock());
        ShowFile();
    }
    ReferenceTarget* GetThing() override { return map_; }
    /// The map reads the editor's time, which is `t` by now; it shows it at the next paint.
    void SetTime(TimeValue) override { pmap_->Invalidate(); }
    /// Binds the map again, so a bitmap that was given a new block or file shows those.
    void ReloadDialog() override {
        if (!map_) return;
        pmap_->SetParamBlock(map_->GetParamBlock());
        ShowFile();
    }
    void DeleteThis() override { delete this; }
    void ActivateDlg(BOOL) override {}

    // ReferenceMaker
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? map_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) map_ = dynamic_cast<BitmapTex*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override {
        return REF_SUCCEED;
    }

private:
    void Refer(BitmapTex* map) {
        HoldSuspend noUndo;
        ReplaceReference(0, map);
    }
    void ShowFile() {
        if (pmap_ && map_)
            SetDlgItemText(pmap_->GetHWnd(), IDC_BITMAP_FILE, map_->GetMapName().c_str());
    }

    BitmapTex* map_ = nullptr;
    IParamMap* pmap_ = nullptr;
};

[[maybe_unused]] const bool bitmapDlgMakerRegistered = [] {
    SetBitmapDlgMaker(CreateBitmapDlg);
    return true;
}();

} // namespace

ParamDlg* CreateBitmapDlg(BitmapTex* map, HWND, IMtlParams* imp) {
    if (!map || !imp) return nullptr;
    auto* dlg = new BitmapDlg(map, imp);
    if (dlg->Opened()) return dlg;
    dlg->DeleteThis();
    return nullptr;
}
