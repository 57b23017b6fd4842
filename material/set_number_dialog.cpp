#include "material/set_number_dialog.h"

#include "api/velorin_interfaces.h"
#include "host/ui/custom_controls.h"
#include "host/ui/dialog.h"
#include "resources/material_dialog_ids.h"
#include "resources/module_instance.h"

namespace {

INT_PTR SetNumberDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        ReleaseISpinner(SetupIntSpinner(hDlg, IDC_NUMBER_SPIN, IDC_NUMBER_EDIT, MIN_BLEND_SLOTS,
                                        MAX_BLEND_SLOTS, static_cast<int>(lParam)));
        CenterWindow(hDlg, GetParent(hDlg));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            ISpinnerControl* spin = GetISpinner(GetDlgItem(hDlg, IDC_NUMBER_SPIN));
            EndDialog(hDlg, spin ? spin->GetIVal() : -1);
            ReleaseISpinner(spin);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, -1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int RunSetNumberDialog(HWND owner, int count) {
    INT_PTR chosen = DialogBoxParam(moduleInstance, IDD_SET_NUMBER, owner, SetNumberDlgProc,
                                    static_cast<LPARAM>(count));
    // Whatever ended the dialog, only a count the dialog offers is one.
    return chosen >= MIN_BLEND_SLOTS && chosen <= MAX_BLEND_SLOTS ? static_cast<int>(chosen) : -1;
}
