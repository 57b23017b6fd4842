// The About rollup's procedure, shared by the gizmo classes and the map's panel: the page only
// shows its text and the emblem, and keeps what it was opened with.
#pragma once

#include "host/base/window_handles.h"

/// Keeps the WM_INITDIALOG parameter (the gizmos give their interface) as the window's
/// GWL_USERDATA and answers TRUE; every other message is left to the dialog's default.
INT_PTR GizmoAboutDlgProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
