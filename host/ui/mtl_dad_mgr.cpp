#include "host/ui/mtl_dad_mgr.h"

#include "host/ui/host_dialogs.h"

namespace {

// A material's sub-material slots.
class SubMtlSlots final : public DropSlots {
public:
    explicit SubMtlSlots(Mtl* mtl) : mtl_(mtl) {}
    int Count() override { return mtl_->NumSubMtls(); }
    MtlBase* Get(int slot) override { return mtl_->GetSubMtl(slot); }
    BOOL Put(int slot, MtlBase* m) override {
        auto* sub = dynamic_cast<Mtl*>(m);
        if (m && !sub) return FALSE;
        mtl_->SetSubMtl(slot, sub);
        return mtl_->GetSubMtl(slot) == sub ? TRUE : FALSE;
    }

private:
    Mtl* mtl_;
};

} // namespace

Mtl* MtlDADMgr::PanelMtl() const {
    return dlg_ ? dynamic_cast<Mtl*>(dlg_->GetThing()) : nullptr;
}

int MtlDADMgr::SlotOf(HWND hwnd) const {
    Mtl* mtl = PanelMtl();
    if (!mtl || !hwnd) return -1;
    int slot = dlg_->FindSubMtlFromHWND(hwnd);
    return slot >= 0 && slot < mtl->NumSubMtls() ? slot : -1;
}

SClass_ID MtlDADMgr::GetDragType(HWND hwnd, POINT) {
    int slot = SlotOf(hwnd);
    return slot >= 0 && PanelMtl()->GetSubMtl(slot) ? MATERIAL_CLASS_ID : 0;
}

BOOL MtlDADMgr::OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT, SClass_ID type,
                         BOOL) {
    auto* dropped = dynamic_cast<Mtl*>(dropThis);
    if (type != MATERIAL_CLASS_ID || !dropped || hfrom == hto || SlotOf(hto) < 0 ||
        dropped == PanelMtl())
        return FALSE;
    dragFrom_ = SlotOf(hfrom);
    return TRUE;
}

ReferenceTarget* MtlDADMgr::GetInstance(HWND hwnd, POINT, SClass_ID) {
    int slot = SlotOf(hwnd);
    return slot >= 0 ? PanelMtl()->GetSubMtl(slot) : nullptr;
}

void MtlDADMgr::Drop(ReferenceTarget* dropThis, HWND hwnd, POINT, SClass_ID) {
    auto* dropped = dynamic_cast<Mtl*>(dropThis);
    int to = SlotOf(hwnd);
    if (!dropped || to < 0) return;
    // The source counts only when it still holds what is dropped.
    int from = dragFrom_ >= 0 && PanelMtl()->GetSubMtl(dragFrom_) == dropped ? dragFrom_ : -1;
    dragFrom_ = -1;
    INT_PTR method = AskDropMethod(IDD_DROP_CHOICE, GetParent(hwnd), from >= 0 ? TRUE : FALSE);
    if (method < 0) return;
    DropSubMtl(PanelMtl(), to, dropped, from, static_cast<MtlDropMethod>(method));
}

BOOL DropSubMtl(Mtl* mtl, int to, Mtl* dropped, int from, MtlDropMethod method) {
    if (!mtl) return FALSE;
    SubMtlSlots slots(mtl);
    return DropIntoSlot(slots, to, dropped, from, method, MTL_DROP_UNDO_LABEL);
}
