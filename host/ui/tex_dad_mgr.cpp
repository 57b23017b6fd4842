#include "host/ui/tex_dad_mgr.h"

#include "host/ui/host_dialogs.h"

namespace {

// An object's sub-map slots.
class SubTexmapSlots final : public DropSlots {
public:
    explicit SubTexmapSlots(MtlBase* owner) : owner_(owner) {}
    int Count() override { return owner_->NumSubTexmaps(); }
    MtlBase* Get(int slot) override { return owner_->GetSubTexmap(slot); }
    BOOL Put(int slot, MtlBase* m) override {
        auto* map = dynamic_cast<Texmap*>(m);
        if (m && !map) return FALSE;
        owner_->SetSubTexmap(slot, map);
        return owner_->GetSubTexmap(slot) == map ? TRUE : FALSE;
    }

private:
    MtlBase* owner_;
};

} // namespace

MtlBase* TexDADMgr::PanelThing() const {
    return dlg_ ? dynamic_cast<MtlBase*>(dlg_->GetThing()) : nullptr;
}

int TexDADMgr::SlotOf(HWND hwnd) const {
    MtlBase* owner = PanelThing();
    if (!owner || !hwnd) return -1;
    int slot = dlg_->FindSubTexFromHWND(hwnd);
    return slot >= 0 && slot < owner->NumSubTexmaps() ? slot : -1;
}

SClass_ID TexDADMgr::GetDragType(HWND hwnd, POINT) {
    int slot = SlotOf(hwnd);
    return slot >= 0 && PanelThing()->GetSubTexmap(slot) ? TEXMAP_CLASS_ID : 0;
}

BOOL TexDADMgr::OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT, SClass_ID type,
                         BOOL) {
    auto* dropped = dynamic_cast<Texmap*>(dropThis);
    if (type != TEXMAP_CLASS_ID || !dropped || hfrom == hto || SlotOf(hto) < 0 ||
        dropped == PanelThing())
        return FALSE;
    dragFrom_ = SlotOf(hfrom);
    return TRUE;
}

ReferenceTarget* TexDADMgr::GetInstance(HWND hwnd, POINT, SClass_ID) {
    int slot = SlotOf(hwnd);
    return slot >= 0 ? PanelThing()->GetSubTexmap(slot) : nullptr;
}

void TexDADMgr::Drop(ReferenceTarget* dropThis, HWND hwnd, POINT, SClass_ID) {
    auto* dropped = dynamic_cast<Texmap*>(dropThis);
    int to = SlotOf(hwnd);
    if (!dropped || to < 0) return;
    // The source counts only when it still holds what is dropped.
    int from = dragFrom_ >= 0 && PanelThing()->GetSubTexmap(dragFrom_) == dropped ? dragFrom_ : -1;
    dragFrom_ = -1;
    INT_PTR method = AskDropMethod(IDD_MAP_DROP_CHOICE, GetParent(hwnd), from >= 0 ? TRUE : FALSE);
    if (method < 0) return;
    DropSubTexmap(PanelThing(), to, dropped, from, static_cast<MtlDropMethod>(method));
}

BOOL DropSubTexmap(MtlBase* owner, int to, Texmap* dropped, int from, MtlDropMethod method) {
    if (!owner) return FALSE;
    SubTexmapSlots slots(owner);
    return DropIntoSlot(slots, to, dropped, from, method, TEX_DROP_UNDO_LABEL);
}
