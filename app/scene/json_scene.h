// Building the host scene a JSON scene description asks for, through the loaded module: gizmo
// nodes with their parameters, maps and materials with their picks, and the program's setup.
#pragma once

#include "app/scene/host_scene.h"
#include "app/scene/json_document.h"

#include <memory>

/// Builds the scene that `document` describes; the module's classes must be registered.
/// Throws SceneError at the place of the first fault; nothing of the scene stays behind.
std::unique_ptr<HostScene> BuildSceneFromJson(const JsonDocument& document);
