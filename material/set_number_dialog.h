// The Set Number dialog of the blend material's panel: a modal pop-up in which the user chooses
// how many sub-material slots the material has.
#pragma once

#include "host/base/window_handles.h"

/// Runs the dialog modally over `owner`, opening at `count`: the number the user chose, or -1
/// when the dialog was cancelled or closed, could not be made, or ended with a number outside
/// MIN_BLEND_SLOTS to MAX_BLEND_SLOTS.
int RunSetNumberDialog(HWND owner, int count);
