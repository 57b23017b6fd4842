#include "gizmos/gizmo_about.h"

#include "host/ui/window.h"

INT_PTR GizmoAboutDlgProc(HWND hWnd, UINT msg, WPARAM, LPARAM lParam) {
    if (msg != WM_INITDIALOG) return FALSE;
    SetWindowLong(hWnd, GWL_USERDATA, lParam);
    return TRUE;
}
