// Start-up of the host's custom controls (spinners, edit fields, buttons, colour swatches) and
// of the window system's common controls, which a module asks for once when it is loaded.
#pragma once

#include "host/library/plugin_api.h"

#include <ostream>

/// Registers the window classes of the host's custom controls ("CustEdit", "CustButton",
/// "SpinnerControl", "ColorSwatch"), so that dialogs built from the resources of `instance`
/// can hold them. Calling it again changes nothing.
void InitCustomControls(HINSTANCE instance);
void InitCommonControls();

/// How often each start-up was asked for, and the instance given last; tests read it to see
/// that a module initialises the controls once.
struct ControlsInitRecord {
    int customControlsCalls = 0;
    int commonControlsCalls = 0;
    HINSTANCE lastInstance = nullptr;
    bool operator==(const ControlsInitRecord&) const = default;
};

ControlsInitRecord GetControlsInitRecord();

std::ostream& operator<<(std::ostream& os, const ControlsInitRecord& record);
