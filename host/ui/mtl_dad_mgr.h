// Drag and drop between the sub-material buttons of a material's panel, as the host does it:
// a button carries the sub-material of the slot it stands for, and a material dropped on
// another slot's button goes there as an instance, as a copy, or swapped with the slot it came
// from, as the user chooses in the "Instance (Copy) Material" dialog.
#pragma once

#include "host/shading/mtl.h"
#include "host/ui/slot_dad_mgr.h"

/// The undo label of a drop.
inline constexpr const TCHAR* MTL_DROP_UNDO_LABEL = "Assign Material";

/// A material's sub-material slots; the panel's FindSubMtlFromHWND tells which slot a button
/// stands for.
struct SubMtlSlotKind {
    using Owner = Mtl;
    using Item = Mtl;
    static constexpr SClass_ID DRAG_TYPE = MATERIAL_CLASS_ID;
    static constexpr const TCHAR* UNDO_LABEL = MTL_DROP_UNDO_LABEL;
    /// "Instance (Copy) Material".
    static const int CHOICE_DIALOG;
    static int FindSlot(ParamDlg& dlg, HWND hwnd) { return dlg.FindSubMtlFromHWND(hwnd); }
    static int Count(Mtl& mtl) { return mtl.NumSubMtls(); }
    static Mtl* Get(Mtl& mtl, int slot) { return mtl.GetSubMtl(slot); }
    static void Set(Mtl& mtl, int slot, Mtl* sub) { mtl.SetSubMtl(slot, sub); }
};

class MtlDADMgr final : public SlotDADMgr<SubMtlSlotKind> {
public:
    using SlotDADMgr::SlotDADMgr;
};

/// Puts `dropped` into slot `to` of `mtl` by `method` (a swap with slot `from`), as one undo
/// step; each material put into a slot then tells its dependents it changed, so `mtl` brings
/// it up to date before shading with it. FALSE, with nothing changed, for slots `mtl` does
/// not have, a swap without a source slot, or a material the slot cannot take (one that
/// holds `mtl`).
BOOL DropSubMtl(Mtl* mtl, int to, Mtl* dropped, int from, MtlDropMethod method);
