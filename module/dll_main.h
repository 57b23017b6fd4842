// The module's entry point and its globals: the instance handle through which it reaches its
// own resources, and the once-only start-up of the host's control libraries.
#pragma once

#include "host/library/plugin_api.h"
#include "resources/module_instance.h"

/// Set by the first entry-point call, once the control libraries are initialised.
extern bool controlsInitialised;

/// Stores `instance` on every call and initialises the controls on the first; never refuses.
extern "C" BOOL DllMain(HINSTANCE instance, ULONG reason, void* reserved);
