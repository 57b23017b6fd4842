// Dialogs built from a module's templates: child dialogs (rollup pages) and modal pop-ups with
// their nested message loop, which a driver acting as the user answers.
#pragma once

#include "host/ui/dialog_resource.h"
#include "host/ui/window.h"

#include <functional>

/// Class name of dialog windows.
inline constexpr const TCHAR* WC_DIALOG = "#32770";

/// A dialog of template `templateId` of `instance`, its controls made in template order, then
/// WM_INITDIALOG sent with `initParam` (the dialog procedure's answer is ignored). Null when
/// the template is missing or malformed, or names a class nobody registered.
HWND CreateDialogParam(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc,
                       LPARAM initParam);
/// The same from a template in hand.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND parent,
                               DLGPROC proc, LPARAM initParam);

/// Runs dialog `templateId` modally over `owner` and returns what EndDialog was given; -1 when
/// it cannot be made. The nested loop pumps the queue; while the dialog is still open with
/// nothing left to deliver, the modal driver is asked to act (see SetModalDialogDriver). When
/// no driver acts, the dialog is closed as the user would close it: IDCANCEL is sent to it,
/// and if it is still open after that it ends with -1. The owner is disabled meanwhile.
INT_PTR DialogBoxParam(HINSTANCE instance, int templateId, HWND owner, DLGPROC proc,
                       LPARAM initParam);
/// Ends a modal dialog with `result` (the loop returns once the current message is handled)
/// or destroys a modeless one. FALSE when `hDlg` is not a dialog.
BOOL EndDialog(HWND hDlg, INT_PTR result);

/// Who answers modal dialogs: called with the open dialog whenever its loop has nothing to
/// deliver. It acts as the user (see user_input.h) and returns TRUE, or returns FALSE when it
/// has nothing more to do. Returns the driver it replaces; an empty function removes it.
using ModalDialogDriver = std::function<BOOL(HWND dialog)>;
ModalDialogDriver SetModalDialogDriver(ModalDialogDriver driver);
/// The modal dialogs open now, innermost last.
std::vector<HWND> GetOpenModalDialogs();

/// The font the dialog's template names, and its size in points; FALSE for other windows.
BOOL GetDialogFont(HWND hDlg, std::string& font, int& pointSize);

/// The default handling of dialog messages behind a dialog procedure.
LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Dialog-box helpers for buttons.

/// Checks or unchecks button `id` of `hDlg` (sends BM_SETCHECK; nothing is notified).
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);
/// Checks `checkId` and unchecks the other buttons with ids from `firstId` to `lastId`.
BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId);
