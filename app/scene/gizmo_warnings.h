// Warnings for the settings of a JSON scene's gizmo that do nothing or that the module changes
// before use, each said at the field of the scene to blame, the way its faults are.
#pragma once

#include "api/velorin_params.h"
#include "app/scene/json_document.h"

#include <string>
#include <vector>

/// One line per note of `params.CheckSettings()` for the gizmo `name` that `item` (an entry
/// of the scene's "gizmos", whose parameters are set) describes.
std::vector<std::string> GizmoSettingWarnings(const JsonValue& item, const std::string& name,
                                              IVelorinParams& params);
