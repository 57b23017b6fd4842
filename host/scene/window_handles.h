// The window-system handles and dialog-procedure type the scene layer hands around: viewport
// windows, rollup pages and the procedures that run them.
#pragma once

#include "host/core/max_types.h"

/// A window of the host's window system.
using HWND = struct HWND__*;
/// A dialog's message procedure.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
