#include "host/ui/slot_drop.h"

#include "host/core/hold.h"
#include "host/core/remap_dir.h"
#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"

namespace {

constexpr int DROP_CHOICES[] = {IDC_DROP_INSTANCE, IDC_DROP_COPY, IDC_DROP_SWAP};

/// lParam: TRUE when a swap is possible.
INT_PTR DropChoiceProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        CheckRadioButton(hDlg, IDC_DROP_INSTANCE, IDC_DROP_SWAP, IDC_DROP_COPY);
        EnableWindow(GetDlgItem(hDlg, IDC_DROP_SWAP), lParam ? TRUE : FALSE);
        CenterWindow(hDlg, GetParent(hDlg));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            for (int method = MTL_DROP_INSTANCE; method <= MTL_DROP_SWAP; ++method)
                if (IsDlgButtonChecked(hDlg, DROP_CHOICES[method])) EndDialog(hDlg, method);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, -1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR AskDropMethod(int dialogId, HWND owner, BOOL canSwap) {
    INT_PTR method = DialogBoxParam(HostInstance(), dialogId, owner, DropChoiceProc, canSwap);
    return method >= MTL_DROP_INSTANCE && method <= MTL_DROP_SWAP ? method : -1;
}

BOOL DropIntoSlot(DropSlots& slots, int to, MtlBase* dropped, int from, MtlDropMethod method,
                  const TCHAR* label) {
    if (!dropped || to < 0 || to >= slots.Count()) return FALSE;
    if (method == MTL_DROP_SWAP && (from < 0 || from >= slots.Count() || from == to)) return FALSE;
    MtlBase* placed = dropped;
    if (method == MTL_DROP_COPY) {
        placed = dynamic_cast<MtlBase*>(CloneRefHierarchy(dropped));
        if (!placed) return FALSE;
    }
    MtlBase* displaced = slots.Get(to);
    theHold.Begin();
    BOOL done = slots.Put(to, placed);
    if (done && method == MTL_DROP_SWAP) done = slots.Put(from, displaced);
    if (!done) {
        theHold.Cancel();
        if (placed != dropped) placed->MaybeAutoDelete();
        return FALSE;
    }
    theHold.Accept(label);
    placed->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    if (method == MTL_DROP_SWAP && displaced)
        displaced->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}
