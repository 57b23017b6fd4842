// The class descriptor of the sphere gizmo: how the host lists, names, identifies and creates it.
#pragma once

#include "host/core/class_desc.h"

/// The module's one sphere gizmo descriptor, alive as long as the module is loaded.
ClassDesc* GetSphereGizmoDesc();
