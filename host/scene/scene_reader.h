// Reading a scene file: every object created through the class registry and loaded, then all
// references restored, then the nodes added to the scene; or, on any fault, nothing at all.
#pragma once

#include "host/scene/scene_file.h"

/// Reads the scene file in `bytes` and adds its nodes to the scene. Objects of classes that
/// no loaded module provides are left out (their references stay empty), each class named
/// once in `report.warnings`. IO_ERROR for a malformed file or an object whose Load fails,
/// with `report.error` and `report.offset` saying what and where; then every object made so
/// far is freed, `out` is untouched and the scene is as it was.
IOResult ReadScene(std::span<const unsigned char> bytes, LoadedScene& out, SceneLoadReport& report);
