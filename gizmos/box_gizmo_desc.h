// The class descriptor of the box gizmo: how the host lists, names, identifies and creates it.
#pragma once

#include "host/core/class_desc.h"

/// The module's one box gizmo descriptor, alive as long as the module is loaded.
ClassDesc* GetBoxGizmoDesc();
