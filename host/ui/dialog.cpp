#include "host/ui/dialog.h"

#include <algorithm>
#include <utility>

namespace {

struct DialogData : WindowClassData {
    DLGPROC proc = nullptr;
    std::string font;
    int pointSize = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogCreation {
    DLGPROC proc;
    const DialogTemplate* dialog;
};

LRESULT DialogWindowProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        const auto* creation = reinterpret_cast<const DialogCreation*>(lParam);
        auto data = std::make_unique<DialogData>();
        data->proc = creation->proc;
        data->font = creation->dialog->font;
        data->pointSize = creation->dialog->pointSize;
        SetWindowClassData(hDlg, std::move(data));
        return 0;
    }
    auto* data = GetWindowClassData<DialogData>(hDlg);
    if (data && data->proc)
        if (INT_PTR answer = data->proc(hDlg, msg, wParam, lParam)) return answer;
    return DefDlgProc(hDlg, msg, wParam, lParam);
}

void RegisterDialogClass() {
    if (!IsClassRegistered(WC_DIALOG)) RegisterClass({WC_DIALOG, DialogWindowProc});
}

ModalDialogDriver& Driver() {
    static ModalDialogDriver driver;
    return driver;
}

std::vector<HWND>& ModalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// How often a driver may act on one dialog without ending it before the dialog is closed for
// it: a driver that keeps answering TRUE must not hang the host.
constexpr int MAX_DRIVER_TURNS = 1000;

} // namespace

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND parent,
                               DLGPROC proc, LPARAM initParam) {
    RegisterDialogClass();
    for (const DialogItemTemplate& item : dialog.items)
        if (!IsClassRegistered(item.className.c_str())) return nullptr;
    DialogCreation creation{proc, &dialog};
    HWND hDlg = CreateWindowEx(0, WC_DIALOG, dialog.caption.c_str(), dialog.style, dialog.rect.x,
                               dialog.rect.y, dialog.rect.cx, dialog.rect.cy, parent, 0, instance,
                               &creation);
    if (!hDlg) return nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        HWND control =
            CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style, item.rect.x,
                           item.rect.y, item.rect.cx, item.rect.cy, hDlg, item.id, instance);
        if (!control) {
            DestroyWindow(hDlg);
            return nullptr;
        }
    }
    SendMessage(hDlg, WM_INITDIALOG, 0, initParam);
    return IsWindow(hDlg) ? hDlg : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc,
                       LPARAM initParam) {
    DialogTemplate dialog;
    if (!LoadDialogTemplate(instance, templateId, dialog)) return nullptr;
    return CreateDialogIndirectParam(instance, dialog, parent, proc, initParam);
}

INT_PTR DialogBoxParam(HINSTANCE instance, int templateId, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    DialogTemplate dialog;
    if (!LoadDialogTemplate(instance, templateId, dialog)) return -1;
    // A modal dialog is a window of its own and shows at once, whatever its template says.
    dialog.style = (dialog.style & ~WS_CHILD) | WS_VISIBLE;
    BOOL ownerWasDisabled = owner ? EnableWindow(owner, FALSE) : FALSE;
    HWND hDlg = CreateDialogIndirectParam(instance, dialog, owner, proc, initParam);
    auto* data = GetWindowClassData<DialogData>(hDlg);
    INT_PTR result = -1;
    if (data) {
        data->modal = true;
        ModalStack().push_back(hDlg);
        int driverTurns = 0;
        bool closeTried = false;
        while (IsWindow(hDlg) && !data->ended) {
            if (PumpMessages() > 0) continue;
            if (data->ended) break;
            ModalDialogDriver driver = Driver();
            if (driver && driverTurns < MAX_DRIVER_TURNS && driver(hDlg)) {
                ++driverTurns;
                continue;
            }
            if (closeTried) break;
            // Nobody answers: the dialog is closed as the user closes it.
            closeTried = true;
            SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        }
        if (IsWindow(hDlg) && data->ended) result = data->result;
        std::erase(ModalStack(), hDlg);
        DestroyWindow(hDlg);
    }
    if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
    return result;
}

BOOL EndDialog(HWND hDlg, INT_PTR result) {
    auto* data = IsWindow(hDlg) ? GetWindowClassData<DialogData>(hDlg) : nullptr;
    if (!data) return FALSE;
    if (!data->modal) return DestroyWindow(hDlg);
    data->ended = true;
    data->result = result;
    return TRUE;
}

ModalDialogDriver SetModalDialogDriver(ModalDialogDriver driver) {
    return std::exchange(Driver(), std::move(driver));
}

std::vector<HWND> GetOpenModalDialogs() {
    return ModalStack();
}

BOOL GetDialogFont(HWND hDlg, std::string& font, int& pointSize) {
    auto* data = IsWindow(hDlg) ? GetWindowClassData<DialogData>(hDlg) : nullptr;
    if (!data) return FALSE;
    font = data->font;
    pointSize = data->pointSize;
    return TRUE;
}

LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        return 0;
    }
    return DefWindowProc(hDlg, msg, wParam, lParam);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND button = GetDlgItem(hDlg, id);
    if (!button) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    return static_cast<UINT>(SendMessage(GetDlgItem(hDlg, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId) {
    for (HWND child : GetChildWindows(hDlg)) {
        int id = GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId)
            SendMessage(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
