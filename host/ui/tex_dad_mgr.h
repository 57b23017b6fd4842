// Drag and drop between the sub-map buttons of a panel, as the host does it: a button carries
// the sub-map of the slot it stands for, and a map dropped on another slot's button goes there
// as an instance, as a copy, or swapped with the slot it came from, as the user chooses in the
// "Instance (Copy) Map" dialog.
#pragma once

#include "host/shading/texmap.h"
#include "host/ui/slot_dad_mgr.h"

/// The undo label of a drop.
inline constexpr const TCHAR* TEX_DROP_UNDO_LABEL = "Assign Map";

/// An object's sub-map slots; the panel's FindSubTexFromHWND tells which slot a button stands
/// for.
struct SubTexmapSlotKind {
    using Owner = MtlBase;
    using Item = Texmap;
    static constexpr SClass_ID DRAG_TYPE = TEXMAP_CLASS_ID;
    static constexpr const TCHAR* UNDO_LABEL = TEX_DROP_UNDO_LABEL;
    /// "Instance (Copy) Map".
    static const int CHOICE_DIALOG;
    static int FindSlot(ParamDlg& dlg, HWND hwnd) { return dlg.FindSubTexFromHWND(hwnd); }
    static int Count(MtlBase& owner) { return owner.NumSubTexmaps(); }
    static Texmap* Get(MtlBase& owner, int slot) { return owner.GetSubTexmap(slot); }
    static void Set(MtlBase& owner, int slot, Texmap* map) { owner.SetSubTexmap(slot, map); }
};

class TexDADMgr final : public SlotDADMgr<SubTexmapSlotKind> {
public:
    using SlotDADMgr::SlotDADMgr;
};

/// Puts `dropped` into sub-map slot `to` of `owner` by `method` (a swap with slot `from`), as
/// one undo step, as DropIntoSlot does. FALSE, with nothing changed, for slots `owner` lacks,
/// a swap without a source slot, or a map the slot cannot take (one that holds `owner`).
BOOL DropSubTexmap(MtlBase* owner, int to, Texmap* dropped, int from, MtlDropMethod method);
