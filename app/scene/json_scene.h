// Building the host scene a JSON scene description asks for, through the loaded module: gizmo
// nodes with their parameters, maps and materials with their picks, and the program's setup.
#pragma once

#include "app/scene/host_scene.h"
#include "app/scene/json_document.h"

#include <memory>
#include <string>
#include <vector>

/// Builds the scene that `document` describes; the module's classes must be registered.
/// Throws SceneError at the place of the first fault; nothing of the scene stays behind.
/// Settings that do nothing or that the module changes before use are told, one line each at
/// the place to blame, in `warnings` when given.
std::unique_ptr<HostScene> BuildSceneFromJson(const JsonDocument& document,
                                              std::vector<std::string>* warnings = nullptr);
