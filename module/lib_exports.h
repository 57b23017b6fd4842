// The four queries the host asks a loaded module: what it is, which classes it offers, and
// which host version it was built for.
#pragma once

#include "host/core/class_desc.h"
#include "host/library/plugin_api.h"

/// "Velorin v1.2".
extern "C" const TCHAR* LibDescription();
extern "C" int LibNumberClasses();
/// The descriptor of class `i` (0 to 4); null for any other index.
extern "C" ClassDesc* LibClassDesc(int i);
/// The host version word the module was built for.
extern "C" ULONG LibVersion();
