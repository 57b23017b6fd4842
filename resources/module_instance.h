// The module's own instance handle, through which it reaches the resources it carries: the
// string table, its dialog templates and its bitmap.
#pragma once

#include "host/library/plugin_api.h"

/// This module's instance handle; null until the entry point has run.
extern HINSTANCE moduleInstance;
