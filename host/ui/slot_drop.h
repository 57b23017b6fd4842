// Dropping a material or map on a panel's sub-material or sub-map button, as the host does it:
// the user chooses to put it there as an instance, as a copy or swapped with the slot it came
// from, and the slot takes it as one undo step. The material and map drag managers share this.
#pragma once

#include "host/shading/mtl_base.h"
#include "host/ui/window.h"

enum MtlDropMethod {
    /// The slot gets the dropped object itself, shared with where it came from.
    MTL_DROP_INSTANCE = 0,
    /// The slot gets a copy of the dropped object and everything below it.
    MTL_DROP_COPY = 1,
    /// The two slots exchange their objects.
    MTL_DROP_SWAP = 2,
};

/// Asks the user how to drop, in the choice dialog `dialogId` of the host (Instance, Copy,
/// Swap, OK, Cancel; Copy chosen to begin with, Swap offered only when `canSwap`). The method
/// chosen, or -1 when the user cancelled.
INT_PTR AskDropMethod(int dialogId, HWND owner, BOOL canSwap);

/// The sub-material or sub-map slots of one object.
class DropSlots {
public:
    virtual int Count() = 0;
    virtual MtlBase* Get(int slot) = 0;
    /// Puts `m` into `slot`; TRUE when the slot then holds it.
    virtual BOOL Put(int slot, MtlBase* m) = 0;

protected:
    ~DropSlots() = default;
};

/// Puts `dropped` into slot `to` by `method` (a swap with slot `from`) as one undo step named
/// `label`; each object put into a slot then tells its dependents it changed, so the owner
/// brings it up to date before using it. FALSE, with nothing changed, for a slot the owner
/// lacks, a swap without another source slot, or an object a slot refuses (one that holds
/// the owner).
BOOL DropIntoSlot(DropSlots& slots, int to, MtlBase* dropped, int from, MtlDropMethod method,
                  const TCHAR* label);
