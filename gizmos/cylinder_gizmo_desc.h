// The class descriptor of the cylinder gizmo: how the host lists, names, identifies and creates it.
#pragma once

#include "host/core/class_desc.h"

/// The module's one cylinder gizmo descriptor, alive as long as the module is loaded.
ClassDesc* GetCylinderGizmoDesc();
