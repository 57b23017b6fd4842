// Drag and drop between the sub-material buttons of a material's panel, as the host does it:
// a button carries the sub-material of the slot it stands for, and a material dropped on
// another slot's button goes there as an instance, as a copy, or swapped with the slot it came
// from, as the user chooses in the "Instance (Copy) Material" dialog.
#pragma once

#include "host/shading/mtl.h"
#include "host/shading/param_dlg.h"
#include "host/ui/custom_controls.h"
#include "host/ui/slot_drop.h"

/// The undo label of a drop.
inline constexpr const TCHAR* MTL_DROP_UNDO_LABEL = "Assign Material";

class MtlDADMgr : public DADMgr {
public:
    explicit MtlDADMgr(ParamDlg* dlg = nullptr) : dlg_(dlg) {}
    /// Binds the manager to the panel whose sub-material buttons it serves: the panel's
    /// FindSubMtlFromHWND tells which slot a button stands for, its GetThing the material.
    void Init(ParamDlg* dlg) { dlg_ = dlg; }

    /// MATERIAL_CLASS_ID from the button of a slot that holds a material; 0 otherwise.
    SClass_ID GetDragType(HWND hwnd, POINT p) override;
    /// A material onto the button of another slot of this panel, unless it is the panel's
    /// material itself.
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT p, SClass_ID type,
                  BOOL isNew = FALSE) override;
    /// The sub-material of the slot the button stands for.
    ReferenceTarget* GetInstance(HWND hwnd, POINT p, SClass_ID type) override;
    /// Asks the user how (Swap is offered only for a drag from this panel's last OkToDrop
    /// source), then puts the material into the slot as one undo step.
    void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT p, SClass_ID type) override;

private:
    /// The slot `hwnd` stands for in the bound panel, or -1.
    int SlotOf(HWND hwnd) const;
    Mtl* PanelMtl() const;

    ParamDlg* dlg_;
    /// The slot the last drag this manager allowed came from; -1 when it came from elsewhere.
    int dragFrom_ = -1;
};

/// Puts `dropped` into slot `to` of `mtl` by `method` (a swap with slot `from`), as one undo
/// step; each material put into a slot then tells its dependents it changed, so `mtl` brings
/// it up to date before shading with it. FALSE, with nothing changed, for slots `mtl` does
/// not have, a swap without a source slot, or a material the slot cannot take (one that
/// holds `mtl`).
BOOL DropSubMtl(Mtl* mtl, int to, Mtl* dropped, int from, MtlDropMethod method);
