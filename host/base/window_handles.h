// The window system's handles and dialog-procedure type, one definition for every layer that
// hands them around: viewport windows, rollup pages, editor panels and their procedures.
#pragma once

#include "host/base/max_types.h"

/// A window of the host's window system.
using HWND = struct HWND__*;
/// A dialog's message procedure.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
