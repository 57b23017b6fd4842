// The class descriptor of the gizmo blend material: how the host lists, names, identifies and
// creates it.
#pragma once

#include "host/core/class_desc.h"

/// The module's one gizmo blend material descriptor, alive as long as the module is loaded.
ClassDesc* GetGizmoBlendMtlDesc();
