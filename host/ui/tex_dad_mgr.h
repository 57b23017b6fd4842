// Drag and drop between the sub-map buttons of a panel, as the host does it: a button carries
// the sub-map of the slot it stands for, and a map dropped on another slot's button goes there
// as an instance, as a copy, or swapped with the slot it came from, as the user chooses in the
// "Instance (Copy) Map" dialog.
#pragma once

#include "host/shading/param_dlg.h"
#include "host/shading/texmap.h"
#include "host/ui/custom_controls.h"
#include "host/ui/slot_drop.h"

/// The undo label of a drop.
inline constexpr const TCHAR* TEX_DROP_UNDO_LABEL = "Assign Map";

class TexDADMgr : public DADMgr {
public:
    explicit TexDADMgr(ParamDlg* dlg = nullptr) : dlg_(dlg) {}
    /// Binds the manager to the panel whose sub-map buttons it serves: the panel's
    /// FindSubTexFromHWND tells which slot a button stands for, its GetThing the object whose
    /// sub-maps they are.
    void Init(ParamDlg* dlg) { dlg_ = dlg; }

    /// TEXMAP_CLASS_ID from the button of a slot that holds a map; 0 otherwise.
    SClass_ID GetDragType(HWND hwnd, POINT p) override;
    /// A map onto the button of another slot of this panel, unless it is the panel's own map.
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT p, SClass_ID type,
                  BOOL isNew = FALSE) override;
    /// The sub-map of the slot the button stands for.
    ReferenceTarget* GetInstance(HWND hwnd, POINT p, SClass_ID type) override;
    /// Asks the user how (Swap is offered only for a drag from this panel's last OkToDrop
    /// source), then puts the map into the slot as one undo step.
    void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT p, SClass_ID type) override;

private:
    /// The slot `hwnd` stands for in the bound panel, or -1.
    int SlotOf(HWND hwnd) const;
    MtlBase* PanelThing() const;

    ParamDlg* dlg_;
    /// The slot the last drag this manager allowed came from; -1 when it came from elsewhere.
    int dragFrom_ = -1;
};

/// Puts `dropped` into sub-map slot `to` of `owner` by `method` (a swap with slot `from`), as
/// one undo step, as DropIntoSlot does. FALSE, with nothing changed, for slots `owner` lacks,
/// a swap without a source slot, or a map the slot cannot take (one that holds `owner`).
BOOL DropSubTexmap(MtlBase* owner, int to, Texmap* dropped, int from, MtlDropMethod method);
