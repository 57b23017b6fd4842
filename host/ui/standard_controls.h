// The window system's own controls: statics (text and bitmap), buttons (push, check box, radio
// button, group box), drop-down list combo boxes and scroll bars.
#pragma once

#include "host/ui/control_classes.h"
#include "host/ui/dialog_resource.h"
#include "host/ui/window.h"

#include <vector>

/// Registers the classes "Static", "Button", "ComboBox" and "ScrollBar"; the window system does
/// it when it starts.
void RegisterStandardControls();

/// The radio buttons of the group `radio` belongs to: its siblings from the nearest one at or
/// before it with WS_GROUP up to the next one with WS_GROUP, those that are radio buttons.
std::vector<HWND> GetRadioGroup(HWND radio);

/// The picture of a bitmap static, loaded from its module when it was made; null for other
/// windows or when the module has no such bitmap.
const Bitmap* GetStaticBitmap(HWND hWnd);
/// The id of the bitmap a bitmap static names in its text ("#103"); -1 when it names none.
int GetStaticBitmapId(HWND hWnd);
