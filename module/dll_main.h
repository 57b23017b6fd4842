// The module's entry point and its globals: the instance handle through which it reaches its
// own resources, and the once-only start-up of the host's control libraries.
#pragma once

#include "host/core/plugin_api.h"

/// This module's instance handle; null until the entry point has run.
extern HINSTANCE moduleInstance;
/// Set by the first entry-point call, once the control libraries are initialised.
extern bool controlsInitialised;

/// Stores `instance` on every call and initialises the controls on the first; never refuses.
extern "C" BOOL DllMain(HINSTANCE instance, ULONG reason, void* reserved);
