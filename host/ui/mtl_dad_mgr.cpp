#include "host/ui/mtl_dad_mgr.h"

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

BOOL PutSubMtl(Mtl* mtl, int slot, Mtl* m) {
    mtl->SetSubMtl(slot, m);
    return mtl->GetSubMtl(slot) == m ? TRUE : FALSE;
}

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
    INT_PTR method = DialogBoxParam(HostInstance(), IDD_DROP_CHOICE, GetParent(hwnd),
                                    DropChoiceProc, from >= 0 ? TRUE : FALSE);
    if (method < MTL_DROP_INSTANCE || method > MTL_DROP_SWAP) return;
    DropSubMtl(PanelMtl(), to, dropped, from, static_cast<MtlDropMethod>(method));
}

BOOL DropSubMtl(Mtl* mtl, int to, Mtl* dropped, int from, MtlDropMethod method) {
    if (!mtl || !dropped || to < 0 || to >= mtl->NumSubMtls()) return FALSE;
    if (method == MTL_DROP_SWAP && (from < 0 || from >= mtl->NumSubMtls() || from == to))
        return FALSE;
    Mtl* placed = dropped;
    if (method == MTL_DROP_COPY) {
        placed = dynamic_cast<Mtl*>(CloneRefHierarchy(dropped));
        if (!placed) return FALSE;
    }
    Mtl* displaced = mtl->GetSubMtl(to);
    theHold.Begin();
    BOOL done = PutSubMtl(mtl, to, placed);
    if (done && method == MTL_DROP_SWAP) done = PutSubMtl(mtl, from, displaced);
    if (!done) {
        theHold.Cancel();
        if (placed != dropped) placed->MaybeAutoDelete();
        return FALSE;
    }
    theHold.Accept(MTL_DROP_UNDO_LABEL);
    placed->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    if (method == MTL_DROP_SWAP && displaced)
        displaced->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}
