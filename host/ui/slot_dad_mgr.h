// Drag and drop between the slot buttons of a panel, as the host does it: a button carries the
// object of the slot it stands for, and one dropped on another slot's button goes there as an
// instance, as a copy, or swapped with the slot it came from, as the user chooses. The material
// and map managers are this one, each with its kind of slot.
#pragma once

#include "host/shading/param_dlg.h"
#include "host/ui/custom_controls.h"
#include "host/ui/slot_drop.h"

// A kind of slot names the object that has the slots (`Owner`), what a slot holds (`Item`),
// the drag type, the choice dialog and the undo label of a drop, and has static FindSlot
// (the slot a panel's button stands for), Count, Get and Set.

/// The slots of one kind of `owner`, as a drop reaches them.
template <class Kind>
class KindSlots final : public DropSlots {
public:
    explicit KindSlots(typename Kind::Owner& owner) : owner_(owner) {}
    int Count() override { return Kind::Count(owner_); }
    MtlBase* Get(int slot) override { return Kind::Get(owner_, slot); }
    BOOL Put(int slot, MtlBase* m) override {
        auto* item = dynamic_cast<typename Kind::Item*>(m);
        if (m && !item) return FALSE;
        Kind::Set(owner_, slot, item);
        return Kind::Get(owner_, slot) == item ? TRUE : FALSE;
    }

private:
    typename Kind::Owner& owner_;
};

/// Puts `dropped` into slot `to` of `owner` by `method` (a swap with slot `from`), as
/// DropIntoSlot does, under the kind's undo label. FALSE, with nothing changed, for no owner.
template <class Kind>
BOOL DropIntoKindSlot(typename Kind::Owner* owner, int to, typename Kind::Item* dropped, int from,
                      MtlDropMethod method) {
    if (!owner) return FALSE;
    KindSlots<Kind> slots(*owner);
    return DropIntoSlot(slots, to, dropped, from, method, Kind::UNDO_LABEL);
}

template <class Kind>
class SlotDADMgr : public DADMgr {
public:
    using Owner = typename Kind::Owner;
    using Item = typename Kind::Item;

    explicit SlotDADMgr(ParamDlg* dlg = nullptr) : dlg_(dlg) {}
    /// Binds the manager to the panel whose slot buttons it serves: the panel tells which slot
    /// a button stands for, its GetThing the object whose slots they are.
    void Init(ParamDlg* dlg) { dlg_ = dlg; }

    /// The kind's drag type from the button of a slot that holds something; 0 otherwise.
    SClass_ID GetDragType(HWND hwnd, POINT) override {
        int slot = SlotOf(hwnd);
        return slot >= 0 && Kind::Get(*PanelOwner(), slot) ? Kind::DRAG_TYPE : 0;
    }

    /// An object of the kind onto the button of another slot of this panel, unless it is the
    /// panel's object itself.
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT, SClass_ID type,
                  BOOL = FALSE) override {
        auto* dropped = dynamic_cast<Item*>(dropThis);
        if (type != Kind::DRAG_TYPE || !dropped || hfrom == hto || SlotOf(hto) < 0 ||
            dropped == PanelOwner())
            return FALSE;
        dragFrom_ = SlotOf(hfrom);
        return TRUE;
    }

    /// What the slot the button stands for holds.
    ReferenceTarget* GetInstance(HWND hwnd, POINT, SClass_ID) override {
        int slot = SlotOf(hwnd);
        return slot >= 0 ? Kind::Get(*PanelOwner(), slot) : nullptr;
    }

    /// Asks the user how (Swap is offered only for a drag from this panel's last OkToDrop
    /// source), then puts the object into the slot as one undo step.
    void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT, SClass_ID) override {
        auto* dropped = dynamic_cast<Item*>(dropThis);
        int to = SlotOf(hwnd);
        if (!dropped || to < 0) return;
        // The source counts only when it still holds what is dropped.
        int from =
            dragFrom_ >= 0 && Kind::Get(*PanelOwner(), dragFrom_) == dropped ? dragFrom_ : -1;
        dragFrom_ = -1;
        INT_PTR method =
            AskDropMethod(Kind::CHOICE_DIALOG, GetParent(hwnd), from >= 0 ? TRUE : FALSE);
        if (method < 0) return;
        DropIntoKindSlot<Kind>(PanelOwner(), to, dropped, from, static_cast<MtlDropMethod>(method));
    }

private:
    Owner* PanelOwner() const { return dlg_ ? dynamic_cast<Owner*>(dlg_->GetThing()) : nullptr; }

    /// The slot `hwnd` stands for in the bound panel, or -1.
    int SlotOf(HWND hwnd) const {
        Owner* owner = PanelOwner();
        if (!owner || !hwnd) return -1;
        int slot = Kind::FindSlot(*dlg_, hwnd);
        return slot >= 0 && slot < Kind::Count(*owner) ? slot : -1;
    }

    ParamDlg* dlg_;
    /// The slot the last drag this manager allowed came from; -1 when it came from elsewhere.
    int dragFrom_ = -1;
};
